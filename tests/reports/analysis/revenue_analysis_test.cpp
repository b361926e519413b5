// The Cost vs. Revenue analysis over the small company of
// analysis_fixture.h, with revenue billed on J1's lines: 120 L 18,750.00
// (cost 15,000.00: a profit), 121 M 8,000.00 (cost 10,000.00: a loss) and
// none on 130 S (cost 20,000.00).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/revenue_analysis.h"
#include "reports/analysis/revenue_figures.h"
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

// Stores revenue on an existing budget line by loading its record, changing one field and writing
// it back, so budget and cost stay untouched. Because it asserts, it has to be a void function
// outside the fixture's constructor. A failure ends this call but not the constructor.
void billRevenue(const char* job, const char* code, const char* type, const char* group, vlt::Decimal revenue) {
  ensureOpen(JCCost);
  // Clears the JCC buffer before the key goes in; the other order would lose the key and the fetch
  // would look for the wrong record.
  JCCost.clear();
  JCC.RecordID = aBudgetLine(job, code, type, group).recordId();
  ASSERT_EQ(JCCost.fetch(JCCost.KEYRECORDID), 0);
  JCC.BillingRevenue = revenue;
  ASSERT_EQ(JCCost.update(), 0);
}

class RevenueTest : public AnalysisTest {
 protected:
  // The base fixture has already stored the lines. 130 S is left without revenue on purpose, to
  // show a cost with nothing billed against it.
  RevenueTest() {
    billRevenue("J1", "120", "L", "A", 18750_d);
    billRevenue("J1", "121", "M", "B", 8000_d);
  }

  // Sets the body itself, so a caller's options carry just what differs, such as a job list.
  // Without a change, the run covers both J1 and J2.
  Printed printRevenue(const std::function<void(JCLimitsRecord&)>& change = {}, PrintOptions options = {}) {
    options.body = revenueAnalysisBody;
    return print(savedAnalysis('J', change), options);
  }
  // Limits the run to J1 through the job list. The caller's change is applied after the selection,
  // so it could override it.
  Printed printJ1(const std::function<void(JCLimitsRecord&)>& change = {}) {
    return printRevenue(
        [&](JCLimitsRecord& d) {
          d.SELECTEDJOBS = 2;
          // Calling an empty std::function throws std::bad_function_call, and the default argument
          // is empty.
          if (change) change(d);
        },
        {.jobList = {"J1"}});
  }
};

// Cost percent is cost over revenue, 800 / 1,000 = 80, while profit percent is profit over cost,
// 200 / 800 = 25. The loss rule affects profit percent alone: for 1,000 against 800 it gives 0 or
// -20, and the profit is -200 either way. A zero divisor gives 0, so a cost of 500 without revenue
// shows a cost percent of 0.
TEST(RevenueFigures, CostAndProfitPercentsFollowTheLevelsLossRule) {
  struct Case {
    vlt::Decimal cost, revenue;
    LossPercent loss;
    vlt::Decimal costPercent, profit, profitPercent;
  } const cases[] = {
      {800_d, 1000_d, LossPercent::Zero, 80_d, 200_d, 25_d},
      {1000_d, 800_d, LossPercent::Zero, 125_d, -200_d, 0_d},
      {1000_d, 800_d, LossPercent::Negative, 125_d, -200_d, -20_d},
      {500_d, 0_d, LossPercent::Zero, 0_d, -500_d, 0_d},
      {0_d, 300_d, LossPercent::Negative, 0_d, 300_d, 0_d},
      {0_d, 0_d, LossPercent::Negative, 0_d, 0_d, 0_d},
      // One place, rounded half away from zero: 2/3 and -1/6.
      {300_d, 200_d, LossPercent::Zero, 150.0_d, -100_d, 0_d},
      {600_d, 500_d, LossPercent::Negative, 120.0_d, -100_d, -16.7_d},
      {3_d, 4.5_d, LossPercent::Zero, 66.7_d, 1.5_d, 50_d},
  };
  // The messages name the cost and revenue, since a failure inside the loop would not otherwise
  // show which case it was.
  for (const Case& c : cases) {
    const RevenuePercents p = revenuePercents(c.cost, c.revenue, c.loss);
    EXPECT_EQ(p.cost, c.costPercent) << c.cost.toString() << " " << c.revenue.toString();
    EXPECT_EQ(p.profit.value(), c.profit) << c.cost.toString() << " " << c.revenue.toString();
    EXPECT_EQ(p.profitPercent, c.profitPercent) << c.cost.toString() << " " << c.revenue.toString();
  }
}

