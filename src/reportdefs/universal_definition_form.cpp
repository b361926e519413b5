// UpdateUniversalReportLimits: the form of one universal definition (see
// universal_definition_windows.h).
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/date_calendars.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/definition_form.h"
#include "reportdefs/definition_lookups.h"
#include "reportdefs/definition_window.h"
#include "reportdefs/limit_list_editor.h"
#include "reportdefs/limit_list_rows.h"
#include "reportdefs/limits_tables.h"
#include "reportdefs/saved_definition_actions.h"
#include "reportdefs/universal_batch_lists.h"
#include "reportdefs/universal_codes.h"
#include "reportdefs/universal_definition_windows.h"
#include "reportdefs/universal_run.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

constexpr std::string_view kUniversalCaption = "Universal Job Reports";
// The drag ids of a row of each batch list.
constexpr std::string_view kIncludedDrag = "IncludedReport";
constexpr std::string_view kAvailableDrag = "AvailableReport";
// The jobs choice (APL.SELECTEDJOBS).
constexpr std::uint8_t kUniversalAllJobs = 0;
// These values must agree with the texts given to the radio buttons in the constructor, "0", "1"
// and "2", which share the field APL.SELECTEDJOBS.
constexpr std::uint8_t kUniversalJobRange = 1;
constexpr std::uint8_t kUniversalJobList = 2;

// One of the two batch lists: the reports' names.
class BatchRows : public ui::RowSource {
 public:
  // Keeps a reference, not a copy, so the rows follow later changes to the vector; the vector must
  // outlive this object.
  explicit BatchRows(const std::vector<const UniversalCode*>& reports) : reports_(reports) {}
  std::size_t count() const override { return reports_.size(); }
  // Positions count from 1, so position 1 shows the vector's element 0. A position outside the
  // list makes at() throw.
  ui::Row row(std::size_t position) const override {
    return ui::Row{{ui::Cell(std::string(reports_.at(position - 1)->name))}};
  }

 private:
  const std::vector<const UniversalCode*>& reports_;
};

// Edits the definition in the global APL record. Plain fields are bound straight to that record,
// but the batch is kept in batch_ and reaches APL.REPORTCODES only through storeBatch. The
// constructor builds the controls, opened fills them from the record, and run hands each event to
// the method that deals with it.
class UniversalForm {
 public:
  UniversalForm();
  void run();

 private:
  void opened();
  void showJobChoice();
  void showNames();
  void showBatch(std::size_t includedRow, std::size_t availableRow);
  void batchPressed(const ui::Control* button);
  void storeBatch();
  void loadDefaults();
  void saveAndPrintPressed();
  bool fieldAccepted(const ui::Event& event);
  bool lookupPressed(const ui::Event& event);
  std::string user() const { return vlt::clip(vlt::suite::USERID().str()); }

  ui::FormWindow form_;
  // Filled by opened; the button and list handling in run relies on it to know whether another
  // user holds the lock.
  DefinitionAccess access_;
  // Must be declared before the two row sources, which take references to its vectors when they
  // are constructed. Assigning a new UniversalBatchLists later replaces the contents of those
  // vectors but not the vectors themselves, so the references stay valid.
  UniversalBatchLists batch_{""};
  BatchRows includedRows_{batch_.included()};
  BatchRows availableRows_{batch_.available()};
  ui::DateCalendars calendars_;

