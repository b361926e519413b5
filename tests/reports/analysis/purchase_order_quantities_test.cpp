// The Purchase Order Review with quantities over the analysis company
// (analysis_fixture.h), with units on its lines:
//   J1 120 L  500 units budgeted, 300 to date: 15,000 / 300 = 50.00 a unit
//      121 M  200 units budgeted, none to date: 0.00 a unit
//      130 S  no units
//   J2 200 L   80 units budgeted,  40 to date:  2,000 /  40 = 50.00 a unit
//      210 M  returned material: 2,000 over -40 units = -50.00 a unit
#include "reports/analysis/purchase_order_quantities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::operator""_d;
using vlt::tables::Access_JCCOD;
using vlt::tables::Access_JCCOH;
using vlt::tables::JCC;
using vlt::tables::JCCODRecord;
using vlt::tables::JCCOHRecord;
using vlt::tables::JCCost;
using vlt::tables::JCCostRecord;
using vlt::tables::JCLimitsRecord;

// The letter's case matters: 'd' is the analysis with units tested here, while the tests of the
// Purchase Order Review without units save theirs as 'D'. A test switches on the options it needs
// through change.
JCLimitsRecord quantities(const std::function<void(JCLimitsRecord&)>& change = {}) {
  return savedAnalysis('d', change);
}

// The body has to fit the analysis type that quantities() saves, so the tests hand both to print
// together.
PrintOptions quantityOptions() { return {.body = purchaseOrderQuantitiesBody}; }

// Gives an existing budget line its units by loading the stored record, changing three fields and
// writing it back, so the line's amounts stay as the base fixture set them. It is a void function
// because ASSERT_EQ returns from the function it stands in, which a constructor does not allow. A
// failed assertion therefore leaves this helper, and the fixture's constructor goes on with its
// next call.
void setUnits(const char* job, const char* code, const char* type, const char* group, vlt::Decimal budget,
              vlt::Decimal toDate) {
  vlt::test::ensureOpen(JCCost);
  // JCC is the record buffer that the fetch below fills. The key is set after the clear, since
  // clearing later would wipe it.
  JCCost.clear();
  JCC.RecordID = vlt::test::aBudgetLine(job, code, type, group).recordId();
  // Without a successful fetch the update below would not be working on the intended line, so the
  // helper stops here.
  ASSERT_EQ(JCCost.fetch(JCCost.KEYRECORDID), 0);
  // Current and original unit budgets get the same figure, so a difference in a printed estimate
  // comes from the report, as in the test where an order turns 80 units into 60.
  JCC.CurrentUnitBudget = budget;
  JCC.OriginalUnitBudget = budget;
  JCC.UnitsToDate = toDate;
  ASSERT_EQ(JCCost.update(), 0);
}

class PurchaseOrderQuantitiesTest : public AnalysisTest {
 protected:
  // The base fixture's constructor has already run, so the three lines given units here exist. The
  // returned material line is new and is inserted whole. It sets no unit budget and prints 0.00
  // estimated units. GoogleTest builds a new fixture object for each test, so this setup is
  // repeated every time.
  PurchaseOrderQuantitiesTest() {
    setUnits("J1", "120", "L", "A", 500_d, 300_d);
    setUnits("J1", "121", "M", "B", 200_d, 0_d);
    setUnits("J2", "200", "L", "", 80_d, 40_d);
    vlt::test::aBudgetLine("J2", "210", "M", "")
        .withBudget(8000_d)
        .withCostToDate(2000_d)
        .withUnitsToDate(-40_d)
        .withCommitted(3000_d)
        .withReportedCostAtCompletion(8000_d)
        .with(&JCCostRecord::Description, std::string("Returns"))
        .insert();
  }
};

