/*
 * Exercises reading and writing of INI settings, both in memory through IniFile and on disk
 * through readIni, writeIni and findSettingsFile. The disk tests write exact bytes into a folder
 * of their own, make a call, then compare either the raw bytes or the value read back. Raw
 * comparison shows that an edit leaves line endings, comments, encoding and neighbouring entries
 * alone; reading back shows that the meaning survived. The in-memory tests need no folder and put
 * their questions to a string handed to IniFile.
 */
#include "platform/runtime/ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace vlt {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder, so that directory listings and matching by name see only the
// files the test made itself.
class IniFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string,
    // and it holds the real folder name only after the call.
    std::string pattern = (fs::temp_directory_path() / "vlt-ini-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path file(const std::string& name) const { return folder_ / name; }

  // Binary mode keeps \r\n and lone \r as given. The stream is a temporary, closed at the end of
  // the statement, so the bytes are in the file before the next call reads it.
  void write(const fs::path& path, const std::string& bytes) const {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The order is whatever the directory iterator yields, which is unspecified; the callers compare
  // it only with a list of one name.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder_)) out.push_back(entry.path().filename().string());
    return out;
  }

  fs::path folder_;
};

// One file, many questions: names, comments, trimming, first match.
constexpr const char* kSettings =
    "; settings of the job-cost module\n"
    "Orphan=before any section\n"
    "[Korrind Veltrane]\n"
    "Jobs = 12  \n"
    ";Hidden=commented out\n"
    "#Also=commented out\n"
    "Path=\"/srv/data \"\n"
    "Single='x'\n"
    "Empty=\n"
    "Jobs=second wins never\n"
    "Equation=a=b\n"
    "[Open\n"
    "Lonely line\n"
    "  [ Display Strings 2.0 ]  ; trailing text\n"
    "Caption1=Cost\n"
    "[korrind veltrane]\n"
    "Jobs=third\n"
    "Later=from the second block\n";

struct ReadCase {
  const char* section;
  const char* key;
  const char* expected;
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, AnswersAsTheProfileDoes) {
  const ReadCase& c = GetParam();
  // The fallback text occurs nowhere in kSettings, so an entry that is present but empty (Empty
  // gives "") can be told from one that is not found.
  EXPECT_EQ(IniFile(kSettings).get(c.section, c.key, "(default)"), c.expected) << c.section << "/" << c.key;
}

// Jobs stands three times under two spellings of one section: the first, 12, wins without its
// trailing blanks, yet Later is still found in the second block. Quotes come off Path but the
// blank inside them stays, and Equation splits at its first equals sign only. Orphan precedes
// every header, so even an empty section name does not reach it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(ReadCase{"Korrind Veltrane", "Jobs", "12"}, ReadCase{"KORRIND VELTRANE", "jobs", "12"},
                      ReadCase{" Korrind Veltrane ", " Jobs ", "12"}, ReadCase{"Korrind Veltrane", "Hidden", "(default)"},
                      ReadCase{"Korrind Veltrane", "Also", "(default)"}, ReadCase{"Korrind Veltrane", "Path", "/srv/data "},
                      ReadCase{"Korrind Veltrane", "Single", "x"}, ReadCase{"Korrind Veltrane", "Empty", ""},
                      ReadCase{"Korrind Veltrane", "Equation", "a=b"},
                      ReadCase{"Korrind Veltrane", "Later", "from the second block"},
                      ReadCase{"Korrind Veltrane", "Missing", "(default)"}, ReadCase{"Nowhere", "Jobs", "(default)"},
                      ReadCase{"", "Orphan", "(default)"}, ReadCase{"Open", "Lonely line", "(default)"},
                      ReadCase{"Display Strings 2.0", "Caption1", "Cost"}));

TEST(IniLineEndings, AreAllAccepted) {
  for (const char* eol : {"\n", "\r\n", "\r"}) {
    const std::string content = std::string("[A]") + eol + "K=1" + eol + "[B]" + eol + "K=2" + eol;
    const IniFile ini(content);
    EXPECT_EQ(ini.get("A", "K", ""), "1");
    EXPECT_EQ(ini.get("B", "K", ""), "2");
  }
}