  // The pointers from here down refer to controls made through form_ and are set in the
  // constructor; this class does not delete them.
  ui::Group* entries_ = nullptr;  // every entry control: disabled by another user's lock
  ui::Entry* title_ = nullptr;
  ui::DropList* owner_ = nullptr;
  ui::Check* lock_ = nullptr;
  ui::Button* loadDefaults_ = nullptr;
  ui::OptionGroup* jobs_ = nullptr;
  ui::Prompt* jobFromPrompt_ = nullptr;
  ui::Prompt* jobToPrompt_ = nullptr;
  ui::Entry* jobFrom_ = nullptr;
  ui::Entry* jobTo_ = nullptr;
  ui::Button* jobFromLookup_ = nullptr;
  ui::Button* jobToLookup_ = nullptr;
  ui::Display* jobFromName_ = nullptr;
  ui::Display* jobToName_ = nullptr;
  ui::Button* jobList_ = nullptr;
  ui::Button* userDefined_ = nullptr;
  ui::List* included_ = nullptr;
  ui::List* available_ = nullptr;
  ui::Button* add_ = nullptr;
  ui::Button* remove_ = nullptr;
  ui::Button* removeAll_ = nullptr;
  ui::Button* moveUp_ = nullptr;
  ui::Button* moveDown_ = nullptr;
  std::vector<ui::Control*> calendarButtons_;
  ui::Entry* periodFrom_ = nullptr;
  ui::Entry* periodTo_ = nullptr;
  ui::Button* periodFromLookup_ = nullptr;
  ui::Button* periodToLookup_ = nullptr;
  ui::Display* periodFromDescription_ = nullptr;
  ui::Display* periodToDescription_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
  ui::Button* savePrint_ = nullptr;
};

