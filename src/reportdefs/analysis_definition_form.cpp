// UpdateJCAnalysisLimits: the form of one saved analysis definition (see
// analysis_definition_windows.h).
#include <cctype>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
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
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_definition_choices.h"
#include "reportdefs/analysis_definition_windows.h"
#include "reportdefs/analysis_print_handoff.h"
#include "reportdefs/burden_limit.h"
#include "reportdefs/column_designer_tab.h"
#include "reportdefs/limits_form_base.h"
#include "reportdefs/manager_name_repair.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

constexpr std::string_view kAnalysisFormCaption = "Job Cost Analysis Limits";

// A radio's value for a letter held in a byte: the letter's character code.
std::string analysisLetterValue(char letter) { return std::to_string(static_cast<int>(letter)); }

// The constructor builds all five tabs once and keeps pointers to the controls whose state changes
// later; the overrides then carry values between those controls and the shared record JCL. The
// pointers are used without null checks, so a control added here must be set while the constructor
// runs, before an override can reach it.
class AnalysisForm : public LimitsFormBase {
 public:
  AnalysisForm();

 private:
  void buildJobsAndCodes(ui::Tab& tab);
  void buildFormatting(ui::Tab& tab);
  void buildSpecial(ui::Tab& tab);
  void buildTradeAnalysis(ui::Tab& tab);

  void setDefaults(JCLimitsRecord& definition) override { setAnalysisDefaults(definition, user()); }
  void opening() override;
  void showOptions() override;
  void storeOptions() override;
  bool optionAccepted(const ui::Control* control) override;
  // Events are passed straight to the column designer, and its answer goes back to the base
  // unchanged.
  bool takeEvent(const ui::Event& event) override { return designer_->take(event); }
  void print() override;

  void showChoices();
  void showFormat();
  void showPeriodDescriptions();
  void customBurden();

  ui::Tab* jobsTab_ = nullptr;
  ui::Tab* formattingTab_ = nullptr;
  ui::Tab* specialTab_ = nullptr;
  ui::Tab* tradeTab_ = nullptr;
  ui::Tab* designerTab_ = nullptr;
  SelectionFields jobs_;
  SelectionFields customers_;
  SelectionFields costCodes_;
  ui::Check* selectGroups_ = nullptr;
  ui::Group* groupFields_ = nullptr;
  ui::Entry* groupCodes_ = nullptr;
  ui::Check* sixthType_ = nullptr;

  ui::OptionGroup* format_ = nullptr;
  std::vector<ui::Control*> layoutOptions_;  // what format "O" does not offer
  ui::Button* customBurden_ = nullptr;

  ui::Check* selectDates_ = nullptr;
  ui::Group* dateFields_ = nullptr;
  ui::Check* selectPeriods_ = nullptr;
  ui::Group* periodFields_ = nullptr;
  ui::Display* periodFromDescription_ = nullptr;
  ui::Display* periodToDescription_ = nullptr;
  ui::Check* forceSubcontracts_ = nullptr;
  ui::Group* forceSubcontractsNote_ = nullptr;

  ui::Check* separateFees_ = nullptr;
  ui::Group* tradeFields_ = nullptr;
  RangeFields* tradeRange_ = nullptr;

  std::unique_ptr<ColumnDesignerTab> designer_;
};

// All five tabs are made before the first is filled, so their order on the sheet does not depend
// on the build methods. Those methods then set the control pointers that the rest of the class
// relies on.
AnalysisForm::AnalysisForm()
    : LimitsFormBase(LimitsFormKind{.caption = std::string(kAnalysisFormCaption),
                                    .procedure = "UpdateJCAnalysisLimits",
                                    .noun = "an Analysis Report",
                                    .help = analysisFormHelp}) {
  ui::Sheet& tabs = sheet();
  jobsTab_ = &tabs.tab("Jobs and Codes");
  formattingTab_ = &tabs.tab("Formatting");
  specialTab_ = &tabs.tab("Special");
  tradeTab_ = &tabs.tab("Trade Analysis Setup");
  designerTab_ = &tabs.tab("Design User Defined Report");
  buildJobsAndCodes(*jobsTab_);
  buildFormatting(*formattingTab_);
  buildSpecial(*specialTab_);
  buildTradeAnalysis(*tradeTab_);
  designer_ = std::make_unique<ColumnDesignerTab>(*designerTab_, JCL.NameTo);
  // This reads the job, cost code and trade ranges, the group entry and the designer through their
  // pointers, so it must stay after the build methods and after designer_ is created.
  finishButtons({tradeRange_->from, tradeRange_->to, costCodes_.range->from, costCodes_.range->to, groupCodes_,
                 jobs_.range->from, jobs_.range->to, &designer_->headingEntry(), &titleEntry()});
}

