// The comparison analysis over the small company of analysis_fixture.h, with
// budgets that grew since the original estimate: its figures, bands and
// export.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/comparison_figures.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::operator""_d;

// The definition has to be stored under its id before the run, because the calculation reads its
// options from there; ALineThatCannotBeCalculatedIsMarkedAndAddsNothing shows what prints when it
// is not. `change` sets the options one test needs, and an empty function leaves the defaults.
JCLimitsRecord comparison(const std::function<void(JCLimitsRecord&)>& change = {}) {
  return savedAnalysis('G', change);
}

PrintOptions comparisonOptions(PrintOptions options = {}) {
  options.body = comparisonBody;
  return options;
}

// The fetch by record id fills JCC with the stored line, so the update alters CurrentBudget and
// keeps the original budget, which the growth figures are measured against. The function returns
// void because GoogleTest's ASSERT macros need that; it is also what lets the fixture's
// constructor use them through this helper. A failed assertion leaves this helper, not the calling
// test.
void setCurrentBudget(const char* job, const char* code, const char* type, const char* group, vlt::Decimal current) {
  ensureOpen(JCCost);
  JCCost.clear();
  JCC.RecordID = aBudgetLine(job, code, type, group).recordId();
  ASSERT_EQ(JCCost.fetch(JCCost.KEYRECORDID), 0);
  JCC.CurrentBudget = current;
  ASSERT_EQ(JCCost.update(), 0);
}

void approvedOrder(const char* job, const char* entryMask, const char* id, vlt::Decimal amount, std::int32_t dated) {
  const std::uint32_t coid = aRow(Access_JCCOH)
                                 .with(&JCCOHRecord::JobID, std::string(job))
                                 .with(&JCCOHRecord::ChangeOrderID, std::string(id))
                                 .with(&JCCOHRecord::Description, std::string("Order ") + id)
                                 .with(&JCCOHRecord::Status, std::string("Approved"))
                                 .with(&JCCOHRecord::ApprovedAmt, amount)
                                 .with(&JCCOHRecord::OriginationDate, dated)
                                 .insert()
                                 .COID;
  // The detail needs the COID that the header's insert returned, so the header must be written
  // first.
  aRow(Access_JCCOD)
      .with(&JCCODRecord::JobID, std::string(job))
      .with(&JCCODRecord::CostCode, std::string(entryMask))
      .with(&JCCODRecord::ChangeOrderID, std::string(id))
      .with(&JCCODRecord::COID, coid)
      .with(&JCCODRecord::BudgetRevisionAmt, amount)
      .insert();
}

// A text read as a number: its blanks and thousands commas dropped.
std::optional<std::string> asNumber(std::string text) {
  std::erase(text, ' ');
  std::erase(text, ',');
  // The whole text must match, so "-4 000.00" reads as "-4000.00" while "11.11%", "OVER PAID",
  // "120 L A" and an empty text give nullopt. The pages group thousands with blanks and the export
  // with commas; dropping both makes the two readings comparable as plain strings.
  static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
  if (!std::regex_match(text, number)) return std::nullopt;
  return text;
}

// The numbers of each body row of the pages, in print order (rows without
// numbers left out): one printed control, one number.
std::vector<std::vector<std::string>> pageNumbers(const Printed& printed) {
  // Text runs are gathered by their height on the page, then sorted by x, so the result does not
  // depend on the order in which the items were drawn. The map's ascending keys give the rows from
  // top to bottom. Runs above 1250, or within 1180 of the page's height, are outside the body and
  // do not count.
  std::vector<std::vector<std::string>> rows;
  for (const vlt::report::Page& page : printed.pages) {
    std::map<int, std::vector<std::pair<int, std::string>>> byHeight;
    for (const vlt::report::Item& item : page.items)
      if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->y >= 1250 &&
                                                                       run->y < page.size.height - 1180)
        byHeight[run->y].emplace_back(run->x, run->text);
    for (auto& [y, runs] : byHeight) {
      std::sort(runs.begin(), runs.end());
      std::vector<std::string> numbers;
      for (const auto& [x, text] : runs)
        if (const auto n = asNumber(text)) numbers.push_back(*n);
      if (!numbers.empty()) rows.push_back(numbers);
    }
  }
  return rows;
}