UniversalForm::UniversalForm() : form_("Universal Job Reports", APLimits) {
  form_.setProcedure("UpdateUniversalReportLimits");
  form_.setIcon(privateLabelIcon("jc.ico"));
  form_.help("html/JC_Universal_Report.htm#insert_change");
  form_.spellCheck().calculator().useUserFont();
  // REPORT is the mark that tells a universal definition from the other kinds of row in APLimits,
  // and LABELFORMAT holds the output choice, here the previews.
  form_.primeFields = [] {
    APL.REPORT = kUniversalJobReport;
    APL.LABELFORMAT = "Preview";
  };
  // The definition is deleted by its limit ID. A failure is shown to the user here, and the
  // returned value tells the form whether the deletion succeeded.
  form_.deleteWith([] {
    const vlt::Result<void> deleted = deletePayablesDefinition(APL.LIMITID);
    if (!deleted) ui::Message(deleted.error().message, kUniversalCaption, ui::Icon::Exclamation);
    return deleted.ok();
  });

  entries_ = &form_.group("").setUse("?Entries");
  ui::Group& entries = *entries_;
  entries.prompt("Report Title");
  title_ = &entries.entry(APL.ReportTitle, "@s40").setUse("?APL:ReportTitle");
  entries.prompt("User");
  owner_ = &entries.dropList(APL.USERID).setUse("?APL:USERID");
  lock_ = &entries.check("Lock", APL.LOCKED).setUse("?APL:LOCKED");
  loadDefaults_ = &entries.button("Load Defaults").setUse("?LoadDefaults");

  ui::Group& jobs = entries.group("Jobs");
  jobFromPrompt_ = &jobs.prompt("From");
  jobFrom_ = &jobs.entry(APL.JobFrom, "@s10").setUse("?APL:JobFrom");
  // F2 in this field comes to run as an alert key, which turns it into a press of the lookup
  // button beside the field. The other job field and the two period fields work the same way.
  jobFrom_->alert(ui::keys::F2);
  jobFromLookup_ = &jobs.button("...").setUse("?LookupJobFrom");
  jobFromName_ = &jobs.string("").setUse("?JobFromName");
  jobs_ = &jobs.option("", APL.SELECTEDJOBS).setUse("?APL:SELECTEDJOBS");
  jobs_->radio("All", "0").setUse("?JobsAll");
  jobs_->radio("Range", "1").setUse("?JobsRange");
  jobs_->radio("List", "2").setUse("?JobsList");
  jobToPrompt_ = &jobs.prompt("To");
  jobTo_ = &jobs.entry(APL.JobTo, "@s10").setUse("?APL:JobTo");
  jobTo_->alert(ui::keys::F2);
  jobToLookup_ = &jobs.button("...").setUse("?LookupJobTo");
  jobToName_ = &jobs.string("").setUse("?JobToName");
  jobList_ = &jobs.button("Edit Job List").setUse("?EditJobList");
  userDefined_ = &jobs.button("User Defined").setUse("?UserDefined");

  ui::Group& reports = entries.group("Reports to be Printed");
  reports.prompt("Included Reports");
  included_ = &reports.list({ui::Column("Included Reports", 200)}, &includedRows_).setUse("?Included");
  reports.prompt("Available Reports");
  available_ = &reports.list({ui::Column("Available Reports", 200)}, &availableRows_).setUse("?Available");
  // A double click, or a drag to the other list, moves a report across.
  for (ui::List* list : {included_, available_}) {
    list->stripe(ui::colors::ButtonFace);
    list->alert(ui::keys::MouseLeft2);
  }
  // Each list takes the rows of the other and not its own. That lets run tell from the target list
  // alone which way a report is to move.
  included_->acceptDrop(std::string(kAvailableDrag));
  available_->acceptDrop(std::string(kIncludedDrag));
  add_ = &reports.button("").setUse("?AddReport");
  add_->setIcon("left.ico").setTip("Add Report");
  remove_ = &reports.button("").setUse("?RemoveReport");
  remove_->setIcon("right.ico").setTip("Remove Report");
  removeAll_ = &reports.button("").setUse("?RemoveAllReports");
  removeAll_->setIcon("rightall.ico").setTip("Remove All Reports");
  moveUp_ = &reports.button("").setUse("?MoveUp");
  moveUp_->setIcon("up.ico").setTip("Move Report Up");
  moveDown_ = &reports.button("").setUse("?MoveDown");
  moveDown_->setIcon("down.ico").setTip("Move Report Down");

  // The fields whose value the history key puts back.
  std::vector<ui::Control*> remembered{title_, owner_, lock_, jobFrom_, jobs_, jobTo_};
  // The setUse chains below give back the control itself, so an option can be created and
  // remembered in one statement.
  const auto remember = [&remembered](ui::Control& control) { remembered.push_back(&control); };
  ui::Group& options = entries.group("Report Options");
  // The options are kept in APLimits columns whose names say something else: OVERPAYMENTS holds
  // "Field Reports are Current", SELECTEDREF holds "Include Unposted P/R". Go by the labels here,
  // not by the column names, when reading these fields elsewhere.
  remember(options.check("Field Reports are Current", APL.OVERPAYMENTS).setUse("?APL:OVERPAYMENTS"));
  remember(options.check("Include Change Order Detail (Analysis Report)", APL.DUPLICATENUMBER)
               .setUse("?APL:DUPLICATENUMBER"));
  remember(options.check("Include Unposted A/P", APL.DUPLICATEAMOUNT).setUse("?APL:DUPLICATEAMOUNT"));
  remember(options.check("Include Unposted A/R", APL.PAYSTATUSUNPOSTED).setUse("?APL:PAYSTATUSUNPOSTED"));
  remember(options.check("Include Unposted P/R", APL.SELECTEDREF).setUse("?APL:SELECTEDREF"));
  remember(options.check("Print Extended Headers/Footers (Analysis Report)", APL.SELECTEDINVOICES)
               .setUse("?APL:SELECTEDINVOICES"));
  remember(options.check("Detail Level: Summary (Analysis Report)", APL.SEPARATEBYJOB).setUse("?APL:SEPARATEBYJOB"));
  remember(options.check("Separate Reports by Job", APL.NONJOB).setUse("?APL:NONJOB"));

  ui::Group& dates = entries.group("Transaction Dates");
  remember(dates.check("Selected Dates:", APL.SELECTEDDATES).setUse("?APL:SELECTEDDATES"));
  dates.prompt("From");
  // The date entry comes back from the calendar helper, so it can be remembered like the check
  // boxes; calendars_ later takes the events of its button in run.
  remember(calendars_.add(dates, APL.DATEFROM, "?APL:DATEFROM", "?CalendarDateFrom"));
  dates.prompt("To");
  remember(calendars_.add(dates, APL.DATETO, "?APL:DATETO", "?CalendarDateTo"));

  ui::Group& periods = entries.group("Transaction Fiscal Periods");
  remember(periods.check("Selected Fiscal Periods:", APL.SELECTEDFP).setUse("?APL:SELECTEDFP"));
  periods.prompt("From");
  periodFrom_ = &periods.entry(APL.FPFROM, "@n5b").setUse("?APL:FPFROM");
  periodFrom_->alert(ui::keys::F2);
  periodFromLookup_ = &periods.button("...").setUse("?LookupPeriodFrom");
  periodFromDescription_ = &periods.string("").setUse("?PeriodFromDescription");
  periods.prompt("To");
  periodTo_ = &periods.entry(APL.FPTO, "@n5b").setUse("?APL:FPTO");
  periodTo_->alert(ui::keys::F2);
  periodToLookup_ = &periods.button("...").setUse("?LookupPeriodTo");
  periodToDescription_ = &periods.string("").setUse("?PeriodToDescription");
  remembered.push_back(periodFrom_);
  remembered.push_back(periodTo_);

  ui::OptionGroup& orientation = entries.option("Orientation", APL.ORIENTATION).setUse("?APL:ORIENTATION");
  orientation.radio("Portrait", "P");
  orientation.radio("Landscape", "L");
  // The radio values are stored as text in LABELFORMAT, so "Preview" must stay the same here, in
  // primeFields and in loadDefaults.
  ui::OptionGroup& output = entries.option("Output", APL.LABELFORMAT).setUse("?APL:LABELFORMAT");
  output.radio("Report Previews", "Preview");
  output.radio("Universal PDF (no previews)", "PDF");
  remember(orientation);
  remember(output);

  ok_ = &form_.button("OK").setUse("?OK");
  ok_->setDefault();
  form_.button("Cancel").setUse("?Cancel");
  help_ = &form_.button("Help").setUse("?Help");
  savePrint_ = &form_.button("Save and &Print").setUse("?SaveAndPrint");
  form_.okButton(*ok_);
  form_.autoEntry("UpdateUniversalReportLimits", {jobFrom_, jobTo_, title_}, ok_);
  // The list is moved away here, so a field to be remembered must be added to it above this line.
  form_.useHistory(std::move(remembered));
  form_.textCaseMenu({{title_, "ReportTitle"}}, ui::keys::MouseLeft2);
  form_.alert(ui::keys::MouseRight);
}