// Jobs, customers and cost codes each keep their choice control and its range in one
// SelectionFields. optionAccepted recognises the choice by it, and showChoices passes it on to
// show the part that fits the record.
void AnalysisForm::buildJobsAndCodes(ui::Tab& tab) {
  ui::Group& options = lockedGroup(tab.group("").setUse("?JobsAndCodesOptions"));
  ui::Group& jobs = options.group("Jobs");
  jobs_ = selection(jobs, selectionChoice(jobs, JCL.SELECTEDJOBS, "?JCL:SELECTEDJOBS", {.name = "Jobs"}),
                    jobSelectionRange(), jobSelectionList());
  userDefinedEditor(jobs, "User Defined", "?JobUserDefined", list_type::JobUserDefined);

  ui::Group& customers = options.group("Customers");
  customers_ =
      selection(customers, selectionChoice(customers, JCL.SELECTEDREF, "?JCL:SELECTEDREF", {.name = "Customers"}),
                customerSelectionRange(), {"Edit CustomerList", "?EditCustomerList", list_type::Customers});
  userDefinedEditor(customers, "User Defined", "?CustomerUserDefined", list_type::CustomerUserDefined);

  ui::Group& codes = options.group("Cost Codes");
  costCodes_ =
      selection(codes, selectionChoice(codes, JCL.SELECTEDCOSTCODES, "?JCL:SELECTEDCOSTCODES", {.name = "Codes"}),
                costCodeSelectionRange("Code"), costCodeSelectionList());

  ui::Group& types = options.group("Cost Types");
  types.check("Labor", JCL.TYPEL).setUse("?JCL:TYPEL");
  types.check("Material", JCL.TYPEM).setUse("?JCL:TYPEM");
  types.check("Subcontract", JCL.TYPES).setUse("?JCL:TYPES");
  types.check("Equipment", JCL.TYPEE).setUse("?JCL:TYPEE");
  types.check("General", JCL.TYPEG).setUse("?JCL:TYPEG");
  // Kept because opening replaces the caption when the company has its own name for the sixth
  // type.
  sixthType_ = &types.check("Burden", JCL.TYPEB).setUse("?JCL:TYPEB");

  ui::Group& groups = options.group("Code Groups");
  // The dependent fields sit in a group of their own, so showChoices can disable them together
  // while this box stays usable.
  selectGroups_ = &groups.check("Select Groups:", JCL.SELECTEDGROUPS, "1", "0").setUse("?JCL:SELECTEDGROUPS");
  groupFields_ = &groups.group("").setUse("?GroupFields");
  // GJOURNAL holds the direction of the group list here: with 0 the listed groups are the ones
  // wanted, with 1 they are the ones left out.
  ui::OptionGroup& include = groupFields_->option("", JCL.GJOURNAL).setUse("?JCL:GJOURNAL");
  include.radio("Include the Following Groups", "0");
  include.radio("Exclude the Following Groups", "1");
  groupCodes_ = &groupFields_->entry(JCL.Groups, "@s30").setUse("?JCL:Groups");

  ui::Group& jobDateGroup = options.group("Job Dates");
  jobDates(jobDateGroup, jobDateGroup, "?JobDateKind", "JobDate", true);

  options.prompt("Job Category");
  categoryDrop(options, "?JobCategory");
  options.prompt("Job Billing Type");
  billingTypeDrop(options, "?JobBillingType");
  departments(options, "Print for Department");

  managerDrops(options.group("Managers"));
}