// J1 in cost-code order, each figure by its level's rule: a loss shows 0.0
// below the job, negative on the job.
const std::vector<std::string> kAlpha{
    "J1 Alpha Tower",
    "120 L A Work 120L 25 000.00 25 000.00 15 000.00 18 750.00 80.0% 3 750.00 25.0%",
    "Earthwork and Excava Subtotal: 25 000.00 25 000.00 15 000.00 18 750.00 80.0% 3 750.00 25.0%",
    "121 M B Work 121M 40 000.00 40 000.00 10 000.00 8 000.00 125.0% -2 000.00 0.0%",
    "121 Series Subtotal: 40 000.00 40 000.00 10 000.00 8 000.00 125.0% -2 000.00 0.0%",
    "Earthwork and Excava Subtotal: 65 000.00 65 000.00 25 000.00 26 750.00 93.5% 1 750.00 7.0%",
    "130 S A Work 130S 15 000.00 15 000.00 20 000.00 0.00 0.0% -20 000.00 0.0%",
    "Concrete Subtotal: 15 000.00 15 000.00 20 000.00 0.00 0.0% -20 000.00 0.0%",
    "Concrete Subtotal: 15 000.00 15 000.00 20 000.00 0.00 0.0% -20 000.00 0.0%",
    "Labor Subtotal: 25 000.00 25 000.00 15 000.00 18 750.00 80.0% 3 750.00 25.0%",
    "Material Subtotal: 40 000.00 40 000.00 10 000.00 8 000.00 125.0% -2 000.00 0.0%",
    "Subcontract Subtotal: 15 000.00 15 000.00 20 000.00 0.00 0.0% -20 000.00 0.0%",
    "Alpha Tower Job Totals: 80 000.00 80 000.00 45 000.00 26 750.00 168.2% -18 250.00 -40.6%"};

// Checks the same run twice, as printed on the page and as exported. Both lists are complete and
// in order, so an added, missing or moved row fails. On the job, 45,000 / 26,750 is 168.2 percent
// and -18,250 / 45,000 is -40.6, whereas the loss on 121 M prints 0.0%.
TEST_F(RevenueTest, EachLevelShowsItsCostAndProfitPercentsByItsOwnLossRule) {
  // The option adds the Labor, Material and Subcontract rows just before the job's totals.
  const Printed printed = printJ1([](JCLimitsRecord& d) { d.COSTTYPESUMMARY = 1; });
  EXPECT_TRUE(printed.completed);
  EXPECT_THAT(printed.body(), ::testing::ElementsAreArray(kAlpha));
  EXPECT_THAT(printed.rows,
              ElementsAre("Test Company", "Cost vs. Revenue Job Cost Analysis", "",
                          "Cost Code\tDescription\tOriginal Budget\tCurrent Budget\tCost To-Date\tRevenue "
                          "To-Date\tCost %\tProfit\tProfit %",
                          "J1  Alpha Tower",
                          "120 L A\tWork 120L\t25,000.00\t25,000.00\t15,000.00\t18,750.00\t80.0%\t3,750.00\t25.0%",
                          "\tEarthwork and Excava Subtotal:\t25,000.00\t25,000.00\t15,000.00\t18,750.00\t80.0%\t3,750.00\t25.0%",
                          "",
                          "121 M B\tWork 121M\t40,000.00\t40,000.00\t10,000.00\t8,000.00\t125.0%\t-2,000.00\t0.0%",
                          "\t121 Series Subtotal:\t40,000.00\t40,000.00\t10,000.00\t8,000.00\t125.0%\t-2,000.00\t0.0%", "",
                          "Earthwork and Excava Subtotal:\t\t65,000.00\t65,000.00\t25,000.00\t26,750.00\t93.5%\t1,750.00\t7.0%",
                          "",
                          "130 S A\tWork 130S\t15,000.00\t15,000.00\t20,000.00\t0.00\t0.0%\t-20,000.00\t0.0%",
                          "\tConcrete Subtotal:\t15,000.00\t15,000.00\t20,000.00\t0.00\t0.0%\t-20,000.00\t0.0%", "",
                          "Concrete Subtotal:\t\t15,000.00\t15,000.00\t20,000.00\t0.00\t0.0%\t-20,000.00\t0.0%", "",
                          "\tLabor Subtotal:\t25,000.00\t25,000.00\t15,000.00\t18,750.00\t80.0%\t3,750.00\t25.0%",
                          "\tMaterial Subtotal:\t40,000.00\t40,000.00\t10,000.00\t8,000.00\t125.0%\t-2,000.00\t0.0%",
                          "\tSubcontract Subtotal:\t15,000.00\t15,000.00\t20,000.00\t0.00\t0.0%\t-20,000.00\t0.0%",
                          "Alpha Tower Job Totals:\t\t80,000.00\t80,000.00\t45,000.00\t26,750.00\t168.2%\t-18,250.00\t-40.6%",
                          ""));
}

