// The activity form "Update the JCAct File" and its two lists.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "budget/budget_line_windows.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "scheduling/prerequisite_check.h"
#include "scheduling/schedule_records.h"
#include "scheduling/schedule_queue.h"
#include "scheduling/schedule_windows.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// The wait handed to the transaction that saves the activity together with its two lists.
constexpr std::chrono::seconds kActivitySaveWait{5};

// One row of the cost code list, held in memory until the save. The job ID and code are what the
// link table stores; the description is looked up for display and is not written back.
struct CostCodeLine {
  std::string CQCostCode;
  std::string CQDescription;
  std::string CQJobID;
  std::uint32_t CQActivityID = 0;
};

// One row of the prerequisite list. PQActivityID is the activity being edited and PQPrerequisiteID
// the one that must come first; only these two are stored.
struct PrerequisiteLine {
  std::string PQDescription;
  std::uint32_t PQActivityID = 0;
  std::uint32_t PQPrerequisiteID = 0;
};

// A list's rows straight from the form's vector, every second one shaded
// by the list.
template <class Line>
class ActivityFormRows : public ui::RowSource {
 public:
  // The rows keep a reference to the vector, not a copy, so additions and deletions show without
  // further work, but the vector must outlive this object.
  ActivityFormRows(const std::vector<Line>& lines, std::function<ui::Row(const Line&)> toRow)
      : lines_(lines), toRow_(std::move(toRow)) {}
  std::size_t count() const override { return lines_.size(); }
  ui::Row row(std::size_t position) const override {
    // Positions count from 1: position 1 is lines_[0]. Position 0 or one past the end gives an
    // empty row instead of reading outside the vector.
    return position >= 1 && position <= lines_.size() ? toRow_(lines_[position - 1]) : ui::Row{};
  }

 private:
  const std::vector<Line>& lines_;
  std::function<ui::Row(const Line&)> toRow_;
};

// The label follows the error text directly, which is why the callers' labels begin with a space.
void showActivityWriteFailure(const char* label) {
  ui::Message(vlt::errorText() + label, "", ui::Icon::Exclamation);
}

// The description of a linked budget line; blank when the line is gone.
std::string linkedLineDescription(const std::string& job, const std::string& code) {
  // Only job and code are set; whatever else belongs to the key keeps the value that clear() gives
  // it. The fetch replaces the current JCC record.
  JCCost.clear();
  JCC.JobID = job;
  JCC.EntryMask = code;
  return JCCost.fetch(JCCostFile::KEYJOBCODETYPE) == 0 ? vlt::clip(JCC.Description.str()) : std::string();
}

// Positions on the activity's first link and reads on until the activity number changes, which
// relies on the key keeping an activity's links together. No links, or a failed positioning, gives
// an empty list.
std::vector<CostCodeLine> storedLinks(std::uint32_t activity) {
  std::vector<CostCodeLine> lines;
  JCActLnk.clear();
  JCAL.ActivityID = activity;
  if (JCActLnk.setFrom(JCActLnkFile::KEYACTIVITYID) != 0) return lines;
  while (JCActLnk.next() == 0 && JCAL.ActivityID == activity)
    lines.push_back({.CQCostCode = vlt::clip(JCAL.CostCode.str()),
                     .CQDescription = {},  // below, once the walk of the links is done
                     .CQJobID = vlt::clip(JCAL.JobID.str()),
                     .CQActivityID = JCAL.ActivityID});
  for (CostCodeLine& line : lines) line.CQDescription = linkedLineDescription(line.CQJobID, line.CQCostCode);
  return lines;
}

std::vector<PrerequisiteLine> storedPrerequisites(std::uint32_t activity) {
  std::vector<PrerequisiteLine> lines;
  JCActPre.clear();
  JCAP.ActivityID = activity;
  if (JCActPre.setFrom(JCActPreFile::KEYACTIVITY) != 0) return lines;
  while (JCActPre.next() == 0 && JCAP.ActivityID == activity)
    lines.push_back({.PQDescription = {}, .PQActivityID = JCAP.ActivityID, .PQPrerequisiteID = JCAP.PrerequisiteID});
  for (PrerequisiteLine& line : lines) {
    // The description is read through the alias file, because JCA holds the record the form is
    // editing and a fetch there would overwrite it. A prerequisite that cannot be found stays in
    // the list with a blank description.
    JCACTALIAS.clear();
    JCA1.ActivityID = line.PQPrerequisiteID;
    if (JCACTALIAS.fetch(JCActFile::KEYACTIVITYID) == 0) line.PQDescription = vlt::clip(JCA1.Description.str());
  }
  return lines;
}

