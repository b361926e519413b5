// The complete analysis: its body's choices on hand-made lines, and the
// report over the small company of analysis_fixture.h, read back from its
// pages and its export rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/complete.h"
#include "reports/analysis/complete_figures.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::operator""_d;

// For runs over all jobs the definition lets through; tests that name their jobs build their own
// options with a jobList.
const PrintOptions kComplete{.body = completeBody};

// A body fed hand-made lines, as the frame feeds it.
class CompleteLines : public ::testing::Test {
 protected:
  // The state must point to the definition before startJob is called, since the body receives
  // everything through the state. startJob runs once per test, so the lines a test adds pile up in
  // the same job's sums.
  CompleteLines() : body_(completeBody()) {
    state_.definition = &definition_;
    body_->startJob(state_);
  }

  // Takes a line of `type` with the calculation's percent, cost, units to
  // date and variance; false when the body passed it over.
  bool take(const char* type, std::uint32_t vendor, double percent, double variance, double units = 0,
            double cost = 0, bool calculated = true, vlt::Decimal unitBudget = 0_d) {
    state_.line = JCCostRecord{};
    state_.line.CostType = type;
    state_.line.VendorNo = vendor;
    state_.line.CurrentUnitBudget = unitBudget;
    state_.lineCalculated = calculated;
    CalcResults slots{};
    if (calculated) {
      slots[line_slot::Percent] = percent;
      slots[line_slot::Cost] = cost;
      slots[line_slot::Units] = units;
      slots[line_slot::OverUnderToDate] = variance;
    }
    return body_->takeLine(state_, slots);
  }
  // Adds the line last given to take(), which is still in the state, to the sums. The order is
  // take, add, then lineBand or exported, as a band shows what has been taken and added so far.
  void add() { body_->addLine(state_); }
  std::vector<std::string> exported(AnalysisBand band) {
    std::vector<std::string> rows;
    body_->exportBand(band, state_, rows);
    return rows;
  }

  // state_ holds a pointer to definition_, so the definition is declared first: members are
  // destroyed in reverse order, and it outlives the state that refers to it.
  JCLimitsRecord definition_ = newAnalysisDefinition("ABC");
  AnalysisState state_;
  std::unique_ptr<AnalysisReportBody> body_;
};

struct BandCase {
  const char* name;
  const char* type;
  std::uint32_t vendor;
  double percent;
  double variance;
  bool calculated;
  std::string_view band;
};

// OVER needs three things at once: a subcontract, 100 % and a variance above zero, for which a
// cent is enough. Otherwise a line takes VENDOR when it is a subcontract, has a vendor or could
// not be calculated, and UNITS in the remaining cases. Labour at 100 % with a variance of 5 stays
// in UNITS, so the over-paid rule does not reach other types.
TEST_F(CompleteLines, EachLinePrintsInTheBandItsTypeVendorAndFiguresChoose) {
  const BandCase cases[] = {
      {"subcontract at 100 % with variance 0.01", "S", 7, 100, 0.01, true, "OVER"},
      {"subcontract at 99 %", "S", 7, 99, 0.01, true, "VENDOR"},
      {"subcontract at 100 % with variance 0", "S", 7, 100, 0, true, "VENDOR"},
      {"subcontract without a vendor", "S", 0, 50, 0, true, "VENDOR"},
      {"material with a vendor", "M", 7, 50, 0, true, "VENDOR"},
      {"material without one", "M", 0, 50, 0, true, "UNITS"},
      {"labour over 100 % with a variance", "L", 0, 100, 5, true, "UNITS"},
      {"a line that cannot be calculated", "M", 0, 0, 0, false, "VENDOR"},
  };
  for (const BandCase& c : cases) {
    ASSERT_TRUE(take(c.type, c.vendor, c.percent, c.variance, 0, 0, c.calculated)) << c.name;
    add();
    EXPECT_EQ(body_->lineBand(state_), c.band) << c.name;
  }
}

