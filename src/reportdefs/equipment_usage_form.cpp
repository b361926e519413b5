// UpdateEquipmentUsageByJobLimits: the form of one saved definition of
// equipment usage by job (listing_definition_windows.h).
#include <string>
#include <string_view>

#include "jobs/procedures.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/controls.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/definition_lookups.h"
#include "reportdefs/limits_form_base.h"
#include "reportdefs/listing_definition_windows.h"
#include "reportdefs/listing_definitions.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// Gives the character's code as decimal text, so 'P' becomes "80" and 'L' becomes "76". The
// orientation field is compared with characters, and a radio button's value is text, so the number
// has to be spelled out.
std::string equipmentLetter(char letter) { return std::to_string(static_cast<int>(letter)); }

// The constructor builds the controls on the fields of JCL and keeps pointers to those that depend
// on a choice. showOptions later shows, hides or disables them from the values in JCL, and
// optionAccepted calls it again when one of those choices changes.
class EquipmentUsageForm : public LimitsFormBase {
 public:
  EquipmentUsageForm();

 private:
  void buildDates(ui::Group& options);

  void setDefaults(JCLimitsRecord& definition) override { equipment_usage::setDefaults(definition, user()); }
  void showOptions() override;
  void okSteps() override { JCL.MODIFYDATE = vlt::today(); }
  bool optionAccepted(const ui::Control* control) override;
  bool takeEvent(const ui::Event& event) override;
  void print() override { openProcedure("PrintEquipmentUsageByJob"); }

  SelectionFields jobs_;
  SelectionFields costCodes_;
  SelectionFields equipment_;
  // These pointers stay null until buildDates has run. showOptions uses dateFields_ and periods_
  // without a check, so it must not run before that.
  ui::Check* selectDates_ = nullptr;
  ui::Group* dateFields_ = nullptr;
  ui::Entry* dateFrom_ = nullptr;
  ui::Entry* dateTo_ = nullptr;
  ui::Check* selectPeriods_ = nullptr;
  RangeFields* periods_ = nullptr;
};

// A machine the equipment library does not hold opens its list, as a job or
// a cost code does.
RangeRules equipmentRangeRules(vlt::Text<10>& from, vlt::Text<10>& to) {
  RangeRules rules;
  // The lambdas outlive this call and hold references to the caller's two fields, not copies. The
  // fields must therefore last as long as the rules; here they are EQFROM and EQTO of the shared
  // JCL record.
  rules.check = [&from, &to](bool isFrom) { return equipmentAccepted(isFrom ? from : to); };
  rules.lookUp = [&from, &to](bool isFrom) { return lookUpEquipment(isFrom ? from : to); };
  // Only a blank end is filled, so entering "12" as the start gives the range 12 to 12, while an
  // end already typed is kept.
  rules.fillTo = [&from, &to] {
    if (vlt::clip(to.str()).empty()) to = from;
  };
  return rules;
}

EquipmentUsageForm::EquipmentUsageForm()
    : LimitsFormBase(LimitsFormKind{
          .caption = "Equipment Usage by Job Limits",
          .procedure = "UpdateEquipmentUsageByJobLimits",
          .noun = "an Equipment Usage Report",
          .help = [](std::string_view) { return std::string("html/JC_Equipment_Usage_By_Job.htm"); }}) {
  // All the option groups below hang from this one locked group, so a new option belongs under it
  // if it is to be locked with the others.
  ui::Group& options = lockedGroup(sheet().tab("Options").group("").setUse("?EquipmentUsageOptions"));
  ui::Group& jobs = options.group("Jobs");
  ui::OptionGroup& jobChoice =
      selectionChoice(jobs, equipment_usage::jobSelection(JCL), "?JCL:SELECTEDJOBS", {.all = "All Jobs"});
  // The choice has to exist first, because the range and the list editor are built against it.
  // Cost codes and equipment follow the same order.
  jobs_ = selection(jobs, jobChoice, jobSelectionRange(), jobSelectionList());
  userDefinedEditor(jobs, "User Defined", "?JobUserDefined", list_type::JobUserDefined);
  jobs.check("Print Closed Jobs", equipment_usage::printClosedJobs(JCL)).setUse("?JCL:PRINTNOTES");
  jobs.check("Print Inactive Jobs", equipment_usage::printInactiveJobs(JCL)).setUse("?JCL:UNFINISHED");

  ui::Group& codes = options.group("Cost Codes");
  ui::OptionGroup& codeChoice = selectionChoice(codes, equipment_usage::costCodeSelection(JCL),
                                                "?JCL:SELECTEDCOSTCODES", {.all = "All Cost Codes"});
  costCodes_ = selection(codes, codeChoice, costCodeSelectionRange("CostCode"), costCodeSelectionList());

  managerDrops(options.group("Miscellaneous Limits"));

  ui::Group& report = options.group("Report Options");
  report.check("Readability Bars", equipment_usage::readabilityBars(JCL)).setUse("?JCL:COLORBARS");
  barColorButton(report);

  ui::Group& machines = options.group("Equipment");
  ui::OptionGroup& machineChoice = selectionChoice(machines, equipment_usage::equipmentSelection(JCL),
                                                   "?JCL:SELECTEDEQUIPMENT", {.all = "All Equipment"});
  // The same two fields are passed twice, once as the entries to edit and once to the rules that
  // check, look up and fill them. Both pairs must name the same fields, or the rules would act on
  // values the user is not editing.
  equipment_ = selection(machines, machineChoice,
                         {JCL.EQFROM, JCL.EQTO, "@s10", "Equipment", equipmentRangeRules(JCL.EQFROM, JCL.EQTO)},
                         {"Edit Equipment List", "?EditEquipmentList", list_type::Equipment});
  userDefinedEditor(machines, "User Defined", "?EquipmentUserDefined", list_type::EquipmentUserDefined);

  buildDates(options);

  ui::OptionGroup& format =
      options.option("Report Format", equipment_usage::reportFormat(JCL)).setUse("?JCL:DETAILSUMMARY");
  format.radio("Group by Cost Code", "C");
  format.radio("Group by Equipment", "E");
  ui::OptionGroup& level =
      options.option("Detail Level", equipment_usage::detailLevel(JCL)).setUse("?JCL:BONDINGFORMAT");
  level.radio("Summary", "S");
  level.radio("Detail", "D");
  ui::OptionGroup& orientation =
      options.option("Orientation", equipment_usage::orientation(JCL)).setUse("?JCL:ORIENTATION");
  // The radio values must be the decimal codes, since showOptions compares this field with 'P' and
  // 'L' as characters.
  orientation.radio("Portrait", equipmentLetter('P'));
  orientation.radio("Landscape", equipmentLetter('L'));

  // This reads the range pointers of all three selections, so it has to come after they are built.
  finishButtons({jobs_.range->from, jobs_.range->to, costCodes_.range->from, costCodes_.range->to,
                 equipment_.range->from, equipment_.range->to, &titleEntry()});
}

