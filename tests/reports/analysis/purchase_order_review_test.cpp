// The Purchase Order Review over the analysis company (analysis_fixture.h):
// committed and uncommitted figures worked out by hand, the vendor column,
// every level's sums and percents, export rows field by field.
//
// J1 by hand (estimate = current, cost to date, projected; committed 0):
//   120 L A  25,000  15,000  30,000   uncommitted 10,000  overrun 5,000
//   121 M B  40,000  10,000  40,000   uncommitted 30,000  overrun     0
//   130 S A  15,000  20,000  20,000   uncommitted -5,000  overrun 5,000
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "reportdefs/analysis_definition.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "platform/suite/data_globals.h"
#include "reports/analysis/purchase_order_review.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using vlt::operator""_d;
using vlt::tables::JCCostRecord;
using vlt::tables::JCLimitsRecord;

// Uppercase 'D' selects the review with percents and projected costs; the variant with units uses
// 'd'.
JCLimitsRecord review(const std::function<void(JCLimitsRecord&)>& change = {}) { return savedAnalysis('D', change); }

PrintOptions reviewOptions() { return {.body = purchaseOrderReviewBody}; }

// J2 gains a material line with a vendor and commitments.
void addCommittedLine() {
  // The figures make the two percents differ: 2,000 of 8,000 is 25, and with the 3,000 committed
  // it is 62.5, printed as 63. Tests that need the line call this themselves; in the others J2 has
  // just 200 L, with a budget of 10,000.
  vlt::test::aBudgetLine("J2", "210", "M", "")
      .withBudget(8000_d)
      .withCostToDate(2000_d)
      .withCommitted(3000_d)
      .withReportedCostAtCompletion(8000_d)
      .with(&JCCostRecord::VendorNo, 7u)
      .with(&JCCostRecord::Description, std::string("Steel"))
      .insert();
}

// Adds nothing to the base fixture, but gives these tests a suite name of their own.
class PurchaseOrderReviewTest : public AnalysisTest {};

// Checks the heading and then one row for each way of filling the uncommitted column: an amount on
// 120 L, and a vendor name on the subcontract line and on the material line with a vendor number.
// Calc is cost to date over projected cost, 15,000 / 30,000 = 50, and Comm adds the commitments to
// the cost first.
TEST_F(PurchaseOrderReviewTest, ExportsTheHeadingAndEachLineWithItsVendorInPlaceOfTheUncommittedBudget) {
  addCommittedLine();
  const Printed printed = print(review(), reviewOptions());
  ASSERT_TRUE(printed.completed);
  ASSERT_GE(printed.rows.size(), 5u);
  EXPECT_EQ(printed.rows[1], "Purchase Order Review");
  EXPECT_EQ(printed.rows[3], "\t\tPercent Complete\t\t\tBudget\t\t\tCosts\t\tUncommitted\tProjected\tProjected");
  EXPECT_EQ(printed.rows[4], "Cost Code\tDescription\tFld Rpt\tCalc\tComm\tEstimate\tCurrent\tActual\tCommitted\t"
                             "Total\tBudget\tCost\tOverrun");
  EXPECT_THAT(printed.rows, Contains("120 L A\tWork 120L\t0\t50\t50\t25,000.00\t25,000.00\t15,000.00\t0.00\t"
                                     "15,000.00\t10,000.00\t30,000.00\t5,000.00"));
  // A subcontract line and a line with a vendor: 2,000 spent and 3,000
  // committed of 8,000 leave 3,000 uncommitted, shown only in the sums.
  EXPECT_THAT(printed.rows, Contains("130 S A\tWork 130S\t0\t100\t100\t15,000.00\t15,000.00\t20,000.00\t0.00\t"
                                     "20,000.00\tAce Subcontracting\t20,000.00\t5,000.00"));
  EXPECT_THAT(printed.rows, Contains("210 M\tSteel\t0\t25\t63\t8,000.00\t8,000.00\t2,000.00\t3,000.00\t5,000.00\t"
                                     "Ace Subcontracting\t8,000.00\t0.00"));
  // The series holds this one line, so its subtotal brings out the 3,000 that the vendor's name
  // replaced on the line. The field report percent has no total, and its cell stays empty.
  EXPECT_THAT(printed.rows, Contains("\t210 Series Subtotal:\t\t25\t63\t8,000.00\t8,000.00\t2,000.00\t3,000.00\t"
                                     "5,000.00\t3,000.00\t8,000.00\t0.00"));
}

