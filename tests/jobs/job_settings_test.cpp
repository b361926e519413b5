// The job form's small side windows: tax defaults, bonding parameters and
// the customer view test window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobs/job_settings_windows.h"
#include "jobs/payroll_windows.h"
#include "jobs_fixture.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"
#include "support/builders.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace ui = vlt::ui;

// Adds nothing of its own; it gives the side windows a common base and the customer view test a
// suite name.
class JobSettings : public JobsCompany {};

class TaxDefaults : public JobSettings {
 protected:
  TaxDefaults() {
    EXPECT_EQ(PRSTATE.ensureOpen(), 0);
    EXPECT_EQ(PRLOCAL.ensureOpen(), 0);
    for (const char* state : {"CA", "NV"}) {
      PRSTATE.clear();
      PRS.StateID = state;
      EXPECT_EQ(PRSTATE.insert(), 0);
    }
    // The last two localities are there for the list's filter: one has a blank state, and the
    // other a state with an apostrophe, which would end a quoted text early if it were put into a
    // filter unescaped.
    for (const auto& [local, state] : std::vector<std::pair<const char*, const char*>>{
             {"LA", "CA"}, {"SF", "CA"}, {"LV", "NV"}, {"NOST", ""}, {"QT", "X'"}}) {
      PRLOCAL.clear();
      PRLO.LocalID = local;
      PRLO.StateID = state;
      EXPECT_EQ(PRLOCAL.insert(), 0);
    }
  }
  // The window on a job whose buffer holds these states; the buffer as the
  // window leaves it comes back in job_.
  void open(const char* taxState, const char* unemployment, const char* workersComp) {
    must(driver_->start([this, taxState, unemployment, workersComp] {
      // The buffer is cleared first, so fields not set here, such as LBState, reach the window
      // blank.
      JCHeader.clear();
      JCH.JobID = "1001";
      JCH.TaxState = taxState;
      JCH.UnempState = unemployment;
      JCH.WCState = workersComp;
      ui::GLOBALREQUEST() = 0;
      ChangeTaxDefaults();
      response_ = ui::GLOBALRESPONSE();
      // The whole buffer is copied once the window has returned, so the tests see what it left
      // there without any row being stored.
      job_ = JCH;
    }));
  }
  JCHeaderRecord job_{};
  int response_ = 0;
};

// A state is filled in when its field gets the focus, and only if it is blank: unemployment and
// LBState take CA from the withholding state, while workers' compensation keeps its own NV.
TEST_F(TaxDefaults, ABlankStateEnteredTakesTheWithholdingStateAndTheBufferKeepsTheChanges) {
  open("CA", "", "NV");
  EXPECT_EQ(title(), "Change Tax Defaults");
  must(driver_->focus("?JCH:UnempState"));
  EXPECT_EQ(text("?JCH:UnempState"), "CA");
  must(driver_->focus("?JCH:WCState"));
  EXPECT_EQ(text("?JCH:WCState"), "NV");
  must(driver_->focus("?JCH:LBState"));
  EXPECT_EQ(text("?JCH:LBState"), "CA");
  must(driver_->check("?JCH:NoInsurance", true));
  must(driver_->press("?Help"));
  EXPECT_EQ(driver_->helpTopics(), std::vector<std::string>{"html/JC_Change_Tax_Defaults.htm"});
  finish("?OK");
  EXPECT_EQ(response_, ui::RequestCompleted);
  EXPECT_EQ(job_.UnempState.str(), "CA");
  EXPECT_EQ(job_.LBState.str(), "CA");
  EXPECT_EQ(job_.NoInsurance, 1);
}