// A budget line chosen from the job's lines; false when none was.
bool pickBudgetLine() {
  // The job to browse and the kind of request travel through globals, so both must be set before
  // the browse is called. On success the callers read the chosen line from JCC.
  vlt::suite::JobField() = JCH.JobID.str();
  ui::GLOBALREQUEST() = ui::SelectRecord;
  BrowseJCCost();
  return ui::GLOBALRESPONSE() == ui::RequestCompleted;
}

// Rows of the activity in one table, removed before its lists are written.
template <class File, class Key, class Member>
bool removeActivityLinks(File& file, Key key, Member activityField,
                         std::uint32_t activity, const char* label) {
  // Each round fetches one row by the activity's key and removes it, until none is found. An
  // activity without rows therefore succeeds on the first round, and any other error ends the loop
  // with a message and false.
  for (;;) {
    file.clear();
    // The key is set again every round, since the fetch and removal work on the same record
    // buffer.
    file.record.*activityField = activity;
    const int found = file.fetch(key);
    if (found == vlt::err::RecordNotFound) return true;
    if (found != 0 || file.remove() != 0) {
      showActivityWriteFailure(label);
      return false;
    }
  }
}

// Edits the global JCA record directly through its entries and keeps the two lists in vectors.
// run() builds the window, loads the lists when it opens and then handles events; the lists reach
// their tables only in the save. The exception is the "..." button, which stores its link at once
// and records it in buttonLinks_, so that an abandoned new activity can be cleaned up.
class ActivityForm {
 public:
  ActivityForm() : form_("Update the JCAct File", JCAct) { form_.setProcedure("UpdateJCAct"); }
  void run();

 private:
  void build();
  void prime();
  void load();
  void linkFromBudgetLine();
  void addCostCode();
  void addPrerequisite();
  bool checksPass();
  bool writeLists();
  void removeButtonLinks();

  ui::FormWindow form_;
  std::vector<CostCodeLine> costCodes_;
  std::vector<PrerequisiteLine> prerequisites_;
  std::vector<std::uint32_t> buttonLinks_;  // JCActLnk rows the "..." button wrote
  std::int64_t changeOrderPart_ = 0;        // D: the change-order part of the current duration
  vlt::data::DATE earlyStart_;
  vlt::data::DATE lateStart_;
  // Declared after the two vectors, as the row sources bind to them when the form is constructed.
  ActivityFormRows<CostCodeLine> costCodeRows_{costCodes_, [](const CostCodeLine& line) {
                                                 return ui::Row{{ui::Cell(line.CQCostCode), ui::Cell(line.CQDescription)}};
                                               }};
  ActivityFormRows<PrerequisiteLine> prerequisiteRows_{
      prerequisites_, [](const PrerequisiteLine& line) { return ui::Row{{ui::Cell(line.PQDescription)}}; }};
  ui::Entry* number_ = nullptr;
  ui::Button* lookup_ = nullptr;
  ui::Group* dates_ = nullptr;
  ui::Entry* description_ = nullptr;
  ui::Entry* original_ = nullptr;
  ui::Entry* current_ = nullptr;
  ui::List* costCodeList_ = nullptr;
  ui::Button* insertCode_ = nullptr;
  ui::Button* deleteCode_ = nullptr;
  ui::List* prerequisiteList_ = nullptr;
  ui::Button* insertPrerequisite_ = nullptr;
  ui::Button* deletePrerequisite_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
};