// Brings the window in line with the APL record. The order matters: the batch and the owner are
// settled first, then the access rights, then the job choice is corrected, and the names and
// enabled states are shown last because they depend on the corrected values.
void UniversalForm::opened() {
  const int request = form_.request();
  form_.setTitle(ui::recordFormTitle(request, "a Universal Report"));
  // For a view the buttons listed are disabled, while the four fields with a lookup become
  // read-only, so their values can still be seen. run tests the request as well, since double
  // clicks and drops do not come through these buttons.
  if (request == ui::ViewRecord) {
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             owner_, loadDefaults_, jobFromLookup_, jobToLookup_, jobList_, userDefined_, add_, remove_, removeAll_,
             moveUp_, moveDown_, periodFromLookup_, periodToLookup_, help_, savePrint_})
      control->disable();
    for (ui::Control* field : std::initializer_list<ui::Control*>{jobFrom_, jobTo_, periodFrom_, periodTo_})
      field->setReadOnly();
  }
  // The row sources keep pointing at the vectors inside batch_, but the lists must be shown again
  // after the assignment.
  batch_ = UniversalBatchLists(APL.REPORTCODES.str());
  showBatch(0, 0);
  // A definition without an owner is given to the current user, in the buffer only, before the
  // owner list is built from it.
  if (APL.USERID.empty()) APL.USERID = user();
  access_ = ownersAndAccess(*owner_, APL, kUniversalCaption, user());
  // One call on the group covers all the entry controls when another user has locked the
  // definition. OK, Cancel, Help and Save and Print stand outside the group and are not touched by
  // it.
  entries_->disable(access_.lockedByOther);
  // Skipped for a view, because disable(false) would enable the owner list that was disabled
  // above, and for a locked definition, whose whole group is already disabled.
  if (!access_.lockedByOther && request != ui::ViewRecord) {
    owner_->disable(!access_.mayChangeOwnership());
    lock_->disable(!access_.mayChangeOwnership());
  }
  // A first job with no last job, under the choice "All", is turned into a range of that one job:
  // from 1001 with an empty end becomes the range 1001 to 1001.
  if (APL.SELECTEDJOBS == kUniversalAllJobs && !APL.JobFrom.empty() && APL.JobTo.empty()) {
    APL.SELECTEDJOBS = kUniversalJobRange;
    APL.JobTo = APL.JobFrom;
  }
  showNames();
  showJobChoice();
}