// A line exports 14 cells. Cell 2 is the estimated quantity for a units line, but in the vendor
// band it carries the vendor's name or "Not calculated". Cell 13 is the overrun, which OVER PAID
// replaces.
TEST_F(CompleteLines, AnOverPaidLineExportsItsTextInPlaceOfTheOverrunAndAFailedOneSaysSo) {
  take("S", 7, 100, 0.01);
  state_.vendorName = "Ace Subcontracting";
  add();
  std::vector<std::string> cells = exportCells(exported(AnalysisBand::Line).at(0));
  ASSERT_EQ(cells.size(), 14u);
  EXPECT_EQ(cells[2], "Ace Subcontracting");
  EXPECT_EQ(cells[13], "OVER PAID");

  take("M", 0, 0, 0, 0, 0, false);
  add();
  cells = exportCells(exported(AnalysisBand::Line).at(0));
  EXPECT_EQ(cells[2], "Not calculated");
  EXPECT_EQ(cells[13], "0.00");
  EXPECT_EQ(exportCells(exported(AnalysisBand::JobTotals).at(0))[12], "0.00") << "the failed line added nothing";
}

// The two labour lines give 40 + 0 estimated and 25 + 15 = 40 hours to date. The equipment line's
// 40 and 30 units must stay out; with them the totals would read 80.0 and 70.0. Units of different
// types cannot be added up under the label "Hours".
TEST_F(CompleteLines, OnlyLabourLinesAddHoursToEverySetAndTheirTypeRow) {
  take("E", 0, 10, 0, 30, 0, true, 40_d);  // 40 units estimated, 30 to date
  add();
  take("L", 0, 10, 0, 25, 1000, true, 40_d);
  add();
  take("L", 0, 10, 0, 15, 0, true, 0_d);
  add();
  for (const AnalysisBand level :
       {AnalysisBand::FirstTotals, AnalysisBand::SecondTotals, AnalysisBand::GroupCodeTotals, AnalysisBand::JobTotals}) {
    const std::vector<std::string> cells = exportCells(exported(level).at(0));
    EXPECT_EQ(cells[2], "40.0") << static_cast<int>(level);
    EXPECT_EQ(cells[3], "40.0") << static_cast<int>(level);
    EXPECT_EQ(cells[4], "Hours");
  }
  // For the cost type band, state_.costType chooses which type's sums are exported, so it has to
  // be set before each call.
  state_.costType = 'L';
  std::vector<std::string> labour = exportCells(exported(AnalysisBand::CostTypeTotals).at(0));
  EXPECT_EQ(labour[2], "40.0");
  EXPECT_EQ(labour[3], "40.0");
  EXPECT_EQ(labour[4], "25.00 per Hour") << "1,000.00 over 40 hours";
  state_.costType = 'E';
  const std::vector<std::string> equipment = exportCells(exported(AnalysisBand::CostTypeTotals).at(0));
  EXPECT_EQ(equipment[2], "0.0");
  EXPECT_EQ(equipment[4], "") << "only labour shows a rate";
}

// The rate is cost divided by hours to date. Here the cost is 1,000.00 but the hours are 0, so the
// cell stays empty and nothing is divided by zero.
TEST_F(CompleteLines, ALabourRowWithoutHoursOrCostShowsNoRate) {
  take("L", 0, 10, 0, 0, 1000, true, 40_d);
  add();
  take("L", 0, 10, 0, 0, 0, true, 40_d);
  state_.costType = 'L';
  add();
  EXPECT_EQ(exportCells(exported(AnalysisBand::CostTypeTotals).at(0))[4], "") << "no hours to date";
}

