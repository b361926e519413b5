// UpdateFieldReportLimits: the form of one field report worksheet
// definition (see field_report_windows.h).
#include <initializer_list>
#include <string>
#include <vector>

#include "fieldreports/field_report_definition.h"
#include "fieldreports/field_report_windows.h"
#include "fieldreports/worksheet_report.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "reportdefs/analysis_definition_choices.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_form.h"
#include "reportdefs/definition_lookups.h"
#include "reportdefs/definition_window.h"
#include "reportdefs/manager_choices.h"
#include "reportdefs/saved_definition_actions.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// The form edits the global JCL record directly: its controls are bound to JCL fields, so a change
// is in the record before OK is pressed. The category is the exception and passes through
// category_. The constructor builds the controls, opened fills them once the record is there, and
// run handles the events. What the user may change depends on access_ and on whether the request
// is a view.
class FieldReportForm {
 public:
  FieldReportForm();
  void run();

 private:
  void opened();
  void applyAccess();
  void showChoices();
  void loadDefaults();
  bool okPressed();
  std::string user() const { return vlt::clip(vlt::suite::USERID().str()); }

  ui::FormWindow form_;
  // Set in opened; showChoices, okPressed and run read it, so it must be filled before they are
  // used.
  DefinitionAccess access_;
  ManagerChoices managers_;
  // The category's text as shown in the drop list. opened reads it from JCL and okPressed stores
  // it back, so until OK a new choice is not in the record.
  std::string category_;
  ui::Group* options_ = nullptr;
  ui::Check* selectRanges_ = nullptr;
  ui::Entry* jobFrom_ = nullptr;
  ui::Entry* jobTo_ = nullptr;
  ui::Entry* codeFrom_ = nullptr;
  ui::Entry* codeTo_ = nullptr;
  ui::Button* jobFromLookup_ = nullptr;
  ui::Button* jobToLookup_ = nullptr;
  ui::Button* codeFromLookup_ = nullptr;
  ui::Button* codeToLookup_ = nullptr;
  ui::Check* selectGroups_ = nullptr;
  ui::Entry* groups_ = nullptr;
  ui::Check* sixthType_ = nullptr;
  ui::DropList* manager_ = nullptr;
  ui::DropList* superintendent_ = nullptr;
  ui::Entry* title_ = nullptr;
  ui::DropList* owner_ = nullptr;
  ui::Check* lock_ = nullptr;
  DefinitionButtons buttons_;
};