// Reads the export with the same number test as pageNumbers, so the two lists can be compared
// whole. Headings, job titles and blank rows hold no numeric cell and drop out on both sides, and
// an "OVER PAID" cell leaves the same gap in each.
std::vector<std::vector<std::string>> exportNumbers(const Printed& printed) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& row : printed.rows) {
    std::vector<std::string> numbers;
    for (const std::string& cell : exportCells(row))
      if (const auto n = asNumber(cell)) numbers.push_back(*n);
    if (!numbers.empty()) rows.push_back(numbers);
  }
  return rows;
}

// GoogleTest builds a new fixture object for each test, so these budgets are written again before
// every test body. A test that needs other figures overwrites them first, as the extended footers
// test does when it puts back 25,000 and 15,000.
class ComparisonTest : public AnalysisTest {
 protected:
  ComparisonTest() {
    // J1's labour line grew by 2,000.00 and its subcontract by 1,000.00.
    setCurrentBudget("J1", "120", "L", "A", 27000_d);
    setCurrentBudget("J1", "130", "S", "A", 16000_d);
  }
};

// By hand, method 2 (projected = reported cost at completion):
//   120 L: 15,000 of 30,000 = 50 %; variance 15,000 - 27,000 x 50 % = 1,500;
//          growth 2,000; total over/under 3,500; overrun 30,000 - 27,000.
//   121 M: 25 %; variance 0; no growth.
//   130 S: 100 %; variance 20,000 - 16,000 = 4,000 (over paid); growth 1,000;
//          total 5,000.
TEST_F(ComparisonTest, ShowsEachLinesBudgetGrowthAndTotalOverUnderWithTheirSubtotals) {
  // SELECTEDJOBS = 2 goes together with jobList here and in the other tests that print named jobs.
  const Printed printed = print(comparison([](JCLimitsRecord& d) {
                                  d.SELECTEDJOBS = 2;
                                }),
                                comparisonOptions({.jobList = {"J1"}}));
  EXPECT_TRUE(printed.completed);
  EXPECT_THAT(
      printed.body(),
      ElementsAre(
          "J1 Alpha Tower",
          "120 L A Work 120L 0 50 25 000.00 27 000.00 12 000.00 1 500.00 15 000.00 30 000.00 3 000.00 2 000.00 "
          "3 500.00",
          "Earthwork and Excava Subtotal: 50 25 000.00 27 000.00 12 000.00 1 500.00 15 000.00 30 000.00 3 000.00 "
          "2 000.00 3 500.00",
          "121 M B Work 121M 0 25 40 000.00 40 000.00 30 000.00 0.00 10 000.00 40 000.00 0.00 0.00 0.00",
          "121 Series Subtotal: 25 40 000.00 40 000.00 30 000.00 0.00 10 000.00 40 000.00 0.00 0.00 0.00",
          // 25,000 of 70,000 projected: 35.7 %.
          "Earthwork and Excava Subtotal: 36 65 000.00 67 000.00 42 000.00 1 500.00 25 000.00 70 000.00 3 000.00 "
          "2 000.00 3 500.00",
          "130 S A Work 130S 0 100 15 000.00 16 000.00 -4 000.00 4 000.00 20 000.00 20 000.00 OVER PAID 1 000.00 "
          "5 000.00",
          "Concrete Subtotal: 100 15 000.00 16 000.00 -4 000.00 4 000.00 20 000.00 20 000.00 4 000.00 1 000.00 "
          "5 000.00",
          "Concrete Subtotal: 100 15 000.00 16 000.00 -4 000.00 4 000.00 20 000.00 20 000.00 4 000.00 1 000.00 "
          "5 000.00",
          "Alpha Tower Job Totals: 50 80 000.00 83 000.00 38 000.00 5 500.00 45 000.00 90 000.00 7 000.00 "
          "3 000.00 8 500.00"));
}

// Returns the builder without writing anything, so the caller must call insert(). The description
// follows the fixture's own pattern, for example "Work 210S", which lets tests find lines by that
// text.
BudgetLineBuilder costLine(const char* job, const char* code, const char* type, vlt::Decimal budget,
                           vlt::Decimal cost, vlt::Decimal atCompletion) {
  return aBudgetLine(job, code, type)
      .withBudget(budget)
      .withCostToDate(cost)
      .withReportedCostAtCompletion(atCompletion)
      .with(&JCCostRecord::Description, std::string("Work ") + code + type);
}

