/*
 * Takes pending field values for one job's budget lines and gets them saved, undone, marked
 * complete or forced. Cells edited in the list write into the shared JCC record and its Changed
 * flags; the job operations of field_progress then change the stored lines, and the list is read
 * again. The typed job ID and the shown one are kept apart: the shown one ranges the list and
 * names the job for the operations, and it moves to another job only after settlePending has
 * returned true. The run loop offers each event to the list first, then to the window's own
 * controls.
 */
#include "fieldreports/field_progress_window.h"

#include <initializer_list>
#include <set>
#include <string>

#include "fieldreports/field_progress.h"
#include "fieldreports/field_report_windows.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/send_to.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/style.h"
#include "platform/ui/window.h"
#include "reportdefs/definition_lookups.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// The list's columns (from 1) edited in place, and the cells (from 0) of
// the "Last Report" columns beside them.
constexpr int kValueColumn = 3;
constexpr int kQuantityColumn = 5;
// Cells count from 0 and columns from 1, so cell 3 is the fourth column, right of value column 3,
// and cell 5 the sixth, right of quantity column 5. These numbers follow the order of the column
// calls in the constructor and must change with it.
constexpr std::size_t kLastValueCell = 3;
constexpr std::size_t kLastQuantityCell = 5;

std::string valueHeading(int method) {
  switch (method) {
    case 1: return "Percent Complete";
    case 2: return "Cost to Complete";
    case 3: return "Additional Cost to Complete";
    default: return "Percent Complete";
  }
}

class FieldReportEntry {
 public:
  explicit FieldReportEntry(int request);
  void run();

 private:
  void jobAcceptedHere();
  // Saves or undoes the shown job's pending values after asking; false when
  // the user cancelled or the operation failed (it has been told).
  bool settlePending(std::string_view saveCaption);
  void markComplete();
  void force();
  bool tell(const vlt::Result<void>& done);
  void lineNotSaved(int code);

  ui::Window window_;
  FieldReportSettings settings_;
  int request_;
  // Holds what was typed or looked up. jobAcceptedHere copies it to currentJob_ once the job is
  // accepted and the old one settled; on refusal or Cancel it is set back from there.
  vlt::Text<10> jobIdLimit_;
  vlt::Text<10> currentJob_;  // the job whose lines are shown
  std::string jobName_;
  std::uint8_t updateQuantity_ = 1;
  vlt::Text<14> lookup_;
  // Clipped IDs of jobs marked complete in this window, kept as long as the window object lives.
  // settlePending looks the shown job up here to tell the save whether it was marked.
  std::set<std::string> completeJobs_;
  // True from the moment run skips a quantity cell until cellLeft sees that cell left, so that a
  // skipped cell does not get its Changed flag.
  bool passingOver_ = false;
  ui::BrowseList browse_;
  ui::Entry* job_ = nullptr;
  ui::Button* jobLookup_ = nullptr;
  ui::Entry* valueCell_ = nullptr;
  ui::Entry* quantityCell_ = nullptr;
  ui::Button* sendTo_ = nullptr;
  ui::Button* complete_ = nullptr;
  ui::Button* print_ = nullptr;
  ui::Button* force_ = nullptr;
  ui::Button* close_ = nullptr;
  ui::Button* help_ = nullptr;
};