// Choice 1 enables the two job fields and shows their names, choice 2 enables the job list button,
// and choice 0 leaves both disabled. It must run whenever SELECTEDJOBS may have changed.
void UniversalForm::showJobChoice() {
  const std::uint8_t choice = APL.SELECTEDJOBS;
  for (ui::Control* control : std::initializer_list<ui::Control*>{jobFrom_, jobTo_, jobFromPrompt_, jobToPrompt_})
    control->disable(choice != kUniversalJobRange);
  jobFromName_->hide(choice != kUniversalJobRange);
  jobToName_->hide(choice != kUniversalJobRange);
  // The view request is tested again here, since this call would otherwise enable the button that
  // opened has disabled.
  jobList_->disable(choice != kUniversalJobList || form_.request() == ui::ViewRecord);
}

void UniversalForm::showNames() {
  // Reads the job through the shared JCHeader buffer, so whatever record stood there is lost. An
  // empty ID, or one that cannot be fetched, gives an empty name and no message.
  const auto jobName = [](const vlt::Text<10>& id) -> std::string {
    if (id.empty()) return {};
    JCHeader.clear();
    JCH.JobID = id.str();
    return JCHeader.fetch(JCHeader.KEYJOBID) == 0 ? vlt::clip(JCH.JobName.str()) : std::string();
  };
  jobFromName_->setText(jobName(APL.JobFrom));
  jobToName_->setText(jobName(APL.JobTo));
  // Works like the job name, through the GLFISCAL buffer; a period of zero counts as none and is
  // not looked up.
  const auto description = [](const vlt::data::DECIMAL<5, 0>& period) -> std::string {
    if (period.value().isZero()) return {};
    GLFISCAL.clear();
    GLF.FISCALPERIOD = period.value();
    return GLFISCAL.fetch(GLFISCAL.KEYFISCALPERIODDOWN) == 0 ? vlt::clip(GLF.DESCRIPTION.str()) : std::string();
  };
  periodFromDescription_->setText(description(APL.FPFROM));
  periodToDescription_->setText(description(APL.FPTO));
}

// Rows are 0-based; a list with rows always has one selected.
void UniversalForm::showBatch(std::size_t includedRow, std::size_t availableRow) {
  included_->setRows(&includedRows_);
  available_->setRows(&availableRows_);
  // Rows past the end fall back to the last one, and the list itself counts from 1. If the last of
  // three reports is removed, row 2 becomes min(2, 1) + 1, the second and now last line. The test
  // for an empty list also keeps size() - 1 from wrapping round.
  if (!batch_.included().empty()) included_->select(std::min(includedRow, batch_.included().size() - 1) + 1);
  if (!batch_.available().empty()) available_->select(std::min(availableRow, batch_.available().size() - 1) + 1);
}

// Moves reports for the five buttons. A list may stand in for a button: the available list acts as
// Add and the included list as Remove, which is how double clicks and drops arrive here.
void UniversalForm::batchPressed(const ui::Control* button) {
  const std::size_t included = included_->selection();
  const std::size_t available = available_->selection();
  if (button == add_ || button == available_) {
    // A selection counts from 1 and 0 means none, while batch_ counts from 0; without this test
    // available - 1 would wrap round.
    if (available == 0 || available > batch_.available().size()) return;
    const std::size_t at = batch_.add(available - 1);
    showBatch(at, available - 1);
  } else if (button == remove_ || button == included_) {
    if (included == 0 || included > batch_.included().size()) return;
    const std::size_t at = batch_.remove(included - 1);
    // Here the line number is kept in the included list, and at is the place the report took among
    // the sorted available ones.
    showBatch(included - 1, at);
  } else if (button == removeAll_) {
    batch_.removeAll();
    showBatch(0, 0);
  } else if (button == moveUp_ || button == moveDown_) {
    if (included == 0 || included > batch_.included().size()) return;
    const std::size_t at = button == moveUp_ ? batch_.moveUp(included - 1) : batch_.moveDown(included - 1);
    // showBatch selects in both lists, so the available line is passed along to leave it where it
    // was.
    showBatch(at, available == 0 ? 0 : available - 1);
  }
}

