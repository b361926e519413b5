// Opening documents: the failure texts, the checks made before anything
// starts, and the desktop opener started with an argument list.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "frame/frame.h"
#include "frame/shell_open_errors.h"
#include "frame_support.h"
#include "platform/kits/desktop_opener.h"
#include "support/driver.h"

namespace vltjc {
namespace {

using vlt::kits::OpenerMode;
using vlt::testing::must;

// The lookup is checked from both sides: a listed code must give its exact text, and a code in a
// gap must give an empty string rather than a general message.
TEST(ShellOpenErrors, EachFailureCodeHasItsTextAndTheRestNone) {
  const std::vector<std::pair<int, std::string>> texts = {
      {0, "Out of memory or file is corrupt when running program"},
      {2, "File not found"},
      {3, "Path not found"},
      {5, "Sharing violation"},
      {6, "Data segment error"},
      {8, "Not enough memory to run program"},
      {10, "Incorrect Windows version"},
      {11, "Invalid program file.  Non Windows or corrupt .exe file"},
      {12, "Not a Windows program"},
      {13, "MS-DOS 4.0 program"},
      {14, "Unknown program type"},
      {15, "Can not run a real mode program"},
      {16, "This program is already running and can only have one instance running"},
      {19, "This is a compressed program file"},
      {20, "One or more run time libraries are missing or corrupt"},
      {21, "This program requires 32bit extension for Windows"},
      {31, "No program associated with this file"}};
  for (const auto& [code, text] : texts) EXPECT_EQ(shellOpenErrorText(code), text) << code;
  // Samples the holes in the table and the first number past its end, 32, so a new text for one of
  // these codes has to be added above and taken out here.
  for (int code : {1, 4, 7, 9, 17, 18, 22, 30, 32}) EXPECT_EQ(shellOpenErrorText(code), "") << code;
}

class ShellOpen : public test::FrameTest {
 protected:
  // The record of opens lives outside the fixture and would carry over from an earlier test, so it
  // is emptied before each one.
  void SetUp() override {
    FrameTest::SetUp();
    vlt::kits::clearRecordedOpens();
  }
  void TearDown() override {
    // Tests derived from this fixture switch to Launch; without this reset a later test could
    // start a real program.
    vlt::kits::setOpenerMode(OpenerMode::Record);
    FrameTest::TearDown();
  }

  // Opens the document in a user session; the box it shows, if any.
  std::optional<test::Box> open(const std::string& name) {
    // The name is captured by copy, so the session holds its own string. If the session has
    // finished right after the start, no box came up; otherwise it is waiting on one, which is
    // read before OK dismisses it.
    must(driver_.start([name] { ShellOpenDocument(name); }));
    if (driver_.finished()) return std::nullopt;
    test::Box box = test::shownBox(driver_);
    must(driver_.answer("OK"));
    return box;
  }

  // The temporary stream closes at the end of its statement, so the content is written before the
  // path is handed back.
  std::filesystem::path file(const std::string& name) {
    const std::filesystem::path path = folder_.path() / name;
    std::ofstream(path) << "%PDF-1.4\n";
    return path;
  }