// Options that a report format can rule out go into layoutOptions_ as they are built. An option
// left out of that vector, such as the page break for each job, stays enabled whatever the format.
void AnalysisForm::buildFormatting(ui::Tab& tab) {
  ui::Group& options = lockedGroup(tab.group("").setUse("?FormattingOptions"));
  format_ = &options.option("Report Format", JCL.ANALYSISTYPE).setUse("?JCL:ANALYSISTYPE");
  for (const ReportFormatChoice& choice : kReportFormats) {
    // The radio's use name comes from its caption with everything but letters and digits dropped:
    // a caption "Cost / Unit" would give ?FormatCostUnit. Changing a caption therefore renames the
    // control, and two captions differing in punctuation alone would share a name.
    std::string use = "?Format";
    // std::isalnum is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char.
    for (const char c : choice.caption)
      if (std::isalnum(static_cast<unsigned char>(c))) use += c;
    format_->radio(std::string(choice.caption), analysisLetterValue(choice.letter)).setUse(use);
  }

  ui::Group& print = options.group("Print Options");
  print.check("New Page for Each New Job", JCL.PAGINATEJOBS).setUse("?JCL:PAGINATEJOBS");
  layoutOptions_.push_back(
      &print.check("Print Change Order Detail ", JCL.CHANGEORDERDETAIL).setUse("?JCL:CHANGEORDERDETAIL"));
  layoutOptions_.push_back(&print.check("Print Extended Headers", JCL.JCJOURNAL).setUse("?JCL:JCJOURNAL"));
  // Several switches in this group are stored in fields whose names suggest something else: SKIP
  // includes inactive jobs, PRINTAMOUNTS includes closed ones and JCJOURNAL asks for extended
  // headers. Go by the captions when tracing a field to its use.
  print.check("Include Inactive Jobs", JCL.SKIP).setUse("?JCL:SKIP");
  print.check("Include Closed Jobs", JCL.PRINTAMOUNTS).setUse("?JCL:PRINTAMOUNTS");
  layoutOptions_.push_back(&print.check("Include Notes", JCL.PRINTNOTES).setUse("?JCL:PRINTNOTES"));
  print.check("Readability Bars", JCL.COLORBARS).setUse("?JCL:COLORBARS");
  barColorButton(print);
  print.check("Color Coding by Status", JCL.COLORCODING).setUse("?JCL:COLORCODING");
  print.check("Print Extended Footers", JCL.CRJOURNAL).setUse("?JCL:CRJOURNAL");
  print.check("Print Grand Totals on Separate Page", JCL.SJOURNAL).setUse("?JCL:SJOURNAL");
  print.check("Include Summary by Cost Type", JCL.COSTTYPESUMMARY).setUse("?JCL:COSTTYPESUMMARY");
  print.check("Exclude Inactive Cost Codes", JCL.TYPEINCOME).setUse("?JCL:TYPEINCOME");

  ui::OptionGroup& order = options.option("Print Order", JCL.PRINTORDER).setUse("?JCL:PRINTORDER");
  // The radio's value is the character code written as a number, so cost code order is "78" and
  // group code order "71".
  order.radio("Cost Code Order", analysisLetterValue('N'));
  order.radio("Group Code Order", analysisLetterValue('G'));
  layoutOptions_.push_back(&order);
  ui::OptionGroup& detail = options.option("Detail Level", JCL.DETAILSUMMARY).setUse("?JCL:DETAILSUMMARY");
  // Here the letter itself is the value, unlike print order and orientation, which use character
  // codes.
  detail.radio("Detail", "D");
  detail.radio("Summary", "S");
  layoutOptions_.push_back(&detail);
  ui::OptionGroup& orientation = options.option("Orientation", JCL.ORIENTATION).setUse("?JCL:ORIENTATION");
  orientation.radio("Portrait", analysisLetterValue('P'));
  orientation.radio("Landscape", analysisLetterValue('L'));
  layoutOptions_.push_back(&orientation);
  options.check("Include Payroll Amounts", JCL.PRJOURNAL).setUse("?JCL:PRJOURNAL");
  // showFormat enables the button by report format, and optionAccepted opens the burden window
  // when it is pressed.
  customBurden_ = &options.button("Custom Burden Reporting").setUse("?CustomBurden");
}

