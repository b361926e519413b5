/*
 * Runs the window in which a user tags jobs and starts closing or re-opening them. The choice
 * lives in CloseType of the shared jobs module and the tags in the shared TAGQUE, where the
 * procedures opened from here can find them. Marks stored on the job rows carry tags from one
 * opening to the next: they are turned into tags before the window is built and written back after
 * it is gone. Walks over all jobs and writes of marks go through JCHEADERALIAS, apart from the
 * JCHeader file the list browses.
 */
#include "jobs/close_job_browse.h"

#include <cstdint>
#include <memory>
#include <string>

#include "frame/frame.h"
#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/send_to.h"
#include "platform/suite/training.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

constexpr std::int32_t kPostingGranted = 99;


// Every value other than "ReOpen", a blank one included, counts as closing.
bool closingMode() { return clip(jobsModule().CloseType.str()) != "ReOpen"; }

// Closed must be exactly 0 or 1; a job with another value is listed in neither mode.
bool listedInMode(const JCHeaderRecord& job) { return closingMode() ? job.Closed == 0 : job.Closed == 1; }

// Updates the row currently read into JCHEADERALIAS, so the caller must have fetched it first. A
// failed update is reported and the caller's loop carries on.
void writeTagMark(std::uint8_t mark) {
  JCH1.TagForClose = mark;
  if (JCHEADERALIAS.update() != 0) ui::Message(clip(vlt::errorText()) + " Saving JCHeader", "", ui::Icon::Exclamation);
}

// Marks left by the last window become tags for the jobs still in the mode.
void restoreTagMarks() {
  suite::TAGQUE().clear();
  if (JCHEADERALIAS.setFileOrder() != 0) return;
  while (JCHEADERALIAS.next() == 0) {
    // Unmarked jobs are passed over without a write.
    if (JCH1.TagForClose == 0) continue;
    if (listedInMode(JCH1)) suite::TAGQUE().add(JCH1.RecordID);
    // The mark is cleared whether or not the job became a tag. A job marked while open and closed
    // since then gets no tag and loses its mark.
    writeTagMark(0);
  }
}

// Marks every tagged job whatever the mode, skipping tags whose job can no longer be fetched, then
// empties the shared queue.
void keepTagMarks() {
  for (const std::int64_t id : suite::TAGQUE().ids()) {
    JCHEADERALIAS.clear();
    JCH1.RecordID = static_cast<std::uint32_t>(id);
    if (JCHEADERALIAS.fetch(JCHeaderFile::KEYRECORDID) == 0) writeTagMark(1);
  }
  suite::TAGQUE().clear();
}

// Holds the window, its list and the state of the current mode. The constructor builds the
// controls, run() handles the events until the window closes, and the other methods either decide
// what the list shows or react to one button.
class ClosingWindow {
 public:
  ClosingWindow();
  void run();

 private:
  void formatRow(ui::Row& row) const;
  bool passes() const;
  void retag(const std::function<bool(const JCHeaderRecord&, bool tagged)>& keep);
  void switchMode();
  void applyMode();
  void refresh();
  void runClosing();

  // The title names the mode only once the user switches it.
  ui::Window window_{"Job Closing"};
  // Built in the constructor because it needs window_. Being declared after window_, it is
  // destroyed before it.
  std::unique_ptr<ui::BrowseList> browse_;
  vlt::Text<20> locatorText_;
  // 0 lists all jobs of the mode, 1 the tagged ones and 2 the untagged ones.
  int showTags_ = 0;
  // The mode the window currently shows. CloseType changes as soon as the user picks a radio
  // button, so this copy reveals a switch and allows it to be undone.
  std::string mode_ = "Close";
  // This pointer and the button pointers below refer to controls obtained from window_ and are not
  // deleted here.
  ui::OptionGroup* modeOption_ = nullptr;
  ui::Button* run_ = nullptr;
  ui::Button* test_ = nullptr;
  ui::Button* tagInactive_ = nullptr;
  ui::Button* tagAll_ = nullptr;
  ui::Button* showTagsButton_ = nullptr;
  ui::Button* reverse_ = nullptr;
  ui::Button* search_ = nullptr;
  ui::Button* sendTo_ = nullptr;
  ui::Button* training_ = nullptr;
  ui::Button* exit_ = nullptr;
};