void ActivityForm::build() {
  form_.prompt("Activity ID");
  number_ = &form_.entry(JCA.Number, "@s20").setUse("?JCA:Number");
  number_->alert(ui::keys::F2);
  lookup_ = &form_.button("...").setUse("?LookupCode");
  dates_ = &form_.group("").setUse("?DateGroup");
  dates_->prompt("Early Start Date:");
  // The display is bound to the member, so the dates that load() assigns later reach the window.
  dates_->display(earlyStart_, "@d18b").setUse("?EarlyStart");
  dates_->prompt("Late Start Date:");
  dates_->display(lateStart_, "@d18b").setUse("?LateStart");
  // Hidden at first; load() shows the group only when an existing activity is being changed.
  dates_->hide();
  form_.prompt("Description");
  description_ = &form_.entry(JCA.Description, "@s50").setUse("?JCA:Description");
  form_.prompt("Original Duration (in Days)");
  original_ = &form_.entry(JCA.OriginalDuration, "@n10").setUse("?JCA:OriginalDuration");
  form_.prompt("Current Duration (in Days)");
  current_ = &form_.entry(JCA.CurrentDuration, "@n10").setUse("?JCA:CurrentDuration");
  form_.prompt("Cost Codes Associated with This Activity");
  costCodeList_ = &form_.list({{"Cost Code", 56, "@s14"}, {"Description", 200, "@s50"}}, &costCodeRows_)
                       .setUse("?CostCodeList");
  costCodeList_->stripe(ui::colors::ButtonFace);
  insertCode_ = &form_.button("Insert").setUse("?InsertCode");
  deleteCode_ = &form_.button("Delete").setUse("?DeleteCode");
  form_.prompt("Activities that Must Be Completed First");
  prerequisiteList_ = &form_.list({{"Activity", 200, "@s50"}}, &prerequisiteRows_).setUse("?PrerequisiteList");
  prerequisiteList_->stripe(ui::colors::ButtonFace);
  insertPrerequisite_ = &form_.button("Insert").setUse("?InsertPrerequisite");
  deletePrerequisite_ = &form_.button("Delete").setUse("?DeletePrerequisite");
  ok_ = &form_.button("OK").setUse("?OK");
  form_.button("Cancel").setUse("?Cancel");
  help_ = &form_.button("Help").setUse("?Help");
  form_.help("html/JC_Critical_Path.htm#jc_cp_inserting_or_changing_an_activity");
  form_.useHistory({number_, description_, original_, current_});
  form_.autoEntry("UpdateJCAct", {number_, description_}, ok_);
  form_.textCaseMenu({{number_, "JCA:Number"}, {description_, "JCA:Description"}});
  form_.primeFields = [this] { prime(); };
  form_.deleteWith([] { return removeActivity(JCA.ActivityID); });
  // One transaction covers the activity and both link tables. The lists are written first, then
  // the record, and the commit comes last, so a failure in either step returns false before
  // anything is committed.
  form_.saveWithin([this](const std::function<bool()>& save) {
    vlt::data::Transaction transaction(kActivitySaveWait, {&JCAct, &JCActLnk, &JCActPre});
    if (transaction.begin() != 0) {
      showActivityWriteFailure(" Saving JCAct");
      return false;
    }
    // Splits off what the user changed by hand from the change-order part that load() worked out.
    // With original 10, current 18 and a change-order part of 3, the adjustment is 18 - 10 - 3 =
    // 5. The subtraction runs in 64 bits so that it cannot overflow before the result is narrowed
    // for the field.
    JCA.DurationAdjustment =
        static_cast<std::int32_t>(std::int64_t{JCA.CurrentDuration} - JCA.OriginalDuration - changeOrderPart_);
    if (!writeLists() || !save()) return false;
    return transaction.commit() == 0;
  });
  // Any other request keeps the title given in the constructor.
  switch (form_.request()) {
    case ui::InsertRecord: form_.setTitle("Adding an Activity"); break;
    case ui::ChangeRecord: form_.setTitle("Changing an Activity"); break;
    case ui::ViewRecord: form_.setTitle("View Record"); break;
    default: break;
  }
}

// Gives a new activity the current job and the session's next sort position, the same in both sort
// fields. The session's counter is only read here, not advanced.
void ActivityForm::prime() {
  const ScheduleSession& session = scheduleSession();
  JCA.JobID = JCH.JobID.str();
  JCA.Sort = session.NextActivitySort;
  JCA.TempSort = static_cast<std::int32_t>(session.NextActivitySort);
}

void ActivityForm::load() {
  costCodes_ = storedLinks(JCA.ActivityID);
  prerequisites_ = storedPrerequisites(JCA.ActivityID);
  if (form_.request() == ui::ChangeRecord) {
    // Without calculated start dates both fields stay unset, but the group is still shown.
    if (const auto starts = activityStartDates(JCA.ActivityID, JCH.BeginConstDate)) {
      earlyStart_ = starts->early;
      lateStart_ = starts->late;
    }
    dates_->unhide();
  }
  // The reverse of the sum made at save time. Original 10, current 15 and a stored adjustment of 2
  // leave 15 - 10 - 2 = 3 days from change orders. It must be taken before the user edits a
  // duration, as the save relies on this starting value.
  changeOrderPart_ = std::int64_t{JCA.CurrentDuration} - JCA.OriginalDuration - JCA.DurationAdjustment;
}

