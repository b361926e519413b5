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
#include "reportdefs/definition_window.h"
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

// Edits the definition held in the shared JCL buffer: the constructor ties the controls to its
// fields, opened() works out what this user may do, and run() hands each event to the first
// handler that takes it. The access rights are not known until opened() has run, and the save,
// print and defaults branches of run() depend on them.
class ScheduleReportForm {
 public:
  ScheduleReportForm();
  void run();

 private:
  void opened();
  void loadDefaults();
  std::string user() const { return vlt::clip(vlt::suite::USERID().str()); }

  ui::FormWindow form_;
  DefinitionAccess access_;
  ui::DateCalendars calendars_;
  DefinitionHead head_;
  DefinitionButtons buttons_;
  // Set by the constructor and kept so that opened() can apply the access rights to the whole
  // group of options at once.
  ui::Group* options_ = nullptr;
};

ScheduleReportForm::ScheduleReportForm() : form_(std::string(kScheduleFormCaption), JCLimits) {
  // The prime callback reads the user and the date when it is called, not when the window is
  // built. It holds this object's address, so the form must not be moved.
  setUpDefinitionWindow(form_, {.procedure = "UpdateCPSLimits",
                                .help = "html/JC_Critical_Path.htm#jc_cp_print_reports_button",
                                .caption = std::string(kScheduleFormCaption),
                                .prime = [this] { JCL = newCriticalPathDefinition(user(), vlt::today()); }});
  form_.spellCheck().calculator().useUserFont();
  head_ = addDefinitionHead(form_);

  options_ = &form_.group("").setUse("?Options");
  ui::OptionGroup& type = options_->option("Report Type", JCL.ANALYSISTYPE).setUse("?JCL:ANALYSISTYPE");
  // Radio values are the byte's number as text, not its letter: 'N' becomes "78" and letter paper
  // becomes "11". A new report type needs a radio here with its value made the same way.
  type.radio("Network Relationship Diagram", scheduleByteValue(schedule_chart_type::Network));
  type.radio("Bar Chart by Early Start", scheduleByteValue(schedule_chart_type::EarlyStart));
  type.radio("Bar Chart by Late Start", scheduleByteValue(schedule_chart_type::LateStart));
  ui::OptionGroup& paper = options_->option("Paper Size", JCL.PAGINATEJOBS).setUse("?JCL:PAGINATEJOBS");
  paper.radio("Letter (8\u00bd x 11)", scheduleByteValue(kLetterPaper));
  paper.radio("Legal (8\u00bd x 14)", scheduleByteValue(kLegalPaper));
  ui::OptionGroup& orientation = options_->option("Orientation", JCL.ORIENTATION).setUse("?JCL:ORIENTATION");
  orientation.radio("Portrait", scheduleByteValue('P'));
  orientation.radio("Landscape", scheduleByteValue('L'));
  // SELECTEDDATES holds 0 for the construction start and 1 for the date in DATEFROM. The second
  // radio has no caption of its own; the date entry added below belongs to it.
  ui::OptionGroup& start = options_->option("Report Start Date", JCL.SELECTEDDATES).setUse("?JCL:SELECTEDDATES");
  start.radio("Use Construction Start Date", "0").setUse("?StartAtConstruction");
  start.radio("", "1").setUse("?StartAtDate");
  calendars_.add(*options_, JCL.DATEFROM, "?JCL:DATEFROM", "?CalendarDateFrom");

  buttons_ = addDefinitionButtons(form_);
  form_.autoEntry("UpdateCPSLimits", {head_.title}, buttons_.ok);
  form_.textCaseMenu({{head_.title, "ReportTitle"}});
  form_.useHistory();
  form_.alert(ui::keys::MouseRight);
}

void ScheduleReportForm::opened() {
  form_.setTitle(ui::recordFormTitle(form_.request(), "Limits"));
  // A definition without an owner becomes the current user's before the access rights are worked
  // out from the record. In the other order they would be judged on a blank owner.
  if (JCL.USERID.empty()) JCL.USERID = user();
  access_ = ownersAndAccess(*head_.owner, JCL, kScheduleFormCaption, user());
  applyDefinitionAccess(access_, form_.request() == ui::ViewRecord, head_, {options_, buttons_.loadDefaults});
}

// The defaults are set by a callback on the record it is given, which keeps the title and ID as
// loadCriticalPathDefaults does.
void ScheduleReportForm::loadDefaults() {
  (void)loadDefinitionDefaults(
      JCL, [this](JCLimitsRecord& d) { loadCriticalPathDefaults(d, user(), vlt::today()); }, ListRows::None);
}

void ScheduleReportForm::run() {
  // Fixed for the life of the window: a view request turns off both the saving in Save and Print
  // and the loading of defaults.
  const bool editing = form_.request() != ui::ViewRecord;
  while (auto event = form_.accept()) {
    // Window events come first, because this is where opened() gets called and access_ is filled
    // in.
    if (takeDefinitionWindowEvent(form_, *event, [this] { opened(); })) continue;
    if (calendars_.take(*event)) continue;
    if (event->accepted(*buttons_.help)) {
      form_.pressKey(ui::keys::F1);
      continue;
    }
    // The first argument is false for a view request or when this user may not change the options.
    if (event->accepted(*buttons_.savePrint)) {
      (void)saveAndPrint(access_.mayChangeOptions() && editing, PrintNetworkDiagram, OnFailedWrite::Stop);
      continue;
    }
    // From here on only accepted controls matter. The Load Defaults test below compares just the
    // control, so without this filter other events on that button would load the defaults too.
    if (!event->is(ui::EventKind::Accepted)) continue;
    // Another user's locked definition: nothing is written.
    if (takeDefinitionOk(form_, *event, *buttons_.ok, [this] { return !access_.lockedByOther; })) continue;
    if (editing && !access_.lockedByOther && event->control == buttons_.loadDefaults) loadDefaults();
  }
}

}  // namespace

// BrowseCPSLimits also names this procedure as the form for its definitions.
void UpdateCPSLimits() {
  runLimitsForm<ScheduleReportForm>("UpdateCPSLimits", {&JCLimits, &LIMLIST, &MemLimit, &USERFILE});
}

}  // namespace vltjc