FieldReportEntry::FieldReportEntry(int request)
    : window_("Field Reports"), settings_(readFieldReportSettings()), request_(request), browse_(window_, JCCost) {
  window_.setProcedure("BrowseFieldReport");
  window_.setIcon(privateLabelIcon("jc.ico"));
  window_.help("html/JC_Field_Reports.htm");
  window_.prompt("Enter Field Reports for Job");
  job_ = &window_.entry(jobIdLimit_, "@s10").setUse("?JobIDLimit");
  job_->alert(ui::keys::F2);
  jobLookup_ = &window_.button("...").setUse("?LookupJob");
  window_.display(jobName_, "@s30").setUse("?JCH:JobName");
  window_.check("Update Quantities", updateQuantity_).setUse("?UpdateQuantity");
  ui::Entry& locator = window_.entry(lookup_, "@s14").setUse("?LookupField");
  window_.string(valueHeading(settings_.method)).setUse("?ValueHeading");
  window_.string("Quantity to Date").setUse("?QuantityHeading");

  // Methods 2 and 3 hold amounts, so the value columns, the edit cell and the force button's
  // caption all switch on this one test.
  const bool costs = settings_.method == 2 || settings_.method == 3;
  const std::string valuePicture = costs ? "@n18.2" : "@n4~%~";
  browse_.list().setUse("?List");
  browse_.column({"Cost Code", 56, "@s14"}, &JCCostRecord::EntryMask)
      .column({"Description", 120, "@s30"}, &JCCostRecord::Description)
      .column({"This Update", 60, valuePicture, 'R'}, &JCCostRecord::FieldReportValue)
      .column({"Last Report", 60, valuePicture, 'R'})
      .column({"This Update", 70, "@n-18.2", 'R'}, &JCCostRecord::FieldReportQuantity)
      .column({"Last Report", 70, "@n-18.2", 'R'});
  // The range follows currentJob_ and not the typed entry, so a refused ID does not move the list.
  // A new job shows once currentJob_ is set and the list is reset.
  browse_.addSortOrder(JCCostFile::KEYJOBCODETYPE)
      .range(&JCCostRecord::JobID, currentJob_)
      .locator(&JCCostRecord::EntryMask, ui::Locator::Entry, &locator);
  browse_.stripe(ui::colors::ButtonFace);
  // The two "Last Report" columns are bound to no field, so their cells are filled here from the
  // JCC record of the row, by the current method and quantity setting.
  browse_.setQueueRecord = [this](ui::Row& row) {
    row.cells.at(kLastValueCell).value = lastReportValue(JCC, settings_);
    row.cells.at(kLastQuantityCell).value =
        quantityIsInstalled(JCC, settings_) ? JCC.InstalledUnits.value() : JCC.UnitsToDate.value();
  };
  valueCell_ = &window_.entry(JCC.FieldReportValue, costs ? "@n-18.2" : "@n-7.2").setUse("?ValueCell");
  quantityCell_ = &window_.entry(JCC.FieldReportQuantity, "@n-18.2").setUse("?QuantityCell");
  valueCell_->hide();
  quantityCell_->hide();
  browse_.editInPlace(kValueColumn, *valueCell_)
      .editInPlace(kQuantityColumn, *quantityCell_)
      .editRowByRow()
      .enterActsAsTab(vlt::suite::ENTERTAB() == 1);
  browse_.saveRefused = [this](int code) { lineNotSaved(code); };
  // The flag is set on leaving, whether or not the value differs. passingOver_ is cleared at each
  // leave, so one skipped quantity cell does not hold back the flag of the next edited one.
  browse_.cellLeft = [this](int column) {
    if (column == kValueColumn) JCC.FieldReportValueChanged = 1;
    if (column == kQuantityColumn && !passingOver_) JCC.FieldReportQuantityChanged = 1;
    passingOver_ = false;
    return true;
  };
  ui::Button& update = window_.button("&Update Field Report Information").setUse("?Update");
  sendTo_ = &window_.button("").setUse("?SendTo");
  sendTo_->setIcon("sendto.ico").setTip("Send List Contents To...");
  complete_ = &window_.button("Mark Job 100% Complete").setUse("?MarkComplete");
  print_ = &window_.button("&Print Field Report Worksheets").setUse("?PrintWorksheets");
  force_ = &window_.button(costs ? "Force to Zero/Budget" : "Force to Zero").setUse("?Force");
  // Esc asks about pending values as Close does; only the frame's close leaves them.
  close_ = &window_.button("Close").setUse("?Close").addKey(ui::keys::Esc);
  help_ = &window_.button("Help").setUse("?Help");
  // View stays view; any other request becomes a change of existing lines.
  browse_.setRequest(request == ui::ViewRecord ? ui::ViewRecord : ui::ChangeRecord);
  if (request != ui::ViewRecord) browse_.changeButton(update);
  update.hide(request == ui::ViewRecord);
  browse_.popupItem("SendTo", [this] {
    if (browse_.list().count() > 0)
      (void)vlt::suite::SendTo_Window(browse_, "Field Report Entry for Job " + vlt::clip(currentJob_.str()) + " - " +
                                                   jobName_);
  });
}

bool FieldReportEntry::tell(const vlt::Result<void>& done) {
  if (!done) ui::Message(done.error().message, "Field Reports", ui::Icon::Exclamation);
  return done.ok();
}

