// The bonding report's export list read as a spreadsheet reads it: every
// formula evaluated, and every figure of the sheet against the figure the
// report printed for the same job or total, in each format.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bonding/bonding_columns.h"
#include "bonding/bonding_formats.h"
#include "bonding_print_fixture.h"
#include "platform/runtime/text.h"
#include "sheet_evaluator.h"

namespace vltjc::testing {
namespace {

using V = BondingValue;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Loads the printed lines and formulas into a Sheet, which evaluates cells by address, and
// compares them with figures computed afresh from the same jobs. A table ties each column letter
// of a layout to a bonding figure, and the shared checker walks the rows downwards, adding up jobs
// until it meets the total line that should hold their sum. A column with onTotals false must be
// blank on total lines. The remaining tests look at single rows, sum ranges, and the difference
// between live formulas and plain text.
struct SheetColumn {
  char letter;
  BondingValue value;
  bool onTotals = true;
};

// Which figure each column of a sheet holds.
const std::map<std::string, std::vector<SheetColumn>> kSheetColumns{
    {"S",
     {{'C', V::Contract}, {'D', V::Budgeted}, {'E', V::EstTotalCost}, {'F', V::EstFinalProfit},
      {'G', V::GrossMarginPercent}, {'H', V::CostToDate}, {'I', V::PercentComplete}, {'J', V::GrossProfit},
      {'K', V::CostPlusProfit}, {'L', V::Billed}, {'M', V::BillingsInExcessShort}, {'N', V::CostToComplete},
      {'O', V::ContractBalance}}},
    {"L",
     {{'C', V::Contract}, {'D', V::CostToDate}, {'E', V::PriorYearsCost}, {'F', V::CurrentYearCost},
      {'G', V::CostToComplete}, {'H', V::EstTotalCost}, {'I', V::EstFinalProfit}, {'J', V::GrossProfit},
      {'K', V::PriorYearsProfit}, {'L', V::CurrentYearProfit}, {'M', V::CostPlusProfit},
      {'N', V::PriorYearsEarnings}, {'O', V::CurrentYearEarnings}, {'P', V::Billed}, {'Q', V::PriorYearsBillings},
      {'R', V::CurrentYearBillings}, {'S', V::CostInExcess}, {'T', V::BillingsInExcess}, {'U', V::ContractBalance},
      {'V', V::PercentComplete}, {'W', V::GrossMarginPercent}}},
    {"C",
     {{'D', V::Contract}, {'E', V::Billed}, {'F', V::LaborCost}, {'G', V::LaborOverhead}, {'H', V::OtherCost},
      {'I', V::CostToDate}, {'J', V::Budgeted}, {'K', V::ContractLessBudget}, {'L', V::GrossProfit},
      {'M', V::PercentComplete, false}, {'N', V::CostInExcess}, {'O', V::BillingsInExcess}}},
};

// Gives an address such as "C7". Rows count from 1, so row 7 is element 6 of the printed lines;
// one letter reaches no further than column Z.
std::string cell(char column, std::size_t row) { return std::string(1, column) + std::to_string(row); }

// Checks every job, group and grand line of the sheet against the printed
// figures; gives the number of total lines checked.
int expectSheetMatchesPrint(const BondingPrint& printed, const vlt::tables::JCLimitsRecord& d,
                            const BondingFigures& figures, const std::string& format) {
  const Sheet sheet(printed.lines, printed.formulas);
  // Filled by position from the definition, so the expected figures follow the same loss and
  // mismatch choices as the print.
  const BondingSettings settings{d.GJOURNAL, d.APJOURNAL, d.CRJOURNAL};
  // Format 1 has no entry of its own and uses the columns of L. Any other format missing from the
  // table makes at() throw.
  const std::vector<SheetColumn>& columns = kSheetColumns.at(format == "1" ? "L" : format);
  std::map<std::string, BondingTotals> groups;
  BondingTotals grand;
  int totals = 0;
  // The order from top to bottom matters: a total line is compared with the jobs met above it.
  for (std::size_t row = 1; row <= printed.lines.size(); ++row) {
    const std::string a = sheet.text(cell('A', row)), b = sheet.text(cell('B', row));
    const BondingJob* job = nullptr;
    for (const BondingJob& candidate : figures.jobs)
      if (!a.empty() && candidate.JOBID == a) job = &candidate;
    if (job) {
      const BondingColumns c = ComputeBondingColumns(*job, settings);
      // One call adds the job to both its group and the grand sum. The map entry starts at zero
      // when a completion status is first met.
      AddToBondingTotals(*job, c, groups[job->COMPLETIONSTATUS], grand);
      for (const SheetColumn& column : columns) {
        const std::optional<double> got = sheet.value(cell(column.letter, row));
        EXPECT_TRUE(got) << format << " " << cell(column.letter, row);
        // A cell without a value is reported above and then skipped, so the walk goes on instead
        // of reading an empty optional.
        if (got) {
          // The tolerance of 1.0 leaves room for rounding: the short billing figure is held
          // without decimals, so 332.83 becomes 333, while the sheet calculates in doubles.
          EXPECT_NEAR(*got, bondingJobValue(column.value, *job, c).toDouble(), 1.0)
            << format << " job " << job->JOBID << " column " << column.letter;
        }
      }
      continue;
    }
    // The group labels end in a colon and the grand label does not. Indexing the map creates a
    // zero entry for a status without jobs, so such a line is compared with zeros.
    const BondingTotals* totalsOfLine = nullptr;
    if (b == "Completed Totals:") totalsOfLine = &groups["C"];
    if (b == "In Progress Totals:") totalsOfLine = &groups["I"];
    if (b == "Grand Totals") totalsOfLine = &grand;
    if (!totalsOfLine) continue;
    ++totals;
    // The sums are copied before the map entry is cleared, and the pointer then moves to the copy;
    // otherwise the line would be compared with zeros. The clearing matters when one label recurs:
    // with contracts of 1,000 and 2,000 under two managers, the second line must show 2,000, not
    // 3,000.
    const BondingTotals expected = *totalsOfLine;
    if (totalsOfLine != &grand) *const_cast<BondingTotals*>(totalsOfLine) = BondingTotals{};  // the next group sums afresh
    totalsOfLine = &expected;
    for (const SheetColumn& column : columns) {
      if (!column.onTotals) {
        EXPECT_EQ(sheet.text(cell(column.letter, row)), "") << format << " " << b;
        continue;
      }
      const std::optional<double> got = sheet.value(cell(column.letter, row));
      EXPECT_TRUE(got) << format << " " << b << " " << column.letter;
      if (got) {
        // The total's value is dereferenced unchecked, so a column whose figure has no total must
        // be marked onTotals false in the table.
        EXPECT_NEAR(*got, bondingTotalValue(column.value, *totalsOfLine)->toDouble(), 1.0)
          << format << " " << b << " column " << column.letter;
      }
    }
  }
  // The caller compares this count, because a sheet whose total labels were not recognised would
  // otherwise pass with its totals unchecked.
  return totals;
}

TEST_F(BondingPrintTest, EveryFormulaOfEachSheetGivesThePrintedFigure) {
  for (const char* format : {"S", "L", "1", "C"}) {
    // The two settings part on a loss. For a contract of 9,500 with 2,500 spent of an estimated
    // 10,000, setting 0 takes the whole 500, while 1 takes a quarter of it, 125.
    for (std::uint8_t gjournal : {0, 1}) {
      vlt::tables::JCLimitsRecord d = definition(format);
      d.GJOURNAL = gjournal;
      const BondingFigures figures = handFigures();
      const BondingPrint printed = print(d, figures);
      // Two groups and the grand line.
      EXPECT_EQ(expectSheetMatchesPrint(printed, d, figures, format), 3) << format;
    }
  }
}

TEST_F(BondingPrintTest, ShortSheetUnderAndOverBillingsArePositiveSums) {
  const BondingPrint printed = print(definition("S"), handFigures());
  const Sheet sheet(printed.lines, printed.formulas);
  std::size_t row = 0;
  for (std::size_t r = 1; r <= printed.lines.size(); ++r)
    if (sheet.text(cell('J', r)) == "Under Billings") row = r;
  // Sheet rows start at 1, so 0 means that the label was not found.
  ASSERT_NE(row, 0u);
  // J1 earned 50,000 and billed 45,000; J2 earned 2,000 (the loss taken
  // whole) and billed 3,000; J3 earned 1,900 and billed 700; J4 earned 1,125
  // and billed 1,200.
  EXPECT_NEAR(*sheet.value(cell('K', row)), 5000 + 1200, 1.0);
  // J2 is over-billed by 3,000 - 2,000 and J4 by 1,200 - 1,125, which gives 1,075.
  EXPECT_NEAR(*sheet.value(cell('N', row)), 1000 + 75, 1.0);
  EXPECT_EQ(sheet.text(cell('M', row)), "Over Billings:");
}

TEST_F(BondingPrintTest, ShortSheetLinesAndRangesOfOneGroup) {
  BondingFigures figures;
  figures.jobs = {handJob("J1", "Alpha", "I", 100000, 40000, 80000, 45000),
                  handJob("J2", "Beta", "I", 9500, 2500, 10000, 3000)};
  figures.headings.insert("Job");
  vlt::tables::JCLimitsRecord d = definition("S");
  d.COMPLETEINPROCESS = "I";
  const BondingPrint printed = print(d, figures);
  // The fixed positions below reach row 11, so a shorter print has to stop the test here.
  ASSERT_GE(printed.lines.size(), 11u);
  EXPECT_THAT(std::vector<std::string>(printed.lines.begin(), printed.lines.begin() + 4),
              ElementsAre("Test Company", "Contracts in Progress - Financial Status Report", "",
                          "Effective as of: 12/31/26\t\tA\tB\tC\tD\t\tE\tF\tG\tH\tI\tJ\tK\tL"));
  const Sheet sheet(printed.lines, printed.formulas);
  EXPECT_EQ(sheet.text("A7"), "J1");
  EXPECT_EQ(sheet.text("A8"), "J2");
  EXPECT_EQ(sheet.text("B9"), "In Progress Totals:");
  EXPECT_EQ(sheet.text("C9"), "=SUM(C7:C8)");
  EXPECT_TRUE(sheet.isFormula("C9"));
  EXPECT_EQ(printed.lines[9], "");
  // The grand line sums the job rows themselves. Taking in the subtotal on row 9 as well would
  // count each job twice.
  EXPECT_EQ(sheet.text("C11"), "=SUM(C7:C8)");
  for (const std::string& line : printed.lines) EXPECT_FALSE(!line.empty() && line.back() == '\t') << line;
}

TEST_F(BondingPrintTest, GrandSumsCoverEveryGroupHoweverMany) {
  BondingFigures figures;
  double contracts = 0;
  for (int i = 1; i <= 12; ++i) {
    const std::string id = "J" + std::to_string(i);
    BondingJob job = handJob(id.c_str(), "Job", "I", 1000.0 * i, 100, 800, 500);
    // Each job gets its own manager, from "Manager A" to "Manager L", and so forms a group of one.
    // The contracts add up to 78,000.
    job.SORTID = "Manager " + std::string(1, static_cast<char>('A' + i - 1));
    figures.headings.insert(job.SORTID);
    figures.jobs.push_back(job);
    contracts += 1000.0 * i;
  }
  for (const char* format : {"S", "L", "C"}) {
    vlt::tables::JCLimitsRecord d = definition(format);
    const BondingPrint printed = print(d, figures);
    const Sheet sheet(printed.lines, printed.formulas);
    std::size_t grand = 0;
    for (std::size_t r = 1; r <= printed.lines.size(); ++r)
      if (sheet.text(cell('B', r)) == "Grand Totals") grand = r;
    ASSERT_NE(grand, 0u) << format;
    const char contract = std::string(format) == "C" ? 'D' : 'C';
    EXPECT_NEAR(*sheet.value(cell(contract, grand)), contracts, 0.5) << format;
    // Twelve group lines and the grand line.
    EXPECT_EQ(expectSheetMatchesPrint(printed, d, figures, format), 13) << format;
  }
}

TEST_F(BondingPrintTest, UserTextStaysTextAndOnlyTheSystemsFormulasAreLive) {
  const BondingPrint printed = print(definition("L"), handFigures());
  const Sheet sheet(printed.lines, printed.formulas);
  std::size_t row = 0;
  for (std::size_t r = 1; r <= printed.lines.size(); ++r)
    if (sheet.text(cell('B', r)) == "=1+1") row = r;
  ASSERT_NE(row, 0u);
  // Both cells hold text that begins with an equals sign; only the one listed among the print's
  // formulas may count as a formula.
  EXPECT_FALSE(sheet.isFormula(cell('B', row)));
  EXPECT_TRUE(sheet.isFormula(cell('F', row)));
  const std::vector<vlt::report::ExportRow> rows = vlt::report::exportRows(printed.lines, printed.formulas);
  const std::string written = vlt::report::exportLine(rows[row - 1]);
  // In the written row an apostrophe before the user's "=1+1" keeps it as text, while the system's
  // formula goes out bare, on row 7 for example as "=D7-E7".
  EXPECT_THAT(written, HasSubstr("\t'=1+1\t"));
  EXPECT_THAT(written, HasSubstr("\t=D" + std::to_string(row) + "-E" + std::to_string(row) + "\t"));
}

TEST_F(BondingPrintTest, LetterLongSheetHoldsEachJobOnce) {
  const BondingPrint printed = print(definition("L"), handFigures());
  const Sheet sheet(printed.lines, printed.formulas);
  int jobs = 0, customers = 0;
  for (std::size_t r = 1; r <= printed.lines.size(); ++r) {
    const std::string a = sheet.text(cell('A', r));
    // This matches the two-character IDs J1 to J4 only; a job such as J10 would not be counted.
    if (a.size() == 2 && a[0] == 'J') ++jobs;
    if (sheet.text(cell('B', r)) == "     Acme Paving") ++customers;
  }
  EXPECT_EQ(jobs, 4);
  EXPECT_EQ(customers, 1);
}

}  // namespace
}  // namespace vltjc::testing