FieldReportForm::FieldReportForm() : form_("Field Report Worksheet", JCLimits) {
  // The prime function gives a new record the same defaults that "Load Defaults" uses, with the
  // current user as owner.
  setUpDefinitionWindow(form_,
                        {.procedure = "UpdateFieldReportLimits",
                         .help = "html/JC_Field_Report_Worksheet.htm#jc_frw_insert_or_change_a_field_report_worksheet",
                         .caption = "Field Report Worksheet",
                         .prime = [this] { setFieldReportDefaults(JCL, user()); },
                         .icon = "Jc.ico"});

  options_ = &form_.group("").setUse("?OptionsGroup");
  options_->prompt("Report Title");
  title_ = &options_->entry(JCL.ReportTitle, "@s40").setUse("?JCL:ReportTitle");
  selectRanges_ = &options_->check("Select Jobs / Cost Codes:", JCL.SELECTEDJOBS).setUse("?JCL:SELECTEDJOBS");
  // Builds one range field with its prompt and lookup button, and stores both controls in the
  // members passed by reference. The F2 alert is needed for run to see that key in the entry.
  const auto range = [this](const char* prompt, auto& field, const char* use, const char* lookup,
                            ui::Entry*& entry, ui::Button*& button) {
    options_->prompt(prompt);
    entry = &options_->entry(field, "@s10").setUse(use);
    entry->alert(ui::keys::F2);
    button = &options_->button("...").setUse(lookup);
  };
  range("From Job", JCL.JobFrom, "?JCL:JobFrom", "?LookupJobFrom", jobFrom_, jobFromLookup_);
  range("To Job", JCL.JobTo, "?JCL:JobTo", "?LookupJobTo", jobTo_, jobToLookup_);
  range("From Cost Code", JCL.CostCodeFrom, "?JCL:CostCodeFrom", "?LookupCodeFrom", codeFrom_, codeFromLookup_);
  range("To Cost Code", JCL.CostCodeTo, "?JCL:CostCodeTo", "?LookupCodeTo", codeTo_, codeToLookup_);

  ui::Group& types = options_->group("Cost Types");
  types.check("Labor", JCL.TYPEL).setUse("?JCL:TYPEL");
  types.check("Material", JCL.TYPEM).setUse("?JCL:TYPEM");
  types.check("Subcontract", JCL.TYPES).setUse("?JCL:TYPES");
  types.check("Equipment", JCL.TYPEE).setUse("?JCL:TYPEE");
  types.check("General", JCL.TYPEG).setUse("?JCL:TYPEG");
  // This caption is a fallback: opened replaces it when SYS.UDCostType has a text.
  sixthType_ = &types.check("Burden", JCL.TYPEB).setUse("?JCL:TYPEB");

  // This switch is stored as the text "1" or "0", unlike SELECTEDJOBS, which is compared as a
  // number.
  selectGroups_ = &options_->check("Select Groups", JCL.SELECTEDGROUPS, "1", "0").setUse("?JCL:SELECTEDGROUPS");
  groups_ = &options_->entry(JCL.Groups, "@s30").setUse("?JCL:Groups");

  ui::OptionGroup& activity = options_->option("Activity Status", JCL.ACTIVITYSTATUS).setUse("?JCL:ACTIVITYSTATUS");
  activity.radio("Active Jobs Only", "A");
  activity.radio("Inactive Jobs Only", "I");
  activity.radio("All Jobs, Active && Inactive", "B");
  options_->prompt("Cagegory");
  options_->dropList(category_, [] {
    std::vector<ui::Choice> choices;
    for (const std::string_view text : kJobCategories) choices.emplace_back(std::string(text));
    return choices;
  }()).setUse("?SELECTEDCATEGORY");

  const RoleTitles titles = roleTitles();
  options_->prompt(titles.projectManager);
  manager_ = &options_->dropList(JCL.ManagerName).setUse("?JCL:ManagerName");
  options_->prompt(titles.superintendent);
  superintendent_ = &options_->dropList(JCL.SuperintendentName).setUse("?JCL:SuperintendentName");

  options_->check("New Page for Each New Job", JCL.PAGINATEJOBS).setUse("?JCL:PAGINATEJOBS");
  options_->check("Print Budget Information", JCL.USEPRIORMONTHBUDGETS).setUse("?JCL:USEPRIORMONTHBUDGETS");
  options_->check("Sort by Group Code", JCL.GJOURNAL).setUse("?JCL:GJOURNAL");
  options_->check("Skip Codes Marked 100% Complete", JCL.SKIP).setUse("?JCL:SKIP");

  form_.prompt("User");
  owner_ = &form_.dropList(JCL.USERID).setUse("?JCL:USERID");
  lock_ = &form_.check("Lock", JCL.LOCKED).setUse("?JCL:LOCKED");
  buttons_ = addDefinitionButtons(form_);
  form_.autoEntry("UpdateFieldReportLimits", {title_, jobFrom_, jobTo_, codeFrom_, codeTo_, groups_}, buttons_.ok);
  form_.textCaseMenu({{title_, "ReportTitle"}});
  form_.useHistory();
  form_.alert(ui::keys::MouseRight);
}

