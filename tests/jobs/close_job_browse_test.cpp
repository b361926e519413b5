// The closing window: tags kept as marks between openings, the modes, the
// tag replacements, the per-row sums and the refused run.
#include "jobs/close_job_browse.h"

#include <gtest/gtest.h>

#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "jobs_fixture.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"
#include "platform/ui/session.h"
#include "platform/ui/session_core.h"
#include "platform/ui/window.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace ui = vlt::ui;

// The fixture stores an active open job A1, two inactive open jobs B1 and C1, and a closed job Z1,
// so each tagging button has jobs to take and jobs to leave. Tests open the closing window through
// the driver, tag rows by clicking, and read the list back from control snapshots. Leaving with
// exit() matters, because that is when tags turn into marks on the stored jobs, and a later open()
// in the same test starts from those marks.
class ClosingTags : public JobsCompany {
 protected:
  ClosingTags() {
    for (const auto& [id, active, closed] : {std::tuple{"A1", 1, 0}, std::tuple{"B1", 0, 0}, std::tuple{"C1", 0, 0},
                                             std::tuple{"Z1", 1, 1}})
      addJob([&](JCHeaderRecord& j) {
        j.JobID = id;
        j.Active = static_cast<std::uint8_t>(active);
        j.Closed = static_cast<std::uint8_t>(closed);
      });
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    // Two lines for A1 make the window add up: 100 + 50 = 150 budget and 40 + 5 = 45 cost. The
    // other jobs have no lines and must show zero.
    for (const auto& [code, budget, cost] : {std::tuple{"0100", 100, 40}, std::tuple{"0200", 50, 5}}) {
      JCCost.clear();
      JCC.JobID = "A1";
      JCC.RecordID = std::string("A1        ") + code;
      JCC.CurrentBudget = vlt::Decimal(budget);
      JCC.CostToDate = vlt::Decimal(cost);
      EXPECT_EQ(JCCost.insert(), 0);
    }
  }
  void open() {
    must(driver_->start([] {
      // Cleared inside the session, just before the window runs, so that no earlier request
      // reaches it.
      ui::GLOBALREQUEST() = 0;
      CloseJobBrowse();
    }));
  }
  ui::ControlSnapshot list() { return must(driver_->control("?List")); }
  std::vector<std::string> tagged() {
    std::vector<std::string> out;
    const ui::ControlSnapshot shown = list();
    // A tag is recognised by the tick icon in the first cell. The job ID is in row[1], the same
    // column that columnTexts counts as 2.
    for (const auto& row : shown.rows)
      if (row[0].icon == "~checkon.ico") out.push_back(row[1].text);
    return out;
  }
  void exit() {
    must(driver_->press("?Exit"));
    must(driver_->wait());
  }
  // "show tags" and "rev tags" are hidden: no person presses them, code
  // does, by posting their Accepted event to the window. The search the
  // window runs in its session posts it here.
  void pressHidden(const char* use) {
    // The override lasts until this helper returns, so only the press below runs it. At that
    // moment the closing window is on top of the stack, and the event is posted to it rather than
    // handled on the spot.
    const ProcedureOverride search("SearchJob", [use] {
      ui::Window* closing = ui::thisSession().core().stack.back();
      closing->post(ui::EventKind::Accepted, closing->find(use));
    });
    must(driver_->press("?Search"));
  }
};

TEST_F(ClosingTags, TheWindowOpensAsJobClosingAndTheModesNameIt) {
  open();
  EXPECT_EQ(driver_->top()->title, "Job Closing");
  // The opening title differs from the one the same mode gets once it is picked again, which is
  // why both are checked.
  must(driver_->pickRadio("Re-Open Previously Closed Jobs"));
  EXPECT_EQ(driver_->top()->title, "Re-Open Jobs");
  must(driver_->pickRadio("Close Jobs"));
  EXPECT_EQ(driver_->top()->title, "Close Jobs");
  exit();
}