ClosingWindow::ClosingWindow() {
  window_.setProcedure("CloseJobBrowse");
  window_.setIcon("Jc.ico");
  browse_ = std::make_unique<ui::BrowseList>(window_, JCHeader);
  ui::BrowseList& browse = *browse_;
  browse.list().setUse("?List");
  // Budget and Costs are bound to no record field; formatRow fills them for each row.
  browse.column(ui::Column::icon("", 10))
      .column({"Job ID", 48, "@s10"}, &JCHeaderRecord::JobID)
      // As wide as the stored name: a person tells the jobs to close apart by it.
      .column({"Job Name", 200, "@s50"}, &JCHeaderRecord::JobName)
      .column({"Contract", 60, "@n-15.2", 'R'}, &JCHeaderRecord::CurrentContract)
      .column({"Billed", 60, "@n-15.2", 'R'}, &JCHeaderRecord::Billed)
      .column({"Received", 60, "@n-15.2", 'R'}, &JCHeaderRecord::Received)
      .column({"Budget", 60, "@n-15.2", 'R'})
      .column({"Costs", 60, "@n-15.2", 'R'});
  auto& locator = window_.entry(locatorText_, "@s20").setUse("?JobLocator");
  browse.addSortOrder(JCHeaderFile::KEYJOBID)
      .filter([this] { return passes(); })
      .locator(&JCHeaderRecord::JobID, ui::Locator::Incremental, &locator);
  browse.setQueueRecord = [this](ui::Row& row) { formatRow(row); };
  browse.stripe(ui::colors::ButtonFace);
  search_ = &window_.button("...").setUse("?Search");
  window_.prompt("Process to Perform:");
  modeOption_ = &window_.option("Process to Perform", jobsModule().CloseType);
  modeOption_->setUse("?CloseType");
  modeOption_->radio("Close Jobs", "Close");
  modeOption_->radio("Re-Open Previously Closed Jobs", "ReOpen");
  // The first captions fit closing mode, which CloseJobBrowse sets before it builds the window;
  // applyMode changes them on a switch.
  run_ = &window_.button("&Close Tagged Jobs").setUse("?Run");
  test_ = &window_.button("Test Tagged &Jobs").setUse("?Test");
  sendTo_ = &window_.button("").setUse("?SendTo");
  sendTo_->setTip("Send List Contents To...");
  training_ = &window_.button("").setUse("?Training");
  training_->setTip("Play training video");
  exit_ = &window_.button("Exit").setUse("?Exit");
  window_.button("Help").setUse("?Help");
  tagInactive_ = &window_.button("Tag All &Inactive Jobs").setUse("?TagInactive");
  auto& tag = window_.button("&Tag / Untag").setUse("?Tag");
  tagAll_ = &window_.button("Tag &All").setUse("?TagAll");
  auto& untagAll = window_.button("&Untag All").setUse("?UntagAll");
  showTagsButton_ = &window_.button("Show All").setUse("?ShowTags");
  showTagsButton_->setTip("Show All");
  showTagsButton_->hide();
  reverse_ = &window_.button("rev tags").setUse("?RevTags");
  reverse_->hide();
  browse.setRequest(ui::ViewRecord);
  // Tags are job record numbers, the same ids that retag and the stored marks use.
  browse.tagging(
      suite::TAGQUE(), [] { return static_cast<std::int64_t>(JCH.RecordID); }, 1, &tag, &untagAll);
  browse.popupItem("SendTo", [this] {
    if (browse_->list().count() > 0) (void)suite::SendTo_Window(*browse_, "Jobs Tagged for Closing");
  });
  window_.help("html/JC_Job_Closing.htm");
  window_.alert(ui::keys::F2);
}

bool ClosingWindow::passes() const {
  if (!listedInMode(JCH)) return false;
  const bool tagged = suite::TAGQUE().has(JCH.RecordID);
  // With showTags_ at 1 the comparison holds for tagged jobs, with 2 for untagged ones, and 0
  // skips the tag test altogether.
  return showTags_ == 0 || (showTags_ == 1) == tagged;
}