// The second argument is the company's own name for type B, padded with blanks that must be cut
// before " Subtotal:" is appended. The captions of L and G ignore it.
TEST(CostTypeCaptions, NameEachTypeAndTheCompanysSixthClipped) {
  EXPECT_EQ(costTypeCaption('L', "Burden    "), "Labor Subtotal:");
  EXPECT_EQ(costTypeCaption('G', "Burden    "), "General Subtotal:");
  EXPECT_EQ(costTypeCaption('B', "Burden    "), "Burden Subtotal:");
}

// The member pointer lets a case set one figure of otherwise untouched sums, so the answer depends
// on that figure alone.
struct GrandCase {
  const char* name;
  Money CompleteSums::*field;
  vlt::Decimal value;
  bool wide;
};

// The limits are tested from both sides where it matters: a cost to date of 9,999,999.00 still
// fits and 9,999,999.01 does not. Columns differ in width, so an original budget of 99,999,999
// fits while a projected cost of 10,000,000 needs the wide band. A large negative overrun does not
// ask for it.
TEST(CompleteGrandBand, PortraitTakesTheWideBandOnlyWhenAFigureOutgrowsItsColumn) {
  const GrandCase cases[] = {
      {"cost to date of seven nines", &CompleteSums::costToDate, 9999999_d, false},
      {"a cent more", &CompleteSums::costToDate, vlt::Decimal::parse("9999999.01").value(), true},
      {"original budget of eight nines", &CompleteSums::original, 99999999_d, false},
      {"hours to date 99,999.1", &CompleteSums::hoursToDate, vlt::Decimal::parse("99999.1").value(), true},
      {"an overrun of -20,000,000.00", &CompleteSums::overrun, -20000000_d, false},
      {"a projected cost of 10,000,000", &CompleteSums::projected, 10000000_d, true},
  };
  for (const GrandCase& c : cases) {
    CompleteSums grand;
    grand.*c.field = c.value;
    EXPECT_EQ(needsWideGrandBand(grand), c.wide) << c.name;
  }
}

// J1 with the fixture's own budgets, without the growth that the comparison tests add: 120 L has a
// variance of 15,000 - 25,000 x 50 % = 2,500 and an overrun of 30,000 - 25,000 = 5,000. An empty
// row follows each subtotal and the job totals, but not the cost type rows, which also have no
// percent and no "Hours". On 130 S the vendor's name takes the place of the quantities.
const std::vector<std::string> kAlphaExport{
    "J1  Alpha Tower\t\t\t\t\t\t\tContract:\t100,000.00\t100,000.00",
    "120 L A\tWork 120L\t0.0\t0.0\t\t0\t50\t25,000.00\t25,000.00\t10,000.00\t2,500.00\t15,000.00\t30,000.00\t5,000.00",
    "\tEarthwork and Excava Subtotal:\t0.0\t0.0\tHours\t\t50\t25,000.00\t25,000.00\t10,000.00\t2,500.00\t15,000.00\t"
    "30,000.00\t5,000.00",
    "",
    "121 M B\tWork 121M\t0.0\t0.0\t\t0\t25\t40,000.00\t40,000.00\t30,000.00\t0.00\t10,000.00\t40,000.00\t0.00",
    "\t121 Series Subtotal:\t0.0\t0.0\tHours\t\t25\t40,000.00\t40,000.00\t30,000.00\t0.00\t10,000.00\t40,000.00\t0.00",
    "",
    "Earthwork and Excava Subtotal:\t\t0.0\t0.0\tHours\t\t36\t65,000.00\t65,000.00\t40,000.00\t2,500.00\t25,000.00\t"
    "70,000.00\t5,000.00",
    "",
    "130 S A\tWork 130S\tAce Subcontracting\t\t\t0\t100\t15,000.00\t15,000.00\t-5,000.00\t5,000.00\t20,000.00\t"
    "20,000.00\tOVER PAID",
    "\tConcrete Subtotal:\t0.0\t0.0\tHours\t\t100\t15,000.00\t15,000.00\t-5,000.00\t5,000.00\t20,000.00\t20,000.00\t"
    "5,000.00",
    "",
    "Concrete Subtotal:\t\t0.0\t0.0\tHours\t\t100\t15,000.00\t15,000.00\t-5,000.00\t5,000.00\t20,000.00\t20,000.00\t"
    "5,000.00",
    "",
    "\tLabor Subtotal:\t0.0\t0.0\t\t\t\t25,000.00\t25,000.00\t10,000.00\t2,500.00\t15,000.00\t30,000.00\t5,000.00",
    "\tMaterial Subtotal:\t0.0\t0.0\t\t\t\t40,000.00\t40,000.00\t30,000.00\t0.00\t10,000.00\t40,000.00\t0.00",
    "\tSubcontract Subtotal:\t0.0\t0.0\t\t\t\t15,000.00\t15,000.00\t-5,000.00\t5,000.00\t20,000.00\t20,000.00\t"
    "5,000.00",
    "Alpha Tower Job Totals:\t\t0.0\t0.0\tHours\t\t50\t80,000.00\t80,000.00\t35,000.00\t7,500.00\t45,000.00\t"
    "90,000.00\t10,000.00",
    ""};