TEST_F(ClosingTags, ShowTagsCyclesTheListAndRevTagsReversesTheModesTags) {
  open();
  must(driver_->click("?List", 1, 1));  // A1
  const struct {
    const char* text;
    std::vector<std::string> listed;
  } cycle[] = {{"Showing Tagged", {"A1"}}, {"Showing UnTagged", {"B1", "C1"}}, {"Show All", {"A1", "B1", "C1"}}};
  // Each press moves one state on, and the button's text and tip name the state now shown. Z1 is
  // missing from the untagged and full lists because a closed job does not belong to this mode.
  for (const auto& state : cycle) {
    pressHidden("?ShowTags");
    EXPECT_EQ(must(driver_->control("?ShowTags")).text, state.text);
    EXPECT_EQ(must(driver_->control("?ShowTags")).tip, state.text);
    EXPECT_EQ(columnTexts(list(), 2), state.listed) << state.text;
  }
  pressHidden("?RevTags");
  EXPECT_EQ(tagged(), (std::vector<std::string>{"B1", "C1"}));  // never the closed Z1
  // This press limits the list to the tagged B1 and C1. Tagging all must still reach the hidden
  // A1, which then appears as a third row.
  pressHidden("?ShowTags");
  must(driver_->press("?TagAll"));  // tags the whole mode, whatever is shown
  EXPECT_EQ(columnTexts(list(), 2), (std::vector<std::string>{"A1", "B1", "C1"}));
  exit();
}

// The posting control grants the closing (99) after the run has returned:
// the window, selected again, lets the tags go and shows the jobs afresh.
TEST_F(ClosingTags, AGrantedPostingClearsTheTagsWhenTheWindowIsNextSelected) {
  // Closes B1 only, through the alias file and its own buffer JCH1, and leaves A1 open. That
  // separates the two effects: B1 drops out of the list at once, while A1 shows whether its tag
  // has been cleared.
  const ProcedureOverride closeJobs("CloseJobs", [] {
    JCHEADERALIAS.clear();
    JCH1.JobID = "B1";
    ASSERT_EQ(JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID), 0);
    JCH1.Closed = 1;
    ASSERT_EQ(JCHEADERALIAS.update(), 0);
    vlt::suite::POSTTYPE() = 99;
  });
  open();
  must(driver_->click("?List", 1, 1));
  must(driver_->click("?List", 2, 1));
  must(driver_->press("?Run"));
  EXPECT_EQ(columnTexts(list(), 2), (std::vector<std::string>{"A1", "C1"}));  // the run refreshed the list
  // The value 99 is already set here, but A1 keeps its tag until the window is selected again by
  // the focus change below.
  EXPECT_EQ(tagged(), std::vector<std::string>{"A1"});
  must(driver_->focus("?JobLocator"));
  EXPECT_TRUE(tagged().empty());
  must(driver_->click("?List", 1, 1));
  // A second selection must not clear the new tag, which shows that the first one used up the 99.
  must(driver_->focus("?JobLocator"));
  EXPECT_EQ(tagged(), std::vector<std::string>{"A1"}) << "the grant is taken once";
  exit();
}