// ZZ has no state row, so leaving the field with it brings up the list. Cancelling puts the focus
// back on the field with ZZ still in it, and the lookup button then opens the same list for a real
// choice.
TEST_F(TaxDefaults, AnUnknownStateOpensTheListAndCancellingLeavesTheCode) {
  open("CA", "", "");
  must(driver_->type("?JCH:TaxState", "ZZ"));
  EXPECT_EQ(title(), "Select a State");
  must(driver_->press("?Cancel"));
  EXPECT_EQ(title(), "Change Tax Defaults");
  EXPECT_EQ(text("?JCH:TaxState"), "ZZ");
  EXPECT_EQ(control("?JCH:TaxState").focused, true);
  must(driver_->press("?JCH:TaxState:Lookup"));
  must(driver_->activate("?Browse:1", 2));  // NV
  EXPECT_EQ(text("?JCH:TaxState"), "NV");
  finish("?OK");
}

// The locality list offers exactly the withholding state's localities,
// whatever characters the state holds.
TEST_F(TaxDefaults, TheLocalityListIsLimitedToExactlyTheWithholdingStatesRows) {
  struct Case {
    const char* taxState;
    std::vector<std::string> offered;
  };
  // A blank withholding state is matched like any other value: it offers the one locality without
  // a state, not all of them.
  for (const Case& c : {Case{"CA", {"LA", "SF"}}, Case{"", {"NOST"}}, Case{"X'", {"QT"}}, Case{"NV", {"LV"}}}) {
    SCOPED_TRACE(c.taxState);
    open(c.taxState, "", "");
    // ZZZ is no locality in any of the cases, and typing it is what opens the list.
    must(driver_->type("?JCH:TaxLocality", "ZZZ"));
    ASSERT_EQ(title(), "Select a Locality");
    EXPECT_EQ(columnTexts(control("?Browse:1"), 1), c.offered);
    must(driver_->press("?Cancel"));
    // The window has to be closed in each round, because the next case starts a session of its
    // own.
    finish("?OK");
  }
}

class BondingParameters : public JobSettings {
 protected:
  BondingParameters() {
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    // The builders only hold values until they are inserted, so the table is opened before this
    // point.
    line1_.insert();
    line2_.insert();
  }
  void open() {
    // The window gets its job through the buffer alone, and the buffer is copied afterwards in the
    // same way. Each figure is different, so a mixed-up field shows.
    must(driver_->start([this] {
      JCHeader.clear();
      JCH.JobID = "J1";
      JCH.CurrentContract = 1000_d;
      JCH.Billed = 300_d;
      JCH.EstimatedTotalCost = 900_d;
      JCH.PriorYearsCost = 5_d;
      JCH.PriorYearsProfit = 6_d;
      JCH.PriorYearsBillings = 7_d;
      JCH.CompletionStatus = "C";
      UpdateBondingParams();
      job_ = JCH;
    }));
  }
  static Decimal priorMonthBudget(const vlt::test::BudgetLineBuilder& line) {
    // Reads the line again by its record ID, so the result is what the table holds now. It
    // replaces whatever the shared JCC buffer held.
    JCCost.clear();
    JCC.RecordID = line.recordId();
    EXPECT_EQ(JCCost.fetch(JCCost.KEYRECORDID), 0);
    return JCC.PriorMonthBudget.value();
  }
  vlt::test::BudgetLineBuilder line1_ = vlt::test::aBudgetLine("J1", "100", "L").withBudget(400_d).withCostToDate(150_d);
  vlt::test::BudgetLineBuilder line2_ = vlt::test::aBudgetLine("J1", "200", "M").withBudget(250_d).withCostToDate(20_d);
  JCHeaderRecord job_{};
};

