// A takeoff export: the tree its rows make, comma and tab files with any line
// end, the files it refuses and why, and the folder of storages and jobs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kits/takeoff/takeoff_export.h"
#include "platform/kits/takeoff/takeoff_source.h"
#include "platform/report/page_file.h"
#include "platform/runtime/file_boundary.h"
#include "support/temp_folder.h"

namespace vlt::takeoff {
namespace {

namespace fs = std::filesystem;

// "name(child child)" for each item, to see the tree at a glance.
std::string takeoffShape(const TakeoffItem& item) {
  // The item passed in is not named itself, only what hangs under it, so a parsed root shows just
  // its top-level items. Each item is followed by its own subtree before its next sibling: A
  // holding A1 and A2, then B, reads "A(A1 A2) B".
  std::string shape;
  for (const TakeoffItem& child : item.children) {
    if (!shape.empty()) shape += ' ';
    shape += child.name;
    if (!child.children.empty()) shape += "(" + takeoffShape(child) + ")";
  }
  return shape;
}

TEST(TakeoffExport, RowsHangUnderTheLastRowOneLevelUpWhateverTheSeparatorAndLineEnd) {
  // The rows walk down to level 4 and straight back to level 2, so A2 must find A again and not
  // hang under A1. The blank line before B makes no item. Quoted cells hold a comma and doubled
  // quotes, which stand for one quote each.
  const std::string comma =
      "Level,Name,Cost Code,Qty,Description\n1,A,,,\n2,A1,0100,2.5,\"Walls, east\"\n3,A1a,,,\"say \"\"hi\"\"\"\n"
      "4,deep,,,\n2,A2,,-1,\n\n1,B,,,\n2,B1,,,\n";
  for (const auto& [label, text] :
       {std::pair{"LF", comma}, std::pair{"CRLF", std::string()}, std::pair{"CR", std::string()}}) {
    SCOPED_TRACE(label);
    std::string bytes = comma;
    if (std::string(label) != "LF") {
      bytes.clear();
      // No quoted cell here holds a line break, so each \n ends a row and can be swapped for the
      // line end under test. CR gives a lone \r, CRLF gives \r\n, and other characters are copied
      // as they are.
      for (char c : comma) bytes += c == '\n' ? std::string(label) == "CR" ? "\r" : "\r\n" : std::string(1, c);
    }
    const auto parsed = parseTakeoffExport(bytes);
    // ASSERT leaves the test on a refused file, so value() below is only read when there is a
    // tree.
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(takeoffShape(parsed.value()), "A(A1(A1a(deep)) A2) B(B1)");
    const TakeoffItem& a1 = parsed.value().children[0].children[0];
    // Properties come back as the cell's text, not as numbers: the leading zero of a cost code
    // must survive.
    EXPECT_EQ(a1.property("Cost Code"), "0100");
    EXPECT_EQ(a1.property("Qty"), "2.5");
    EXPECT_EQ(a1.property("Description"), "Walls, east");
    EXPECT_EQ(a1.children[0].property("Description"), "say \"hi\"");
    EXPECT_EQ(a1.property("Price Total"), "");  // a column the file leaves out
  }
  // Tabs, columns in another order and case, a Windows-1252 name.
  const auto tabbed = parseTakeoffExport("qty\tNAME\tlevel\tCost Type\n\t\xC9tage\t1\t\n3\tCaf\xE9, bar\t2\tM\n");
  ASSERT_TRUE(tabbed) << tabbed.error().message;
  // The bytes C9 and E9 come back as the UTF-8 pairs C3 89 and C3 A9. The comma in the second name
  // is part of the text, because tabs separate the cells in this file.
  EXPECT_EQ(takeoffShape(tabbed.value()), "\xC3\x89tage(Caf\xC3\xA9, bar)");
  // The header says "qty" and stands first, yet the value is found as "Qty": columns are matched
  // by name without regard to case, not by position.
  EXPECT_EQ(tabbed.value().children[0].children[0].property("Qty"), "3");
  EXPECT_EQ(tabbed.value().children[0].children[0].property("Cost Type"), "M");
}

TEST(TakeoffExport, AFileThatBreaksTheRulesIsRefusedWithItsLine) {
  // A whole file as text, and a piece of the message it must be refused with.
  struct Case {
    const char* text;
    const char* says;
  };
  for (const Case& c : {
           Case{"", "has no header line"},
           Case{"Name,Qty\n1,2\n", "\"Level\" and \"Name\""},
           Case{"Level,Name,Name\n", "\"Name\" is named twice"},
           Case{"Level,Name\n2,A\n", "Line 2 of the takeoff file: a level-2 item must follow"},
           Case{"Level,Name\n1,A\n3,B\n", "Line 3"},
           Case{"Level,Name\n1,A\n5,B\n", "the level \"5\" is not 1, 2, 3 or 4"},
           Case{"Level,Name\n0,A\n", "the level \"0\""},
           Case{"Level,Name\n12,A\n", "the level \"12\""},
           Case{"Level,Name,Qty\n1,A,\"1\n", "a quote is not closed"},
           Case{"Level,Name,Qty\n1,\"A\"x,1\n", "text follows a closing quote"},
           Case{"Level,Name,Qty\n1,A,\"1,5\"\n", "Qty \"1,5\" is not a number"},
       }) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseTakeoffExport(c.text);
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().message.find(c.says), std::string::npos) << parsed.error().message;
  }
}

// Gives each test a run folder of its own to lay out as an export folder, with subfolders as
// storages.
class TakeoffFolder : public ::testing::Test {
 protected:
  TakeoffFolder() : folder_(std::move(report::RunFolder::create()).value()) {}
  void write(const fs::path& relative, const std::string& text) {
    // A stream does not create folders, so the storage is made first. Binary mode keeps the line
    // ends as given, and the unnamed stream closes at the end of its statement, so the file is
    // complete when write returns.
    fs::create_directories((folder_.path() / relative).parent_path());
    std::ofstream(folder_.path() / relative, std::ios::binary) << text;
  }
  report::RunFolder folder_;
};

TEST_F(TakeoffFolder, StoragesAreSubfoldersAndJobsTheirFilesAllSortedByName) {
  // North is written before Main so that the order of creation cannot pass for the sorted order.
  write("North/Zeta.csv", "Level,Name\n1,Z\n");
  write("North/.hidden", "junk");
  write("Main/Alpha.txt", "Level\tName\n1\tA\n2\tA1\n");
  write("Main/Zeta.csv", "Level,Name\n1,other\n");
  write("loose.csv", "Level,Name\n");  // not in a storage
  fs::create_directories(folder_.path() / "Empty");
  const ExportFolderSource source(folder_.path());
  const auto jobs = allTakeoffJobs(source);
  ASSERT_TRUE(jobs) << jobs.error().message;
  // A job holds its name, its storage and its file, the name being the file name without its
  // extension. Jobs are sorted by name first and by storage among equal names, which puts Main's
  // Zeta before North's. The hidden file, the loose file and the empty storage give no job.
  EXPECT_EQ(jobs.value(), (std::vector<TakeoffJob>{{"Alpha", "Main", "Alpha.txt"},
                                                  {"Zeta", "Main", "Zeta.csv"},
                                                  {"Zeta", "North", "Zeta.csv"}}));
  // Alpha.txt is separated by tabs, so reading it through the source also shows that the parser
  // finds the separator in the content.
  const auto alpha = source.takeoff(jobs.value()[0]);
  ASSERT_TRUE(alpha) << alpha.error().message;
  EXPECT_EQ(takeoffShape(alpha.value()), "A(A1)");
  // Both storages have a Zeta.csv. Getting "Z" and not "other" shows that the storage takes part
  // in finding the file.
  EXPECT_EQ(takeoffShape(source.takeoff(jobs.value()[2]).value()), "Z");
}