  vlt::ui::Driver driver_;
};

// The name goes in with three trailing spaces and is recorded without them, so the padding is
// dropped before the file is looked up.
TEST_F(ShellOpen, AnExistingDocumentIsHandedOnWithoutAWord) {
  vlt::kits::setOpenerMode(OpenerMode::Record);
  const std::filesystem::path pdf = file("Job Cost Analysis Report.pdf");
  EXPECT_EQ(open(pdf.string() + "   "), std::nullopt);
  EXPECT_EQ(vlt::kits::recordedOpens(), std::vector<std::filesystem::path>{pdf});
}

// The two texts depend on how much of the path exists: with the folder there and only the file
// gone it is "File not found", with the folder gone too it is "Path not found". Neither attempt
// may reach the opener.
TEST_F(ShellOpen, AMissingFileOrFolderIsExplainedWithTheName) {
  vlt::kits::setOpenerMode(OpenerMode::Record);
  const std::string missing = (folder_.path() / "gone.pdf").string();
  std::optional<test::Box> box = open(missing);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "Job Cost");  // no caption of its own, and no window below
  EXPECT_EQ(box->icon, "");
  EXPECT_EQ(box->buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(box->text, "File not found\n" + missing);

  const std::string noFolder = (folder_.path() / "nowhere" / "x.pdf").string();
  box = open(noFolder);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, "Path not found\n" + noFolder);
  EXPECT_TRUE(vlt::kits::recordedOpens().empty());
}

// A stand-in for the desktop's opener, first on the PATH: it writes the
// arguments it was given, one a line, and exits with the code it is told.
class DesktopOpener : public ShellOpen {
 protected:
  void SetUp() override {
    ShellOpen::SetUp();
    bin_ = folder_.path() / "bin";
    std::filesystem::create_directory(bin_);
    // The first line written is the argument count, which tells one argument containing spaces
    // from several. The exit code is read from a file beside the script, so exitWith must run
    // before the document is opened.
    std::ofstream(bin_ / "xdg-open") << "#!/bin/sh\n"
                                        "here=$(dirname \"$0\")\n"
                                        "printf '%s\\n' \"$#\" \"$@\" > \"$here/args\"\n"
                                        "exit $(cat \"$here/code\")\n";
    ::chmod((bin_ / "xdg-open").c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Copied into a string because the setenv below may invalidate what getenv returned. The old
    // value also stays behind the new folder, so the script still finds dirname and cat.
    oldPath_ = path ? path : "";
    ::setenv("PATH", (bin_.string() + ":" + oldPath_).c_str(), 1);
    vlt::kits::setOpenerMode(OpenerMode::Launch);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    ShellOpen::TearDown();
  }
  // Opening the stream truncates the file, so a later call replaces the earlier code.
  void exitWith(int code) { std::ofstream(bin_ / "code") << code << "\n"; }
  // Gives an empty list when the script never ran, as there is then no file to read.
  std::vector<std::string> arguments() {
    std::ifstream in(bin_ / "args");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path bin_;
  std::string oldPath_;
};

// The name starts with a dash and holds spaces, a semicolon, a variable, backticks and quotes,
// which a shell would split or run. It has to arrive untouched, with a count of 1.
TEST_F(DesktopOpener, GetsTheAbsolutePathAsOneArgumentWhateverItHolds) {
  exitWith(0);
  const std::filesystem::path odd = file("-x; rm -rf $HOME `id` 'q'.pdf");
  // The detour through "bin/.." must be gone from what the opener receives, so the path is
  // normalized first.
  EXPECT_EQ(open((folder_.path() / "bin" / ".." / odd.filename()).string()), std::nullopt);
  EXPECT_EQ(arguments(), (std::vector<std::string>{"1", odd.string()}));
}

// The opener's exit codes are not the codes of the text table: 3 there means "Path not found", yet
// an exit with 3 or 4 gives the text of code 31.
TEST_F(DesktopOpener, NoProgramForTheTypeIsExplained) {
  const std::filesystem::path doc = file("notes.xyz");
  for (int code : {3, 4}) {
    exitWith(code);
    std::optional<test::Box> box = open(doc.string());
    ASSERT_TRUE(box) << code;
    EXPECT_EQ(box->text, "No program associated with this file\n" + doc.string());
  }
}

// No box here means a silent failure, not a successful open: the script exits with 1.
TEST_F(DesktopOpener, AFailureWithoutATextShowsNothing) {
  exitWith(1);
  EXPECT_EQ(open(file("a.pdf").string()), std::nullopt);
}

// PATH is replaced outright by a folder that was never created, so neither the script nor an
// installed opener can be found. TearDown puts the old value back.
TEST_F(DesktopOpener, NoOpenerAtAllMeansNoProgramForTheFile) {
  const std::filesystem::path doc = file("a.pdf");
  ::setenv("PATH", (folder_.path() / "empty").c_str(), 1);
  std::optional<test::Box> box = open(doc.string());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, "No program associated with this file\n" + doc.string());
}

// Rewriting the script keeps its executable mode. The shell kills itself, so there is no exit code
// to translate, and the result is the text of code 0.
TEST_F(DesktopOpener, AnOpenerKilledBeforeItAnswersCouldNotRun) {
  std::ofstream(bin_ / "xdg-open") << "#!/bin/sh\nkill -KILL $$\n";
  const std::filesystem::path doc = file("a.pdf");
  std::optional<test::Box> box = open(doc.string());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, "Out of memory or file is corrupt when running program\n" + doc.string());
}

TEST_F(DesktopOpener, AWebAddressGoesAsOneArgumentAndOnlyAnHttpsOneGoes) {
  exitWith(0);
  const std::string map = "https://maps.example/search?q=12%20Main%20St%3B%20rm%20-rf";
  EXPECT_TRUE(vlt::kits::documentOpened(vlt::kits::openWebAddress(map)));
  EXPECT_EQ(arguments(), (std::vector<std::string>{"1", map}));

  // Clears the trace of the accepted address, so that a file found afterwards could only come from
  // a refused one having started the opener.
  std::filesystem::remove(bin_ / "args");
  for (const char* refused : {"http://maps.example/?q=1", "file:///etc/passwd", "--help", "https://a b", "https://",
                              "https://x\nhttps://y"})
    EXPECT_FALSE(vlt::kits::documentOpened(vlt::kits::openWebAddress(refused))) << refused;
  EXPECT_FALSE(std::filesystem::exists(bin_ / "args"));
}

// Runs without the fixture, so it sets the mode and empties the web record itself. Letters, digits
// and "-_.~" stay as they are, while a space becomes %20 and even the slash is encoded.
TEST(WebAddress, ValuesArePercentEncodedAndTheRecordModeOnlyNotes) {
  EXPECT_EQ(vlt::kits::percentEncoded("12 Main St. #4 & 5th; `id`/\"x\"~_-"),
            "12%20Main%20St.%20%234%20%26%205th%3B%20%60id%60%2F%22x%22~_-");
  // Encoding works byte by byte: "ü" is two bytes in UTF-8 and becomes %C3%BC.
  EXPECT_EQ(vlt::kits::percentEncoded("Zürich"), "Z%C3%BCrich");
  vlt::kits::setOpenerMode(OpenerMode::Record);
  vlt::kits::clearRecordedWebOpens();
  EXPECT_TRUE(vlt::kits::documentOpened(vlt::kits::openWebAddress("https://maps.example/?q=a")));
  // The address check applies in Record mode too, so the refused address leaves no entry in the
  // list below.
  EXPECT_FALSE(vlt::kits::documentOpened(vlt::kits::openWebAddress("javascript:alert(1)")));
  EXPECT_EQ(vlt::kits::recordedWebOpens(), std::vector<std::string>{"https://maps.example/?q=a"});
}

}  // namespace
}  // namespace vltjc