// Percents are worked out again from the summed amounts, not averaged over the lines. In series
// "120" the lines stand at 50 and 25, whose average would be 37.5, while 25,000 / 70,000 gives 36.
TEST_F(PurchaseOrderReviewTest, EveryLevelSumsItsEightAmountsAndPercentsOfItsProjectedCost) {
  addCommittedLine();
  const Printed printed = print(review(), reviewOptions());
  // Series "120": 25,000 spent of 70,000 projected.
  EXPECT_THAT(printed.rows, Contains("Earthwork and Excava Subtotal:\t\t\t36\t36\t65,000.00\t65,000.00\t"
                                     "25,000.00\t0.00\t25,000.00\t40,000.00\t70,000.00\t5,000.00"));
  // J2: 4,000 spent and 7,000 with commitments of 18,000 projected.
  EXPECT_THAT(rowsStarting(printed, "Beta Plaza Job Totals:"),
              ElementsAre("Beta Plaza Job Totals:\t\t\t22\t39\t18,000.00\t18,000.00\t4,000.00\t3,000.00\t"
                          "7,000.00\t11,000.00\t18,000.00\t0.00"));
  // The run adds J1's 90,000 and J2's 18,000 of projected cost: 49,000 / 108,000 = 45 percent, and
  // 52,000 / 108,000 = 48 with commitments.
  EXPECT_THAT(rowsStarting(printed, "Grand Totals for this Report"),
              ElementsAre("Grand Totals for this Report\t\t\t45\t48\t98,000.00\t98,000.00\t49,000.00\t3,000.00\t"
                          "52,000.00\t46,000.00\t108,000.00\t10,000.00"));
}

// The same data is printed without and with the option, so the rows are shown to come from
// COSTTYPESUMMARY alone.
TEST_F(PurchaseOrderReviewTest, CostTypeRowsWhenAskedForTheTypesOfTheJobOnly) {
  addCommittedLine();
  const Printed plain = print(review(), reviewOptions());
  EXPECT_THAT(rowsStarting(plain, "\tMaterial Subtotal:"), ::testing::IsEmpty());
  const Printed printed = print(review([](JCLimitsRecord& d) { d.COSTTYPESUMMARY = 1; }), reviewOptions());
  std::vector<std::string> types;
  // Cost type rows leave their percent cells empty, which puts four tabs after the caption. Series
  // subtotals fill Calc and Comm and have fewer tabs there, so this pattern keeps them out.
  for (const std::string& row : printed.rows)
    if (row.starts_with("\t") && row.find(" Subtotal:\t\t\t\t") != std::string::npos) types.push_back(row);
  // J1 gives three types and J2 two: J2 has no subcontract line, and no empty row is printed for
  // it.
  EXPECT_THAT(types, ElementsAre(HasSubstr("Labor Subtotal:"), HasSubstr("Material Subtotal:"),
                                 HasSubstr("Subcontract Subtotal:"), HasSubstr("Labor Subtotal:"),
                                 "\tMaterial Subtotal:\t\t\t\t8,000.00\t8,000.00\t2,000.00\t3,000.00\t5,000.00\t"
                                 "3,000.00\t8,000.00\t0.00"));
}

