// UpdateCPSLimits: the form of one schedule report definition (see
// schedule_report_windows.h).
#include <string>
#include <vector>

#include "frame/frame.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/date_calendars.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "reportdefs/definition_form.h"
#include "reportdefs/limits_form_base.h"
#include "reportdefs/saved_definition_actions.h"
#include "scheduling/network_diagram_report.h"
#include "scheduling/schedule_report_definition.h"
#include "scheduling/schedule_report_windows.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

constexpr std::string_view kScheduleFormCaption = "Update the JCLimits File";

// A radio's value for a letter or number held in a byte.
std::string scheduleByteValue(int value) { return std::to_string(value); }

class ScheduleReportForm {
 public:
  ScheduleReportForm();
  void run();

 private:
  void opened();
  void applyAccess();
  void loadDefaults();
  std::string user() const { return vlt::clip(vlt::suite::USERID().str()); }

  ui::FormWindow form_;
  DefinitionAccess access_;
  ui::DateCalendars calendars_;
  ui::Entry* title_ = nullptr;
  ui::DropList* owner_ = nullptr;
  ui::Check* lock_ = nullptr;
  ui::Group* options_ = nullptr;
  ui::Button* loadDefaults_ = nullptr;
  ui::Button* savePrint_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
};

ScheduleReportForm::ScheduleReportForm() : form_(std::string(kScheduleFormCaption), JCLimits) {
  form_.setProcedure("UpdateCPSLimits");
  form_.setIcon(vlt::suite::GNAME() == "Pellmont Accounting" ? "~jcpellmont.ico" : "jc.ico");
  form_.help("html/JC_Critical_Path.htm#jc_cp_print_reports_button");
  form_.spellCheck().calculator().useUserFont();
  form_.primeFields = [this] { JCL = newCriticalPathDefinition(user(), vlt::today()); };
  form_.deleteWith([] {
    const vlt::Result<void> deleted = deleteDefinition(JCL.LimitID);
    if (!deleted) ui::Message(deleted.error().message, kScheduleFormCaption, ui::Icon::Exclamation);
    return deleted.ok();
  });

  form_.prompt("Report Title");
  title_ = &form_.entry(JCL.ReportTitle, "@s40").setUse("?JCL:ReportTitle");
  form_.prompt("User");
  owner_ = &form_.dropList(JCL.USERID).setUse("?JCL:USERID");
  lock_ = &form_.check("Lock", JCL.LOCKED).setUse("?JCL:LOCKED");

  options_ = &form_.group("").setUse("?Options");
  ui::OptionGroup& type = options_->option("Report Type", JCL.ANALYSISTYPE).setUse("?JCL:ANALYSISTYPE");
  type.radio("Network Relationship Diagram", scheduleByteValue(schedule_chart_type::Network));
  type.radio("Bar Chart by Early Start", scheduleByteValue(schedule_chart_type::EarlyStart));
  type.radio("Bar Chart by Late Start", scheduleByteValue(schedule_chart_type::LateStart));
  ui::OptionGroup& paper = options_->option("Paper Size", JCL.PAGINATEJOBS).setUse("?JCL:PAGINATEJOBS");
  paper.radio("Letter (8\u00bd x 11)", scheduleByteValue(kLetterPaper));
  paper.radio("Legal (8\u00bd x 14)", scheduleByteValue(kLegalPaper));
  ui::OptionGroup& orientation = options_->option("Orientation", JCL.ORIENTATION).setUse("?JCL:ORIENTATION");
  orientation.radio("Portrait", scheduleByteValue('P'));
  orientation.radio("Landscape", scheduleByteValue('L'));
  ui::OptionGroup& start = options_->option("Report Start Date", JCL.SELECTEDDATES).setUse("?JCL:SELECTEDDATES");
  start.radio("Use Construction Start Date", "0").setUse("?StartAtConstruction");
  start.radio("", "1").setUse("?StartAtDate");
  calendars_.add(*options_, JCL.DATEFROM, "?JCL:DATEFROM", "?CalendarDateFrom");

  loadDefaults_ = &form_.button("Load Defaults").setUse("?LoadDefaults");
  savePrint_ = &form_.button("Save and &Print").setUse("?SaveAndPrint");
  ok_ = &form_.button("&OK").setUse("?OK");
  ok_->setDefault();
  form_.button("&Cancel").setUse("?Cancel");
  help_ = &form_.button("&Help").setUse("?Help");
  form_.okButton(*ok_);
  form_.autoEntry("UpdateCPSLimits", {title_}, ok_);
  form_.textCaseMenu({{title_, "ReportTitle"}});
  form_.useHistory();
  form_.alert(ui::keys::MouseRight);
}

void ScheduleReportForm::opened() {
  form_.setTitle(ui::recordFormTitle(form_.request(), "Limits"));
  if (JCL.USERID.empty()) JCL.USERID = user();
  std::vector<ui::Choice> users;
  if (USERFILE.setFileOrder() == 0)
    while (USERFILE.next() == 0) users.emplace_back(USR.USERID.str());
  owner_->setChoices(std::move(users));
  const vlt::Result<DefinitionAccess> access = definitionAccess(JCL, user());
  if (!access) ui::Message(access.error().message, kScheduleFormCaption, ui::Icon::Exclamation);
  // Unknown access is no access: look, print, change nothing.
  access_ = access ? access.value() : DefinitionAccess{false, true};
  applyAccess();
}

void ScheduleReportForm::applyAccess() {
  const bool locked = access_.lockedByOther || form_.request() == ui::ViewRecord;
  options_->disable(locked);
  loadDefaults_->disable(locked);
  title_->disable(access_.lockedByOther);
  owner_->disable(locked || !access_.mayChangeOwnership());
  lock_->disable(locked || !access_.mayChangeOwnership());
}

void ScheduleReportForm::loadDefaults() {
  (void)loadDefinitionDefaults(
      JCL, [this](JCLimitsRecord& d) { loadCriticalPathDefaults(d, user(), vlt::today()); }, ListRows::None);
}

void ScheduleReportForm::run() {
  const bool editing = form_.request() != ui::ViewRecord;
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      opened();
      continue;
    }
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);
      continue;
    }
    if (calendars_.take(*event)) continue;
    if (event->accepted(*help_)) {
      form_.pressKey(ui::keys::F1);
      continue;
    }
    if (event->accepted(*savePrint_)) {
      (void)saveAndPrint(access_.mayChangeOptions() && editing, PrintNetworkDiagram, OnFailedWrite::Stop);
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (event->control == ok_ && !form_.acceptingAll()) {
      // Another user's locked definition: nothing is written.
      if (access_.lockedByOther) {
        form_.refuse();
        form_.close();
      }
      continue;
    }
    if (editing && !access_.lockedByOther && event->control == loadDefaults_) loadDefaults();
  }
}

}  // namespace

void UpdateCPSLimits() {
  if (!openLimitsFormTables("UpdateCPSLimits", {&JCLimits, &LIMLIST, &MemLimit, &USERFILE})) return;
  ScheduleReportForm form;
  form.run();
}

}  // namespace vltjc
