// UpdateJCSummaryLimits: the form of one saved summary definition (see
// summary_definition_form.h).
#include "reports/summary/summary_definition_form.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/controls.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/limits_form_base.h"
#include "reportdefs/report_run.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs/summary_server.h"
#include "reports/wip/overhead_window.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

constexpr std::string_view kSummaryFormCaption = "Job Cost Summary Limits";
// One page serves the whole form: the help function given to the base ignores its argument.
constexpr std::string_view kSummaryFormHelp = "html/JC_Job_Cost_Summary.htm#jc_insert_or_change_a_summary_report";

// One radio of "Summary Type": its caption, the letter it stores in the definition and the use
// name of the control.
struct SummaryLetterRadio {
  std::string_view caption;
  std::string_view letter;
  std::string_view use;
};
// In the order of the "Summary Type" radios.
constexpr std::array<SummaryLetterRadio, 8> kSummaryLetterRadios = {{
    {"Costs by Type", "A", "?SummaryCostsByType"},
    {"Billing && Income", "B", "?SummaryBillingIncome"},
    {"Costs vs. Billing", "C", "?SummaryCostsVsBilling"},
    {"Comprehensive", "D", "?SummaryComprehensive"},
    {"Work in Progress", "E", "?SummaryWorkInProgress"},
    {"WIP by Manager", "G", "?SummaryWipByManager"},
    {"Blended Report", "H", "?SummaryBlended"},
    {"Halvorn", "F", "?SummaryHalvorn"},
}};

// A byte option's radio value for a letter: the letter's character code.
std::string summaryLetterCode(char letter) { return std::to_string(static_cast<int>(letter)); }

// The controls are bound to the JCL buffer, so the rules and the saving steps read the settings
// from there and not from the controls. Two boxes are the exception, bound to bytes of the window:
// showOptions unpacks them from the definition and storeOptions packs them again. showRules brings
// the enabled and hidden states into line after loading and after a choice that affects them.
class SummaryForm : public LimitsFormBase {
 public:
  SummaryForm();

 private:
  void buildJobSettings(ui::Tab& tab);
  void buildFormatting(ui::Tab& tab);

  void setDefaults(JCLimitsRecord& definition) override { summary::setSummaryDefaults(definition, user()); }
  void showOptions() override;
  void storeOptions() override;
  void okSteps() override;
  bool optionAccepted(const ui::Control* control) override;
  void print() override;

  void showRules();
  char letter() const;

  SelectionFields jobs_;
  SelectionFields customers_;

  // These pointers stay null until the two build functions, run by the constructor, have set them.
  // showRules uses them without a test, so a control dropped from a tab must be dropped from the
  // rules too.
  ui::OptionGroup* letter_ = nullptr;
  ui::Check* paidOut_ = nullptr;
  ui::OptionGroup* estimatedTotal_ = nullptr;
  ui::Check* changeOrders_ = nullptr;
  ui::Check* notes_ = nullptr;
  ui::Check* monthYear_ = nullptr;
  ui::Check* fiscalYear_ = nullptr;
  ui::Check* customListing_ = nullptr;
  ui::Check* selectDates_ = nullptr;
  ui::Group* dateFields_ = nullptr;
  ui::Check* selectPeriods_ = nullptr;
  ui::Group* periodFields_ = nullptr;
  ui::Check* committed_ = nullptr;
  ui::Button* editPercent_ = nullptr;

  // "Include MTD && YTD" and "YTD Based on Fiscal Year": held by the window,
  // one field of the definition between them.
  std::uint8_t monthYearValue_ = 0;
  // Means something only while monthYearValue_ is 1; showRules clears it otherwise.
  std::uint8_t fiscalYearValue_ = 0;
};

SummaryForm::SummaryForm()
    : LimitsFormBase(LimitsFormKind{.caption = std::string(kSummaryFormCaption),
                                    .procedure = "UpdateJCSummaryLimits",
                                    .noun = "a Summary Report",
                                    .help = [](std::string_view) { return std::string(kSummaryFormHelp); },
                                    .loadDefaultsAtTop = true}) {
  ui::Sheet& tabs = sheet();
  buildJobSettings(tabs.tab("Job Settings"));
  buildFormatting(tabs.tab("Formatting && Special Settings"));
  // Comes after the tabs, because jobs_.range is null until buildJobSettings has made the range
  // fields.
  finishButtons({jobs_.range->from, jobs_.range->to, &titleEntry()});
}

