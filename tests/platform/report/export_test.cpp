// The export writer: what a spreadsheet will find in each cell and row.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/report/export_writer.h"
#include "platform/report/page_file.h"
#include "report_checks.h"

namespace vlt::report {
namespace {

namespace fs = std::filesystem;

TEST(ExportTest, UserCellsThatWouldBeFormulasStayText) {
  // A cell starting with =, +, - or @ gets an apostrophe in front unless the whole of it reads as
  // a number. Thousands commas, a percent sign and a dollar sign still count as a number, but "-"
  // alone and "-2+3" do not.
  const std::pair<const char*, const char*> cases[] = {
      {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
      {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
      {"-2+3", "'-2+3"},
      {"@SUM(1)", "'@SUM(1)"},
      {"-", "'-"},
      {"-1,234.50", "-1,234.50"},  // numbers stay numbers
      {"+7", "+7"},
      {"-12.5%", "-12.5%"},
      {"(1,234.00)", "(1,234.00)"},
      {"-$45.00", "-$45.00"},
      {"Smith & Sons", "Smith & Sons"},
      {" =1+1", " =1+1"},  // a leading blank already makes it text
      {"", ""},
  };
  for (const auto& [cell, written] : cases) EXPECT_EQ(exportLine({{{cell, false}}}), written) << cell;
}

TEST(ExportTest, SystemFormulasStayFormulas) {
  // The mark on the cell decides, not its text: "=B2*2" given as an ordinary cell is quoted, while
  // the formula cell is written as it stands. A formula cell must start with "=".
  ExportRow row{{{"Total", false}, ExportCell::formulaCell("=SUM(B2:B9)"), {"=B2*2", false}}};
  EXPECT_EQ(exportLine(row), "Total\t=SUM(B2:B9)\t'=B2*2");
  EXPECT_THROW(ExportCell::formulaCell("SUM(B2:B9)"), std::invalid_argument);
}

TEST(ExportTest, CollectedLinesKeepWhichCellsAreTheReportsFormulas) {
  // One line is there already, so the appended row is row 1 and its formula must be remembered
  // under that number.
  std::vector<std::string> lines{"Job\tTotal"};
  FormulaCells formulas;
  appendExportRow(lines, formulas,
                  ExportRow{{{"=1+1", false}, ExportCell::formulaCell("=SUM(B1:B2)"), {"a\tb", false}}});
  ASSERT_EQ(lines.size(), 2u);
  // Collected lines hold the plain text; the apostrophe comes only when the rows are written, as
  // the check on rows[1] shows.
  EXPECT_EQ(lines[1], "=1+1\t=SUM(B1:B2)\ta b");  // a tab inside a cell keeps the columns
  const std::vector<ExportRow> rows = exportRows(lines, formulas);
  EXPECT_EQ(exportLine(rows[0]), "Job\tTotal");
  EXPECT_EQ(exportLine(rows[1]), "'=1+1\t=SUM(B1:B2)\ta b");
  // A mark on a cell that is no formula is the report's mistake.
  formulas.mark(0, 0);
  EXPECT_THROW(exportRows(lines, formulas), std::invalid_argument);
}

TEST(ExportTest, CellsNeverBreakARow) {
  ExportRow row{{{"Line one\r\nline two", false}, {"a\tb", false}, ExportCell::formulaCell("=A1\n+1")}};
  // Each CR, LF and tab becomes one blank, so CRLF leaves two. Formula cells are treated alike,
  // since a tab or line end there would shift the columns too.
  EXPECT_EQ(exportLine(row), "Line one  line two\ta b\t=A1 +1");
  ExportRow fromLine = ExportRow::fromLine("1001\tMain St\t=HYPERLINK(\"x\")\t\t-5.00");
  // Splits at every tab and keeps the empty cell between two tabs, so later columns stay in place.
  // Formulas in a split line count as ordinary text and are quoted.
  ASSERT_EQ(fromLine.cells.size(), 5u);
  EXPECT_EQ(exportLine(fromLine), "1001\tMain St\t'=HYPERLINK(\"x\")\t\t-5.00");
  EXPECT_EQ(ExportRow::fromLine("").cells.size(), 1u);
}

TEST(ExportTest, WritesUtf8RowsEndingInCrLfAndReplacesTheFileWhole) {
  RunFolder folder = RunFolder::create().value();
  fs::path file = folder.path() / "Export.txt";
  test::writeFile(file, "old content");
  std::vector<ExportRow> rows{ExportRow::fromLine("Job\tDescription\tAmount"),
                              ExportRow::fromLine("1001\tBéton coulé\t1,234.50"),
                              ExportRow::fromLine(""),
                              ExportRow::fromLine("Report Parameters:")};
  ASSERT_TRUE(writeExport(file, rows).ok());
  EXPECT_EQ(test::readFile(file),
            "Job\tDescription\tAmount\r\n1001\tBéton coulé\t1,234.50\r\n\r\nReport Parameters:\r\n");
  // Counts the files left in the folder: only the export itself may remain after the old one was
  // replaced.
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) entries += entry.is_regular_file();
  EXPECT_EQ(entries, 1u) << "no temporary file is left behind";

  // The writer does not make missing folders; it returns an error that names the file.
  Result<void> nowhere = writeExport(folder.path() / "missing" / "Export.txt", rows);
  ASSERT_FALSE(nowhere.ok());
  EXPECT_NE(nowhere.error().message.find("Export.txt"), std::string::npos);
}

}  // namespace
}  // namespace vlt::report