// dateSelection makes the check, the group and both entries together. The pointers are copied out
// because showOptions, optionAccepted and takeEvent need them after the local result is gone.
void EquipmentUsageForm::buildDates(ui::Group& options) {
  ui::Group& dates = options.group("Transaction Dates");
  const DateSelection dated = dateSelection(dates, equipment_usage::selectDates(JCL));
  selectDates_ = dated.check;
  dateFields_ = dated.fields;
  dateFrom_ = dated.from;
  dateTo_ = dated.to;

  ui::Group& periods = options.group("Fiscal Periods");
  selectPeriods_ =
      &periods.check("Select Fiscal Periods:", equipment_usage::selectFiscalPeriods(JCL)).setUse("?JCL:SELECTEDFP");
  periods_ = &range(periods, JCL.FPFROM, JCL.FPTO, "@n4b", "Period", periodRangeRules(JCL.FPFROM, JCL.FPTO, {}));
}

// Safe to repeat, as everything shown is worked out afresh from JCL. With the date switch at 0 the
// date fields are disabled, and with any other value they are enabled; fiscal periods work the
// same way.
void EquipmentUsageForm::showOptions() {
  // Any other stored orientation, such as 0, would match neither radio button, so it becomes
  // portrait in the record itself and not just on the screen.
  if (equipment_usage::orientation(JCL) != 'P' && equipment_usage::orientation(JCL) != 'L')
    equipment_usage::orientation(JCL) = 'P';
  showSelection(jobs_, equipment_usage::jobSelection(JCL), Unchosen::Hidden);
  showSelection(costCodes_, equipment_usage::costCodeSelection(JCL), Unchosen::Hidden);
  showSelection(equipment_, equipment_usage::equipmentSelection(JCL), Unchosen::Hidden);
  dateFields_->disable(equipment_usage::selectDates(JCL) == 0);
  disableRange(*periods_, equipment_usage::selectFiscalPeriods(JCL) == 0);
}

// Only the choices that alter other controls are handled here. Format, detail level and
// orientation return false because nothing else on the form depends on them.
bool EquipmentUsageForm::optionAccepted(const ui::Control* control) {
  if (control == jobs_.choice || control == costCodes_.choice || control == equipment_.choice ||
      control == selectDates_ || control == selectPeriods_) {
    showOptions();
    return true;
  }
  return false;
}

// A blank "To" date takes the "From" date as the cursor enters it and once
// the "From" date is accepted.
bool EquipmentUsageForm::takeEvent(const ui::Event& event) {
  const bool entersTo = event.is(ui::EventKind::Selected) && event.control == dateTo_;
  const bool fromAccepted = event.is(ui::EventKind::Accepted) && event.control == dateFrom_;
  // An end date already entered is left alone, and when both dates are 0 the copy changes nothing.
  // The editing() test keeps a form that is not being edited from altering the record.
  if ((entersTo || fromAccepted) && editing() && JCL.DATETO == 0) JCL.DATETO = JCL.DATEFROM;
  // The event is reported as not taken even when the date was filled in, since the copy is only a
  // side effect.
  return false;
}

}  // namespace

void UpdateEquipmentUsageByJobLimits() {
  // The procedure name is the same text the constructor passes as .procedure, so a rename has to
  // change both.
  runLimitsForm<EquipmentUsageForm>("UpdateEquipmentUsageByJobLimits",
                                    {&JCLimits, &USERFILE, &Systems, &LIMLIST, &PREmp, &JCHeader, &JCCode, &GLFISCAL});
}

}  // namespace vltjc