// The export row of the line whose cost code display starts `code`.
std::vector<std::string> lineRow(const Printed& printed, const std::string& code) {
  // The blank added to the prefix makes "130 S" match the cell "130 S A" but not a longer code
  // that merely starts the same. The first matching row wins. No match gives an empty vector, so
  // check the size before indexing into the result.
  for (const std::string& row : printed.rows) {
    std::vector<std::string> cells = exportCells(row);
    if (cells[0] == code || cells[0].rfind(code + " ", 0) == 0) return cells;
  }
  return {};
}

// Each case fails or meets one condition. 130 S is at 20,000 of 20,000 with variance 4,000, so it
// is over paid. 210 S has a variance of 9,900 - 4,950 = 4,950 but stands at 99 %, so it shows its
// overrun of 10,000 - 5,000. 220 S is at 100 % with variance 0, and 200 L is no subcontract.
TEST_F(ComparisonTest, ASubcontractLineIsOverPaidOnlyAtExactlyAHundredPercentWithAVarianceAboveZero) {
  // 9,900 of 10,000 at completion: 99 %, variance 9,900 - 5,000 x 99 % above 0.
  costLine("J2", "210", "S", 5000_d, 9900_d, 10000_d).insert();
  // 100 % with no variance: 4,000 of a budget of 4,000.
  costLine("J2", "220", "S", 4000_d, 4000_d, 4000_d).insert();
  const Printed printed = print(comparison(), comparisonOptions());
  struct Case {
    const char* code;
    const char* overrunColumn;
  };
  // 210 S overruns its budget by 5,000.00 (10,000 projected) but is not over paid.
  for (const Case& c : {Case{"130 S", "OVER PAID"}, Case{"210 S", "5,000.00"}, Case{"220 S", "0.00"},
                        Case{"200 L", "0.00"}}) {
    const std::vector<std::string> row = lineRow(printed, c.code);
    // A row has 13 cells: the calculated percent is cell 3 and the overrun cell 10. The assertion
    // stops the test before an empty row from lineRow is indexed.
    ASSERT_EQ(row.size(), 13u) << c.code;
    EXPECT_EQ(row[10], c.overrunColumn) << c.code;
  }
  EXPECT_EQ(lineRow(printed, "210 S")[3], "99");
  EXPECT_THAT(printed.body(), Contains(HasSubstr("Work 130S 0 100 15 000.00 16 000.00 -4 000.00 4 000.00 20 000.00 "
                                                 "20 000.00 OVER PAID")));
}

// Cost is divided by current budget and capped, so 150 of 100 gives 100. A zero budget cannot be
// divided by: any cost above zero then counts as 100 %, while a zero or negative cost gives 0. The
// result keeps three decimals, as 1 of 3 shows; rounding to a whole percent happens later, in
// print.
TEST(ComparisonFigures, AGroupCodesPercentIsOfItsBudgetCutToAHundred) {
  struct Case {
    vlt::Decimal cost, budget, percent;
  };
  for (const Case& c : {Case{150_d, 100_d, 100_d}, Case{10_d, 0_d, 100_d}, Case{0_d, 0_d, 0_d},
                        Case{-5_d, 0_d, 0_d}, Case{50_d, 200_d, 25_d}, Case{1_d, 3_d, 33.333_d}}) {
    ComparisonSums sums;
    sums.amounts.costToDate = c.cost;
    sums.amounts.current = c.budget;
    EXPECT_EQ(sums.groupCodePercent(), c.percent) << c.cost.toString() << " of " << c.budget.toString();
  }
}