// The job's contract block: 100,000.00 contract, 80,000.00 budget, 50,000.00
// billed and 45,000.00 cost give 20,000.00 (25.00 % of cost, a 20.00 %
// margin) estimated and 5,000.00 (11.11 %, 5.00 %) actual.
const std::vector<std::string> kAlphaFooterExport{
    "\t\t\t\t\tEstimate\t\t\tActual\t\t\tProjected",
    "\tOriginal Contract:\t100,000.00\t\tContract Amount:\t100,000.00\t\tBilled to Date:\t50,000.00\t\t"
    "Contract Amount:\t100,000.00",
    "\tTotal Change Orders(0):\t0.00\t\tBudget:\t80,000.00\t\tTotal Costs:\t45,000.00\t\tProjected Costs:\t90,000.00",
    "\tRevised Contract:\t100,000.00\t\tGross Profit:\t20,000.00\t\tGross Profit:\t5,000.00\t\tGross Profit:\t10,000.00",
    "\tActual Billed to Date:\t50,000.00\t\tProfit % of Cost:\t25.00%\t\tProfit % of Cost:\t11.11%\t\t"
    "Profit % of Cost:\t11.11%",
    "\tUnbilled Balance:\t50,000.00\t\tProfit Margin:\t20.00%\t\tProfit Margin:\t5.00%\t\tProfit Margin:\t10.00%"};

// CRJOURNAL adds the contract block after the job and COSTTYPESUMMARY the three cost type rows
// before its totals. The export is cut into five heading rows, the job and the footer, so a row
// too many or too few shifts all that follows. The size check comes first because the slices are
// taken with plain iterator arithmetic.
TEST_F(AnalysisTest, CompleteExportsEveryBandOfAJobAgainstItsHandWorkedFigures) {
  const Printed printed = print(complete([](JCLimitsRecord& d) {
    d.CRJOURNAL = 1;
    d.COSTTYPESUMMARY = 1;
    d.SELECTEDJOBS = kSelectList;
  }),
                                {.jobList = {"J1"}, .body = completeBody});
  ASSERT_GE(printed.rows.size(), 5 + kAlphaExport.size() + kAlphaFooterExport.size());
  EXPECT_THAT(std::vector<std::string>(printed.rows.begin(), printed.rows.begin() + 5),
              ElementsAre("Test Company", "Complete Job Cost Analysis", "",
                          "\t\tQuantity\t\t\t% Complete\t\t\tBudget\t\tCurrent\tActual\tProjected\tProjected",
                          "Cost Code\tDescription\tEstimate\tTo-Date\t\tReport\tCalc\tOriginal\tCurrent\tRemaining\t"
                          "Variance\tCost to Date\tCost\tOverrun"));
  const auto job = printed.rows.begin() + 5;
  EXPECT_THAT(std::vector<std::string>(job, job + kAlphaExport.size()), ElementsAreArray(kAlphaExport));
  const auto footer = job + kAlphaExport.size();
  EXPECT_THAT(std::vector<std::string>(footer, footer + kAlphaFooterExport.size()),
              ElementsAreArray(kAlphaFooterExport));
}