// J2 adds 2,000 of cost and no revenue to J1's figures, so the loss is 20,250, and 20,250 / 47,000
// gives 43.1 percent.
TEST_F(RevenueTest, TheGrandTotalsShowALossAsANegativeProfitPercent) {
  const Printed printed = printRevenue();
  // 47,000.00 of cost against 26,750.00 of revenue.
  EXPECT_EQ(printed.body().back(),
            "Grand Totals for this Report 90 000.00 90 000.00 47 000.00 26 750.00 175.7% -20 250.00 -43.1%");
  EXPECT_THAT(printed.rows, Contains("Grand Totals for this Report\t\t90,000.00\t90,000.00\t47,000.00\t26,750.00\t"
                                     "175.7%\t-20,250.00\t-43.1%"));
}

// J1 has the codes 120, 121 and 130. With 2 and 1, 120 and 121 each close an inner subtotal before
// their shared outer one. With 2 and 2 they share the inner one as well, so each caption comes
// twice. A zero for the first level leaves a single level, and two zeros leave none.
TEST_F(RevenueTest, TheCompanysSeriesDigitsDecideWhichSeriesSubtotalsPrint) {
  struct Case {
    int first, second;
    std::vector<std::string> subtotals;  // J1's, in order
  } const cases[] = {
      {0, 0, {}},
      {2, 1,
       {"Earthwork and Excava Subtotal:", "121 Series Subtotal:", "Earthwork and Excava Subtotal:", "Concrete Subtotal:",
        "Concrete Subtotal:"}},
      {0, 2, {"Earthwork and Excava Subtotal:", "Concrete Subtotal:"}},
      {2, 2,
       {"Earthwork and Excava Subtotal:", "Earthwork and Excava Subtotal:", "Concrete Subtotal:", "Concrete Subtotal:"}},
  };
  for (const Case& c : cases) {
    ensureOpen(Systems);
    // The settings are read through the shared SYS buffer: clear it, choose file order, then take
    // the first record. The update writes the new digits back before the report runs, and the next
    // case overwrites them.
    Systems.clear();
    ASSERT_EQ(Systems.setFileOrder(), 0);
    ASSERT_EQ(Systems.next(), 0);
    SYS.SeriesDigits1 = vlt::Decimal(c.first);
    SYS.SeriesDigits2 = vlt::Decimal(c.second);
    ASSERT_EQ(Systems.update(), 0);
    std::vector<std::string> subtotals;
    // Cuts each row just after "Subtotal:", which is nine characters long, so the comparison
    // covers captions and order but not amounts.
    for (const std::string& row : printJ1().body())
      if (const std::size_t at = row.find("Subtotal:"); at != std::string::npos)
        subtotals.push_back(row.substr(0, at + 9));
    EXPECT_EQ(subtotals, c.subtotals) << c.first << "," << c.second;
  }
}