// Follows single lines through the export. 120 L has 25,000 less 15,000 spent, leaving 10,000
// uncommitted. 121 M has no units to date and shows 0.00 a unit in spite of its 10,000 of cost.
// 210 M adds 3,000 committed to 2,000 spent, so 5,000 of its 8,000 is taken and 3,000 is left.
TEST_F(PurchaseOrderQuantitiesTest, LinesShowUnitsAndStoredCostPerUnitInElevenCells) {
  const Printed printed = print(quantities(), quantityOptions());
  ASSERT_TRUE(printed.completed);
  // Guards the fixed indexes up to rows[4] used next; reading past the end of a vector is
  // undefined.
  ASSERT_GE(printed.rows.size(), 5u);
  EXPECT_EQ(printed.rows[1], "Purchase Order Review");
  // The band captions share the eleven cells of the row below: Budget spans two, Units three and
  // Costs three.
  EXPECT_EQ(printed.rows[3], "\t\tBudget\t\tUnits\t\t\tCosts\t\t\tUncommitted");
  EXPECT_EQ(printed.rows[4],
            "Cost Code\tDescription\tEstimate\tCurrent\tEstimate\tActual\tCost "
            "per Unit\tActual\t"
            "Committed\tTotal\tBudget");
  EXPECT_THAT(printed.rows, Contains("120 L A\tWork "
                                     "120L\t25,000.00\t25,000.00\t500.00\t300.00\t50.00\t15,000.00\t"
                                     "0.00\t15,000.00\t10,000.00"));
  EXPECT_THAT(printed.rows, Contains("121 M B\tWork "
                                     "121M\t40,000.00\t40,000.00\t200.00\t0.00\t0.00\t10,000.00\t"
                                     "0.00\t10,000.00\t30,000.00"));
  EXPECT_THAT(printed.rows, Contains("210 "
                                     "M\tReturns\t8,000.00\t8,000.00\t0.00\t-"
                                     "40.00\t-50.00\t2,000.00\t3,000.00\t"
                                     "5,000.00\t3,000.00"));
  // A subcontract line shows its vendor in place of its uncommitted budget.
  EXPECT_THAT(printed.rows, Contains("130 S A\tWork "
                                     "130S\t15,000.00\t15,000.00\t0.00\t0.00\t0.00\t20,000.00\t0.00\t"
                                     "20,000.00\tAce Subcontracting"));
}

TEST_F(PurchaseOrderQuantitiesTest, EveryLevelSumsUnitsAsTheyStandWithoutACostPerUnit) {
  // 'G' brings the group totals. Group A joins 120 L and 130 S: the uncommitted 10,000 and -5,000
  // give 5,000, so the subcontract line counts in the sum although its own row shows a vendor
  // there. The cost per unit cell stays empty on totals, but its tab remains to keep later columns
  // in place.
  const Printed printed = print(quantities([](JCLimitsRecord& d) { d.PRINTORDER = 'G'; }), quantityOptions());
  EXPECT_THAT(printed.rows, Contains("\tGroup A "
                                     "Total:\t40,000.00\t40,000.00\t500.00\t300.00\t\t35,000.00\t0.00\t"
                                     "35,000.00\t5,000.00"));
  EXPECT_THAT(printed.rows, Contains("\tGroup B "
                                     "Total:\t40,000.00\t40,000.00\t200.00\t0.00\t\t10,000.00\t0.00\t"
                                     "10,000.00\t30,000.00"));
  // Labour and material units mix in J2's totals: 80 + 0 budgeted, 40 - 40 to
  // date.
  EXPECT_THAT(rowsStarting(printed, "Beta Plaza Job Totals:"),
              ElementsAre("Beta Plaza Job "
                          "Totals:\t\t18,000.00\t18,000.00\t80.00\t0.00\t\t4,000.00\t3,000.00\t"
                          "7,000.00\t11,000.00"));
  // J1 and J2 together: 500 + 200 + 80 = 780 units budgeted, and 300 + 0 + 40 - 40 = 300 to date.
  EXPECT_THAT(rowsStarting(printed, "Grand Totals for this Report"),
              ElementsAre("Grand Totals for this "
                          "Report\t\t98,000.00\t98,000.00\t780.00\t300.00\t\t49,000.00\t"
                          "3,000.00\t52,000.00\t46,000.00"));
}