// The grand totals add J2's 10,000 budget and 2,000 cost to J1: 47,000 of 100,000 projected is 47
// %. Running again at summary level must give the same totals, because the lines are still
// calculated and added when they are not printed. The page row of 130 S leaves out the reported
// percent of 0 that the export carries.
TEST_F(AnalysisTest, CompletePagesShowTheSameFiguresAndTheSummaryTheDetailsTotals) {
  const Printed detail = print(complete([](JCLimitsRecord& d) { d.COSTTYPESUMMARY = 1; }), kComplete);
  const std::vector<std::string> body = detail.body();
  EXPECT_THAT(body, Contains("130 S A Work 130S Ace Subcontracting 100 15 000.00 15 000.00 -5 000.00 5 000.00 "
                             "20 000.00 20 000.00 OVER PAID"));
  EXPECT_THAT(body, Contains("Subcontract Subtotal: 15 000.00 15 000.00 -5 000.00 5 000.00 20 000.00 20 000.00 "
                             "5 000.00"));
  const std::string alphaTotals =
      "Job Totals: Alpha Tower Hours 50 80 000.00 80 000.00 35 000.00 7 500.00 45 000.00 90 000.00 10 000.00";
  const std::string grand =
      "Grand Totals this Report Hours 47 90 000.00 90 000.00 43 000.00 7 500.00 47 000.00 100 000.00 10 000.00";
  EXPECT_THAT(body, Contains(alphaTotals));
  EXPECT_EQ(body.back(), grand) << "no blank band before the grand totals";

  const Printed summary = print(complete([](JCLimitsRecord& d) {
    d.COSTTYPESUMMARY = 1;
    d.DETAILSUMMARY = "S";
  }),
                                 kComplete);
  const std::vector<std::string> totals = summary.body();
  EXPECT_THAT(totals, Contains(alphaTotals));
  EXPECT_EQ(totals.back(), grand);
  EXPECT_THAT(totals, Not(Contains(HasSubstr("OVER PAID"))));
}

// With JCJOURNAL the job opens with a block of seven rows instead of the single title row of
// kAlphaExport. Rows 0 to 4 are the report's heading, 5 to 11 this block, 12 is empty and 13 is
// the first line, hence the check for at least 14 rows.
TEST_F(AnalysisTest, CompleteMarksSpecialCostsAndExportsTheExtendedHeading) {
  const Printed printed = print(complete([](JCLimitsRecord& d) {
    d.ECJOURNAL = 1;
    d.JCJOURNAL = 1;
    d.SELECTEDJOBS = kSelectList;
  }),
                                {.jobList = {"J2"}, .body = completeBody});
  EXPECT_EQ(exportCells(printed.rows.at(4)).at(11), "Cost to Date*");
  EXPECT_THAT(pageRows(printed.pages.front()), Contains(HasSubstr("Cost to-Date*")));
  // Seven heading rows and an empty one, then the job's first line.
  ASSERT_GE(printed.rows.size(), 14u);
  EXPECT_EQ(exportCells(printed.rows[5])[0], "Job #:");
  EXPECT_EQ(exportCells(printed.rows[5])[13], "50,000.00");
  EXPECT_EQ(exportCells(printed.rows[6])[1], "Beta Plaza");
  EXPECT_EQ(exportCells(printed.rows[11])[12], "Unpaid Balance:");
  EXPECT_EQ(printed.rows[12], "");
  EXPECT_THAT(printed.rows[13], HasSubstr("200 L\tWork 200L"));
}