void SummaryForm::buildJobSettings(ui::Tab& tab) {
  ui::Group& options = lockedGroup(tab.group("").setUse("?JobSettingsOptions"));
  ui::Group& jobs = options.group("Jobs");
  // The job selection is put together piece by piece, which leaves the three status boxes between
  // the range and the list. The customers below have nothing in between and get all their parts
  // from one call to selection.
  jobs_.choice = &selectionChoice(jobs, summary::jobSelection(JCL), "?JCL:SELECTEDJOBS",
                                  {"Jobs", "All Jobs", "Range of Jobs", "List of Jobs"});
  jobs_.range = &range(jobs, jobSelectionRange());
  // The use names of these boxes do not match their captions. To see which setting a box changes,
  // go by the summary:: function it is bound to.
  jobs.check("Print Active Jobs", summary::printActiveJobs(JCL)).setUse("?JCL:USEPRIORMONTHBUDGETS");
  jobs.check("Print Inactive Jobs", summary::printInactiveJobs(JCL)).setUse("?JCL:SKIP");
  jobs.check("Print Closed Jobs", summary::printClosedJobs(JCL)).setUse("?JCL:PRINTAMOUNTS");
  jobs_.list = &listEditor(jobs, jobSelectionList());
  // The values for ticked and cleared are spelled out here, while the other boxes made on this tab
  // leave them to the default.
  jobs.check("Bonding Report Jobs Only", summary::bondingReportJobsOnly(JCL), "1", "0")
      .setUse("?JCL:BONDINGFORMAT");
  ui::OptionGroup& sort = jobs.option("Sort", summary::sortByJobName(JCL)).setUse("?JCL:APJOURNAL");
  sort.radio("Sort by Job ID", "0");
  sort.radio("Sort by Job Name", "1");
  jobs.check("Group by Classification", summary::groupByClassification(JCL)).setUse("?JCL:PRINTNOTES");
  jobs.prompt("Category");
  categoryDrop(jobs, "?JobCategory");
  jobs.prompt("Billing Type");
  billingTypeDrop(jobs, "?JobBillingType");
  userDefinedEditor(jobs, "User Defined", "?JobUserDefined", list_type::JobUserDefined);

  managerDrops(options.group("Managers"));

  ui::Group& customers = options.group("Customers");
  ui::OptionGroup& choice = selectionChoice(customers, summary::customerSelection(JCL), "?JCL:SELECTEDREF",
                                            {.name = "Customers", .all = "All "});
  customers_ = selection(customers, choice, customerSelectionRange(), customerSelectionList());
  userDefinedEditor(customers, "User Defined", "?CustomerUserDefined", list_type::CustomerUserDefined);

  ui::Group& jobDateGroup = options.group("Job Dates");
  jobDates(jobDateGroup, jobDateGroup, "?JobDateKind", "JobDate", false);

  departments(options, "Department", "Print for Department:");
}