// The date and period helpers return a check box together with the fields it governs. Both halves
// are kept: the box to recognise its event, the fields to enable or disable them.
void AnalysisForm::buildSpecial(ui::Tab& tab) {
  ui::Group& options = lockedGroup(tab.group("").setUse("?SpecialOptions"));
  ui::Group& dates = options.group("Dates");
  const DateSelection dated = dateSelection(dates, JCL.SELECTEDDATES);
  selectDates_ = dated.check;
  dateFields_ = dated.fields;

  ui::Group& periods = options.group("Fiscal Periods");
  // The callback lets the period fields refresh their descriptions. The two description pointers
  // are still null at this point, so it may run only after the strings below have been created.
  const CheckedFields periodic = periodSelection(periods, JCL.SELECTEDFP, [this] { showPeriodDescriptions(); });
  selectPeriods_ = periodic.check;
  periodFields_ = periodic.fields;
  periodFromDescription_ = &periodFields_->string("").setUse("?PeriodFromDescription");
  periodToDescription_ = &periodFields_->string("").setUse("?PeriodToDescription");

  ui::Group& costs = options.group("Special Costs to Include");
  costs.check("Include Committed Costs", JCL.ECJOURNAL).setUse("?JCL:ECJOURNAL");
  unpostedBatchesChoice(costs, "Costs from Unposted Timesheets", JCL.UDJOURNAL1, "?JCL:UDJOURNAL1", "timesheet");
  unpostedBatchesChoice(costs, "Costs from Unposted A/P Invoices", JCL.UDJOURNAL2, "?JCL:UDJOURNAL2", "invoice");

  ui::Group& exceptions = options.group("Exceptions");
  exceptions.prompt("Activity Has Occurred Since");
  calendar(exceptions, JCL.ACTIVITYDATE, "?JCL:ACTIVITYDATE", "?CalendarActivity");
  exceptions.prompt("Proj. Overrun is Greater Than");
  exceptions.entry(JCL.PROJECTEDOVERRUNAMOUNT, "@n-15.2b").setUse("?JCL:PROJECTEDOVERRUNAMOUNT");
  exceptions.prompt("and");
  exceptions.entry(JCL.PROJECTEDOVERRUNPERCENT, "@n-4b").setUse("?JCL:PROJECTEDOVERRUNPERCENT");
  exceptions.prompt("Cost to Date is Greater Than");
  exceptions.entry(JCL.CTDEXCEPTION, "@n-15.2b").setUse("?JCL:CTDEXCEPTION");
  exceptions.check("Unfinished - Projected Cost Greater than Cost to Date", JCL.UNFINISHED).setUse("?JCL:UNFINISHED");

  ui::Group& projected = options.group("Settings for Projected Cost Calculations");
  projected.check("Field Reports are Current", JCL.FIELDREPORTSCURRENT).setUse("?JCL:FIELDREPORTSCURRENT");
  // The cleared state is stored as an empty text, not as "0" like the group selection, so code
  // reading this field has to treat blank as off.
  projected.check("Use Budget for Projected Cost", JCL.UDJOURNAL1TEXT, "1", "").setUse("?JCL:UDJOURNAL1TEXT");
  // The box and its note are kept separately because opening has to hide both.
  forceSubcontracts_ =
      &projected.check("Force Subcontracts", JCL.COMMITTEDCOSTSUMMARY).setUse("?JCL:COMMITTEDCOSTSUMMARY");
  // The box's note, on the form itself under it.
  forceSubcontractsNote_ = &projected.group("").setUse("?ForceSubcontractsNote");
  for (const char* line :
       {"Force Subcontract Budgets to ", "use the Field Reported Percent", "Complete under all circumstances."})
    forceSubcontractsNote_->prompt(line);
}

void AnalysisForm::buildTradeAnalysis(ui::Tab& tab) {
  ui::Group& options = lockedGroup(tab.group("").setUse("?TradeOptions"));
  separateFees_ = &options.check("Separate Insurance && Fees", JCL.SELECTEDACCOUNTS).setUse("?JCL:SELECTEDACCOUNTS");
  tradeFields_ = &options.group("").setUse("?TradeFields");
  // The trade range is stored in AccountFrom and AccountTo but follows the cost code range rules,
  // so it takes cost codes rather than account numbers.
  tradeRange_ = &range(*tradeFields_, JCL.AccountFrom, JCL.AccountTo, "@s12", "Trade",
                       costCodeRangeRules(JCL.AccountFrom, JCL.AccountTo), {"Beginning of Range", "End of Range"});
}

// A manager limit kept by name alone shows as the employee of that name
// (or "All"), stored when the person saves.
void AnalysisForm::opening() {
  // A failed repair is reported and nothing more; the form goes on opening.
  if (vlt::Result<bool> mended = mendManagerNames(JCL); !mended)
    ui::Message(mended.error().message, "Analysis Report", ui::Icon::Exclamation);
  // A blank company setting leaves the built-in caption "Burden" in place.
  const std::string sixth = vlt::clip(SYS.UDCostType.str());
  if (!sixth.empty()) sixthType_->setText(sixth);
  // A FieldReportMethod of 1 shows the box and its note, while 2 or more hides them. Both lines
  // need the same condition, or the note would stand without its box.
  forceSubcontracts_->hide(SYS.FieldReportMethod > 1);
  forceSubcontractsNote_->hide(SYS.FieldReportMethod > 1);
}

// Brings the controls in line with the definition now in JCL. The designer receives the stored
// column layout, and the three helpers take their state from the record, so JCL must be filled
// before this runs.
void AnalysisForm::showOptions() {
  designer_->load(userDefinedColumns(JCL).str(), vlt::clip(SYS.CompanyName.str()));
  showChoices();
  showFormat();
  showPeriodDescriptions();
}