TEST_F(IniFiles, MissingOrUnreadableFileGivesTheDefault) {
  EXPECT_EQ(readIni(file("absent.ini"), "S", "K", "F"), "F");
  // A folder exists but has no content to read, and gives the fallback just as an absent file
  // does.
  EXPECT_EQ(readIni(folder_, "S", "K", "F"), "F");
  EXPECT_EQ(IniFile::load(file("absent.ini")).get("S", "K", "d"), "d");
}

TEST_F(IniFiles, ReplacingAValueKeepsEveryOtherLine) {
  const std::string before =
      "; VTSetup\r\n"
      "\r\n"
      "[JobEntryWizard]\r\n"
      "  Show = 1   \r\n"
      "Width=40\r\n"
      "\r\n"
      "# other programs\r\n"
      "[Korrind Veltrane]\r\n"
      "AttachmentCaption=F\r\n";
  write(file("VTSetup.ini"), before);
  ASSERT_TRUE(writeIni(file("VTSetup.ini"), "jobentrywizard", "SHOW", "0").ok());
  std::string expected = before;
  // The four characters "1   " become "0", so the line turns from "  Show = 1   " into "  Show =
  // 0". Indentation, the blanks around the equals sign and the spelling Show survive, although the
  // call asks for SHOW; only the blanks after the value go.
  expected.replace(expected.find("1   "), 4, "0");
  EXPECT_EQ(read(file("VTSetup.ini")), expected);
  EXPECT_EQ(readIni(file("VTSetup.ini"), "JobEntryWizard", "Show", ""), "0");
}

TEST_F(IniFiles, NewKeyGoesAfterTheSectionsLastEntry) {
  write(file("a.ini"),
        "[One]\r\nA=1\r\n\r\n; about Two\r\n[Two]\r\nB=2\r\n");
  ASSERT_TRUE(writeIni(file("a.ini"), "One", "C", "3").ok());
  // The new line goes ahead of the blank line and the comment, so "; about Two" stays next to the
  // section it describes.
  EXPECT_EQ(read(file("a.ini")), "[One]\r\nA=1\r\nC=3\r\n\r\n; about Two\r\n[Two]\r\nB=2\r\n");

  // An empty section gets the key right under its header.
  write(file("b.ini"), "[Empty]\n\n[Next]\nX=1\n");
  ASSERT_TRUE(writeIni(file("b.ini"), "Empty", "K", "v").ok());
  EXPECT_EQ(read(file("b.ini")), "[Empty]\nK=v\n\n[Next]\nX=1\n");

  // A last line without a line ending gets one before the new entry.
  write(file("c.ini"), "[S]\rA=1");
  ASSERT_TRUE(writeIni(file("c.ini"), "S", "B", "2").ok());
  // The added line ending is the file's own lone \r, and the new last line is again left without
  // one.
  EXPECT_EQ(read(file("c.ini")), "[S]\rA=1\rB=2");
}

TEST_F(IniFiles, FirstOfRepeatedEntriesIsTheOneWritten) {
  write(file("d.ini"), "[S]\nK=1\nK=2\n[s]\nK=3\nL=4\n");
  ASSERT_TRUE(writeIni(file("d.ini"), "S", "k", "9").ok());
  EXPECT_EQ(read(file("d.ini")), "[S]\nK=9\nK=2\n[s]\nK=3\nL=4\n");
  // A key only in the repeated section is changed where it is.
  ASSERT_TRUE(writeIni(file("d.ini"), "S", "L", "8").ok());
  EXPECT_EQ(read(file("d.ini")), "[S]\nK=9\nK=2\n[s]\nK=3\nL=8\n");
}

TEST_F(IniFiles, NewSectionIsAddedAtTheEnd) {
  write(file("e.ini"), "[A]\r\nX=1");
  ASSERT_TRUE(writeIni(file("e.ini"), "DISPLAY STRINGS 2.0", "Caption1", "Budget").ok());
  // Here the last line is first ended and a blank line put before the header. The next file
  // already ends in a blank line, so it gets no second one.
  EXPECT_EQ(read(file("e.ini")), "[A]\r\nX=1\r\n\r\n[DISPLAY STRINGS 2.0]\r\nCaption1=Budget\r\n");

  write(file("f.ini"), "[A]\nX=1\n\n");
  ASSERT_TRUE(writeIni(file("f.ini"), "B", "Y", "2").ok());
  EXPECT_EQ(read(file("f.ini")), "[A]\nX=1\n\n[B]\nY=2\n");
}

