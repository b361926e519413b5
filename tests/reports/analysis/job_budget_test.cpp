// The job budget listing: its line bands and grand band chosen from the
// figures (a body fed hand-made lines, as the frame feeds it), and whole
// runs over the small company of analysis_fixture.h.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/job_budget.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using vlt::operator""_d;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Drives the report body without database or frame. Each line goes through takeLine and then
// addLine, and the tests afterwards ask the body for its band or export row using the same state.
class BudgetLines : public ::testing::Test {
 protected:
  BudgetLines() : body_(jobBudgetBody()) {
    // The state holds a pointer to the fixture's own definition, set before startJob so that the
    // body has it from the first call. A later change to definition_ is therefore visible through
    // the state.
    state_.definition = &definition_;
    body_->startJob(state_);
  }

  // Leaves the line in state_ when it returns, so lineBand and exported speak of the last line
  // taken, while the body's totals go on growing with each call.
  void take(const char* type, std::uint32_t vendor, double percent, double variance, vlt::Decimal unitBudget = 0_d,
            vlt::Decimal current = 0_d) {
    // Clears the whole record first; otherwise a vendor or amount from the line before could
    // decide the band of this one.
    state_.line = JCCostRecord{};
    state_.line.CostType = type;
    state_.line.VendorNo = vendor;
    state_.line.CurrentUnitBudget = unitBudget;
    state_.line.CurrentBudget = current;
    state_.lineCalculated = true;
    CalcResults slots{};
    slots[line_slot::Percent] = percent;
    slots[line_slot::OverUnderToDate] = variance;
    ASSERT_TRUE(body_->takeLine(state_, slots));
    body_->addLine(state_);
  }
  // Returns the first row the band writes. at(0) throws when the band writes none, so an empty
  // band fails the test instead of passing unnoticed.
  std::string exported(AnalysisBand band) {
    std::vector<std::string> rows;
    body_->exportBand(band, state_, rows);
    return rows.at(0);
  }

  JCLimitsRecord definition_ = newAnalysisDefinition("ABC");
  AnalysisState state_;
  std::unique_ptr<AnalysisReportBody> body_;
};

// The overpaid band needs a subcontract at exactly 100 percent with a variance: 0.01 is enough,
// while 101 percent or a variance of 0 falls back to the vendor band. For other lines the vendor
// number decides between the vendor's name and the units.
TEST_F(BudgetLines, ALinePrintsInTheBandItsTypeVendorAndFiguresChoose) {
  struct Case {
    const char* name;
    const char* type;
    std::uint32_t vendor;
    double percent;
    double variance;
    std::string_view band;
  } const cases[] = {
      {"subcontract at 100 % with variance 0.01", "S", 7, 100, 0.01, "OVER"},
      {"subcontract at 101 % with a variance", "S", 7, 101, 50, "VENDOR"},
      {"subcontract at 100 % with variance 0", "S", 7, 100, 0, "VENDOR"},
      {"labour with a vendor", "L", 7, 50, 0, "VENDOR"},
      {"labour without one", "L", 0, 50, 0, "UNITS"},
  };
  for (const Case& c : cases) {
    take(c.type, c.vendor, c.percent, c.variance);
    EXPECT_EQ(body_->lineBand(state_), c.band) << c.name;
  }
}

// The vendor's name takes the place of the hours on the line, but the 40 hours must still reach
// the totals: 40 + 12.5 = 52.5 for the job and for the labour type.
TEST_F(BudgetLines, ALabourLineWithAVendorStillCountsItsHours) {
  take("L", 7, 50, 0, 40_d);
  state_.vendorName = "Ace Subcontracting";
  EXPECT_EQ(exported(AnalysisBand::Line), "\t\tAce Subcontracting\t\t0.00\t0.00");
  // vendorName is still set from the line before. The hours print here because this line's vendor
  // number is 0, so the number decides and not the name.
  take("L", 0, 50, 0, 12.5_d);
  EXPECT_EQ(exported(AnalysisBand::Line), "\t\t12.5\t\t0.00\t0.00");
  EXPECT_EQ(exported(AnalysisBand::JobTotals), " Job Totals:\t\t52.5\tHours\t0.00\t0.00");
  // The type row is exported for whichever type the state names, so letter and caption are set
  // before asking for it.
  state_.costType = 'L';
  state_.costTypeCaption = "Labor Subtotal:";
  EXPECT_EQ(exported(AnalysisBand::CostTypeTotals), "\tLabor Subtotal:\t52.5\t\t0.00\t0.00");
}

// Ten million is the first amount that takes the other band, and only in portrait: 9,999,999 stays
// flat, and so does ten million in landscape.
TEST_F(BudgetLines, TheGrandCurrentBudgetChoosesTheGrandBandInPortraitOnly) {
  struct Case {
    vlt::Decimal current;
    char orientation;
    AnalysisBand band;
  } const cases[] = {
      {10000000_d, 'P', AnalysisBand::GrandTotals},
      {9999999_d, 'P', AnalysisBand::GrandTotalsFlat},
      {10000000_d, 'L', AnalysisBand::GrandTotalsFlat},
  };
  for (const Case& c : cases) {
    definition_.ORIENTATION = static_cast<std::uint8_t>(c.orientation);
    // A new body for each case, because totals accumulate. With the old one the second case would
    // stand at 19,999,999 and choose the wrong band.
    body_ = jobBudgetBody();
    body_->startJob(state_);
    take("M", 0, 0, 0, 0_d, c.current);
    EXPECT_EQ(body_->grandBand(state_), c.band) << c.current.toString() << " " << c.orientation;
  }
}