// Sums the job's budget lines through JCCostAlias each time a row is formatted. A job without
// lines, or with a blank ID, shows zero in both columns.
void ClosingWindow::formatRow(ui::Row& row) const {
  vlt::DecimalField<15, 2> budget;
  vlt::DecimalField<15, 2> costs;
  const std::string job = clip(JCH.JobID.str());
  JCCostAlias.clear();
  JCC1.JobID = job;
  if (!job.empty() && JCCostAlias.setFrom(JCCostFile::KEYJOBID) == 0)
    while (JCCostAlias.next() == 0 && clip(JCC1.JobID.str()) == job) {
      budget = budget.value() + JCC1.CurrentBudget.value();
      costs = costs.value() + JCC1.CostToDate.value();
    }
  // Cells count from the icon column as 0, so Budget is 6 and Costs is 7. Adding or moving a
  // column before them means changing these numbers.
  row.cells[6].value = budget.value();
  row.cells[7].value = costs.value();
}

// Replaces the tags from every job of the mode, whatever the list shows.
void ClosingWindow::retag(const std::function<bool(const JCHeaderRecord&, bool tagged)>& keep) {
  ui::Tags& tags = suite::TAGQUE();
  // The copy is needed because the queue is emptied before the walk, while reversing still has to
  // know which jobs were tagged.
  const ui::Tags before = tags;
  tags.clear();
  if (JCHEADERALIAS.setFileOrder() == 0)
    while (JCHEADERALIAS.next() == 0)
      if (listedInMode(JCH1) && keep(JCH1, before.has(JCH1.RecordID))) tags.add(JCH1.RecordID);
  browse_->reset();
}

// The test and the tagging of inactive jobs apply to closing only, so both buttons disappear in
// re-opening mode.
void ClosingWindow::applyMode() {
  const bool closing = closingMode();
  window_.setTitle(closing ? "Close Jobs" : "Re-Open Jobs");
  run_->setText(closing ? "&Close Tagged Jobs" : "&Re-Open Tagged Jobs");
  test_->hide(!closing);
  tagInactive_->hide(!closing);
}

void ClosingWindow::switchMode() {
  const std::string wanted = clip(jobsModule().CloseType.str());
  // Picking the mode already shown changes nothing and keeps the tags.
  if (wanted == mode_) return;
  if (suite::TAGQUE().count() > 0) {
    const std::string text = wanted == "Close"
                                 ? "Switching to Job Closing mode will lose any tags currently set.  Are you sure you "
                                   "wish to continue?"
                                 : "Switching to Job Re-Opening mode will lose any tags currently set.  Are you sure "
                                   "you wish to continue?";
    if (ui::Message(text, "Continue?", ui::Icon::Question, "&Yes|&No", 1) != 1) {
      // On a "No", both the shared setting and the selected radio button go back to the old mode,
      // so they still agree with the list.
      jobsModule().CloseType = mode_;
      window_.select(*modeOption_->radios()[mode_ == "Close" ? 0 : 1]);
      return;
    }
  }
  mode_ = wanted;
  // Tags from the old mode would name jobs that the new list does not contain.
  suite::TAGQUE().clear();
  applyMode();
  browse_->reset();
}

void ClosingWindow::refresh() {
  browse_->reset();
  // An empty list has nothing to send, so the button follows the row count after each reload.
  sendTo_->disable(browse_->list().count() == 0);
}

// Checks for tags before checking rights, so a user without rights and without tags is told about
// the missing tags.
void ClosingWindow::runClosing() {
  if (suite::TAGQUE().count() == 0) {
    ui::beep();
    ui::Message(closingMode() ? "You have not tagged any Jobs for Closing."
                              : "You have not tagged any Jobs for Re-Opeining",
                "No Tagged Jobs", ui::Icon::Warning);
    return;
  }
  if (!mayChangeJobs()) {
    ui::beep();
    ui::Message("Your user access level is insufficient to make changes to Jobs.", "Access Denied",
                ui::Icon::Warning);
    return;
  }
  openProcedure("CloseJobs");
  refresh();
}

