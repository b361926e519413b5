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

std::string equipmentLetter(char letter) { return std::to_string(static_cast<int>(letter)); }

// An "All", "Range", "List" choice with the range and the list button it
// shows.
struct Selection {
  std::uint8_t* value = nullptr;
  ui::OptionGroup* choice = nullptr;
  RangeFields* range = nullptr;
  ui::Button* list = nullptr;
};

class EquipmentUsageForm : public LimitsFormBase {
 public:
  EquipmentUsageForm();

 private:
  Selection selection(ui::Group& group, std::uint8_t& value, const char* all, const char* use,
                      const std::string& name, vlt::ui::Binding from, vlt::ui::Binding to, RangeRules rules,
                      const char* listCaption, const char* listUse, std::string_view listType);
  void buildDates(ui::Group& options);

  void setDefaults(JCLimitsRecord& definition) override { equipment_usage::setDefaults(definition, user()); }
  void showOptions() override;
  void okSteps() override { JCL.MODIFYDATE = vlt::today(); }
  bool optionAccepted(const ui::Control* control) override;
  bool takeEvent(const ui::Event& event) override;
  void print() override { openProcedure("PrintEquipmentUsageByJob"); }

  Selection jobs_;
  Selection costCodes_;
  Selection equipment_;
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
  rules.check = [&from, &to](bool isFrom) { return equipmentAccepted(isFrom ? from : to); };
  rules.lookUp = [&from, &to](bool isFrom) { return lookUpEquipment(isFrom ? from : to); };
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
  ui::Group& options = lockedGroup(sheet().tab("Options").group("").setUse("?EquipmentUsageOptions"));
  ui::Group& jobs = options.group("Jobs");
  jobs_ = selection(jobs, equipment_usage::jobSelection(JCL), "All Jobs", "?JCL:SELECTEDJOBS", "Job", JCL.JobFrom,
                    JCL.JobTo, jobRangeRules(JCL.JobFrom, JCL.JobTo), "Edit Job List", "?EditJobList",
                    list_type::Jobs);
  userDefinedEditor(jobs, "User Defined", "?JobUserDefined", list_type::JobUserDefined);
  jobs.check("Print Closed Jobs", equipment_usage::printClosedJobs(JCL)).setUse("?JCL:PRINTNOTES");
  jobs.check("Print Inactive Jobs", equipment_usage::printInactiveJobs(JCL)).setUse("?JCL:UNFINISHED");

  ui::Group& codes = options.group("Cost Codes");
  costCodes_ = selection(codes, equipment_usage::costCodeSelection(JCL), "All Cost Codes", "?JCL:SELECTEDCOSTCODES",
                         "CostCode", JCL.CostCodeFrom, JCL.CostCodeTo,
                         costCodeRangeRules(JCL.CostCodeFrom, JCL.CostCodeTo), "Edit Code List", "?EditCodeList",
                         list_type::CostCodes);

  managerDrops(options.group("Miscellaneous Limits"));

  ui::Group& report = options.group("Report Options");
  report.check("Readability Bars", equipment_usage::readabilityBars(JCL)).setUse("?JCL:COLORBARS");
  barColorButton(report);

  ui::Group& machines = options.group("Equipment");
  equipment_ = selection(machines, equipment_usage::equipmentSelection(JCL), "All Equipment",
                         "?JCL:SELECTEDEQUIPMENT", "Equipment", JCL.EQFROM, JCL.EQTO,
                         equipmentRangeRules(JCL.EQFROM, JCL.EQTO), "Edit Equipment List", "?EditEquipmentList",
                         list_type::Equipment);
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
  orientation.radio("Portrait", equipmentLetter('P'));
  orientation.radio("Landscape", equipmentLetter('L'));

  finishButtons({jobs_.range->from, jobs_.range->to, costCodes_.range->from, costCodes_.range->to,
                 equipment_.range->from, equipment_.range->to, &titleEntry()});
}

Selection EquipmentUsageForm::selection(ui::Group& group, std::uint8_t& value, const char* all, const char* use,
                                        const std::string& name, vlt::ui::Binding from, vlt::ui::Binding to,
                                        RangeRules rules, const char* listCaption, const char* listUse,
                                        std::string_view listType) {
  Selection made;
  made.value = &value;
  made.choice = &group.option("", value).setUse(use);
  made.choice->radio(all, "0");
  made.choice->radio("Range", "1");
  made.choice->radio("List", "2");
  made.range = &range(group, from, to, "@s10", name, std::move(rules));
  made.list = &listEditor(group, listCaption, listUse, listType);
  return made;
}

void EquipmentUsageForm::buildDates(ui::Group& options) {
  ui::Group& dates = options.group("Transaction Dates");
  selectDates_ = &dates.check("Select Dates:", equipment_usage::selectDates(JCL)).setUse("?JCL:SELECTEDDATES");
  dateFields_ = &dates.group("").setUse("?DateFields");
  dateFields_->prompt("From");
  dateFrom_ = &calendar(*dateFields_, JCL.DATEFROM, "?DateFrom", "?CalendarDateFrom");
  dateFields_->prompt("To");
  dateTo_ = &calendar(*dateFields_, JCL.DATETO, "?DateTo", "?CalendarDateTo");

  ui::Group& periods = options.group("Fiscal Periods");
  selectPeriods_ =
      &periods.check("Select Fiscal Periods:", equipment_usage::selectFiscalPeriods(JCL)).setUse("?JCL:SELECTEDFP");
  periods_ = &range(periods, JCL.FPFROM, JCL.FPTO, "@n4b", "Period", periodRangeRules(JCL.FPFROM, JCL.FPTO, {}));
}

void EquipmentUsageForm::showOptions() {
  if (equipment_usage::orientation(JCL) != 'P' && equipment_usage::orientation(JCL) != 'L')
    equipment_usage::orientation(JCL) = 'P';
  for (const Selection* shown : {&jobs_, &costCodes_, &equipment_}) {
    const std::uint8_t chosen = *shown->value;
    hideRange(*shown->range, chosen != kSelectRange);
    shown->list->hide(chosen != kSelectList);
  }
  dateFields_->disable(equipment_usage::selectDates(JCL) == 0);
  disableRange(*periods_, equipment_usage::selectFiscalPeriods(JCL) == 0);
}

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
  if ((entersTo || fromAccepted) && editing() && JCL.DATETO == 0) JCL.DATETO = JCL.DATEFROM;
  return false;
}

}  // namespace

void UpdateEquipmentUsageByJobLimits() {
  if (!openLimitsFormTables("UpdateEquipmentUsageByJobLimits", {&JCLimits, &USERFILE, &Systems, &LIMLIST, &PREmp,
                                                                &JCHeader, &JCCode, &GLFISCAL}))
    return;
  EquipmentUsageForm form;
  form.run();
}

}  // namespace vltjc