// Unlike the group code percent, this one divides by projected cost and is rounded to a whole
// number. Halves go away from zero: 1 of 200 is 0.5 and becomes 1, and -0.5 becomes -1. A
// projected cost of zero gives 0 without dividing.
TEST(ComparisonFigures, ALevelsPercentIsItsCostOverItsProjectedCostRoundedWhole) {
  struct Case {
    vlt::Decimal cost, projected, percent;
  };
  for (const Case& c : {Case{25000_d, 70000_d, 36_d}, Case{1_d, 200_d, 1_d}, Case{5_d, 0_d, 0_d},
                        Case{-1_d, 200_d, -1_d}}) {
    ComparisonSums sums;
    sums.amounts.costToDate = c.cost;
    sums.amounts.projected = c.projected;
    EXPECT_EQ(sums.percent(), c.percent) << c.cost.toString() << " of " << c.projected.toString();
  }
}

TEST_F(ComparisonTest, AChangeOrderDatedOutsideTheRangeComesOffTheCurrentBudgetBeforeTheGrowth) {
  // 121 M grew by two approved orders: 600.00 inside the dates, 400.00 before.
  setCurrentBudget("J1", "121", "M", "B", 41000_d);
  // The dates limit the costs too: the line's cost is posted within them.
  aLedgerLine(aBudgetLine("J1", "121", "M", "B")).debit(10000_d).on(vlt::date(2, 10, 2024)).inPeriod(2).insert();
  approvedOrder("J1", "121MB", "CO1", 600_d, vlt::date(3, 1, 2024));
  approvedOrder("J1", "121MB", "CO2", 400_d, vlt::date(9, 1, 2023));
  const Printed printed = print(comparison([](JCLimitsRecord& d) {
                                  d.SELECTEDJOBS = 2;
                                  d.SELECTEDDATES = 1;
                                  d.DATEFROM = vlt::date(1, 1, 2024);
                                  d.DATETO = vlt::date(12, 31, 2030);
                                  d.CHANGEORDERDETAIL = 1;
                                }),
                                comparisonOptions({.jobList = {"J1"}}));
  // Calculated on the stored 41,000 (10,000 of 40,000 at completion: 25 %,
  // variance 10,000 - 41,000 x 25 % = -250), shown on 40,600: growth 600,
  // total over/under 350.
  const std::vector<std::string> row = lineRow(printed, "121 M");
  // Not every column uses the reduced budget. Remaining is 40,600 - 10,000 = 30,600 and growth is
  // 40,600 - 40,000 = 600, but the overrun stays on the stored budget: 40,000 - 41,000 = -1,000.
  // Total over/under adds the variance to the growth, -250 + 600 = 350.
  EXPECT_THAT(row, ElementsAre("121 M B", "Work 121M", "0", "25", "40,000.00", "40,600.00", "30,600.00", "-250.00",
                               "10,000.00", "40,000.00", "-1,000.00", "600.00", "350.00"));
  EXPECT_THAT(printed.body(), Contains("C/O: CO1 600.00 Order CO1 Approved"));
  EXPECT_THAT(printed.body(), Not(Contains(HasSubstr("CO2"))));
}

TEST_F(ComparisonTest, TheCostTypeRowsAddUpTheirLines) {
  costLine("J1", "122", "L", 3000_d, 1000_d, 2000_d).insert();
  const Printed printed = print(comparison([](JCLimitsRecord& d) {
                                  d.SELECTEDJOBS = 2;
                                  d.COSTTYPESUMMARY = 1;
                                }),
                                comparisonOptions({.jobList = {"J1"}}));
  std::map<std::string, std::vector<vlt::Decimal>> byType;  // the lines' sums
  std::map<std::string, std::vector<vlt::Decimal>> typeRows;
  const std::map<std::string, std::string> captions{
      {"L", "Labor Subtotal:"}, {"M", "Material Subtotal:"}, {"S", "Subcontract Subtotal:"}};
  for (const std::string& text : printed.rows) {
    const std::vector<std::string> row = exportCells(text);
    if (row.size() != 13 || !asNumber(row[4])) continue;  // the headings
    std::vector<vlt::Decimal> amounts;
    // Cells 4 to 12 become amounts[0] to amounts[8], so amounts[1] is the current budget and
    // amounts[5] the projected cost. Both are already filled when cell 10 is reached, which is why
    // the cells must be read in order. For 130 S this gives 20,000 - 16,000 = 4,000.
    for (std::size_t i = 4; i < 13; ++i) {
      // An over-paid line's overrun (its projected cost less its current
      // budget) is not shown, but counts.
      const std::optional<std::string> shown = i == 10 && row[i] == "OVER PAID" ? std::nullopt : asNumber(row[i]);
      amounts.push_back(shown ? vlt::Decimal::parse(*shown).value() : amounts[5] - amounts[1]);
    }
    // A line's first cell is its cost code, a blank and its type, so offset 4 of "120 L A" is "L".
    // The digit test keeps out J1's totals, whose first cell is empty or starts with a word.
    if (row[0].size() > 4 && std::isdigit(static_cast<unsigned char>(row[0][0]))) {
      std::vector<vlt::Decimal>& sums = byType[row[0].substr(4, 1)];
      // The first line of a type finds an empty vector, which grows to nine zero sums; for later
      // lines the resize changes nothing.
      sums.resize(9);
      for (std::size_t i = 0; i < 9; ++i) sums[i] += amounts[i];
    }
    for (const auto& [type, caption] : captions)
      if (row[0].empty() && row[1] == caption) {
        EXPECT_EQ(row[3], "") << "a cost type's row has no percent";
        typeRows[type] = amounts;
      }
  }
  ASSERT_EQ(typeRows.size(), 3u);
  EXPECT_EQ(typeRows, byType);
  EXPECT_EQ(byType["L"][1], 30000_d) << "both labour lines";
}