// The edited line stays in editing with what was typed (but after another
// user's change, which the cells now show): say plainly that none of it was
// stored and what the person can do.
void FieldReportEntry::lineNotSaved(int code) {
  const std::string line = "line " + vlt::clip(JCC.EntryMask.str()) + " of job " + vlt::clip(currentJob_.str());
  std::string text;
  if (code == vlt::err::RecordHeld)
    text = "Nothing was saved: another user has " + line + " open.|What you typed is kept. Save it again once " +
           "that user is done, or press Esc to drop it.";
  else if (code == vlt::err::RecordChanged)
    text = "Nothing was saved: another user changed " + line + " since you began.|The line now shows their " +
           "values; type yours again if they still apply.";
  else
    text = "Nothing was saved for " + line + ": " + std::string(vlt::errorTextFor(code)) + " (" +
           std::to_string(code) + ").|What you typed is kept. Save it again, or press Esc to drop it.";
  ui::Message(text, "Line Not Saved", ui::Icon::Exclamation);
}

// Returns true without asking when no job is shown or nothing is pending. Otherwise answers count
// from 1 in button order: 1 saves, 2 undoes, Cancel gives false. A failed check, save or undo also
// gives false, so the caller does not leave the job.
bool FieldReportEntry::settlePending(std::string_view saveCaption) {
  const std::string shown = vlt::clip(currentJob_.str());
  if (shown.empty()) return true;
  const vlt::Result<bool> pending = jobHasPending(shown);
  if (!pending) return tell(pending.error());
  if (!pending.value()) return true;
  const int answer = ui::Message("You have entered new field report values for Job " + shown +
                                     ".  Do you wish to make these changes permanent?",
                                 "Confirm Saving Changes", ui::Icon::Question,
                                 std::string(saveCaption) + "|&Undo|&Cancel");
  // Under method 2, marking a job complete makes 500 the pending value of a line with cost to date
  // 500. This save then writes 500 to CostToCompleteReported and, as the job is in completeJobs_,
  // 100 to PercentComplete.
  if (answer == 1) return tell(ApplyFieldReportValues(shown, settings_, completeJobs_.count(shown) != 0));
  if (answer == 2) return tell(UndoFieldReportValues(shown));
  return false;
}

void FieldReportEntry::jobAcceptedHere() {
  if (vlt::clip(jobIdLimit_.str()).empty()) return;
  // The text may be the beginning of a job name, which has to become a job ID before it is used
  // below as key and range.
  if (!jobAccepted(jobIdLimit_)) {
    jobIdLimit_ = currentJob_;
    window_.select(*job_);
    return;
  }
  // The old job is settled before currentJob_ changes, because settlePending works on currentJob_.
  // Accepting the job already shown skips the question and only reads its lines again.
  if (vlt::compareText(jobIdLimit_.str(), currentJob_.str()) != 0 && !settlePending("&Save")) {
    jobIdLimit_ = currentJob_;
    return;
  }
  // The cleared record leaves just the ID for the key lookup. A job with no header row gets a
  // blank name, and its lines are still listed.
  JCHeader.clear();
  JCH.JobID = jobIdLimit_;
  jobName_ = JCHeader.fetch(JCHeader.KEYJOBID) == 0 ? vlt::clip(JCH.JobName.str()) : std::string();
  currentJob_ = jobIdLimit_;
  browse_.reset();
  sendTo_->disable(browse_.list().count() == 0);
  window_.select(browse_.list());
}

// Marking fills pending values, so the user still has to save or undo them through settlePending.
// Only answer 2, "Yes", goes on.
void FieldReportEntry::markComplete() {
  const std::string shown = vlt::clip(currentJob_.str());
  if (shown.empty()) return;
  if (ui::Message("This process will mark all cost codes on this job as 100% complete.  Are you sure you wish to "
                  "continue?",
                  "Confirm 100% Complete", ui::Icon::Question, "&No|&Yes") != 2)
    return;
  completeJobs_.insert(shown);
  bool material101 = false;
  if (settings_.method == 1)
    material101 = ui::Message("Use 100% or 101% for Material cost codes", "Confirm Update Method",
                              ui::Icon::Question, "100%|101%") == 2;
  const vlt::Result<vlt::Decimal> marked = markJobComplete(shown, settings_, material101);
  if (!marked) ui::Message(marked.error().message, "Field Reports", ui::Icon::Exclamation);
  browse_.reset();
}