// The job's closing rows must still come when its last line is left out, and they must come once.
// J1's totals then cover 120 L and 121 M: 65,000 of budget, and 25,000 of cost against 26,750 of
// revenue.
TEST_F(RevenueTest, AFinishedLineAtTheJobsEndClosesTheJobOnce) {
  // 130 S, J1's last line, has reached its projected cost.
  const Printed printed = printRevenue([](JCLimitsRecord& d) { d.UNFINISHED = 1; });
  const std::vector<std::string> body = printed.body();
  // rfind with position 0 can match only at the start of the row, so this counts rows that begin
  // with the caption.
  EXPECT_EQ(std::count_if(body.begin(), body.end(), [](const std::string& row) { return row.rfind("Alpha Tower Job Totals:", 0) == 0; }), 1);
  EXPECT_THAT(body, Contains("Alpha Tower Job Totals: 65 000.00 65 000.00 25 000.00 26 750.00 93.5% 1 750.00 7.0%"));
  EXPECT_THAT(body, Not(Contains(HasSubstr("130 S"))));
  // J2 has spent 2,000 of its 10,000, so it stays in the run and shows that printing went on after
  // J1.
  EXPECT_THAT(body, Contains(HasSubstr("Beta Plaza Job Totals:")));
}

// Each order tests one reason. CO1 is outside the dates but pending, so 121 M keeps its 40,000.
// CO2 is outside and approved, so 120 L falls from 25,000 to 24,500. CO3 is inside the dates and
// is listed without changing the budget.
TEST_F(RevenueTest, OnlyAnApprovedOrderOutsideTheDatesLowersTheLinesBudget) {
  // The order names its line by code, type and group joined together: "121MB" is 121, M and B.
  addChangeOrder("J1", "121MB", "CO1", "Pending", 700_d, vlt::date(6, 1, 2023));
  addChangeOrder("J1", "120LA", "CO2", "Approved", 500_d, vlt::date(6, 1, 2023));
  addChangeOrder("J1", "120LA", "CO3", "Pending", 300_d, vlt::date(3, 1, 2024));
  const Printed printed = printJ1([](JCLimitsRecord& d) {
    d.SELECTEDDATES = 1;
    d.DATEFROM = vlt::date(1, 1, 2024);
    d.DATETO = vlt::date(12, 31, 2024);
    d.CHANGEORDERDETAIL = 1;
  });
  const std::vector<std::string> body = printed.body();
  // Under dates the cost is the ledger's within them: none here.
  EXPECT_THAT(body, Contains("120 L A Work 120L 25 000.00 24 500.00 0.00 18 750.00 0.0% 18 750.00 0.0%"));
  // Revenue stays at the stored 8,000 under dates, while the cost drops to zero. With no cost to
  // divide by, the profit percent is 0.0% although the profit is 8,000.
  EXPECT_THAT(body, Contains("121 M B Work 121M 40 000.00 40 000.00 0.00 8 000.00 0.0% 8 000.00 0.0%"));
  // Only the order within the dates is listed, whatever its status.
  EXPECT_THAT(body, Contains(HasSubstr("CO3")));
  EXPECT_THAT(body, Not(Contains(HasSubstr("CO1"))));
  EXPECT_THAT(body, Not(Contains(HasSubstr("CO2"))));
  // The amount stands in the fourth cell, under the current budget, and the tabs after it fill the
  // row up to nine cells.
  EXPECT_THAT(printed.rows, Contains("C/O: CO3 Order CO3    Pending\t\t\t300.00\t\t\t\t\t"));
}