void UniversalForm::storeBatch() {
  // Until this line the changes to the batch exist only in batch_, so it has to run before the
  // record is written.
  APL.REPORTCODES = batch_.codes();
  APL.MODIFYDATE = vlt::today();
}

// The title, owner, lock, job choice, last job, "Separate Reports by Job"
// and the batch stay; nothing is asked.
void UniversalForm::loadDefaults() {
  // These assignments change only the buffer; the stored row keeps its values until the definition
  // is saved.
  APL.JobFrom = "";
  APL.SELECTEDDATES = 0;
  APL.DATEFROM = 0;
  APL.DATETO = 0;
  APL.SELECTEDFP = 0;
  APL.FPFROM = vlt::Decimal(0);
  APL.FPTO = vlt::Decimal(0);
  APL.ORIENTATION = "P";
  APL.OVERPAYMENTS = 0;
  APL.DUPLICATENUMBER = 0;
  APL.SELECTEDINVOICES = 0;
  APL.SEPARATEBYJOB = 0;
  APL.DUPLICATEAMOUNT = 0;
  APL.PAYSTATUSUNPOSTED = 0;
  APL.SELECTEDREF = 0;
  APL.REPORT = kUniversalJobReport;
  APL.LABELFORMAT = "Preview";
  // Unlike the fields above, the list rows are removed from their table at once, not when the form
  // is saved. A failure is shown, and the defaults already set stay in the buffer.
  if (vlt::Result<void> emptied = removeLimitListRows(PayablesLimits::owner, APL.LIMITID); !emptied)
    ui::Message(emptied.error().message, "Load Defaults", ui::Icon::Exclamation);
  showNames();
}

void UniversalForm::saveAndPrintPressed() {
  // Without the right to change the options, or in a view, the definition is printed without being
  // stored and the batch on screen is not copied into the record.
  const bool store = access_.mayChangeOptions() && form_.request() != ui::ViewRecord;
  if (store) storeBatch();
  const bool printed = saveAndPrintPayables(store, [](std::uint32_t limitId) {
    // The server takes no argument, so the limit ID is handed over through universalLimitId, which
    // must be set before the call.
    universalLimitId() = limitId;
    PrintUniversalReportServer();
  });
  if (!printed) return;
  // The batch, names and job choice are built again from APL, so the form shows what the record
  // holds after the run. If nothing was printed, the form is left as it was.
  batch_ = UniversalBatchLists(APL.REPORTCODES.str());
  showBatch(0, 0);
  showNames();
  showJobChoice();
}

// A job or period left: checked against its table, the name shown again.
// False keeps the cursor in the field.
bool UniversalForm::fieldAccepted(const ui::Event& event) {
  // At most one field is checked, the one the event belongs to; for any other control the answer
  // is true at once. The names are shown again even when the value is refused, so an old name does
  // not stay beside a new ID.
  const ui::Control* field = event.control;
  bool accepted = true;
  if (field == jobFrom_) accepted = jobAccepted(APL.JobFrom);
  else if (field == jobTo_) accepted = jobAccepted(APL.JobTo);
  else if (field == periodFrom_) accepted = periodAccepted(APL.FPFROM);
  else if (field == periodTo_) accepted = periodAccepted(APL.FPTO);
  else return true;
  showNames();
  return accepted;
}

bool UniversalForm::lookupPressed(const ui::Event& event) {
  const ui::Control* button = event.control;
  // What the lookup returns is dropped: true here means that the press belonged to one of the four
  // buttons, whether or not something was chosen. False lets run go on to check the control as a
  // field.
  if (button == jobFromLookup_) (void)lookUpJob(APL.JobFrom);
  else if (button == jobToLookup_) (void)lookUpJob(APL.JobTo);
  else if (button == periodFromLookup_) (void)lookUpPeriod(APL.FPFROM);
  else if (button == periodToLookup_) (void)lookUpPeriod(APL.FPTO);
  else return false;
  showNames();
  return true;
}