TEST_F(PurchaseOrderReviewTest, AnOrderBeforeTheDatesLowersTheCurrentAndUncommittedBudgetOnly) {
  // The ledger cost within the dates equals the stored 2,000, so cost and percents do not move and
  // the order's effect stands alone.
  vlt::test::aLedgerLine(vlt::test::aBudgetLine("J2", "200", "L"))
      .debit(2000_d)
      .on(vlt::date(2, 10, 2024))
      .inPeriod(2)
      .insert();
  // Dated before DATEFROM, so 250 comes off: 10,000 - 250 = 9,750 current, and 9,750 - 2,000 =
  // 7,750 uncommitted. The overrun stays 0.00 although the projected 10,000 is now above the
  // current budget.
  addChangeOrder("J2", "200L", "CO2", "Approved", 250_d, vlt::date(9, 1, 2023));
  const Printed printed = print(review([](JCLimitsRecord& d) {
                                  d.SELECTEDDATES = 1;
                                  d.DATEFROM = vlt::date(1, 1, 2024);
                                  d.CRJOURNAL = 1;
                                }),
                                reviewOptions());
  EXPECT_THAT(rowsStarting(printed, "200 L"),
              ElementsAre("200 L\tWork 200L\t0\t20\t20\t10,000.00\t9,750.00\t2,000.00\t0.00\t2,000.00\t7,750.00\t"
                          "10,000.00\t0.00"));
  // The job's block stands on its contract less the order: 49,750.00.
  EXPECT_THAT(printed.rows, Contains(HasSubstr("\tRevised Contract:\t49,750.00\t")));
}

// One failing line must not stop the run or distort its sums. The line still prints its budget of
// 10,000, with "Not calculated" in the uncommitted column and zeros for the calculated figures.
TEST_F(PurchaseOrderReviewTest, AFailedCalculationIsMarkedAndAddsNothing) {
  // A definition that is not saved: the engine cannot read its options.
  JCLimitsRecord unsaved = newAnalysisDefinition("ABC");
  unsaved.LimitID = 999;
  unsaved.ANALYSISTYPE = 'D';
  // The jobs come from the list in the print options, which is why jobList is filled below.
  unsaved.SELECTEDJOBS = kSelectList;
  PrintOptions options = reviewOptions();
  options.jobList = {"J2"};
  const Printed printed = print(unsaved, options);
  EXPECT_THAT(printed.rows, Contains("200 L\tWork 200L\t0\t0\t0\t10,000.00\t10,000.00\t0.00\t0.00\t0.00\t"
                                     "Not calculated\t0.00\t0.00"));
  // Even the 10,000 budget that the line shows is left out of the job's totals, and the percents
  // over a projected cost of zero come out as 0.
  EXPECT_THAT(printed.rows, Contains("Beta Plaza Job Totals:\t\t\t0\t0\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00"));
}

// Two rules are tested together. Whether an order is backed out depends on its status and on being
// outside the dates; whether it is listed depends on the dates alone. The five amounts differ, so
// a wrong choice shows in the total.
TEST_F(PurchaseOrderReviewTest, OrdersOfEveryStatusListWithinTheDatesAndOnlyApprovedOrInternalOnesOutsideAreBackedOut) {
  vlt::test::aLedgerLine(vlt::test::aBudgetLine("J2", "200", "L"))
      .debit(2000_d)
      .on(vlt::date(2, 10, 2024))
      .inPeriod(2)
      .insert();
  // Before the dates: approved and internal orders leave the budget, a
  // pending one stays in it; none of them is listed.
  addChangeOrder("J2", "200L", "CO1", "Approved", 250_d, vlt::date(9, 1, 2023));
  // An internal order is treated like an approved one: both amounts come off the current budget.
  addChangeOrder("J2", "200L", "CO2", "Internal", 100_d, vlt::date(10, 1, 2023));
  addChangeOrder("J2", "200L", "CO3", "Pending", 400_d, vlt::date(11, 1, 2023));
  // Within the dates: listed whatever their status.
  addChangeOrder("J2", "200L", "CO4", "Rejected", 70_d, vlt::date(3, 1, 2024));
  // The orders within the dates, 70 and 30, are listed but do not change the 9,650.
  addChangeOrder("J2", "200L", "CO5", "Pending", 30_d, vlt::date(3, 2, 2024));
  const Printed printed = print(review([](JCLimitsRecord& d) {
                                  d.SELECTEDDATES = 1;
                                  d.DATEFROM = vlt::date(1, 1, 2024);
                                  d.CHANGEORDERDETAIL = 1;
                                }),
                                reviewOptions());
  // 10,000 less 250 and 100: 9,650 current, 7,650 still uncommitted.
  EXPECT_THAT(rowsStarting(printed, "200 L"),
              ElementsAre(StartsWith("200 L\tWork 200L\t0\t20\t20\t10,000.00\t9,650.00\t2,000.00\t0.00\t2,000.00\t"
                                     "7,650.00\t")));
  std::vector<std::string> orders;
  // Collects the order rows in print order. The expected amounts stand in the seventh cell, under
  // the current budget.
  for (const std::string& row : printed.rows)
    if (row.starts_with("\tC/O:")) orders.push_back(row);
  EXPECT_THAT(orders, ElementsAre("\tC/O: CO4 Order CO4    Rejected\t\t\t\t\t70.00",
                                  "\tC/O: CO5 Order CO5    Pending\t\t\t\t\t30.00"));
}