// The steps depend on their order. Blank manager names and a blank owner are filled first, because
// the manager lists and the access check below read them.
void FieldReportForm::opened() {
  form_.setTitle(definitionFormTitle(form_.request(), "a Field Report Worksheet", JCL));
  completeFieldReport(JCL);
  if (JCL.USERID.empty()) JCL.USERID = user();
  category_ = jobCategoryText(JCL);
  // Reads the first Systems row. With no row, or a blank text there, the caption stays "Burden".
  if (Systems.setFileOrder() == 0 && Systems.next() == 0 && !vlt::clip(SYS.UDCostType.str()).empty())
    sixthType_->setText(vlt::clip(SYS.UDCostType.str()));
  managers_ = managerChoices();
  // The stored managers are handed to the lists before the choices are built from them, since the
  // drop lists are filled just once here.
  keepStoredManager(managers_.managers, JCL.ManagerID, JCL.ManagerName.str());
  keepStoredManager(managers_.superintendents, JCL.SuperintendentID, JCL.SuperintendentName.str());
  manager_->setChoices(managerDropChoices(managers_.managers));
  superintendent_->setChoices(managerDropChoices(managers_.superintendents));
  access_ = ownersAndAccess(*owner_, JCL, "Field Report Worksheet", user());
  applyAccess();
  // Comes after applyAccess, which deals with the options group as a whole; this then sets the
  // range and group fields inside it.
  showChoices();
}

void FieldReportForm::applyAccess() {
  // The title stands in the options' group.
  applyDefinitionAccess(access_, form_.request() == ui::ViewRecord, {nullptr, owner_, lock_},
                        {options_, buttons_.loadDefaults});
}

void FieldReportForm::showChoices() {
  // A locked or viewed form is left alone, because disable(false) below would open fields that
  // applyAccess has closed. Otherwise SELECTEDJOBS 1 enables the eight range controls and 0
  // disables them.
  if (access_.lockedByOther || form_.request() == ui::ViewRecord) return;
  const bool ranges = JCL.SELECTEDJOBS == 1;
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           jobFrom_, jobTo_, codeFrom_, codeTo_, jobFromLookup_, jobToLookup_, codeFromLookup_, codeToLookup_})
    control->disable(!ranges);
  groups_->disable(JCL.SELECTEDGROUPS.str() != "1");
}

void FieldReportForm::loadDefaults() {
  // When the defaults were not loaded, the record and the controls stay as they are. After
  // loading, blank manager names must become "All" again, and the range fields follow the new
  // switches.
  if (!loadDefinitionDefaults(JCL, [this](JCLimitsRecord& d) { setFieldReportDefaults(d, user()); })) return;
  completeFieldReport(JCL);
  showChoices();
}

// False: OK saves nothing (the definition is another user's, locked).
bool FieldReportForm::okPressed() {
  if (access_.lockedByOther) return false;
  // The category reaches the record only here, so this has to run before the record is written.
  storeJobCategory(JCL, category_);
  JCL.MODIFYDATE = vlt::today();
  return true;
}