// The two elements expected for each caption are J1's row and then J2's. Units print with one
// decimal here, against two on the lines. Material shows 0.0 even though J1 has 200 units budgeted
// and J2 has -40 to date.
TEST_F(PurchaseOrderQuantitiesTest, TheCostTypeSummaryCarriesLabourQuantitiesOnly) {
  const Printed printed = print(quantities([](JCLimitsRecord& d) { d.COSTTYPESUMMARY = 1; }), quantityOptions());
  // J1's labour: 500 units budgeted and the engine's 300 to date, 15,000 of
  // cost at 50.0 a unit; its material row has no quantities.
  EXPECT_THAT(rowsStarting(printed, "\tLabor Subtotal:"),
              ElementsAre("\tLabor "
                          "Subtotal:\t25,000.00\t25,000.00\t500.0\t300.0\t50."
                          "0\t15,000.00\t0.00\t"
                          "15,000.00\t10,000.00",
                          HasSubstr("\t80.0\t")));
  EXPECT_THAT(rowsStarting(printed, "\tMaterial Subtotal:"),
              ElementsAre("\tMaterial "
                          "Subtotal:\t40,000.00\t40,000.00\t0.0\t0.0\t0.0\t10,000.00\t0.00\t"
                          "10,000.00\t30,000.00",
                          HasSubstr("\t0.0\t0.0\t0.0\t")));
}

// The export rows and the printed page are checked separately. Finding "Total Costs:" on the page
// first proves that the footer was printed, so the absence of "Projected" there means something.
TEST_F(PurchaseOrderQuantitiesTest, TheProjectedColumnOfTheExtendedFootersIsExportedButNotPrinted) {
  const Printed printed = print(quantities([](JCLimitsRecord& d) { d.CRJOURNAL = 1; }), quantityOptions());
  EXPECT_THAT(printed.rows, Contains(HasSubstr("Projected Costs:")));
  const std::vector<std::string> body = printed.body();
  EXPECT_THAT(body, Contains(HasSubstr("Total Costs:")));
  EXPECT_THAT(body, Not(Contains(HasSubstr("Projected"))));
}

TEST_F(PurchaseOrderQuantitiesTest, AnOrderOutsideTheDatesTakesItsUnitsOffTheEstimateNotOffTheStoredUnits) {
  // This 500 is the cost inside the dates. It differs from the stored 2,000 on purpose, so the row
  // shows which of the two each column uses.
  vlt::test::aLedgerLine(vlt::test::aBudgetLine("J2", "200", "L"))
      .debit(500_d)
      .on(vlt::date(2, 10, 2024))
      .inPeriod(2)
      .insert();
  // An approved order before the dates: 1,000 and 20 units.
  const std::uint32_t coid = vlt::test::aRow(Access_JCCOH)
                                 .with(&JCCOHRecord::JobID, std::string("J2"))
                                 .with(&JCCOHRecord::ChangeOrderID, std::string("CO1"))
                                 .with(&JCCOHRecord::Status, std::string("Approved"))
                                 .with(&JCCOHRecord::OriginationDate, vlt::date(9, 1, 2023))
                                 .insert()
                                 .COID;
  // The detail row carries the amount and units and is tied to its header by the COID that the
  // header's insert returned, so the header must come first. The cost code is the code and type
  // joined, "200L".
  vlt::test::aRow(Access_JCCOD)
      .with(&JCCODRecord::JobID, std::string("J2"))
      .with(&JCCODRecord::CostCode, std::string("200L"))
      .with(&JCCODRecord::ChangeOrderID, std::string("CO1"))
      .with(&JCCODRecord::COID, coid)
      .with(&JCCODRecord::BudgetRevisionAmt, 1000_d)
      .with(&JCCODRecord::QuantityRevisionAmt, 20_d)
      .insert();
  // With no end date set, the range runs on from January 2024 and takes in the February ledger
  // entry but not the order of September 2023. The current budget becomes 10,000 - 1,000 = 9,000,
  // and 9,000 - 500 leaves 8,500 uncommitted.
  const Printed printed = print(quantities([](JCLimitsRecord& d) {
                                  d.SELECTEDDATES = 1;
                                  d.DATEFROM = vlt::date(1, 1, 2024);
                                }),
                                quantityOptions());
  // 80 - 20 units estimated; the stored 40 units and 2,000 of cost give 50
  // a unit, while the dates' cost is 500.
  EXPECT_THAT(rowsStarting(printed, "200 L"), ElementsAre("200 L\tWork "
                                                             "200L\t10,000.00\t9,000.00\t60.00\t40.00\t50.00\t500."
                                                             "00\t0.00\t500.00\t"
                                                             "8,500.00"));
}

}  // namespace
}  // namespace vltjc::testing
