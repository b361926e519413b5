// UpdateJCUnitLimits: the form of one saved unit-price definition (see
// unit_price_windows.h), on the definition forms' base.
#include <string>
#include <string_view>

#include "closing/fiscal_period_text.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/controls.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/limits_form_base.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs/unit_price_definition.h"
#include "reportdefs/unit_price_server.h"
#include "reports/summary/unit_price_windows.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

constexpr std::string_view kUnitPriceFormHelp =
    "html/JC_Unit_Price.htm#jc_upr_insert_or_change_a_unit_price_report";

// The controls are bound to fields of the shared JCL record, so the form keeps pointers only to
// those it must enable, disable or relabel later. The constructor builds the sheet and fills the
// pointers. showOptions brings the controls in line with the record, and optionAccepted does so
// again for the rules after one of four choices changes.
class UnitPriceForm : public LimitsFormBase {
 public:
  UnitPriceForm();

 private:
  void setDefaults(JCLimitsRecord& definition) override { setUnitPriceDefaults(definition, user()); }
  void showOptions() override;
  // Stamps the day's date into the same JCL record the controls edit.
  void okSteps() override { JCL.MODIFYDATE = vlt::today(); }
  bool optionAccepted(const ui::Control* control) override;
  void print() override { PRINTUNITPRICESERVER(); }

  void showRules();
  void showPeriodDescriptions();

  // Each holds a choice control with its from and to range entries. optionAccepted compares the
  // choice, and the constructor hands the range entries to finishButtons.
  SelectionFields jobs_;
  SelectionFields codes_;
  // Null until the constructor sets them. showRules and showPeriodDescriptions dereference the
  // group and display pointers without a test, so a new one must be set before either method can
  // run.
  ui::Check* selectPeriods_ = nullptr;
  ui::Group* periodFields_ = nullptr;
  ui::Display* periodFromDescription_ = nullptr;
  ui::Display* periodToDescription_ = nullptr;
  ui::Check* selectDates_ = nullptr;
  ui::Group* dateFields_ = nullptr;
};

// The order of the groups here is their order on the sheet. The help callback ignores its
// argument, so one topic serves the whole form.
UnitPriceForm::UnitPriceForm()
    : LimitsFormBase(LimitsFormKind{.caption = "Unit Price Report Limits",
                                    .procedure = "UpdateJCUnitLimits",
                                    .noun = "a Unit Price Report",
                                    .help = [](std::string_view) { return std::string(kUnitPriceFormHelp); },
                                    // Load Defaults leaves the job and code lists for a later "List".
                                    .listRows = ListRows::None}) {
  // One page of limits: the sheet shows no tab header over it.
  ui::Group& limits = lockedGroup(sheet().setWizard().tab("Limits").group("").setUse("?UnitPriceLimits"));

  ui::Group& jobs = limits.group("Jobs");
  jobs_ = selection(jobs, selectionChoice(jobs, JCL.SELECTEDJOBS, "?JobsSelection", {.name = "Jobs"}),
                    jobSelectionRange(), jobSelectionList());

  ui::Group& codes = limits.group("Cost Codes");
  codes_ = selection(codes, selectionChoice(codes, JCL.SELECTEDCOSTCODES, "?CodesSelection", {.name = "Codes"}),
                     costCodeSelectionRange("Code"), costCodeSelectionList());

  ui::Group& periods = limits.group("Fiscal Periods");
  // The callback writes to the two description displays, which are created just below inside the
  // group this call returns. It must therefore not fire before the constructor has gone past them.
  const CheckedFields periodic = periodSelection(periods, JCL.SELECTEDFP, [this] { showPeriodDescriptions(); });
  selectPeriods_ = periodic.check;
  periodFields_ = periodic.fields;
  periodFromDescription_ = &periodFields_->string("").setUse("?PeriodFromDescription");
  periodToDescription_ = &periodFields_->string("").setUse("?PeriodToDescription");

  ui::OptionGroup& type = limits.option("Report Type", summary::summaryType(JCL)).setUse("?JCL:SUMMARYTYPE");
  type.radio("Labor Unit Price Report", "L").setUse("?LaborReport");
  type.radio("Equipment Unit Price Report", "E").setUse("?EquipmentReport");

  ui::Group& job = limits.group("Miscellaneous Job Limits");
  managerDrops(job);
  job.prompt("Category");
  categoryDrop(job, "?JobCategory");
  job.prompt("Billing Type");
  billingTypeDrop(job, "?JobBillingType");

  ui::Group& printing = limits.group("Printing Options");
  // Stored as the characters "1" and "0" and not as a number. sortsByGroup compares the text with
  // "1", so another checked value here would turn the group order off.
  printing.check("Sort Report by Group Code", JCL.SELECTEDGROUPS, "1", "0").setUse("?JCL:SELECTEDGROUPS");
  // printUnitPrices tests this field for the number 1 when it decides on page breaks.
  printing.check("New Page for Each New Job", JCL.PAGINATEJOBS).setUse("?JCL:PAGINATEJOBS");
  printing.check("Field Reports are Current", JCL.FIELDREPORTSCURRENT).setUse("?JCL:FIELDREPORTSCURRENT");

  ui::Group& dates = limits.group("Transaction Dates");
  const DateSelection dated = dateSelection(dates, JCL.SELECTEDDATES);
  selectDates_ = dated.check;
  dateFields_ = dated.fields;

  ui::Group& jobDateGroup = limits.group("Job Dates");
  jobDates(jobDateGroup, jobDateGroup, "?JobDateKind", "JobDate", true);

  // The range entries are read through jobs_ and codes_, so both selections must have been built
  // by this point.
  finishButtons({&titleEntry(), jobs_.range->from, jobs_.range->to, codes_.range->from, codes_.range->to});
}