TEST_F(AnalysisTest, CompleteGrandTotalsAreFlatOnALandscapePageAndAfterMoreThanOneJob) {
  const Printed listed = print(complete([](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectList; }),
                               {.jobList = {"J1"}, .body = completeBody});
  EXPECT_THAT(listed.rows, Not(Contains(HasSubstr("Grand Totals"))));
  const Printed landscape = print(complete([](JCLimitsRecord& d) { d.ORIENTATION = 'L'; }), kComplete);
  EXPECT_THAT(landscape.rows, Contains(HasSubstr("Grand Totals this Report\t")));
  EXPECT_THAT(landscape.body().back(), HasSubstr("Grand Totals this Report"));
}

TEST_F(AnalysisTest, CompleteCountsTheApprovedOrdersWithinTheDatesAndTakesTheOthersOffTheContract) {
  // J1 (contract 100,000.00): approved orders of 500.00 (inside the dates)
  // and 250.00 (after them), and a pending one that counts nowhere.
  const auto order = [](const char* id, const char* status, vlt::Decimal amount, std::int32_t dated) {
    aRow(Access_JCCOH)
        .with(&JCCOHRecord::JobID, std::string("J1"))
        .with(&JCCOHRecord::ChangeOrderID, std::string(id))
        .with(&JCCOHRecord::Status, std::string(status))
        .with(&JCCOHRecord::ApprovedAmt, amount)
        .with(&JCCOHRecord::OriginationDate, dated)
        .insert();
  };
  // CO3 is dated inside the range, so it is left out for its status and not for its date. Of the
  // approved orders, CO1 is counted with 500.00 and CO2 is taken off: 100,000 - 250 = 99,750. CO1
  // is not added to the contract again.
  order("CO1", "Approved", 500_d, vlt::date(3, 1, 2024));
  order("CO2", "Approved", 250_d, vlt::date(9, 1, 2024));
  order("CO3", "Pending", 999_d, vlt::date(3, 2, 2024));
  const Printed printed = print(complete([](JCLimitsRecord& d) {
    d.SELECTEDJOBS = kSelectList;
    d.SELECTEDDATES = 1;
    d.DATEFROM = vlt::date(1, 1, 2024);
    d.DATETO = vlt::date(6, 30, 2024);
    d.JCJOURNAL = 1;
    d.CRJOURNAL = 1;
  }),
                                {.jobList = {"J1"}, .body = completeBody});
  const auto cells = [&](std::size_t row) { return exportCells(printed.rows.at(row)); };
  // The extended heading: the order inside the dates, the contract lowered
  // by the one after them.
  EXPECT_EQ(cells(6)[12], " Change Orders(1):");
  EXPECT_EQ(cells(6)[13], "500.00");
  EXPECT_EQ(cells(7)[12], "Revised Contract:");
  EXPECT_EQ(cells(7)[13], "99,750.00");
  // The job's footer and the run's block say the same.
  const auto footer = [&](std::string_view caption) {
    std::vector<std::vector<std::string>> found;
    for (const std::string& row : printed.rows)
      if (const std::vector<std::string> c = exportCells(row); c.size() == 12 && c[1] == caption) found.push_back(c);
    return found;
  };
  const auto orders = footer("Total Change Orders(1):");
  // The order count has the same caption in the job's footer and in the block for the whole run,
  // so it is found twice. The revised contract is worded differently in the two places and is
  // looked up once for each. The run's block prints here even though a single job was listed.
  ASSERT_EQ(orders.size(), 2u) << "the job's footer and the grand block";
  for (const auto& c : orders) EXPECT_EQ(c[2], "500.00");
  const auto revised = footer("Revised Contract:");
  const auto revisedTotals = footer("Revised Contract Totals:");
  ASSERT_EQ(revised.size(), 1u);
  ASSERT_EQ(revisedTotals.size(), 1u);
  EXPECT_EQ(revised[0][2], "99,750.00");
  EXPECT_EQ(revisedTotals[0][2], "99,750.00");
}

}  // namespace
}  // namespace vltjc::testing