// Pointers are kept just for the controls that showRules or optionAccepted has to recognise or
// change; the others need nothing after they are made.
void SummaryForm::buildFormatting(ui::Tab& tab) {
  ui::Group& options = lockedGroup(tab.group("").setUse("?FormattingOptions"));
  // The summary type is stored as the letter itself, unlike the orientation below, which is a byte
  // holding a character code.
  letter_ = &options.option("Summary Type", summary::summaryType(JCL)).setUse("?JCL:SUMMARYTYPE");
  for (const SummaryLetterRadio& radio : kSummaryLetterRadios)
    letter_->radio(std::string(radio.caption), std::string(radio.letter)).setUse(std::string(radio.use));

  ui::Group& print = options.group("Options");
  print.check("Field Reports are Current", summary::fieldReportsAreCurrent(JCL)).setUse("?JCL:FIELDREPORTSCURRENT");
  paidOut_ = &print.check("Include Paid Out Amount", summary::includePaidOutAmount(JCL)).setUse("?JCL:PRJOURNAL");
  changeOrders_ =
      &print.check("Include Change Orders", summary::includeChangeOrders(JCL)).setUse("?JCL:CRJOURNAL");
  notes_ = &print.check("Include Notes", summary::includeNotes(JCL)).setUse("?JCL:SJOURNAL");
  print.check("Readability Bars", summary::readabilityBars(JCL)).setUse("?JCL:COLORBARS");
  barColorButton(print);
  print.check("Color Coding by Status", summary::colorCodingByStatus(JCL)).setUse("?JCL:COLORCODING");
  // This box and the next change the window's bytes, not the definition. Their choice reaches JCL
  // when storeOptions runs.
  monthYear_ = &print.check("Include MTD && YTD", monthYearValue_).setUse("?IncludeMTDYTD");
  fiscalYear_ = &print.check("YTD Based on Fiscal Year", fiscalYearValue_).setUse("?BasedOnFiscalYear");
  customListing_ = &print.check("Custom Work in Progress Listing", summary::customWipListing(JCL))
                        .setUse("?JCL:CUSTOMWIPLISTING");

  // The stored numbers are those of EstimateOption in comp_summary_figures.h: 0 Calculate, 1
  // UserSupplied, 2 TotalBudget. Renumbering one side alone would make the report use another
  // estimate than the one chosen.
  estimatedTotal_ =
      &options.option("Estimated Total Cost", summary::estimatedTotalCost(JCL)).setUse("?JCL:TYPEE");
  estimatedTotal_->radio("Calculate", "0");
  estimatedTotal_->radio("User-Supplied", "1");
  estimatedTotal_->radio("Use Total Budget", "2");
  ui::OptionGroup& orientation =
      options.option("Orientation", summary::orientation(JCL)).setUse("?JCL:ORIENTATION");
  // The byte is given to the radio as a decimal number in text: "80" for 'P' and "76" for 'L'.
  orientation.radio("Portrait", summaryLetterCode('P'));
  orientation.radio("Landscape", summaryLetterCode('L'));

  ui::Group& dates = options.group("Transaction Dates");
  const DateSelection dated = dateSelection(dates, summary::selectDates(JCL));
  selectDates_ = dated.check;
  dateFields_ = dated.fields;

  ui::Group& periods = options.group("Transaction Fiscal Periods");
  const CheckedFields periodic = periodSelection(periods, summary::selectFiscalPeriods(JCL));
  selectPeriods_ = periodic.check;
  periodFields_ = periodic.fields;

  ui::Group& costs = options.group("Special Costs to Include");
  committed_ =
      &costs.check("Include Committed Costs", summary::includeCommittedCosts(JCL)).setUse("?JCL:ECJOURNAL");
  unpostedBatchesChoice(costs, "Costs from Unposted Timesheets", summary::costsFromUnpostedTimesheets(JCL),
                        "?JCL:UDJOURNAL1", "timesheet");
  unpostedBatchesChoice(costs, "Costs from Unposted A/P Invoices", summary::costsFromUnpostedInvoices(JCL),
                        "?JCL:UDJOURNAL2", "invoice");
  // The button has no field of its own; optionAccepted opens the percentage window when it is
  // pressed.
  editPercent_ = &costs.button("Edit %").setUse("?HalvornPercent");
  unpostedBatchesChoice(costs, "Income from Unposted A/R Billings", summary::incomeFromUnpostedBillings(JCL),
                        "?JCL:TYPEINCOME", "invoice");
}

char SummaryForm::letter() const {
  // A definition without a type counts as a blank, which is neither 'D' nor 'E', so the options of
  // both letters stay out of reach until a type is chosen.
  const std::string& stored = summary::summaryType(JCL).str();
  return stored.empty() ? ' ' : stored.front();
}

// What follows the record's values: the window's own boxes and every rule.
void SummaryForm::showOptions() {
  // Neither 0 nor a blank belongs to one of the two radios, so without this step the group would
  // show no choice. It changes the buffer, so the portrait setting is saved with the definition.
  if (summary::orientation(JCL) == 0 || summary::orientation(JCL) == ' ') summary::orientation(JCL) = 'P';
  // A company without departments keeps none in its definitions.
  if (SYS.UseDepartments == 0) summary::printForDepartment(JCL) = "";
  // A stored 1 ticks the first box, 2 ticks both, and 0 or any other value ticks neither.
  const std::uint8_t figures = summary::monthAndYearFigures(JCL);
  monthYearValue_ = figures == 1 || figures == 2 ? 1 : 0;
  fiscalYearValue_ = figures == 2 ? 1 : 0;
  // Has to follow the unpacking above, since the rules read monthYearValue_ and would otherwise
  // clear the fiscal-year box by a stale value.
  showRules();
}