TEST_F(IniFiles, MissingFileIsCreatedPrivateAndWhole) {
  ASSERT_TRUE(writeIni(file("vltjc.INI"), "Korrind Veltrane", "Jobs", "1").ok());
  EXPECT_EQ(read(file("vltjc.INI")), "[Korrind Veltrane]\nJobs=1\n");
  struct stat status {};
  ASSERT_EQ(::stat(file("vltjc.INI").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // No temporary file is left beside it.
  EXPECT_EQ(names(), std::vector<std::string>{"vltjc.INI"});

  // A folder that does not exist is an error, not a silent success.
  EXPECT_FALSE(writeIni(file("no-such-folder") / "x.ini", "S", "K", "V").ok());
}

TEST_F(IniFiles, RewriteKeepsTheFilesMode) {
  write(file("g.ini"), "[S]\nK=1\n");
  // 0640 differs from the 0600 a newly created file gets, so a rewrite that fell back to the mode
  // for new files would show.
  fs::permissions(file("g.ini"), fs::perms(0640));
  ASSERT_TRUE(writeIni(file("g.ini"), "S", "K", "2").ok());
  EXPECT_EQ(fs::status(file("g.ini")).permissions(), fs::perms(0640));
}

TEST_F(IniFiles, FileNameMatchesWithoutCase) {
  write(file("vltjc.INI"), "[S]\nK=lower\n");
  EXPECT_EQ(readIni(file("VLTJC.INI"), "S", "K", ""), "lower");
  ASSERT_TRUE(writeIni(file("VLTJC.INI"), "S", "K", "upper").ok());
  EXPECT_EQ(names(), std::vector<std::string>{"vltjc.INI"});
  EXPECT_EQ(read(file("vltjc.INI")), "[S]\nK=upper\n");
}

TEST_F(IniFiles, SettingsFileIsFoundByNameThenWithoutCase) {
  write(file("Email.INI"), "");
  write(file("email.ini"), "");
  write(file("Other.ini"), "");
  EXPECT_EQ(findSettingsFile(file("email.ini")), file("email.ini"));
  // Both Email.INI and email.ini match without case. Upper-case E sorts before lower-case e, which
  // makes the choice independent of directory order.
  EXPECT_EQ(findSettingsFile(file("EMAIL.ini")), file("Email.INI"));  // first in name order
  EXPECT_EQ(findSettingsFile(file("Other.ini ")), file("Other.ini "));  // a blank is part of the name
  // With no match the path comes back as asked.
  EXPECT_EQ(findSettingsFile(file("New.ini")), file("New.ini"));
}

TEST_F(IniFiles, WritesGoThroughALinkToTheFileItNames) {
  fs::create_directory(file("shared"));
  write(file("shared") / "site.ini", "[S]\nK=1\n");
  fs::create_symlink(file("shared") / "site.ini", file("site.ini"));
  fs::create_symlink(file("shared") / "site.ini", file("Case.ini"));

  ASSERT_TRUE(writeIni(file("site.ini"), "S", "K", "2").ok());
  // CASE.INI first has to match Case.ini without case, and then the link is followed. Replacing
  // the link itself would leave L out of the shared file.
  ASSERT_TRUE(writeIni(file("CASE.INI"), "S", "L", "3").ok());
  EXPECT_TRUE(fs::is_symlink(file("site.ini")));
  EXPECT_TRUE(fs::is_symlink(file("Case.ini")));
  EXPECT_EQ(read(file("shared") / "site.ini"), "[S]\nK=2\nL=3\n");
}

TEST_F(IniFiles, Windows1252FileStaysWindows1252) {
  // The final e is written \x65 because a hex escape takes every hex digit that follows: \xE9e
  // would be read as one oversized escape.
  const std::string before = "[Caf\xE9]\nName=Cr\xE8me br\xFBl\xE9\x65\nOther=\x95 item\n";
  write(file("h.ini"), before);
  EXPECT_EQ(readIni(file("h.ini"), "Café", "Name", ""), "Crème brûlée");
  EXPECT_EQ(readIni(file("h.ini"), "Café", "Other", ""), "• item");

  ASSERT_TRUE(writeIni(file("h.ini"), "Café", "Name", "Déjà vu").ok());
  EXPECT_EQ(read(file("h.ini")), "[Caf\xE9]\nName=D\xE9j\xE0 vu\nOther=\x95 item\n");

  // A value Windows-1252 cannot hold turns the file into UTF-8, meaning kept.
  ASSERT_TRUE(writeIni(file("h.ini"), "Café", "Name", "Ωmega").ok());
  // The whole file changes encoding, not just the edited line: the bullet, the single byte 95
  // before, is now three UTF-8 bytes.
  EXPECT_EQ(read(file("h.ini")), "[Café]\nName=Ωmega\nOther=• item\n");
}

TEST_F(IniFiles, Windows1252BytesThatWouldReadAsUtf8AreNotWritten) {
  // Only Name makes this file invalid UTF-8; "Ã©" in Windows-1252 is C3 A9,
  // which alone would read back as "é".
  write(file("i.ini"), "[S]\nName=\xE9\n");
  ASSERT_TRUE(writeIni(file("i.ini"), "S", "Name", "Ã©").ok());
  // The value is checked by reading it back, not by its bytes, so the test holds for any encoding
  // that keeps the meaning.
  EXPECT_EQ(readIni(file("i.ini"), "S", "Name", ""), "Ã©");
}

TEST_F(IniFiles, ByteOrderMarkIsSkippedAndKept) {
  // Unless the three mark bytes are skipped, the first line does not begin with a bracket and
  // section S is not seen.
  write(file("j.ini"), "\xEF\xBB\xBF[S]\nK=1\n");
  EXPECT_EQ(readIni(file("j.ini"), "S", "K", ""), "1");
  ASSERT_TRUE(writeIni(file("j.ini"), "S", "K", "2").ok());
  EXPECT_EQ(read(file("j.ini")), "\xEF\xBB\xBF[S]\nK=2\n");
}

TEST_F(IniFiles, NamesAndValuesThatWouldChangeTheStructureAreRefused) {
  const std::string before = "[S]\nK=1\n";
  write(file("k.ini"), before);
  // Each entry would read back as something else: a line break in the value starts a new line, key
  // A=B would split into A and B=1, [T] looks like a header and ;K like a comment. The last value
  // is a lone byte E9, which is not valid UTF-8.
  const std::vector<std::array<const char*, 3>> refused = {
      {"S", "K", "1\n[Admin]\nPassword=x"}, {"S", "K", "1\rX=2"}, {"S", "A=B", "1"}, {"S]x", "K", "1"},
      {"S", "", "1"}, {"S", "[T]", "1"}, {"S", ";K", "1"}, {"S", "K", "\xE9"},
  };
  for (const auto& [section, key, value] : refused) {
    EXPECT_FALSE(writeIni(file("k.ini"), section, key, value).ok()) << section << "/" << key << "/" << value;
  }
  EXPECT_EQ(read(file("k.ini")), before);
  EXPECT_FALSE(writeIni(folder_, "S", "K", "1").ok());
}

// Every write reads the file, adds a key and replaces it, so two overlapping writers could each
// drop the other's key. The 6 threads write 15 distinct keys each, 90 in all, and start with no
// file, so its creation is contended too.
TEST_F(IniFiles, ConcurrentWritersLoseNothing) {
  std::vector<std::thread> writers;
  for (int t = 0; t < 6; ++t) {
    writers.emplace_back([this, t] {
      for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(writeIni(file("shared.ini"), "S", "K" + std::to_string(t) + "_" + std::to_string(i), "v").ok());
    });
  }
  for (auto& writer : writers) writer.join();
  const IniFile ini = IniFile::load(file("shared.ini"));
  for (int t = 0; t < 6; ++t)
    for (int i = 0; i < 15; ++i)
      EXPECT_EQ(ini.get("S", "K" + std::to_string(t) + "_" + std::to_string(i), "lost"), "v");
}

TEST(IniSet, EditsInMemoryAndReadsBack) {
  IniFile ini("[A]\nX=1\n");
  ASSERT_TRUE(ini.set("A", "Y", " padded ").ok());
  EXPECT_EQ(ini.get("A", "Y", ""), "padded");
  EXPECT_EQ(ini.get("A", "X", ""), "1");
  // The blanks are gone from the stored text itself, not merely trimmed when get reads it.
  EXPECT_EQ(ini.content(), "[A]\nX=1\nY=padded\n");
  IniFile empty;
  ASSERT_TRUE(empty.set("New", "K", "v").ok());
  // In empty content the new section starts at the very top, with no blank line before it.
  EXPECT_EQ(empty.content(), "[New]\nK=v\n");
}

}  // namespace
}  // namespace vlt
