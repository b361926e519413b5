// Typing on the lists of the job, budget and phase windows: each locator
// finds the first row at or after what was typed, the budget lines and the
// cost-code dictionary without regard to case.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "budget/cost_codes.h"
#include "jobs/job_form.h"
#include "jobs/job_list.h"
#include "jobs/phase_codes.h"
#include "jobs_fixture.h"
#include "platform/ui/requests.h"
#include "support/builders.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace ui = vlt::ui;

class ListLocators : public JobsCompany {
 protected:
  ListLocators() {
    for (const char* job : {"A100", "B200", "C300"})
      addJob([job](JCHeaderRecord& j) {
        j.JobID = job;
        j.JobName = std::string("Job ") + job;
        j.BillingType = "B";
      });
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    for (const char* mask : {"0100L", "A100L", "B200S"}) {
      JCCost.clear();
      JCC.JobID = "A100";
      JCC.EntryMask = mask;
      JCC.CostCode = std::string(mask).substr(0, 4);
      JCC.RecordID = std::string("A100      ") + mask;
      EXPECT_EQ(JCCost.insert(), 0);
    }
    for (const char* code : {"0100", "A100", "B200"})
      vlt::test::aRow(JCCode).with(&JCCodeRecord::CostCode, std::string(code)).insert();
    EXPECT_EQ(JCPhase.ensureOpen(), 0);
    JCPhase.clear();
    JCP.JobID = "A100";
    JCP.PhaseNumber = 1;
    EXPECT_EQ(JCPhase.insert(), 0);
    phase_ = JCP.RecordID;
    EXPECT_EQ(JCBillCode.ensureOpen(), 0);
    for (const char* code : {"0100L", "A100L", "B200S"}) {
      JCBillCode.clear();
      JCB.JobID = "A100";
      JCB.JCPRecordID = phase_;
      JCB.Phase = 1;
      JCB.CostCode = code;
      EXPECT_EQ(JCBillCode.insert(), 0);
    }
  }
  static void onJob() {
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCHeader.clear();
    JCH.JobID = "A100";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
  }

  std::uint32_t phase_ = 0;
};

TEST_F(ListLocators, TypingFindsTheFirstRowAtOrAfterTheTextAndTheCostCodesIgnoreCase) {
  const std::uint32_t phase = phase_;
  const struct {
    const char* window;
    std::function<void()> open;
    const char* tab;  // the tab to bring in front, or none
    const char* list;
    const char* typed;
    std::string found;  // the first column of the row highlighted
    const char* locatorText;  // the control that shows what was typed, or none
  } cases[] = {
      {"budget lines", [] { onJob(); ui::GLOBALREQUEST() = ui::ChangeRecord; UpdateJCHeader(); }, "?Tab2",
       "?BROWSE:2", "a1", "A100", "?CODELOOKUP"},
      {"budget lines past the last", [] { onJob(); ui::GLOBALREQUEST() = ui::ChangeRecord; UpdateJCHeader(); },
       "?Tab2", "?BROWSE:2", "b", "B200", "?CODELOOKUP"},
      {"cost-code dictionary", [] { ui::GLOBALREQUEST() = ui::SelectRecord; BrowseJCCode(); }, nullptr, "?List",
       "a", "A100", "?CodeLocator"},
      {"cost-code pick list", [] { ui::GLOBALREQUEST() = ui::SelectRecord; BrowseJCCodeAlias(); }, nullptr, "?List",
       "a", "A100", nullptr},
      {"job picker", [] { ui::GLOBALREQUEST() = ui::SelectRecord; BrowseJCHeaderAlias(); }, nullptr, "?List", "B2",
       "B200", "?JobLocator"},
      {"phase's cost codes",
       [phase] {
         onJob();
         ASSERT_EQ(JCPhase.ensureOpen(), 0);
         JCPhase.clear();
         JCP.RecordID = phase;
         ASSERT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
         UpdateJCPhaseCodes();
       },
       nullptr, "?AssignedList", "A", "A100L", nullptr},
  };
  for (const auto& c : cases) {
    must(driver_->start(c.open));
    if (c.tab) must(driver_->pickTab(c.tab));
    must(driver_->type(c.list, c.typed));
    const ui::ControlSnapshot shown = control(c.list);
    ASSERT_GT(shown.selection, 0) << c.window;
    EXPECT_EQ(columnTexts(shown, 1).at(static_cast<std::size_t>(shown.selection - 1)).substr(0, c.found.size()),
              c.found)
        << c.window;
    if (c.locatorText) {
      EXPECT_EQ(control(c.locatorText).value, c.typed) << c.window;
    }
    signOn("ADM");  // a fresh session for the next window
  }
}

// The assigned cost codes of a phase sort by a click on the code's header:
// a second click reverses, a third returns to the code order.
TEST_F(ListLocators, ThePhasesAssignedCodesSortByTheirHeader) {
  const std::uint32_t phase = phase_;
  must(driver_->start([phase] {
    onJob();
    ASSERT_EQ(JCPhase.ensureOpen(), 0);
    JCPhase.clear();
    JCP.RecordID = phase;
    ASSERT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
    UpdateJCPhaseCodes();
  }));
  const std::vector<std::string> byCode{"0100L", "A100L", "B200S"};
  EXPECT_EQ(columnTexts(control("?AssignedList"), 1), byCode);
  must(driver_->clickHeader("?AssignedList", 1));
  EXPECT_EQ(columnTexts(control("?AssignedList"), 1), byCode);
  must(driver_->clickHeader("?AssignedList", 1));
  EXPECT_EQ(columnTexts(control("?AssignedList"), 1), (std::vector<std::string>{"B200S", "A100L", "0100L"}));
  must(driver_->clickHeader("?AssignedList", 1));
  EXPECT_EQ(columnTexts(control("?AssignedList"), 1), byCode);
  finish("?Close");
}

}  // namespace
}  // namespace vltjc::test