// Putting the two budgets back makes the current budget 25,000 + 40,000 + 15,000 = 80,000.
// Estimated profit is then 100,000 - 80,000, actual profit 50,000 billed less 45,000 cost, and
// projected profit 100,000 - 90,000. The profit percent divides by the cost of its own block, so
// 5,000 of 45,000 is 11.11 %. The margin divides by the contract in all three, so the actual one
// is 5,000 of 100,000, or 5.00 %.
TEST_F(ComparisonTest, TheExtendedFootersShowTheContractAndProfitBlocks) {
  setCurrentBudget("J1", "120", "L", "A", 25000_d);
  setCurrentBudget("J1", "130", "S", "A", 15000_d);
  const Printed printed = print(comparison([](JCLimitsRecord& d) {
                                  d.SELECTEDJOBS = 2;
                                  d.CRJOURNAL = 1;
                                }),
                                comparisonOptions({.jobList = {"J1"}}));
  // Contract 100,000, budget 80,000, billed 50,000, cost 45,000.
  const std::vector<std::string> body = printed.body();
  EXPECT_THAT(body, Contains("Revised Contract: 100 000.00 Gross Profit: 20 000.00 Gross Profit: 5 000.00 "
                             "Gross Profit: 10 000.00"));
  EXPECT_THAT(body, Contains("Actual Billed to Date: 50 000.00 Profit % of Cost: 25.00% Profit % of Cost: 11.11% "
                             "Profit % of Cost: 11.11%"));
  EXPECT_THAT(body, Contains("Unbilled Balance: 50 000.00 Profit Margin: 20.00% Profit Margin: 5.00% "
                             "Profit Margin: 10.00%"));
  EXPECT_THAT(printed.rows, Contains("\tTotal Change Orders(0):\t0.00\t\tBudget:\t80,000.00\t\tTotal "
                                     "Costs:\t45,000.00\t\tProjected Costs:\t90,000.00"));
  // One job: the report's footer still prints, after the grand totals.
  EXPECT_THAT(printed.rows, Contains(HasSubstr("Grand Totals for this Report\t\t\t50\t80,000.00")));
  EXPECT_THAT(printed.rows, Contains("\tRevised Contract Totals:\t100,000.00\t\tGross Profit:\t20,000.00\t\tGross "
                                     "Profit:\t5,000.00\t\tGross Profit:\t10,000.00"));
}