// Sets every state afresh from the current values and not from what has just changed, so it can be
// called at any time and as often as needed. A new rule belongs here, and the control it depends
// on belongs in the list in optionAccepted.
void SummaryForm::showRules() {
  showSelection(jobs_, summary::jobSelection(JCL), Unchosen::Disabled);
  showSelection(customers_, summary::customerSelection(JCL), Unchosen::Disabled);
  const bool dates = summary::selectDates(JCL) != 0;
  const bool periods = summary::selectFiscalPeriods(JCL) != 0;
  dateFields_->disable(!dates);
  periodFields_->disable(!periods);
  // The box is only disabled here and keeps its tick, so removing the limit before saving brings
  // the choice back. okSteps does the clearing.
  committed_->disable(dates || periods);
  // The value is cleared before the box is disabled. Unticking "Include MTD && YTD" and ticking it
  // again therefore leaves the fiscal-year box empty.
  if (monthYearValue_ == 0) fiscalYearValue_ = 0;
  fiscalYear_->disable(monthYearValue_ == 0);

  const char shown = letter();
  // The options for 'D' stay visible but disabled, while those for 'E' below vanish. fiscalYear_
  // falls under two rules: it is hidden by the letter and disabled by the month box.
  paidOut_->disable(shown != 'D');
  estimatedTotal_->disable(shown != 'D');
  for (ui::Control* control : {static_cast<ui::Control*>(changeOrders_), static_cast<ui::Control*>(notes_),
                               static_cast<ui::Control*>(monthYear_), static_cast<ui::Control*>(fiscalYear_),
                               static_cast<ui::Control*>(customListing_)})
    control->hide(shown != 'E');
}

// Saved with OK and with Save and Print.
void SummaryForm::storeOptions() {
  // The reverse of the unpacking in showOptions: no month box gives 0 whatever the other byte
  // holds, the month box alone 1, both boxes 2.
  summary::monthAndYearFigures(JCL) = monthYearValue_ == 0 ? 0 : fiscalYearValue_ == 0 ? 1 : 2;
}

void SummaryForm::okSteps() {
  // A range given the wrong way round is swapped; a blank end is no bound
  // ("from 100 on") and stays as it is.
  if (!JCL.JobFrom.empty() && !JCL.JobTo.empty() && JCL.JobFrom.str() > JCL.JobTo.str()) {
    // JobFrom is copied first because the next line overwrites it. The IDs were compared as text,
    // character by character, so a range from "200" to "100" is turned round, and so is one from
    // "9" to "10".
    const std::string from = JCL.JobFrom.str();
    JCL.JobFrom = JCL.JobTo.str();
    JCL.JobTo = from;
  }
  // A date of 0 is an open end. Without the two tests a range with a start and no end would look
  // reversed, and the swap would turn "from this day on" into "up to this day".
  if (JCL.DATEFROM != 0 && JCL.DATETO != 0 && JCL.DATETO < JCL.DATEFROM) std::swap(JCL.DATEFROM, JCL.DATETO);
  // The ledger rows of a date or period range carry no commitments.
  if (summary::selectDates(JCL) != 0 || summary::selectFiscalPeriods(JCL) != 0)
    summary::includeCommittedCosts(JCL) = 0;
  JCL.MODIFYDATE = vlt::today();
}

// Returns true for a control dealt with here and false for the rest. showRules reads the buffer
// and the window's bytes, so the new value must already be stored when this is called.
bool SummaryForm::optionAccepted(const ui::Control* control) {
  if (control == editPercent_) {
    HalvornPercent();
    return true;
  }
  // Each of these decides whether some other control is enabled or shown. A control that no rule
  // depends on, such as "Include Notes", is left out and gives false.
  if (control == jobs_.choice || control == customers_.choice || control == letter_ || control == selectDates_ ||
      control == selectPeriods_ || control == monthYear_ || control == fiscalYear_) {
    showRules();
    return true;
  }
  return false;
}

void SummaryForm::print() {
  // Must be set before the server is started, as it is passed through the shared run state and not
  // as an argument. Any stored value other than 1 is passed as 0.
  reportRun().FIELDRPTPASSER = summary::fieldReportsAreCurrent(JCL) == 1 ? 1 : 0;
  PRINTJOBSUMMARYSERVER();
}

}  // namespace

void UpdateJCSummaryLimits() {
  runLimitsForm<SummaryForm>("UpdateJCSummaryLimits",
                             {&ARCust, &GLDep, &GLFISCAL, &JCLimits, &LIMLIST, &Systems, &USERFILE, &JCHeader, &PREmp});
}

}  // namespace vltjc