// The reset clears the estimate and the prior years' figures and sets the completion status from C
// to E. The contract typed before it stays at 1,200 and the billed amount at 300, while the two
// Temp fields go on showing the 1,000 and 900 the window opened with.
TEST_F(BondingParameters, ResetKeepsTheChangedContractAndTheOpeningValuesStayShown) {
  open();
  EXPECT_EQ(title(), "Update Bonding Report Parameters");
  // The cost is the sum over the job's budget lines: 150 + 20 = 170.
  EXPECT_EQ(text("?CostToDate"), "170.00");
  must(driver_->type("?JCH:CurrentContract", "1200"));
  must(driver_->press("?ResetValues"));
  EXPECT_EQ(title(), "Confirm Reset User-Defined Values");
  must(driver_->answer("Yes"));
  EXPECT_EQ(text("?JCH:EstimatedTotalCost"), "0.00");
  EXPECT_EQ(text("?JCH:PriorYearsBillings"), "0.00");
  EXPECT_EQ(text("?JCH:CurrentContract"), "1,200.00");
  EXPECT_EQ(text("?TempContract"), "1,000.00");
  EXPECT_EQ(text("?TempEstimated"), "900.00");
  must(driver_->close());  // however it closes, the values stay in the buffer
  must(driver_->wait());
  EXPECT_EQ(job_.CurrentContract.value(), 1200_d);
  EXPECT_EQ(job_.Billed.value(), 300_d);
  EXPECT_EQ(job_.PriorYearsProfit.value(), 0_d);
  EXPECT_EQ(job_.CompletionStatus.str(), "E");
}

TEST_F(BondingParameters, MonthEndBudgetsAreWrittenAtOnceAllOrNoneAndTheContractGoesWithTheJob) {
  // Another station holds the second line: no line changes and the message says why.
  JCCost.clear();
  JCC.RecordID = line2_.recordId();
  ASSERT_EQ(JCCost.fetch(JCCost.KEYRECORDID), 0);
  // The hold is taken before the window opens and stays until it is released below, so the first
  // attempt is certain to meet it.
  ASSERT_EQ(JCCost.hold(), 0);
  open();
  must(driver_->press("?UpdateMonthEnd"));
  EXPECT_EQ(title(), "Updating Budget and Contract Figures");
  EXPECT_EQ(text("?Text"),
            "If you select to proceed, the system will replace the Month-End Budget and Contract figures with "
            "Current Budget and Contract figures for job J1.  This procedure can be useful when printing bonding "
            "reports for prior periods.");
  must(driver_->answer("Proceed"));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_TRUE(text("?Text").ends_with(" Writing JCCost"));
  must(driver_->answer("OK"));
  // The first line was free to be written, yet it still has no month-end budget: one line that
  // fails keeps the others from changing too.
  EXPECT_EQ(priorMonthBudget(line1_), 0_d);
  ASSERT_EQ(JCCost.release(), 0);

  must(driver_->press("?UpdateMonthEnd"));
  must(driver_->answer("Proceed"));
  EXPECT_EQ(title(), "Update Bonding Report Parameters");
  // Each line receives its own current budget, 400 and 250, not a total for the job.
  EXPECT_EQ(priorMonthBudget(line1_), 400_d);  // while the window is still open
  EXPECT_EQ(priorMonthBudget(line2_), 250_d);
  finish("?OK");
  // The contract figure travels in the job's buffer, where the current contract of 1000 has become
  // the month-end one.
  EXPECT_EQ(job_.PriorMonthContract.value(), 1000_d);
}

// Two of the customers are there before the test adds 300, which gives the view a known last row.
TEST_F(JobSettings, TheViewTestWindowShowsEachCustomerOnceAndStopsAtTheEnd) {
  ARCust.clear();
  ARC.CustomerID = 300;
  ARC.CustomerName = "Cedar Works";
  ASSERT_EQ(ARCust.insert(), 0);
  must(driver_->start([] { SQLTestProcedure(); }));
  EXPECT_EQ(title(), "Caption");
  must(driver_->press("?OK"));
  std::vector<std::string> shown;
  // The messages come one after another until the window itself is on top again, so the loop
  // assumes no count; a customer shown twice or left out makes the list below differ.
  while (driver_->top()->kind == "message") {
    shown.push_back(text("?Text"));
    must(driver_->answer("OK"));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"ARC:CustomerID=118", "ARC:CustomerID=205", "ARC:CustomerID=300"}));
  EXPECT_EQ(title(), "Caption");
  finish("?Cancel");
}

}  // namespace
}  // namespace vltjc::test