// Each event goes down a chain of handlers, and the first that takes it ends the pass. Handlers
// that must also work in a view or on a locked definition stand above the editing test, and those
// that change the definition stand below it or make the test themselves.
void UniversalForm::run() {
  const bool editing = form_.request() != ui::ViewRecord;
  while (auto event = form_.accept()) {
    if (takeDefinitionWindowEvent(form_, *event, [this] { opened(); })) continue;
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::F2) {
      // Posting the button's event sends F2 down the same path as a click, on a later pass of the
      // loop. In a view that event is dropped at the editing test.
      if (event->control == jobFrom_) form_.post(ui::EventKind::Accepted, jobFromLookup_);
      if (event->control == jobTo_) form_.post(ui::EventKind::Accepted, jobToLookup_);
      if (event->control == periodFrom_) form_.post(ui::EventKind::Accepted, periodFromLookup_);
      if (event->control == periodTo_) form_.post(ui::EventKind::Accepted, periodToLookup_);
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseLeft2 &&
        (event->control == included_ || event->control == available_)) {
      // A double click reaches the form as an alert key and not through a button, so the view and
      // the lock are tested here.
      if (editing && !access_.lockedByOther) batchPressed(event->control);
      continue;
    }
    // A dragged row comes from the other list: dropped on the included list
    // it is added, on the available list removed.
    if (event->is(ui::EventKind::Drop) && (event->control == included_ || event->control == available_)) {
      // batchPressed expects the list the report leaves, so the target is exchanged for the other
      // list. The row moved is the one selected in that list.
      if (editing && !access_.lockedByOther) batchPressed(event->control == included_ ? available_ : included_);
      continue;
    }
    if (calendars_.take(*event)) continue;
    if (event->accepted(*help_)) {
      // Pressing F1 for the user gives the Help button the same effect as the key.
      form_.pressKey(ui::keys::F1);
      continue;
    }
    // Taken before the editing test because saveAndPrintPressed decides for itself whether to
    // store, so a definition locked by another user can still be printed.
    if (event->accepted(*savePrint_)) {
      saveAndPrintPressed();
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    // Another user's locked definition is looked at and printed, never written.
    if (takeDefinitionOk(form_, *event, *ok_, [this, editing] {
          // The answer says whether the record may be written; when it may, the batch and the date
          // are put into it first.
          if (access_.lockedByOther || !editing) return false;
          storeBatch();
          return true;
        }))
      continue;
    // What follows changes the definition or its list rows, so a view stops here.
    if (!editing) continue;
    const ui::Control* control = event->control;
    if (control == jobs_) {
      showJobChoice();
    } else if (control == add_ || control == remove_ || control == removeAll_ || control == moveUp_ ||
               control == moveDown_) {
      batchPressed(control);
    } else if (control == jobList_) {
      // Both list editors get the payables owner and the limit ID, which together tie the list
      // rows to this definition, and a type that keeps the job list apart from the user-defined
      // choices.
      UPDATELIMLIST(PayablesLimits::owner, APL.LIMITID, list_type::Jobs);
    } else if (control == userDefined_) {
      BROWSELIMLISTUD(PayablesLimits::owner, APL.LIMITID, list_type::JobUserDefined);
    } else if (control == loadDefaults_) {
      loadDefaults();
    } else if (!lookupPressed(*event) && !form_.acceptingAll() && !fieldAccepted(*event)) {
      // Reached when the control is no lookup button, the form is not accepting all its fields at
      // once, and the job or period was refused. The order of the tests matters: a lookup press
      // must not be checked as a field.
      form_.select(*event->control);
    }
  }
}

}  // namespace

// Opens the files the form and its helpers use before the form is built, and stops at the first
// that fails. The pending request is then taken and dropped, since no form will run for it.
void UpdateUniversalReportLimits() {
  for (vlt::data::FileBase* file :
       std::initializer_list<vlt::data::FileBase*>{&APLimits, &GLFISCAL, &JCHeader, &LIMLIST, &MemLimit, &USERFILE})
    if (file->ensureOpen() != 0) {
      (void)ui::takeRequest();
      ui::Message(vlt::errorText() + " Opening " + file->name(), "UpdateUniversalReportLimits",
                  ui::Icon::Exclamation);
      // Tells the caller that nothing was saved, as if the user had cancelled.
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  UniversalForm form;
  form.run();
}

}  // namespace vltjc