void ClosingWindow::run() {
  JobsModule& module = jobsModule();
  while (auto event = window_.accept()) {
    // Checked ahead of the event itself and reset at once, so one finished run causes one reload.
    if (module.ClosingDone == 1) {
      module.ClosingDone = 0;
      refresh();
    }
    if (event->is(ui::EventKind::Selected) && suite::POSTTYPE() == kPostingGranted) {
      // Resetting the value keeps the next selection of the window from dropping the tags again.
      suite::POSTTYPE() = 0;
      suite::TAGQUE().clear();
      refresh();
    }
    // The list gets each event first; one it handles goes no further, but the row count may have
    // changed.
    if (browse_->take(*event)) {
      sendTo_->disable(browse_->list().count() == 0);
      continue;
    }
    if (event->is(ui::EventKind::OpenWindow)) {
      sendTo_->disable(browse_->list().count() == 0);
    } else if (event->accepted(*modeOption_)) {
      switchMode();
    } else if (event->accepted(*tagAll_)) {
      retag([](const JCHeaderRecord&, bool) { return true; });
    } else if (event->accepted(*reverse_)) {
      retag([](const JCHeaderRecord&, bool tagged) { return !tagged; });
    } else if (event->accepted(*tagInactive_)) {
      // Any Active value other than 1 counts as inactive.
      retag([](const JCHeaderRecord& job, bool) { return job.Active != 1; });
    } else if (event->accepted(*showTagsButton_)) {
      // Steps 0, 1, 2 and back to 0; the caption names the view now shown.
      showTags_ = (showTags_ + 1) % 3;
      const char* text = showTags_ == 1 ? "Showing Tagged" : showTags_ == 2 ? "Showing UnTagged" : "Show All";
      showTagsButton_->setText(text);
      showTagsButton_->setTip(text);
      refresh();
    } else if (event->accepted(*test_)) {
      if (suite::TAGQUE().count() == 0) {
        ui::beep();
        ui::Message("No jobs have been tagged for closing.", "No Tagged Jobs", ui::Icon::Warning);
      } else {
        openProcedure("CloseJobTest");
        refresh();
      }
    } else if (event->accepted(*run_)) {
      runClosing();
    } else if (event->accepted(*search_) || (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::F2)) {
      // Emptied beforehand so that a search left without a choice is recognised by the blank
      // result below.
      module.SearchResult = "";
      module.SearchMode = "Job";
      module.SearchActive = module.SearchInactive = module.SearchClosed = 1;
      openProcedure("SearchJob");
      if (!clip(module.SearchResult.str()).empty()) {
        JCHeader.clear();
        JCH.JobID = clip(module.SearchResult.str());
        // The list moves only when the chosen job can be read; otherwise it stays where it was.
        if (JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0) browse_->resetFromBuffer();
      }
    } else if (event->accepted(*sendTo_)) {
      if (browse_->list().count() > 0) (void)suite::SendTo_Window(*browse_, "Jobs Tagged for Closing");
    } else if (event->accepted(*training_)) {
      (void)suite::PLAYTRAINING("JCClose");
    } else if (event->accepted(*exit_)) {
      window_.close();
    }
  }
}

}  // namespace

void CloseJobBrowse() {
  const ProcedureName name("CloseJobBrowse");
  // Taken at the start and kept, because it decides the response given at the very end.
  const int request = ui::takeRequest();
  for (vlt::data::FileBase* file :
       std::initializer_list<vlt::data::FileBase*>{&JCHeader, &JCHEADERALIAS, &JCCostAlias, &USERFILE})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "CloseJobBrowse", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  JobsModule& module = jobsModule();
  // Must come before restoreTagMarks and the window, since both read the mode from CloseType.
  module.CloseType = "Close";
  module.ClosingDone = 0;
  restoreTagMarks();
  {
    // The inner block ends the window's life before the tags are written back to the job rows.
    ClosingWindow window;
    window.run();
  }
  keepTagMarks();
  // The window hands back no chosen job, so a caller that asked for a selection gets a cancelled
  // response.
  ui::GLOBALRESPONSE() = request == ui::SelectRecord ? ui::RequestCancelled : ui::RequestCompleted;
}

}  // namespace vltjc