class JobBudgetTest : public AnalysisTest {
 protected:
  // J1's change orders on 121 M B, one of each status; CO2 is dated before
  // the run's dates.
  void changeOrders() {
    // Writes an order as a header and one detail row. The header goes in first because its
    // generated COID is needed to link the detail; both carry the same amount.
    const auto order = [](const char* id, const char* status, vlt::Decimal amount, std::int32_t dated) {
      const std::uint32_t coid = aRow(Access_JCCOH)
                                     .with(&JCCOHRecord::JobID, std::string("J1"))
                                     .with(&JCCOHRecord::ChangeOrderID, std::string(id))
                                     .with(&JCCOHRecord::Description, std::string("Order ") + id)
                                     .with(&JCCOHRecord::Status, std::string(status))
                                     .with(&JCCOHRecord::ApprovedAmt, amount)
                                     .with(&JCCOHRecord::OriginationDate, dated)
                                     .insert()
                                     .COID;
      aRow(Access_JCCOD)
          .with(&JCCODRecord::JobID, std::string("J1"))
          .with(&JCCODRecord::CostCode, std::string("121MB"))
          .with(&JCCODRecord::ChangeOrderID, std::string(id))
          .with(&JCCODRecord::COID, coid)
          .with(&JCCODRecord::BudgetRevisionAmt, amount)
          .insert();
    };
    order("CO1", "Approved", 500_d, vlt::date(3, 1, 2024));
    order("CO2", "Approved", 250_d, vlt::date(9, 1, 2023));
    order("CO3", "Pending", 100_d, vlt::date(3, 2, 2024));
    order("CO4", "Rejected", 75_d, vlt::date(3, 3, 2024));
    order("CO5", "Internal", 60_d, vlt::date(3, 4, 2024));
  }

  // Prints J1 alone with dates from the start of 2024 and no end. The caller's change runs last,
  // so it can override any of these settings.
  Printed printJ1(const std::function<void(JCLimitsRecord&)>& change) {
    return print(savedAnalysis('Q', [&](JCLimitsRecord& d) {
                   d.SELECTEDJOBS = kSelectList;
                   d.CHANGEORDERDETAIL = 1;
                   d.SELECTEDDATES = 1;
                   d.DATEFROM = vlt::date(1, 1, 2024);
                   if (change) change(d);
                 }),
                 {.jobList = {"J1"}, .body = jobBudgetBody});
  }
};

TEST_F(JobBudgetTest, ChangeOrdersOfEveryStatusWithinTheDatesListUnderTheirLine) {
  changeOrders();
  const Printed printed = printJ1([](JCLimitsRecord& d) { d.JCJOURNAL = 1; });
  std::vector<std::string> orders;
  for (const std::string& row : printed.rows)
    if (row.starts_with("\tC/O: ")) orders.push_back(row);
  // Four of the five orders are expected, in the order of their IDs and whatever their status. CO2
  // is missing because of its date alone, as CO1 has the same status and is listed.
  EXPECT_THAT(orders, ElementsAre("\tC/O: CO1 Order CO1    Approved\t\t\t500.00",
                                  "\tC/O: CO3 Order CO3    Pending\t\t\t100.00",
                                  "\tC/O: CO4 Order CO4    Rejected\t\t\t75.00",
                                  "\tC/O: CO5 Order CO5    Internal\t\t\t60.00"));
  // 40,000 - 250 = 39,750. The orders inside the dates, CO1's 500 among them, do not move the
  // figure.
  const auto line = std::find(printed.rows.begin(), printed.rows.end(),
                              "121 M B\tWork 121M\t0.0\t\t40,000.00\t39,750.00");
  ASSERT_NE(line, printed.rows.end()) << "CO2, approved before the dates, comes off the current budget";
  // The list starts directly below the line it belongs to, with no row between.
  EXPECT_EQ(*(line + 1), orders.front());
  EXPECT_THAT(printed.rows, Contains(HasSubstr(" Change Orders(1):"))) << "only the approved order in the dates";
}

// Leaving the lines out must not change the sums: the job total still takes CO2's 250 off, 80,000
// to 79,750. Both the export rows and the printed body are checked for lines that slipped through.
TEST_F(JobBudgetTest, SummaryLevelPrintsNoLineAndNoChangeOrder) {
  changeOrders();
  const Printed printed = printJ1([](JCLimitsRecord& d) { d.DETAILSUMMARY = "S"; });
  for (const std::string& row : printed.rows) {
    EXPECT_FALSE(row.starts_with("12")) << row;
    EXPECT_FALSE(row.starts_with("\tC/O:")) << row;
  }
  EXPECT_THAT(printed.rows, Contains("Alpha Tower Job Totals:\t\t0.0\tHours\t80,000.00\t79,750.00"));
  EXPECT_THAT(printed.body(), Not(Contains(HasSubstr("Work 12"))));
}

// No job list is given, so both jobs print and there are grand totals to place. The two runs
// differ in the extended option alone, which therefore accounts for the drop from two pages to
// one.
TEST_F(JobBudgetTest, ExtendedFootersFollowTheLastJobEvenWhenTotalsAreAskedOnTheirOwnPage) {
  const auto printed = [this](bool extended) {
    return print(savedAnalysis('Q', [&](JCLimitsRecord& d) {
                   d.SJOURNAL = 1;
                   d.CRJOURNAL = extended ? 1 : 0;
                 }),
                 {.body = jobBudgetBody});
  };
  EXPECT_EQ(printed(false).pages.size(), 2u) << "the plain grand totals on a page of their own";
  const Printed extended = printed(true);
  ASSERT_EQ(extended.pages.size(), 1u);
  EXPECT_THAT(extended.bodies.front(), Contains(HasSubstr("Original Contract Totals:")));
}

}  // namespace
}  // namespace vltjc::testing