// Asks what to force, then for which lines. Method 1 skips the first question, as zero is its only
// kind.
void FieldReportEntry::force() {
  const std::string shown = vlt::clip(currentJob_.str());
  if (shown.empty()) return;
  ForceKind kind = ForceKind::Zero;
  std::string question =
      "You have selected to force field report values to zero.||Do you wish to reset the field report value to zero "
      "for ALL cost codes, or just for the HIGHLIGHTED cost code?";
  std::string title = "Force Value(s) to Zero";
  if (settings_.method != 1) {
    const int process = ui::Message(
        "Would you prefer to set the projected cost-to-complete to zero, or|change the projected cost-to-complete "
        "to match the current budget?",
        "Select Process", ui::Icon::Question, "&Set to Zero|&Match Budget|&Cancel");
    if (process != 1 && process != 2) return;
    kind = process == 1 ? ForceKind::Zero : ForceKind::MatchBudget;
    question = "Do you wish to reset the field report value for ALL cost codes, or just for the HIGHLIGHTED cost code?";
    title = "Force Value(s) to Match Budget";
  }
  const int which = ui::Message(question, title, ui::Icon::Question, "&Highlighted|&All Codes|&Cancel");
  // One line is changed in the JCC buffer and written directly, without the job operation's
  // transaction. With no row selected, this answer changes nothing.
  if (which == 1 && browse_.selection() != 0) {
    forceLine(JCC, settings_, kind);
    if (JCCost.update() != 0) ui::Message(vlt::errorText() + " Saving JCCost", "Field Reports", ui::Icon::Exclamation);
  } else if (which == 2) {
    if (tell(forceJob(shown, settings_, kind))) ui::Message("Process Complete", "Field Reports", ui::Icon::Information);
  }
  browse_.reset();
}

void FieldReportEntry::run() {
  std::string handed = vlt::clip(vlt::suite::JobField().str());
  while (auto event = window_.accept()) {
    if (browse_.take(*event)) continue;
    if (event->is(ui::EventKind::OpenWindow)) {
      browse_.open();
      sendTo_->disable(true);
      // A job handed over is used once: the shared JobField is emptied so that the next opening
      // does not take it again. The list is already open here, as jobAcceptedHere resets it.
      if (!handed.empty()) {
        jobIdLimit_ = handed;
        vlt::suite::JobField() = "";
        job_->disable();
        jobLookup_->disable();
        handed.clear();
        jobAcceptedHere();
      }
      continue;
    }
    if (event->is(ui::EventKind::Selected) && event->control == quantityCell_ && browse_.editing() &&
        (updateQuantity_ == 0 || quantityFromInvoices(JCC))) {
      // The quantity is not the user's to enter here: on to the next cell.
      passingOver_ = true;
      // The flag is set before this key, because leaving the cell runs cellLeft, which reads it.
      window_.pressKey(ui::keys::Tab);
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::F2 && event->control == job_) {
      window_.post(ui::EventKind::Accepted, jobLookup_);
      continue;
    }
    if (event->is(ui::EventKind::CloseWindow)) continue;  // the frame's close keeps pending values
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (event->control == job_) {
      jobAcceptedHere();
    } else if (event->control == jobLookup_) {
      // The lookup works on a copy, so a cancelled choice leaves the entry as it was.
      vlt::Text<10> chosen = jobIdLimit_;
      if (lookUpJob(chosen)) {
        jobIdLimit_ = chosen;
        jobAcceptedHere();
      }
    } else if (event->control == sendTo_) {
      if (browse_.list().count() > 0)
        (void)vlt::suite::SendTo_Window(browse_, "Field Report Entry for Job " + vlt::clip(currentJob_.str()) +
                                                     " - " + jobName_);
    } else if (event->control == complete_) {
      markComplete();
    } else if (event->control == print_) {
      BrowseFieldReportLimits();
      browse_.reset();
    } else if (event->control == force_) {
      force();
    } else if (event->control == close_) {
      // Cancel, or a save or undo that failed, keeps the window open.
      if (settlePending("&Save && Exit")) window_.close();
    } else if (event->control == help_) {
      window_.pressKey(ui::keys::F1);
    }
  }
}

}  // namespace

// The request is taken before the files are opened, so it is used up even when one fails. In that
// case no window is built and the response is RequestCancelled; otherwise it is RequestCompleted,
// however the window was left.
void BrowseFieldReport() {
  const int request = ui::takeRequest();
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCCost, &Systems, &JCHeader})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "BrowseFieldReport", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  FieldReportEntry entry(request);
  entry.run();
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc
