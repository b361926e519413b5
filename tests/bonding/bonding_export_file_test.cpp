// The bonding report's export file: its fields per format, rows kept whole,
// and its writing, which replaces the named file whole or leaves it alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bonding_print_fixture.h"
#include "platform/report/page_file.h"

namespace vltjc::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

// Prints bonding definitions through the shared fixture, cuts the file text it gives into rows,
// and counts or compares their tab-separated fields; the later tests write a small export over a
// file in the company folder. Rows end in CR LF, and whatever follows the last such pair is
// dropped, so only a terminated row is seen. Both writing tests need a run folder before they can
// write.
std::vector<std::string> fileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST_F(BondingPrintTest, ExportFileRowsHaveTheFieldsOfTheirFormat) {
  // Tabs separate fields and do not end them, so a row of 15 fields holds 14 tabs. Formats L and 1
  // share one layout.
  for (const auto& [format, fields] : std::vector<std::pair<const char*, int>>{{"S", 15}, {"C", 14}, {"L", 23}, {"1", 23}}) {
    const BondingPrint printed = print(definition(format), handFigures(), true);
    const std::vector<std::string> lines = fileLines(printed.fileText);
    // Without enough rows the loop below would pass having checked next to nothing.
    ASSERT_GT(lines.size(), 10u) << format;
    for (const std::string& line : lines)
      EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), fields - 1) << format << ": " << line;
    // Each job once, the letter long format too.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("J1\t", 0) == 0; }), 1)
        << format;
  }
}

TEST_F(BondingPrintTest, ExportFileRowsKeepTheirFiguresAndLongRowsStayWhole) {
  BondingFigures figures = handFigures();
  // A 260-character name pushes the row past 300 characters, so a row that was cut or wrapped
  // fails the size check or loses the figures after the name.
  figures.jobs.front().JOBNAME = std::string(260, 'x');
  const BondingPrint printed = print(definition("L"), figures, true);
  const std::vector<std::string> lines = fileLines(printed.fileText);
  const auto j1 = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("J1\t", 0) == 0; });
  ASSERT_NE(j1, lines.end());
  EXPECT_GT(j1->size(), 300u);
  // The long layout: billings in excess (Q) before cost in excess (R), then
  // the contract balance and the two percentages.
  EXPECT_THAT(*j1, HasSubstr("\t45000.00\t0\t45000.00\t0.00\t5000.00\t55000.00\t50.0000\t20.0000"));
  EXPECT_THAT(lines, Contains(HasSubstr("Grand Totals:")));
  EXPECT_THAT(lines, Contains(HasSubstr("U  Percent Gross Margin (G/A)")));
}

TEST_F(BondingPrintTest, ExportFileReplacesTheNamedFileWholeOrLeavesItAlone) {
  vlt::Result<vlt::report::RunFolder> run = vlt::report::RunFolder::create();
  ASSERT_TRUE(run);
  BondingExportFile file(BondingSheet::Short);
  file.addHeadingRows("Test Company", 0, 0, 0);
  const fs::path target = company_.folder() / "bonding.txt";
  {
    // The inner scope closes the stream, so the old content is on disk before the export replaces
    // it.
    std::ofstream old(target);
    old << "old";
  }
  ASSERT_TRUE(writeBondingExportFile(file, run->path(), target));
  std::ostringstream written;
  written << std::ifstream(target).rdbuf();
  EXPECT_EQ(written.str(), file.text());
  // No Export.txt may stay behind in the run folder, neither after a success nor after the refusal
  // below.
  EXPECT_FALSE(fs::exists(run->path() / "Export.txt"));

  // A name under a file, not a folder, cannot be written.
  const vlt::Result<void> refused = writeBondingExportFile(file, run->path(), target / "inner.txt");
  ASSERT_FALSE(refused);
  EXPECT_THAT(refused.error().message, HasSubstr(" Copying File"));
  EXPECT_FALSE(fs::exists(run->path() / "Export.txt"));
}

TEST_F(BondingPrintTest, ExportFileThatCannotReplaceTheNamedFileLeavesItAsItWas) {
  vlt::Result<vlt::report::RunFolder> run = vlt::report::RunFolder::create();
  ASSERT_TRUE(run);
  BondingExportFile file(BondingSheet::Short);
  file.addHeadingRows("Test Company", 0, 0, 0);
  if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
  const fs::path locked = company_.folder() / "locked";
  fs::create_directory(locked);
  {
    std::ofstream old(locked / "bonding.txt");
    old << "old";
  }
  // Without write permission on the folder no entry can be created, renamed or removed in it,
  // though the file itself stays writable. Truncating the file in place would therefore succeed
  // and be caught here.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(writeBondingExportFile(file, run->path(), locked / "bonding.txt"));
  // The check above is an EXPECT, so this line runs even when it fails and the folder's contents
  // can be deleted again.
  fs::permissions(locked, fs::perms::owner_all);
  std::ostringstream kept;
  kept << std::ifstream(locked / "bonding.txt").rdbuf();
  EXPECT_EQ(kept.str(), "old");
}

}  // namespace
}  // namespace vltjc::testing