// Events pass through in order: the window's own handling, F2, entering a field, help, print and
// OK, then the single controls. The request is tested once, before the loop.
void FieldReportForm::run() {
  const bool editing = form_.request() != ui::ViewRecord;
  while (auto event = form_.accept()) {
    if (takeDefinitionWindowEvent(form_, *event, [this] { opened(); })) continue;
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::F2 && editing) {
      // F2 in a range field presses its button.
      if (event->control == jobFrom_) form_.post(ui::EventKind::Accepted, jobFromLookup_);
      // The key is turned into a press of the button, so F2 and a click run the same lookup branch
      // below.
      if (event->control == jobTo_) form_.post(ui::EventKind::Accepted, jobToLookup_);
      if (event->control == codeFrom_) form_.post(ui::EventKind::Accepted, codeFromLookup_);
      if (event->control == codeTo_) form_.post(ui::EventKind::Accepted, codeToLookup_);
      continue;
    }
    if (event->is(ui::EventKind::Selected) && editing) {
      // Entering an empty "To" field copies "From": with JobFrom "100" and JobTo empty, JobTo
      // becomes "100", a range of one job. A value already there is kept.
      if (event->control == jobTo_ && JCL.JobTo.empty()) JCL.JobTo = JCL.JobFrom;
      if (event->control == codeTo_ && JCL.CostCodeTo.empty()) JCL.CostCodeTo = JCL.CostCodeFrom;
      continue;
    }
    if (event->accepted(*buttons_.help)) {
      form_.pressKey(ui::keys::F1);
      continue;
    }
    if (event->accepted(*buttons_.savePrint)) {
      // The first argument is true only when the user may change the options and the form is not a
      // view.
      saveAndPrint(access_.mayChangeOptions() && editing, PrintFieldReports, OnFailedWrite::Stop);
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    // OK is handled before the next test, so it still gets an answer in a viewed or locked form,
    // where the controls below are ignored.
    if (takeDefinitionOk(form_, *event, *buttons_.ok, [this] { return okPressed(); })) continue;
    if (!editing || access_.lockedByOther) continue;
    // True while the form accepts its fields in one sweep. The four range entries then skip their
    // checks, which would otherwise move the selection or fill a "To" field in the middle of it.
    const bool passing = form_.acceptingAll();
    if (event->control == selectRanges_ || event->control == selectGroups_) {
      showChoices();
    } else if (event->control == jobFrom_ && !passing) {
      // A refused job sends the user back to the field; an accepted one also fills an empty "To
      // Job".
      if (!jobAccepted(JCL.JobFrom)) form_.select(*jobFrom_);
      else if (JCL.JobTo.empty()) JCL.JobTo = JCL.JobFrom;
    } else if (event->control == jobTo_ && !passing) {
      if (!jobAccepted(JCL.JobTo)) form_.select(*jobTo_);
    } else if (event->control == codeFrom_ && !passing) {
      if (!costCodeAccepted(JCL.CostCodeFrom)) form_.select(*codeFrom_);
      else if (JCL.CostCodeTo.empty()) JCL.CostCodeTo = JCL.CostCodeFrom;
    } else if (event->control == codeTo_ && !passing) {
      if (!costCodeAccepted(JCL.CostCodeTo)) form_.select(*codeTo_);
    } else if (event->control == jobFromLookup_) {
      // The "To" field is filled only after a choice was made, so a cancelled lookup changes
      // neither end.
      if (lookUpJob(JCL.JobFrom) && JCL.JobTo.empty()) JCL.JobTo = JCL.JobFrom;
    } else if (event->control == jobToLookup_) {
      (void)lookUpJob(JCL.JobTo);
    } else if (event->control == codeFromLookup_) {
      if (lookUpCostCode(JCL.CostCodeFrom) && JCL.CostCodeTo.empty()) JCL.CostCodeTo = JCL.CostCodeFrom;
    } else if (event->control == codeToLookup_) {
      (void)lookUpCostCode(JCL.CostCodeTo);
    } else if (event->control == manager_) {
      // Name and ID are passed together, as the record keeps both for the chosen manager.
      chooseManager(*manager_, managers_.managers, JCL.ManagerName, JCL.ManagerID);
    } else if (event->control == superintendent_) {
      chooseManager(*superintendent_, managers_.superintendents, JCL.SuperintendentName, JCL.SuperintendentID);
    } else if (event->control == buttons_.loadDefaults) {
      loadDefaults();
    }
  }
}

}  // namespace

// Opens the eight files the form and its lookups read before the form is built. When one fails,
// the waiting request is taken here, because no form will take it and the next window would find
// it; the response is then RequestCancelled.
void UpdateFieldReportLimits() {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCLimits, &LIMLIST, &MemLimit, &USERFILE, &PREmp, &JCHeader, &JCCode, &Systems})
    if (file->ensureOpen() != 0) {
      (void)vlt::ui::takeRequest();
      ui::Message(vlt::errorText() + " Opening " + file->name(), "UpdateFieldReportLimits", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  FieldReportForm form;
  form.run();
}

}  // namespace vltjc