TEST_F(ClosingTags, TagsBecomeMarksAndComeBackOnlyForJobsStillOpen) {
  open();
  EXPECT_EQ(columnTexts(list(), 2), (std::vector<std::string>{"A1", "B1", "C1"}));
  const ui::ControlSnapshot shown = list();
  EXPECT_EQ(shown.rows[0][6].text, "150.00");
  EXPECT_EQ(shown.rows[0][7].text, "45.00");
  EXPECT_EQ(shown.rows[1][6].text, "0.00");  // no budget lines
  must(driver_->click("?List", 1, 1));
  must(driver_->click("?List", 2, 1));
  exit();
  // The mark is on the stored job once the window has closed; the next opening turns it back into
  // a tag.
  EXPECT_EQ(storedJob("A1").TagForClose, 1);

  open();
  EXPECT_EQ(tagged(), (std::vector<std::string>{"A1", "B1"}));
  exit();
  (void)storedJob("B1");
  // storedJob is called for its side effect: it leaves B1 in the JCH buffer, so the update below
  // writes that job with only this field changed.
  JCH.Closed = 1;  // closed elsewhere meanwhile
  ASSERT_EQ(JCHeader.update(), 0);
  open();
  EXPECT_EQ(tagged(), std::vector<std::string>{"A1"});
  // Read while the window is still open: the opening itself erased the mark of the closed job
  // instead of merely not showing it.
  EXPECT_EQ(storedJob("B1").TagForClose, 0);
  exit();
}

TEST_F(ClosingTags, SwitchingModesWithTagsAsksAndNoKeepsBoth) {
  open();
  must(driver_->click("?List", 1, 1));
  must(driver_->pickRadio("Re-Open Previously Closed Jobs"));
  EXPECT_EQ(driver_->top()->title, "Continue?");
  EXPECT_EQ(must(driver_->control("?Text")).text,
            "Switching to Job Re-Opening mode will lose any tags currently set.  Are you sure you wish to continue?");
  must(driver_->answer("&No"));
  EXPECT_EQ(tagged(), std::vector<std::string>{"A1"});
  EXPECT_EQ(driver_->top()->title, "Job Closing");  // "No" leaves the mode and its title
  // Without tags nothing can be lost, so the same switch now goes through without a question.
  must(driver_->press("?UntagAll"));
  must(driver_->pickRadio("Re-Open Previously Closed Jobs"));  // no tags: no question
  EXPECT_EQ(driver_->top()->title, "Re-Open Jobs");
  EXPECT_EQ(columnTexts(list(), 2), std::vector<std::string>{"Z1"});
  EXPECT_FALSE(must(driver_->control("?Test")).visible);
  EXPECT_EQ(must(driver_->control("?Run")).text, "&Re-Open Tagged Jobs");
  exit();
}

TEST_F(ClosingTags, TagAllInactiveReplacesTheTagsAndTheRunNeedsRights) {
  open();
  must(driver_->click("?List", 1, 1));
  // A1 was tagged by hand but is active, so its tag goes: the button replaces the tags and does
  // not add to them.
  must(driver_->press("?TagInactive"));
  EXPECT_EQ(tagged(), (std::vector<std::string>{"B1", "C1"}));
  must(driver_->press("?TagAll"));
  EXPECT_EQ(tagged(), (std::vector<std::string>{"A1", "B1", "C1"}));
  exit();

  signOn("RO1");
  int closings = 0;
  const ProcedureOverride closeJobs("CloseJobs", [&closings] { ++closings; });
  open();
  // The three tags were marked on the jobs by the previous user's exit, so they come back for RO1
  // too.
  EXPECT_EQ(tagged().size(), 3u);  // tagging stays
  must(driver_->press("?Run"));
  EXPECT_EQ(driver_->top()->title, "Access Denied");
  must(driver_->answer("OK"));
  exit();
  // A count of zero proves that the refusal came before CloseJobs was called, not from within it.
  EXPECT_EQ(closings, 0);
}

TEST_F(ClosingTags, TestAndRunWithoutTagsSayNothingIsTagged) {
  open();
  must(driver_->press("?Test"));
  // The two buttons word the same condition differently, so each text is checked on its own.
  EXPECT_EQ(must(driver_->control("?Text")).text, "No jobs have been tagged for closing.");
  must(driver_->answer("OK"));
  must(driver_->press("?Run"));
  EXPECT_EQ(must(driver_->control("?Text")).text, "You have not tagged any Jobs for Closing.");
  must(driver_->answer("OK"));
  exit();
}

}  // namespace
}  // namespace vltjc::test