void UnitPriceForm::showOptions() {
  showRules();
  showPeriodDescriptions();
}

// Nothing here follows the report type: both reports take every limit.
void UnitPriceForm::showRules() {
  // Entries belonging to a choice that is not selected are disabled, as are the period and date
  // fields below while their check holds 0. Disabling does not touch the values in JCL, so this
  // method changes no limits.
  showSelection(jobs_, JCL.SELECTEDJOBS, Unchosen::Disabled);
  showSelection(codes_, JCL.SELECTEDCOSTCODES, Unchosen::Disabled);
  periodFields_->disable(JCL.SELECTEDFP == 0);
  dateFields_->disable(JCL.SELECTEDDATES == 0);
}

// Reads both period numbers from JCL and writes their texts beside the entries. Period 0 means
// none was entered: it gives an empty text without a call to fiscalPeriodDescription, so clearing
// a period also clears its old description.
void UnitPriceForm::showPeriodDescriptions() {
  const auto description = [](const vlt::data::DECIMAL<5, 0>& period) {
    const long long number = period.value().toInt64();
    return number == 0 ? std::string() : fiscalPeriodDescription(number);
  };
  periodFromDescription_->setText(description(JCL.FPFROM));
  periodToDescription_->setText(description(JCL.FPTO));
}

// Controls are told apart by address. False tells the caller that the control is not one of the
// four that switch other fields on or off. A new check that governs fields needs a place both here
// and in showRules. Period descriptions are not refreshed here, as they have their own callback
// from periodSelection.
bool UnitPriceForm::optionAccepted(const ui::Control* control) {
  if (control != jobs_.choice && control != codes_.choice && control != selectPeriods_ && control != selectDates_)
    return false;
  showRules();
  return true;
}

}  // namespace

// Hands the form type to the shared runner together with the tables it works on. The procedure
// name is the same text as in the form's LimitsFormKind, so the two change together.
void UpdateJCUnitLimits() {
  runLimitsForm<UnitPriceForm>(
      "UpdateJCUnitLimits", {&GLDep, &GLFISCAL, &JCCode, &JCLimits, &LIMLIST, &Systems, &USERFILE, &JCHeader, &PREmp});
}

}  // namespace vltjc