// "...": the activity takes the budget line's name and is linked to it at
// once.
void ActivityForm::linkFromBudgetLine() {
  if (!pickBudgetLine()) return;
  JCA.Number = JCC.EntryMask.str();
  // Cut to 50 characters, the length that the description entry accepts.
  JCA.Description = vlt::clip(JCC.Description.str()).substr(0, 50);
  JCActLnk.clear();
  JCAL.JobID = JCC.JobID.str();
  JCAL.CostCode = JCC.EntryMask.str();
  // The link is stored before the activity itself, so JCA must already carry its activity number
  // here.
  JCAL.ActivityID = JCA.ActivityID;
  if (JCActLnk.insert() != 0) {
    showActivityWriteFailure(" Inserting JCActLnk");
    return;
  }
  // The record ID identifies exactly this row, so removeButtonLinks() can delete it without
  // touching other links of the activity.
  buttonLinks_.push_back(JCAL.RecordID);
  const std::string job = vlt::clip(JCH.JobID.str());
  const std::string description = vlt::clip(JCC.Description.str());
  for (const CostCodeLine& line : costCodes_)
    if (line.CQJobID == job && line.CQActivityID == JCA.ActivityID && line.CQDescription == description) return;
  costCodes_.push_back({.CQCostCode = vlt::clip(JCC.EntryMask.str()),
                        .CQDescription = description,
                        .CQJobID = job,
                        .CQActivityID = JCA.ActivityID});
}

// Adds the chosen budget line to the list only. Unlike the "..." button it leaves the activity's
// number and description alone and writes nothing until the save.
void ActivityForm::addCostCode() {
  if (!pickBudgetLine()) return;
  costCodes_.push_back({.CQCostCode = vlt::clip(JCC.EntryMask.str()),
                        .CQDescription = vlt::clip(JCC.Description.str()),
                        .CQJobID = vlt::clip(JCH.JobID.str()),
                        .CQActivityID = JCA.ActivityID});
}

void ActivityForm::addPrerequisite() {
  vlt::suite::JobField() = JCH.JobID.str();
  // LookupActivities() reads this number to leave the activity itself out of the choices.
  scheduleSession().CurrentActivity = JCA.ActivityID;
  ui::GLOBALREQUEST() = ui::SelectRecord;
  LookupActivities();
  if (ui::GLOBALRESPONSE() != ui::RequestCompleted) return;
  // The choice is copied out of the alias record before the check runs, so the new row does not
  // depend on what JCA1 holds afterwards.
  const std::uint32_t chosen = JCA1.ActivityID;
  const std::string description = vlt::clip(JCA1.Description.str());
  // A refused prerequisite leaves the list as it was.
  if (!acceptPrerequisite(JCA.ActivityID, chosen)) return;
  prerequisites_.push_back({.PQDescription = description, .PQActivityID = JCA.ActivityID, .PQPrerequisiteID = chosen});
}

// Tests the required fields in order and stops at the first one missing, so the user sees one
// message and the form is pointed at that field. A blank text or a duration of 0 counts as
// missing.
bool ActivityForm::checksPass() {
  const auto refuse = [this](const char* text, ui::Control& field) {
    ui::Message(text, "Cannot Save", ui::Icon::Information);
    form_.refuse(&field);
    return false;
  };
  if (vlt::clip(JCA.Number.str()).empty()) return refuse("Please Supply an Activity ID number.", *number_);
  if (vlt::clip(JCA.Description.str()).empty()) return refuse("Please Supply a Description.", *description_);
  if (JCA.OriginalDuration == 0) return refuse("Please Supply an Activity Duration.", *original_);
  if (JCA.CurrentDuration == 0) return refuse("Please Supply an Activity Duration.", *current_);
  return true;
}