TEST_F(PurchaseOrderReviewTest, GroupCodeOrderTotalsEachGroupWithItsCalcPercentOnly) {
  // Group A's percent is 35,000 / 50,000 = 70. The cell for the percent with commitments stays
  // empty on group totals, so the amounts keep their columns. Its overrun is 5,000 from 120 L plus
  // 5,000 from 130 S.
  const Printed printed = print(review([](JCLimitsRecord& d) { d.PRINTORDER = 'G'; }), reviewOptions());
  // Group A of J1: 120 and 130, 35,000 spent of 50,000 projected.
  EXPECT_THAT(printed.rows, Contains("\tGroup A Total:\t\t70\t\t40,000.00\t40,000.00\t35,000.00\t0.00\t35,000.00\t"
                                     "5,000.00\t50,000.00\t10,000.00"));
  // Group B holds 121 M alone: 10,000 / 40,000 = 25 percent.
  EXPECT_THAT(printed.rows, Contains("\tGroup B Total:\t\t25\t\t40,000.00\t40,000.00\t10,000.00\t0.00\t10,000.00\t"
                                     "30,000.00\t40,000.00\t0.00"));
}

// Covers two things in one run: the shape of the export rows, and the global report limit, which
// must have the same value after a job's calculations as before them.
TEST_F(PurchaseOrderReviewTest, EveryExportRowBelowTheHeadingHasItsThirteenCellsAndTheRunLeavesTheFavouriteAlone) {
  addCommittedLine();
  addChangeOrder("J2", "210M", "CO9", "Approved", 500_d, vlt::date(3, 1, 2024));
  PrintOptions options = reviewOptions();
  // No job sets -1, so a hook that was never called for the second job would fail the comparison
  // with 42.
  std::int32_t seenBeforeSecondJob = -1;
  // The hook is called with the job's index, counted from 0. It plants 42 before the first job and
  // reads the value back before the second.
  options.beforeJob = [&seenBeforeSecondJob](int job) {
    if (job == 0) vlt::suite::GlobalReportLimit() = 42;
    if (job == 1) seenBeforeSecondJob = vlt::suite::GlobalReportLimit();
  };
  const Printed printed = print(review([](JCLimitsRecord& d) {
                                  d.PRINTORDER = 'G';
                                  d.COSTTYPESUMMARY = 1;
                                }),
                                options);
  // The first job's lines were calculated in between.
  EXPECT_EQ(seenBeforeSecondJob, 42);
  std::size_t figureRows = 0;
  // Starts at the band captions, so the two heading rows are counted as well. Blank rows, job
  // headings and order rows are passed over because they do not carry the thirteen cells, and the
  // parameter list ends the check.
  for (std::size_t i = 3; i < printed.rows.size(); ++i) {
    const std::string& row = printed.rows[i];
    if (row.empty() || row.starts_with("J1") || row.starts_with("J2") || row.starts_with("\tC/O:")) continue;
    if (row == "Report Parameters:") break;
    ++figureRows;
    // Twelve tabs separate thirteen cells. The row is added to the message because the count alone
    // would not show which one failed.
    EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 12) << row;
  }
  // Keeps the test from passing when the loop has skipped nearly everything.
  EXPECT_GT(figureRows, 10u);
}

}  // namespace
}  // namespace vltjc::testing