TEST_F(ComparisonTest, ExportsTheHeadingAndEachTotalInItsColumnsAndReadsAsThePage) {
  const Printed printed = print(comparison(), comparisonOptions());
  ASSERT_GE(printed.rows.size(), 5u);
  EXPECT_THAT(std::vector<std::string>(printed.rows.begin(), printed.rows.begin() + 5),
              ElementsAre("Test Company", "Comparison Job Cost Analysis", "",
                          "\t\t% Complete\t\t\tBudget\t\tCurrent\tActual\tProjected\tProjected\tOrig Vs\tTotal",
                          "Cost Code\tDescription\tFld Rpt\tCalc\tOriginal\tCurrent\tRemaining\tVariance\tCost "
                          "To-Date\tCost\tOverrun\tCurrent\tOver/Under"));
  // J2 and the grand totals: the percent in the fourth column, the original
  // budget in the fifth; second-level captions in the second column.
  const std::string beta = "20\t10,000.00\t10,000.00\t8,000.00\t0.00\t2,000.00\t10,000.00\t0.00\t0.00\t0.00";
  // The slice from J2's title to the end works because J2 is the last job printed, so its lines,
  // its totals and the grand totals follow without a gap. The check for end() must come before the
  // range is built.
  const auto j2 = std::find(printed.rows.begin(), printed.rows.end(), "J2  Beta Plaza");
  ASSERT_NE(j2, printed.rows.end());
  EXPECT_THAT(std::vector<std::string>(j2, printed.rows.end()),
              ElementsAre("J2  Beta Plaza", "200 L\tWork 200L\t0\t" + beta, "\t200 Series Subtotal:\t\t" + beta, "",
                          "200 Series Subtotal:\t\t\t" + beta, "", "Beta Plaza Job Totals:\t\t\t" + beta, "",
                          "Grand Totals for this Report\t\t\t47\t90,000.00\t93,000.00\t46,000.00\t5,500.00\t"
                          "47,000.00\t100,000.00\t7,000.00\t3,000.00\t8,500.00",
                          ""));
  EXPECT_EQ(pageNumbers(printed), exportNumbers(printed));

  // Group order: 35,000 of group A's 43,000 current is 81.395 %.
  const Printed byGroup = print(comparison([](JCLimitsRecord& d) { d.PRINTORDER = 'G'; }), comparisonOptions());
  EXPECT_THAT(byGroup.rows, Contains("\tGroup A Total:\t\t81\t40,000.00\t43,000.00\t8,000.00\t5,500.00\t35,000.00\t"
                                     "50,000.00\t7,000.00\t3,000.00\t8,500.00"));
  // An empty row follows every total and nothing else.
  for (std::size_t i = 5; i + 1 < byGroup.rows.size(); ++i) {
    if (byGroup.rows[i].empty()) continue;
    const bool total = byGroup.rows[i].find("otal") != std::string::npos;  // Total, Subtotal
    EXPECT_EQ(total, byGroup.rows[i + 1].empty()) << byGroup.rows[i];
  }
  EXPECT_EQ(pageNumbers(byGroup), exportNumbers(byGroup));
}

// The option adds an asterisk to one column heading, which the page and the export write
// separately, so both are checked. Row 4 of the export is the lower of the two heading rows.
TEST_F(ComparisonTest, SpecialCostsMarkTheCostToDateHeadingOnThePageAndInTheExport) {
  const Printed printed = print(comparison([](JCLimitsRecord& d) { d.UDJOURNAL2 = 1; }), comparisonOptions());
  EXPECT_THAT(pageRows(printed.pages.front()), Contains(HasSubstr("Variance Cost To-Date* Cost")));
  EXPECT_THAT(printed.rows[4], HasSubstr("\tCost To-Date*\tCost\t"));
}

TEST_F(ComparisonTest, JobsTheUserMayNotSeeOrOfAnotherDepartmentPrintNothing) {
  struct Case {
    const char* why;
    std::function<void(JCLimitsRecord&)> change;
    std::int32_t forcedManager;
    std::vector<std::string> jobs;
  };
  for (const Case& c : {Case{"restricted manager", {}, 9, {"J1"}},
                        Case{"another department", [](JCLimitsRecord& d) { d.NAMEFROM = "EAST"; }, 0, {"J2"}},
                        Case{"closed jobs left out", {}, 0, {"J1", "J2"}}}) {
    // J2 is moved to department EAST in the store just before its case, and it stays there for the
    // last one. That case sets no department, so both jobs print again; keep this in mind when
    // reordering the cases.
    if (c.why == std::string("another department")) {
      ensureOpen(JCHeader);
      JCHeader.clear();
      JCH.JobID = "J2";
      ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
      JCH.DepartmentID = "EAST";
      ASSERT_EQ(JCHeader.update(), 0);
    }
    const Printed printed = print(comparison(c.change), comparisonOptions({.forcedManager = c.forcedManager}));
    // Job titles are found by their leading "J". This works because the report's total rows start
    // with the job's name, as in "Alpha Tower Job Totals:", and not with the word Job.
    std::vector<std::string> titles;
    for (const std::string& row : printed.body())
      if (row.rfind("J", 0) == 0) titles.push_back(row.substr(0, 2));
    EXPECT_EQ(titles, c.jobs) << c.why;
    // Nothing of another job in the grand figures: a single job prints none.
    if (c.jobs.size() == 1) {
      EXPECT_THAT(printed.rows, Not(Contains(HasSubstr("Grand Totals")))) << c.why;
    }
  }
}