// The two lists replace the activity's stored rows, in the transaction of
// the activity's own save.
bool ActivityForm::writeLists() {
  // The old rows go before the new ones are written, so removed list lines disappear and kept ones
  // are not doubled. This also takes out a link that the "..." button stored; the loop below
  // writes back what the list holds.
  const std::uint32_t activity = JCA.ActivityID;
  if (!removeActivityLinks(JCActLnk, JCActLnkFile::KEYACTIVITYID, &JCActLnkRecord::ActivityID, activity,
                           " Deleting JCActLnk") ||
      !removeActivityLinks(JCActPre, JCActPreFile::KEYACTIVITY, &JCActPreRecord::ActivityID, activity,
                           " Deleting JCActPre"))
    return false;
  for (const CostCodeLine& line : costCodes_) {
    JCActLnk.clear();
    JCAL.CostCode = line.CQCostCode;
    JCAL.JobID = line.CQJobID;
    JCAL.ActivityID = line.CQActivityID;
    if (JCActLnk.insert() != 0) {
      showActivityWriteFailure(" Inserting JCActLnk");
      return false;
    }
  }
  for (const PrerequisiteLine& line : prerequisites_) {
    JCActPre.clear();
    JCAP.ActivityID = line.PQActivityID;
    JCAP.PrerequisiteID = line.PQPrerequisiteID;
    if (JCActPre.insert() != 0) {
      showActivityWriteFailure(" Inserting JCActPre");
      return false;
    }
  }
  return true;
}

// A new activity that is not saved leaves no link behind: its number goes
// back and the next new activity would otherwise inherit the link.
void ActivityForm::removeButtonLinks() {
  for (const std::uint32_t link : buttonLinks_) {
    JCActLnk.clear();
    JCAL.RecordID = link;
    const int found = JCActLnk.fetch(JCActLnkFile::KEYRECORDID);
    // A link that is already gone needs no removal. Other failures are reported, and the loop
    // still goes on to the remaining links.
    if (found == vlt::err::RecordNotFound) continue;
    if (found != 0 || JCActLnk.remove() != 0) showActivityWriteFailure(" Deleting JCActLnk");
  }
}

void ActivityForm::run() {
  build();
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      load();
      continue;
    }
    // The F2 key in the number field does the same as the button. Both act only while adding or
    // changing, so viewing a record cannot store a link.
    if (event->accepted(*lookup_) || event->is(ui::EventKind::AlertKey, *number_)) {
      if (form_.request() == ui::InsertRecord || form_.request() == ui::ChangeRecord) linkFromBudgetLine();
    } else if (event->accepted(*original_) && !form_.acceptingAll()) {
      // A newly entered original duration is also taken as the current one. This is left out while
      // the form accepts all its fields, or a current duration that differs on purpose would be
      // overwritten then.
      JCA.CurrentDuration = JCA.OriginalDuration;
    } else if (event->accepted(*insertCode_)) {
      addCostCode();
    } else if (event->accepted(*deleteCode_)) {
      const std::size_t row = costCodeList_->selection();
      // The selection counts from 1, so row 1 erases element 0. The range test covers an empty
      // list and no selection.
      if (row >= 1 && row <= costCodes_.size()) costCodes_.erase(costCodes_.begin() + static_cast<long>(row - 1));
    } else if (event->accepted(*insertPrerequisite_)) {
      addPrerequisite();
    } else if (event->accepted(*deletePrerequisite_)) {
      const std::size_t row = prerequisiteList_->selection();
      if (row >= 1 && row <= prerequisites_.size())
        prerequisites_.erase(prerequisites_.begin() + static_cast<long>(row - 1));
    } else if (event->accepted(*help_)) {
      form_.pressKey(ui::keys::F1);
    } else if (event->accepted(*ok_) && !form_.acceptingAll()) {
      (void)checksPass();
    }
  }
  // Runs after the window has closed, when it is known whether the save took place. A saved
  // activity keeps its links.
  if (form_.request() == ui::InsertRecord && !form_.saved()) removeButtonLinks();
}

}  // namespace

// Opens every table the form uses before showing it. If one fails, the pending request is taken
// and the response set to cancelled, so the caller sees that nothing was saved.
void UpdateJCAct() {
  if (JCActLnk.ensureOpen() != 0 || JCActPre.ensureOpen() != 0 || JCACTALIAS.ensureOpen() != 0 ||
      JCCost.ensureOpen() != 0 || JCAct.ensureOpen() != 0) {
    ui::takeRequest();
    ui::Message(vlt::errorText() + " Opening " + vlt::errorFile(), "UpdateJCAct", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  ActivityForm form;
  form.run();
}

}  // namespace vltjc