// Unchosen job, customer and cost code parts are hidden, whereas the plain boxes only disable
// their fields. The state is worked out from JCL alone, so the method can be repeated after any
// change of a box.
void AnalysisForm::showChoices() {
  showSelection(jobs_, JCL.SELECTEDJOBS, Unchosen::Hidden);
  showSelection(customers_, JCL.SELECTEDREF, Unchosen::Hidden);
  showSelection(costCodes_, JCL.SELECTEDCOSTCODES, Unchosen::Hidden);
  groupFields_->disable(!groupsSelected(JCL));
  dateFields_->disable(JCL.SELECTEDDATES == 0);
  periodFields_->disable(JCL.SELECTEDFP == 0);
  tradeFields_->disable(JCL.SELECTEDACCOUNTS == 0);
}

// The format letter decides what is offered. The designer and trade tabs disappear when they do
// not apply, while the burden button, the layout options and the Special tab stay visible but
// disabled. The rules themselves come from formatOptions, so a new format needs no branch here.
void AnalysisForm::showFormat() {
  const FormatOptions offered = formatOptions(static_cast<char>(reportFormat(JCL)));
  customBurden_->disable(!offered.customBurden);
  designerTab_->hide(!offered.columnDesigner);
  tradeTab_->hide(!offered.tradeAnalysis);
  for (ui::Control* control : layoutOptions_) control->disable(!offered.layoutOptions);
  specialTab_->disable(!offered.layoutOptions);
}

void AnalysisForm::showPeriodDescriptions() {
  const auto description = [](const vlt::data::DECIMAL<5, 0>& period) -> std::string {
    // Period zero stands for no period and gives a blank description without reading the table.
    if (period.value().isZero()) return {};
    // The look-up goes through the shared GLFISCAL buffer. Clearing it removes what an earlier
    // read left behind, and a record that was in it before is lost to other users of the buffer.
    GLFISCAL.clear();
    GLF.FISCALPERIOD = period.value();
    // A fetch result of 0 means the period was found. Otherwise the text becomes blank, so the
    // description of a previously shown period does not linger.
    return GLFISCAL.fetch(GLFISCAL.KEYFISCALPERIODDOWN) == 0 ? vlt::clip(GLF.DESCRIPTION.str()) : std::string();
  };
  periodFromDescription_->setText(description(JCL.FPFROM));
  periodToDescription_->setText(description(JCL.FPTO));
}

// The counterpart of showOptions: the designer's layout goes back into the field it was loaded
// from. It has to happen before the record is written, or column changes would miss the save.
void AnalysisForm::storeOptions() {
  JCL.MODIFYDATE = vlt::today();
  userDefinedColumns(JCL) = designer_->layout();
}

// Only the definition's id is handed over, not the values in the form. A failed run ends in a
// message under the form's caption.
void AnalysisForm::print() {
  if (const vlt::Result<void> run = printAnalysisDefinition(JCL.LimitID); !run)
    ui::Message(run.error().message, caption(), ui::Icon::Exclamation);
}

// UpdateBurdenLimit takes no arguments and learns its mode from the global request, so the request
// has to be set before the call.
void AnalysisForm::customBurden() {
  ui::GLOBALREQUEST() = ui::ChangeRecord;
  UpdateBurdenLimit();
}

// Controls are recognised by their address, not by name or value. True tells the base that the
// event was dealt with here, false that it was not. A new box that governs other fields needs an
// entry in this condition as well as a line in showChoices, otherwise its fields would change
// state only when the options are next shown.
bool AnalysisForm::optionAccepted(const ui::Control* control) {
  if (control == jobs_.choice || control == customers_.choice || control == costCodes_.choice ||
      control == selectGroups_ || control == selectDates_ || control == selectPeriods_ || control == separateFees_) {
    showChoices();
  } else if (control == format_) {
    showFormat();
  } else if (control == customBurden_) {
    customBurden();
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The list names the tables the form works with; GLFISCAL, for one, is read directly by
// showPeriodDescriptions.
void UpdateJCAnalysisLimits() {
  runLimitsForm<AnalysisForm>("UpdateJCAnalysisLimits", {&ARCust, &GLDep, &GLFISCAL, &JCCode, &JCLimits, &LIMLIST,
                                                         &MemLimit, &Systems, &USERFILE, &JCHeader, &PREmp});
}

}  // namespace vltjc