TEST_F(ComparisonTest, AnActivityDateKeepsOnlyTheLinesWithActivitySinceIt) {
  const Printed printed = print(comparison([](JCLimitsRecord& d) {
                                  d.SELECTEDJOBS = 2;
                                  d.ACTIVITYDATE = vlt::date(1, 1, 2024);
                                }),
                                comparisonOptions({.jobList = {"J1"}, .module = [](AnalysisModule& module) {
                                                     JCCostRecord active{};
                                                     active.JobID = "J1";
                                                     active.RecordID = aBudgetLine("J1", "121", "M", "B").recordId();
                                                     module.AQ.note(active, true);
                                                     JCCostRecord idle = active;
                                                     idle.RecordID = aBudgetLine("J1", "120", "L", "A").recordId();
                                                     module.AQ.note(idle, false);
                                                   }}));
  std::vector<std::string> lines;
  for (const std::string& row : printed.rows)
    if (!row.empty() && std::isdigit(static_cast<unsigned char>(row[0])) && row[3] == ' ')
      lines.push_back(row.substr(0, 5));
  EXPECT_THAT(lines, ElementsAre("121 M"));
}

TEST_F(ComparisonTest, ALineThatCannotBeCalculatedIsMarkedAndAddsNothing) {
  // A definition that is not saved: the engine cannot read its options.
  JCLimitsRecord unsaved = newAnalysisDefinition("ABC");
  unsaved.ANALYSISTYPE = 'G';
  unsaved.LimitID = 999;
  unsaved.SELECTEDJOBS = 2;
  const Printed printed = print(unsaved, comparisonOptions({.jobList = {"J2"}}));
  EXPECT_THAT(lineRow(printed, "200 L"),
              ElementsAre("200 L", "Work 200L", "0", "0", "10,000.00", "10,000.00", "10,000.00", "0.00", "0.00",
                          "0.00", "Not calculated", "0.00", "0.00"));
  EXPECT_THAT(printed.rows, Contains("Beta Plaza Job Totals:\t\t\t0\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t"
                                     "0.00"));
}

TEST_F(ComparisonTest, SummaryLevelPrintsNoLinesAndNoGroupCodeTotals) {
  const Printed printed = print(comparison([](JCLimitsRecord& d) {
                                  d.SELECTEDJOBS = 2;
                                  d.PRINTORDER = 'G';
                                  d.DETAILSUMMARY = "S";
                                }),
                                comparisonOptions({.jobList = {"J1"}}));
  // J1's descriptions all start with "Work 1", so that text stands for any of its lines. The job
  // totals must still show 80,000 and 83,000: the lines are added up although they are not
  // printed. The second run, without DETAILSUMMARY, shows that "Group " would appear if the totals
  // were printed.
  const std::vector<std::string> body = printed.body();
  EXPECT_THAT(body, Not(Contains(HasSubstr("Work 1"))));
  EXPECT_THAT(body, Not(Contains(HasSubstr("Group "))));
  EXPECT_THAT(body, Contains(HasSubstr("Alpha Tower Job Totals: 50 80 000.00 83 000.00")));
  // At detail level the same order shows them.
  const Printed detail = print(comparison([](JCLimitsRecord& d) {
                                 d.SELECTEDJOBS = 2;
                                 d.PRINTORDER = 'G';
                               }),
                               comparisonOptions({.jobList = {"J1"}}));
  EXPECT_THAT(detail.body(), Contains(HasSubstr("Group A Total:")));
}

}  // namespace
}  // namespace vltjc::testing