// Two contract figures are kept apart here: a job's own summary uses the contract stored on the
// job, while the run's total takes off orders that are backed out.
TEST_F(RevenueTest, AJobsContractSummaryStandsOnItsStoredContractAndShowsALoss) {
  // An approved order outside the dates lowers the run's revised contract,
  // not the job's own summary.
  addChangeOrder("J1", "120LA", "CO2", "Approved", 5000_d, vlt::date(6, 1, 2023));
  // J2's header is loaded by its job ID and given a contract of zero, to show what the summary
  // does without a contract to divide by.
  ensureOpen(JCHeader);
  JCHeader.clear();
  JCH.JobID = "J2";
  ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
  JCH.CurrentContract = vlt::Decimal();
  JCH.OriginalContract = vlt::Decimal();
  ASSERT_EQ(JCHeader.update(), 0);
  const Printed printed = printRevenue([](JCLimitsRecord& d) {
    // CRJOURNAL turns on the contract summaries that the checks below read.
    d.CRJOURNAL = 1;
    d.SELECTEDDATES = 1;
    d.DATEFROM = vlt::date(1, 1, 2024);
    d.DATETO = vlt::date(12, 31, 2024);
  });
  const std::vector<std::string> body = printed.body();
  // Under dates the cost is the ledger's within them: none here. J1's
  // budget is 75,000.00 once the order is backed out of its line.
  EXPECT_THAT(body, Contains("Original Contract 100 000.00 Contract Amount: 100 000.00 Billed to Date: 50 000.00 "
                             "Contract Amount: 100 000.00"));
  // J1's three gross profits: 100,000 - 75,000 = 25,000 on the budget, 50,000 billed less no cost,
  // and 100,000 - 90,000 = 10,000 on the projected cost.
  EXPECT_THAT(body, Contains("Revised Contract: 100 000.00 Gross Profit: 25 000.00 Gross Profit: 50 000.00 Gross "
                             "Profit: 10 000.00"));
  // J2: no contract, billed 10,000.00 against a budget of 10,000.00.
  EXPECT_THAT(body, Contains("Revised Contract: 0.00 Gross Profit: -10 000.00 Gross Profit: 10 000.00 Gross Profit: "
                             "-10 000.00"));
  // A loss is shown as negative here: -10,000 over a budget of 10,000 is -100.00%. The actual
  // percent has no cost to divide by and prints 0.00%.
  EXPECT_THAT(body, Contains("Actual Billed to Date: 10 000.00 Profit % of Cost: -100.00% Profit % of Cost: 0.00% "
                             "Profit % of Cost: -100.00%"));
  // Margins divide by the contract, which is zero for J2, so all three are 0.00%. The whole 10,000
  // billed exceeds the contract and makes the unbilled balance negative.
  EXPECT_THAT(body, Contains("Unbilled Balance: -10 000.00 Profit Margin: 0.00% Profit Margin: 0.00% Profit Margin: "
                             "0.00%"));
  // J1's 100,000 less the order of 5,000, plus nothing from J2.
  EXPECT_THAT(body, Contains(HasSubstr("Revised Contract Totals: 95 000.00")));
}

// JCJOURNAL turns on the extended heading. With no orders the caption still prints, with a count
// of 0 and an amount of 0.00. The second check catches a blank before the caption in any exported
// row.
TEST_F(RevenueTest, TheExtendedHeadingsChangeOrderCaptionStandsWithoutALeadingBlank) {
  const Printed printed = printJ1([](JCLimitsRecord& d) { d.JCJOURNAL = 1; });
  EXPECT_THAT(printed.rows, Contains(HasSubstr("\tChange Orders(0):\t0.00")));
  EXPECT_THAT(printed.rows, Not(Contains(HasSubstr(" Change Orders("))));
}

// Both print orders are run because 'G' uses group totals, which must fit the same columns. The
// order and both summary options are there to bring further kinds of row into the check.
TEST_F(RevenueTest, EveryAmountRowOfTheExportHasTheHeadingsNineCells) {
  addChangeOrder("J1", "120LA", "CO3", "Pending", 300_d, vlt::date(3, 1, 2024));
  for (const char order : {'N', 'G'}) {
    const Printed printed = printRevenue([order](JCLimitsRecord& d) {
      d.COSTTYPESUMMARY = 1;
      d.CHANGEORDERDETAIL = 1;
      d.PRINTORDER = order;
    });
    int amountRows = 0;
    for (std::size_t i = 3; i < printed.rows.size(); ++i) {
      const std::string& row = printed.rows[i];
      // Rows without a tab, such as job headings and blank rows, have no cells to count. The rest
      // need eight tabs for nine cells.
      if (row.find('\t') == std::string::npos) continue;
      ++amountRows;
      EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 8) << row;
    }
    // Makes sure that enough rows were really checked, and names the print order that fell short.
    EXPECT_GT(amountRows, 15) << order;
  }
}

// No job in the fixture matches "Z". The run still counts as completed; it produces no page, and
// the export keeps its company, title, blank and column caption rows.
TEST_F(RevenueTest, ADefinitionThatSelectsNothingPrintsNothing) {
  const Printed printed = printRevenue([](JCLimitsRecord& d) { d.COMPLETEINPROCESS = "Z"; });
  EXPECT_TRUE(printed.pages.empty());
  EXPECT_EQ(printed.rows.size(), 4u) << "the export's heading only";
}

}  // namespace
}  // namespace vltjc::testing