TEST_F(TakeoffFolder, AMissingFolderOrFileAndABadFileAreSaidByName) {
  // A source can be made for a folder that is not there; the error comes when its jobs are listed.
  const auto missing = allTakeoffJobs(ExportFolderSource(folder_.path() / "nowhere"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "The takeoff export folder " + (folder_.path() / "nowhere").string() +
                                         " does not exist.");

  write("Main/Bad.csv", "Level,Name\n2,orphan\n");
  write("Main/Gone.csv", "Level,Name\n1,A\n");
  const ExportFolderSource source(folder_.path());
  const auto bad = source.takeoff({"Bad", "Main", "Bad.csv"});
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().message.find("Bad.csv: Line 2 of the takeoff file"), std::string::npos);
  // The file goes after the source was made, as can happen between listing a job and opening it.
  fs::remove(folder_.path() / "Main/Gone.csv");
  const auto gone = source.takeoff({"Gone", "Main", "Gone.csv"});
  ASSERT_FALSE(gone);
  EXPECT_NE(gone.error().message.find("Gone.csv does not exist."), std::string::npos);
  // A job is named by the listing only: nothing outside the folder is read.
  write("secret.csv", "Level,Name\n1,secret\n");
  EXPECT_FALSE(source.takeoff({"x", "..", "secret.csv"}));
  EXPECT_FALSE(source.takeoff({"x", "Main", "../../secret.csv"}));
  EXPECT_FALSE(source.jobs("../Main"));
}

// The folder typed in a browser's session, and every file read from it,
// lies inside the company folder: another folder is not listed, and a link
// in the company's folder leading out is not read.
TEST(TakeoffFolderOfABrowser, OnlyTheCompanysFoldersAreListedAndRead) {
  const vlt::test::TempFolder company("vlt-takeoff-company");
  const vlt::test::TempFolder elsewhere("vlt-takeoff-elsewhere");
  const fs::path inside = company.path() / "Takeoff Export";
  fs::create_directories(inside / "Main");
  fs::create_directories(elsewhere.path() / "Main");
  // Both files are well-formed exports, so a refusal further down can only come from where a file
  // lies, not from what it holds.
  std::ofstream(inside / "Main" / "Job.csv") << "Level,Name\n1,A\n";
  std::ofstream(elsewhere.path() / "Main" / "Secret.csv") << "Level,Name\n1,S\n";
  fs::create_symlink(elsewhere.path() / "Main" / "Secret.csv", inside / "Main" / "Leak.csv");
  // The boundary is not handed to the source but set for the process, so it applies to the sources
  // made from here on. It comes after the folders, files and link are laid out.
  vlt::setFileBoundary({.company = company.path(), .confined = true});

  const auto outside = allTakeoffJobs(ExportFolderSource(elsewhere.path()));
  ASSERT_FALSE(outside);
  EXPECT_NE(outside.error().message.find("outside the company folder"), std::string::npos) << outside.error().message;
  const ExportFolderSource source(inside);
  const auto jobs = allTakeoffJobs(source);
  ASSERT_TRUE(jobs) << jobs.error().message;
  // The listing goes by the names in the folder, so the link shows up as a job like a real file.
  // It is refused only when it is opened.
  EXPECT_EQ(jobs.value(), (std::vector<TakeoffJob>{{"Job", "Main", "Job.csv"}, {"Leak", "Main", "Leak.csv"}}));
  EXPECT_TRUE(source.takeoff(jobs.value()[0]));
  // The link's own path lies inside the company folder, so a check of the path as written would
  // let it through; the place it leads to is what counts.
  const auto leak = source.takeoff(jobs.value()[1]);
  ASSERT_FALSE(leak);
  EXPECT_NE(leak.error().message.find("outside the company folder"), std::string::npos) << leak.error().message;
  // Puts back the default boundary, so that tests running later in this process are not confined
  // to a folder that is gone.
  vlt::setFileBoundary({});
}

}  // namespace
}  // namespace vlt::takeoff
