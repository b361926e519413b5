// UpdateJCAnalysisLimits: the form of one saved analysis definition (see
// analysis_definition_windows.h).
#include <array>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "frame/frame.h"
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
#include "platform/suite/readability_bars.h"
#include "platform/ui/controls.h"
#include "platform/ui/date_calendars.h"
#include "platform/ui/date_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_definition_choices.h"
#include "reportdefs/analysis_definition_windows.h"
#include "reportdefs/analysis_print_handoff.h"
#include "reportdefs/burden_limit.h"
#include "reportdefs/column_designer_tab.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_form.h"
#include "reportdefs/definition_lookups.h"
#include "reportdefs/limit_list_editor.h"
#include "reportdefs/manager_choices.h"
#include "reportdefs/saved_definition_actions.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

constexpr std::string_view kFormCaption = "Job Cost Analysis Limits";

// A radio's value for a letter held in a byte: the letter's character code.
std::string analysisLetterValue(char letter) { return std::to_string(static_cast<int>(letter)); }

template <std::size_t N>
std::vector<ui::Choice> dropChoices(const std::array<std::string_view, N>& texts) {
  std::vector<ui::Choice> choices;
  for (const std::string_view text : texts) choices.emplace_back(std::string(text));
  return choices;
}

// The departments' list: ID and description.
class DepartmentRows : public ui::RowSource {
 public:
  std::vector<Department> rows;
  std::size_t count() const override { return rows.size(); }
  ui::Row row(std::size_t position) const override {
    const Department& d = rows.at(position - 1);
    return ui::Row{{ui::Cell(d.id), ui::Cell(d.description)}};
  }
};

// A "From" field, its "To" field and the buttons that look each one up.
struct RangeFields {
  ui::Entry* from = nullptr;
  ui::Entry* to = nullptr;
  ui::Button* fromLookup = nullptr;
  ui::Button* toLookup = nullptr;
};

class AnalysisForm {
 public:
  AnalysisForm();
  void run();

 private:
  void buildJobsAndCodes(ui::Tab& tab);
  void buildFormatting(ui::Tab& tab);
  void buildSpecial(ui::Tab& tab);
  void buildTradeAnalysis(ui::Tab& tab);
  RangeFields range(ui::Group& group, ui::Binding from, ui::Binding to, std::string_view picture,
                    const std::string& name);

  void opened();
  void showRecord();
  void showChoices();
  void showFormat();
  void showPeriodDescriptions();
  void showBarColor();
  void fillDepartments();
  void fillManagers();
  void applyAccess();
  void storeWindowChoices();
  bool okPressed();
  void saveAndPrintPressed();
  void loadDefaults();
  void customBurden();
  void chooseBarColor();
  bool pressLookup(const ui::Event& event);
  bool fieldAccepted(const ui::Event& event);
  bool lookupPressed(const ui::Event& event);
  void entering(const ui::Event& event);
  void pickJobDate(vlt::data::DECIMAL<7, 0>& day);
  std::string user() const { return vlt::clip(vlt::suite::USERID().str()); }

  ui::FormWindow form_;
  DefinitionAccess access_;
  ManagerChoices managers_;
  DepartmentRows departments_;
  ui::DateCalendars calendars_;
  std::string category_, billingType_, jobDateKind_;

  ui::Sheet* sheet_ = nullptr;
  ui::Entry* title_ = nullptr;
  ui::DropList* owner_ = nullptr;
  ui::Check* lock_ = nullptr;
  ui::Tab* jobsTab_ = nullptr;
  ui::Tab* formattingTab_ = nullptr;
  ui::Tab* specialTab_ = nullptr;
  ui::Tab* tradeTab_ = nullptr;
  ui::Tab* designerTab_ = nullptr;
  std::vector<ui::Group*> lockedGroups_;  // the option groups a lock disables
  ui::OptionGroup* jobs_ = nullptr;
  RangeFields jobRange_;
  ui::Button* jobList_ = nullptr;
  ui::Button* jobUserDefined_ = nullptr;
  ui::OptionGroup* customers_ = nullptr;
  RangeFields customerRange_;
  ui::Button* customerList_ = nullptr;
  ui::Button* customerUserDefined_ = nullptr;
  ui::OptionGroup* costCodes_ = nullptr;
  RangeFields codeRange_;
  ui::Button* codeList_ = nullptr;
  ui::Check* selectGroups_ = nullptr;
  ui::Group* groupFields_ = nullptr;
  ui::Entry* groupCodes_ = nullptr;
  ui::DropList* jobDateDrop_ = nullptr;
  RangeFields jobDates_;
  ui::DropList* categoryDrop_ = nullptr;
  ui::DropList* billingDrop_ = nullptr;
  ui::Group* departmentGroup_ = nullptr;
  ui::List* departmentList_ = nullptr;
  ui::Prompt* managerPrompt_ = nullptr;
  ui::Prompt* superintendentPrompt_ = nullptr;
  ui::DropList* manager_ = nullptr;
  ui::DropList* superintendent_ = nullptr;
  ui::Check* sixthType_ = nullptr;

  ui::OptionGroup* format_ = nullptr;
  std::vector<ui::Control*> layoutOptions_;  // what format "O" does not offer
  ui::Button* barColor_ = nullptr;
  ui::Button* customBurden_ = nullptr;

  ui::Check* selectDates_ = nullptr;
  ui::Group* dateFields_ = nullptr;
  ui::Check* selectPeriods_ = nullptr;
  ui::Group* periodFields_ = nullptr;
  RangeFields periods_;
  ui::Display* periodFromDescription_ = nullptr;
  ui::Display* periodToDescription_ = nullptr;
  ui::Check* forceSubcontracts_ = nullptr;

  ui::Check* separateFees_ = nullptr;
  ui::Group* tradeFields_ = nullptr;
  RangeFields tradeRange_;

  std::unique_ptr<ColumnDesignerTab> designer_;
  ui::Button* loadDefaults_ = nullptr;
  ui::Button* savePrint_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
};

AnalysisForm::AnalysisForm() : form_(std::string(kFormCaption), JCLimits) {
  form_.setProcedure("UpdateJCAnalysisLimits");
  form_.setIcon(vlt::suite::GNAME() == "Pellmont Accounting" ? "~jcpellmont.ico" : "jc.ico");
  form_.help(analysisFormHelp(""));
  form_.spellCheck().calculator().useUserFont();
  form_.primeFields = [this] { setAnalysisDefaults(JCL, user()); };
  form_.deleteWith([] {
    const vlt::Result<void> deleted = deleteDefinition(JCL.LimitID);
    if (!deleted) ui::Message(deleted.error().message, kFormCaption, ui::Icon::Exclamation);
    return deleted.ok();
  });

  form_.prompt("Report Title");
  title_ = &form_.entry(JCL.ReportTitle, "@s40").setUse("?JCL:ReportTitle");
  form_.prompt("User");
  owner_ = &form_.dropList(JCL.USERID).setUse("?JCL:USERID");
  lock_ = &form_.check("Lock", JCL.LOCKED).setUse("?JCL:LOCKED");

  sheet_ = &form_.sheet().setUse("?Sheet");
  ui::Sheet& sheet = *sheet_;
  jobsTab_ = &sheet.tab("Jobs and Codes");
  formattingTab_ = &sheet.tab("Formatting");
  specialTab_ = &sheet.tab("Special");
  tradeTab_ = &sheet.tab("Trade Analysis Setup");
  designerTab_ = &sheet.tab("Design User Defined Report");
  buildJobsAndCodes(*jobsTab_);
  buildFormatting(*formattingTab_);
  buildSpecial(*specialTab_);
  buildTradeAnalysis(*tradeTab_);
  designer_ = std::make_unique<ColumnDesignerTab>(*designerTab_, JCL.NameTo);

  loadDefaults_ = &form_.button("Load Defaults").setUse("?LoadDefaults");
  savePrint_ = &form_.button("Save and &Print").setUse("?SaveAndPrint");
  ok_ = &form_.button("&OK").setUse("?OK");
  ok_->setDefault();
  form_.button("&Cancel").setUse("?Cancel");
  help_ = &form_.button("&Help").setUse("?Help");
  form_.okButton(*ok_);
  form_.autoEntry("UpdateJCAnalysisLimits",
                  {tradeRange_.from, tradeRange_.to, codeRange_.from, codeRange_.to, groupCodes_, jobRange_.from,
                   jobRange_.to, &designer_->headingEntry(), title_},
                  ok_);
  form_.textCaseMenu({{title_, "ReportTitle"}}, ui::keys::MouseLeft2);
  form_.alert(ui::keys::MouseRight);
}

RangeFields AnalysisForm::range(ui::Group& group, ui::Binding from, ui::Binding to, std::string_view picture,
                                const std::string& name) {
  RangeFields fields;
  group.prompt("From");
  fields.from = &group.entry(from, picture).setUse("?" + name + "From");
  fields.from->alert(ui::keys::F2);
  fields.fromLookup = &group.button("...").setUse("?Lookup" + name + "From");
  group.prompt("To");
  fields.to = &group.entry(to, picture).setUse("?" + name + "To");
  fields.to->alert(ui::keys::F2);
  fields.toLookup = &group.button("...").setUse("?Lookup" + name + "To");
  return fields;
}

void AnalysisForm::buildJobsAndCodes(ui::Tab& tab) {
  ui::Group& options = tab.group("").setUse("?JobsAndCodesOptions");
  lockedGroups_.push_back(&options);
  ui::Group& jobs = options.group("Jobs");
  jobs_ = &jobs.option("", JCL.SELECTEDJOBS).setUse("?JCL:SELECTEDJOBS");
  jobs_->radio("All", "0").setUse("?JobsAll");
  jobs_->radio("Range", "1").setUse("?JobsRange");
  jobs_->radio("List", "2").setUse("?JobsList");
  jobRange_ = range(jobs, JCL.JobFrom, JCL.JobTo, "@s10", "Job");
  jobList_ = &jobs.button("Edit Job List").setUse("?EditJobList");
  jobUserDefined_ = &jobs.button("User Defined").setUse("?JobUserDefined");

  ui::Group& customers = options.group("Customers");
  customers_ = &customers.option("", JCL.SELECTEDREF).setUse("?JCL:SELECTEDREF");
  customers_->radio("All", "0").setUse("?CustomersAll");
  customers_->radio("Range", "1").setUse("?CustomersRange");
  customers_->radio("List", "2").setUse("?CustomersList");
  customerRange_ = range(customers, JCL.REFFROM, JCL.REFTO, "@n_8b", "Customer");
  customerList_ = &customers.button("Edit CustomerList").setUse("?EditCustomerList");
  customerUserDefined_ = &customers.button("User Defined").setUse("?CustomerUserDefined");

  ui::Group& codes = options.group("Cost Codes");
  costCodes_ = &codes.option("", JCL.SELECTEDCOSTCODES).setUse("?JCL:SELECTEDCOSTCODES");
  costCodes_->radio("All", "0").setUse("?CodesAll");
  costCodes_->radio("Range", "1").setUse("?CodesRange");
  costCodes_->radio("List", "2").setUse("?CodesList");
  codeRange_ = range(codes, JCL.CostCodeFrom, JCL.CostCodeTo, "@s10", "Code");
  codeList_ = &codes.button("Edit Code List").setUse("?EditCodeList");

  ui::Group& types = options.group("Cost Types");
  types.check("Labor", JCL.TYPEL).setUse("?JCL:TYPEL");
  types.check("Material", JCL.TYPEM).setUse("?JCL:TYPEM");
  types.check("Subcontract", JCL.TYPES).setUse("?JCL:TYPES");
  types.check("Equipment", JCL.TYPEE).setUse("?JCL:TYPEE");
  types.check("General", JCL.TYPEG).setUse("?JCL:TYPEG");
  sixthType_ = &types.check("Burden", JCL.TYPEB).setUse("?JCL:TYPEB");

  ui::Group& groups = options.group("Code Groups");
  selectGroups_ = &groups.check("Select Groups:", JCL.SELECTEDGROUPS, "1", "0").setUse("?JCL:SELECTEDGROUPS");
  groupFields_ = &groups.group("").setUse("?GroupFields");
  ui::OptionGroup& include = groupFields_->option("", JCL.GJOURNAL).setUse("?JCL:GJOURNAL");
  include.radio("Include the Following Groups", "0");
  include.radio("Exclude the Following Groups", "1");
  groupCodes_ = &groupFields_->entry(JCL.Groups, "@s30").setUse("?JCL:Groups");

  ui::Group& jobDates = options.group("Job Dates");
  jobDateDrop_ = &jobDates.dropList(jobDateKind_, dropChoices(kJobDateKinds)).setUse("?JobDateKind");
  jobDates_ = range(jobDates, JCL.JOURNALFROM, JCL.JOURNALTO, "@d1b", "JobDate");

  options.prompt("Job Category");
  categoryDrop_ = &options.dropList(category_, dropChoices(kJobCategories)).setUse("?JobCategory");
  options.prompt("Job Billing Type");
  billingDrop_ =
      &options.dropList(billingType_, dropChoices(kJobBillingTypes)).setUse("?JobBillingType");
  departmentGroup_ = &options.group("Print for Department").setUse("?DepartmentGroup");
  departmentList_ = &departmentGroup_->list({ui::Column("Department", 40), ui::Column("Description", 120)}, &departments_)
                         .setUse("?Departments");

  ui::Group& managers = options.group("Managers");
  managerPrompt_ = &managers.prompt("Project Manager");
  manager_ = &managers.dropList(JCL.ManagerName).setUse("?JCL:ManagerName");
  superintendentPrompt_ = &managers.prompt("Superintendent");
  superintendent_ = &managers.dropList(JCL.SuperintendentName).setUse("?JCL:SuperintendentName");
}

void AnalysisForm::buildFormatting(ui::Tab& tab) {
  ui::Group& options = tab.group("").setUse("?FormattingOptions");
  lockedGroups_.push_back(&options);
  format_ = &options.option("Report Format", JCL.ANALYSISTYPE).setUse("?JCL:ANALYSISTYPE");
  for (const ReportFormatChoice& choice : kReportFormats) {
    std::string use = "?Format";
    for (const char c : choice.caption)
      if (std::isalnum(static_cast<unsigned char>(c))) use += c;
    format_->radio(std::string(choice.caption), analysisLetterValue(choice.letter)).setUse(use);
  }

  ui::Group& print = options.group("Print Options");
  print.check("New Page for Each New Job", JCL.PAGINATEJOBS).setUse("?JCL:PAGINATEJOBS");
  layoutOptions_.push_back(
      &print.check("Print Change Order Detail ", JCL.CHANGEORDERDETAIL).setUse("?JCL:CHANGEORDERDETAIL"));
  layoutOptions_.push_back(&print.check("Print Extended Headers", JCL.JCJOURNAL).setUse("?JCL:JCJOURNAL"));
  print.check("Include Inactive Jobs", JCL.SKIP).setUse("?JCL:SKIP");
  print.check("Include Closed Jobs", JCL.PRINTAMOUNTS).setUse("?JCL:PRINTAMOUNTS");
  layoutOptions_.push_back(&print.check("Include Notes", JCL.PRINTNOTES).setUse("?JCL:PRINTNOTES"));
  print.check("Readability Bars", JCL.COLORBARS).setUse("?JCL:COLORBARS");
  barColor_ = &print.button("").setUse("?BarColor");
  barColor_->setTip("Readability Bar Color");
  print.check("Color Coding by Status", JCL.COLORCODING).setUse("?JCL:COLORCODING");
  print.check("Print Extended Footers", JCL.CRJOURNAL).setUse("?JCL:CRJOURNAL");
  print.check("Print Grand Totals on Separate Page", JCL.SJOURNAL).setUse("?JCL:SJOURNAL");
  print.check("Include Summary by Cost Type", JCL.COSTTYPESUMMARY).setUse("?JCL:COSTTYPESUMMARY");
  print.check("Exclude Inactive Cost Codes", JCL.TYPEINCOME).setUse("?JCL:TYPEINCOME");

  ui::OptionGroup& order = options.option("Print Order", JCL.PRINTORDER).setUse("?JCL:PRINTORDER");
  order.radio("Cost Code Order", analysisLetterValue('N'));
  order.radio("Group Code Order", analysisLetterValue('G'));
  layoutOptions_.push_back(&order);
  ui::OptionGroup& detail = options.option("Detail Level", JCL.DETAILSUMMARY).setUse("?JCL:DETAILSUMMARY");
  detail.radio("Detail", "D");
  detail.radio("Summary", "S");
  layoutOptions_.push_back(&detail);
  ui::OptionGroup& orientation = options.option("Orientation", JCL.ORIENTATION).setUse("?JCL:ORIENTATION");
  orientation.radio("Portrait", analysisLetterValue('P'));
  orientation.radio("Landscape", analysisLetterValue('L'));
  layoutOptions_.push_back(&orientation);
  options.check("Include Payroll Amounts", JCL.PRJOURNAL).setUse("?JCL:PRJOURNAL");
  customBurden_ = &options.button("Custom Burden Reporting").setUse("?CustomBurden");
}

void AnalysisForm::buildSpecial(ui::Tab& tab) {
  ui::Group& options = tab.group("").setUse("?SpecialOptions");
  lockedGroups_.push_back(&options);
  ui::Group& dates = options.group("Dates");
  selectDates_ = &dates.check("Select Dates:", JCL.SELECTEDDATES).setUse("?JCL:SELECTEDDATES");
  dateFields_ = &dates.group("").setUse("?DateFields");
  dateFields_->prompt("From");
  calendars_.add(*dateFields_, JCL.DATEFROM, "?DateFrom", "?CalendarDateFrom");
  dateFields_->prompt("To");
  calendars_.add(*dateFields_, JCL.DATETO, "?DateTo", "?CalendarDateTo");

  ui::Group& periods = options.group("Fiscal Periods");
  selectPeriods_ = &periods.check("Select Fiscal Periods:", JCL.SELECTEDFP).setUse("?JCL:SELECTEDFP");
  periodFields_ = &periods.group("").setUse("?PeriodFields");
  periods_ = range(*periodFields_, JCL.FPFROM, JCL.FPTO, "@n5b", "Period");
  periodFromDescription_ = &periodFields_->string("").setUse("?PeriodFromDescription");
  periodToDescription_ = &periodFields_->string("").setUse("?PeriodToDescription");

  ui::Group& costs = options.group("Special Costs to Include");
  costs.check("Include Committed Costs", JCL.ECJOURNAL).setUse("?JCL:ECJOURNAL");
  ui::OptionGroup& timesheets = costs.option("Costs from Unposted Timesheets", JCL.UDJOURNAL1).setUse("?JCL:UDJOURNAL1");
  timesheets.radio("Do Not include", "0");
  timesheets.radio("Include from ALL timesheet batches", "1");
  timesheets.radio("Include only from non-repeating batches", "2");
  ui::OptionGroup& invoices = costs.option("Costs from Unposted A/P Invoices", JCL.UDJOURNAL2).setUse("?JCL:UDJOURNAL2");
  invoices.radio("Do Not include", "0");
  invoices.radio("Include from ALL invoice batches", "1");
  invoices.radio("Include only from non-repeating batches", "2");

  ui::Group& exceptions = options.group("Exceptions");
  exceptions.prompt("Activity Has Occurred Since");
  calendars_.add(exceptions, JCL.ACTIVITYDATE, "?JCL:ACTIVITYDATE", "?CalendarActivity");
  exceptions.prompt("Proj. Overrun is Greater Than");
  exceptions.entry(JCL.PROJECTEDOVERRUNAMOUNT, "@n-15.2b").setUse("?JCL:PROJECTEDOVERRUNAMOUNT");
  exceptions.prompt("and");
  exceptions.entry(JCL.PROJECTEDOVERRUNPERCENT, "@n-4b").setUse("?JCL:PROJECTEDOVERRUNPERCENT");
  exceptions.prompt("Cost to Date is Greater Than");
  exceptions.entry(JCL.CTDEXCEPTION, "@n-15.2b").setUse("?JCL:CTDEXCEPTION");
  exceptions.check("Unfinished - Projected Cost Greater than Cost to Date", JCL.UNFINISHED).setUse("?JCL:UNFINISHED");

  ui::Group& projected = options.group("Settings for Projected Cost Calculations");
  projected.check("Field Reports are Current", JCL.FIELDREPORTSCURRENT).setUse("?JCL:FIELDREPORTSCURRENT");
  projected.check("Use Budget for Projected Cost", JCL.UDJOURNAL1TEXT, "1", "").setUse("?JCL:UDJOURNAL1TEXT");
  forceSubcontracts_ =
      &projected.check("Force Subcontracts", JCL.COMMITTEDCOSTSUMMARY).setUse("?JCL:COMMITTEDCOSTSUMMARY");
  forceSubcontracts_->setTip(
      "Force Subcontract Budgets to use the Field Reported Percent Complete under all circumstances.");
}

void AnalysisForm::buildTradeAnalysis(ui::Tab& tab) {
  ui::Group& options = tab.group("").setUse("?TradeOptions");
  lockedGroups_.push_back(&options);
  separateFees_ = &options.check("Separate Insurance && Fees", JCL.SELECTEDACCOUNTS).setUse("?JCL:SELECTEDACCOUNTS");
  tradeFields_ = &options.group("").setUse("?TradeFields");
  tradeFields_->prompt("Beginning of Range");
  tradeRange_.from = &tradeFields_->entry(JCL.AccountFrom, "@s12").setUse("?TradeFrom");
  tradeRange_.from->alert(ui::keys::F2);
  tradeRange_.fromLookup = &tradeFields_->button("...").setUse("?LookupTradeFrom");
  tradeFields_->prompt("End of Range");
  tradeRange_.to = &tradeFields_->entry(JCL.AccountTo, "@s12").setUse("?TradeTo");
  tradeRange_.to->alert(ui::keys::F2);
  tradeRange_.toLookup = &tradeFields_->button("...").setUse("?LookupTradeTo");
}

void AnalysisForm::opened() {
  std::string title = definitionFormTitle(form_.request(), "an Analysis Report", JCL);
  if (form_.request() == ui::DeleteRecord) title = "  (" + vlt::clip(JCL.ReportTitle.str()) + ")";
  form_.setTitle(title);
  SYS = SystemsRecord{};
  if (Systems.setFileOrder() == 0) (void)Systems.next();
  if (JCL.USERID.empty()) JCL.USERID = user();
  const std::string sixth = vlt::clip(SYS.UDCostType.str());
  if (!sixth.empty()) sixthType_->setText(sixth);
  forceSubcontracts_->hide(SYS.FieldReportMethod > 1);
  const RoleTitles titles = roleTitles();
  managerPrompt_->setText(titles.projectManager);
  superintendentPrompt_->setText(titles.superintendent);

  std::vector<ui::Choice> users;
  if (USERFILE.setFileOrder() == 0)
    while (USERFILE.next() == 0) users.emplace_back(USR.USERID.str());
  owner_->setChoices(std::move(users));
  const vlt::Result<DefinitionAccess> access = definitionAccess(JCL, user());
  if (!access) ui::Message(access.error().message, kFormCaption, ui::Icon::Exclamation);
  // Unknown access is no access: look, print, change nothing.
  access_ = access ? access.value() : DefinitionAccess{false, true};
  fillDepartments();
  showRecord();
  applyAccess();
}

// The window's own choices and everything that follows the record's values.
void AnalysisForm::showRecord() {
  category_ = jobCategoryText(JCL);
  billingType_ = jobBillingTypeText(JCL);
  jobDateKind_ = jobDateKindText(JCL);
  if (SYS.UseDepartments != 0) {
    const std::optional<std::size_t> row = departmentRow(departments_.rows, department(JCL).str());
    if (!row) department(JCL) = "All";
    departmentList_->select(row.value_or(0) + 1);
  }
  fillManagers();
  designer_->load(userDefinedColumns(JCL).str(), vlt::clip(SYS.CompanyName.str()));
  showChoices();
  showFormat();
  showPeriodDescriptions();
  showBarColor();
}

void AnalysisForm::fillDepartments() {
  departments_.rows.clear();
  const bool used = SYS.UseDepartments != 0;
  departmentGroup_->disable(!used);
  if (!used) return;
  vlt::Result<std::vector<Department>> choices = departmentChoices();
  if (!choices) {
    ui::Message(choices.error().message, kFormCaption, ui::Icon::Exclamation);
    departments_.rows = {Department{"All", ""}};
    return;
  }
  departments_.rows = std::move(choices).value();
}

void AnalysisForm::fillManagers() {
  if (vlt::clip(JCL.ManagerName.str()).empty()) JCL.ManagerName = "All";
  if (vlt::clip(JCL.SuperintendentName.str()).empty()) JCL.SuperintendentName = "All";
  managers_ = managerChoices();
  keepStoredManager(managers_.managers, JCL.ManagerID, JCL.ManagerName.str());
  keepStoredManager(managers_.superintendents, JCL.SuperintendentID, JCL.SuperintendentName.str());
  manager_->setChoices(managerDropChoices(managers_.managers));
  superintendent_->setChoices(managerDropChoices(managers_.superintendents));
}

void AnalysisForm::applyAccess() {
  const bool locked = access_.lockedByOther || form_.request() == ui::ViewRecord;
  for (ui::Group* group : lockedGroups_) group->disable(locked);
  loadDefaults_->disable(locked);
  title_->disable(access_.lockedByOther);
  owner_->disable(locked || !access_.mayChangeOwnership());
  lock_->disable(locked || !access_.mayChangeOwnership());
}

void AnalysisForm::showChoices() {
  const auto showRange = [](std::uint8_t choice, const RangeFields& fields, ui::Button* list) {
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{fields.from, fields.to, fields.fromLookup, fields.toLookup})
      control->hide(choice != kSelectRange);
    list->hide(choice != kSelectList);
  };
  showRange(JCL.SELECTEDJOBS, jobRange_, jobList_);
  showRange(JCL.SELECTEDREF, customerRange_, customerList_);
  showRange(JCL.SELECTEDCOSTCODES, codeRange_, codeList_);
  groupFields_->disable(!groupsSelected(JCL));
  dateFields_->disable(JCL.SELECTEDDATES == 0);
  periodFields_->disable(JCL.SELECTEDFP == 0);
  tradeFields_->disable(JCL.SELECTEDACCOUNTS == 0);
  for (ui::Control* control : std::initializer_list<ui::Control*>{jobDates_.from, jobDates_.to, jobDates_.fromLookup,
                                                                   jobDates_.toLookup})
    control->disable(JCL.SELECTEDJOURNALS == 0);
}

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
    if (period.value().isZero()) return {};
    GLFISCAL.clear();
    GLF.FISCALPERIOD = period.value();
    return GLFISCAL.fetch(GLFISCAL.KEYFISCALPERIODDOWN) == 0 ? vlt::clip(GLF.DESCRIPTION.str()) : std::string();
  };
  periodFromDescription_->setText(description(JCL.FPFROM));
  periodToDescription_->setText(description(JCL.FPTO));
}

void AnalysisForm::showBarColor() {
  ui::Colors colors;
  if (JCL.BarColor >= 1) colors.background = vlt::Rgb::fromWindows(static_cast<std::uint32_t>(JCL.BarColor));
  barColor_->setColors(colors);
}

// The choices the window keeps apart from the record, into the record.
void AnalysisForm::storeWindowChoices() {
  if (SYS.UseDepartments != 0 && !departments_.rows.empty())
    department(JCL) = departments_.rows.at(departmentList_->selection() - 1).id;
  storeJobCategory(JCL, category_);
  storeJobBillingType(JCL, billingType_);
  JCL.MODIFYDATE = vlt::today();
  userDefinedColumns(JCL) = designer_->layout();
}

// False: OK saves nothing (the definition is another user's, locked).
bool AnalysisForm::okPressed() {
  if (access_.lockedByOther) return false;
  storeWindowChoices();
  return true;
}

void AnalysisForm::saveAndPrintPressed() {
  const bool store = access_.mayChangeOptions() && form_.request() != ui::ViewRecord;
  if (store) storeWindowChoices();
  const bool printed = saveAndPrint(
      store,
      [] {
        if (const vlt::Result<void> run = printAnalysisDefinition(JCL.LimitID); !run)
          ui::Message(run.error().message, kFormCaption, ui::Icon::Exclamation);
      },
      OnFailedWrite::Stop);
  if (printed) showRecord();
}

void AnalysisForm::loadDefaults() {
  if (!loadDefinitionDefaults(JCL, [this](JCLimitsRecord& d) { setAnalysisDefaults(d, user()); })) return;
  // The drops follow the record: what they show is what the next save stores.
  showRecord();
}

void AnalysisForm::customBurden() {
  ui::GLOBALREQUEST() = ui::ChangeRecord;
  UpdateBurdenLimit();
}

void AnalysisForm::chooseBarColor() {
  vlt::suite::DecimalVariable() = vlt::Decimal(JCL.BarColor);
  vlt::suite::READABILITYBARS();
  JCL.BarColor = static_cast<std::int32_t>(vlt::suite::DecimalVariable().value().toInt64());
  showBarColor();
}

void AnalysisForm::pickJobDate(vlt::data::DECIMAL<7, 0>& day) {
  if (const std::optional<std::int32_t> chosen = ui::selectDate(static_cast<std::int32_t>(day.value().toInt64())))
    day = vlt::Decimal(*chosen);
}

// F2 in a field presses its look-up button.
bool AnalysisForm::pressLookup(const ui::Event& event) {
  if (!event.is(ui::EventKind::AlertKey) || event.key != ui::keys::F2) return false;
  for (const RangeFields* fields : {&jobRange_, &customerRange_, &codeRange_, &jobDates_, &periods_, &tradeRange_}) {
    if (event.control == fields->from) form_.post(ui::EventKind::Accepted, fields->fromLookup);
    if (event.control == fields->to) form_.post(ui::EventKind::Accepted, fields->toLookup);
  }
  return true;
}

// Entering an empty "To" fills it from its "From".
void AnalysisForm::entering(const ui::Event& event) {
  if (event.control == jobRange_.to && JCL.JobTo.empty()) JCL.JobTo = JCL.JobFrom;
  if (event.control == customerRange_.to && JCL.REFTO == 0) JCL.REFTO = JCL.REFFROM;
  if (event.control == codeRange_.to && JCL.CostCodeTo.empty()) JCL.CostCodeTo = JCL.CostCodeFrom;
  if (event.control == jobDates_.to && JCL.JOURNALTO.value().isZero()) JCL.JOURNALTO = JCL.JOURNALFROM.value();
  if (event.control == periods_.to && JCL.FPTO.value().isZero()) {
    JCL.FPTO = JCL.FPFROM.value();
    showPeriodDescriptions();
  }
  if (event.control == tradeRange_.to && JCL.AccountTo.empty()) JCL.AccountTo = JCL.AccountFrom;
}

// A field left: its value checked, a blank "To" filled. False keeps the
// cursor in the field.
bool AnalysisForm::fieldAccepted(const ui::Event& event) {
  const ui::Control* field = event.control;
  if (field == jobRange_.from) {
    if (!jobAccepted(JCL.JobFrom)) return false;
    if (JCL.JobTo.empty()) JCL.JobTo = JCL.JobFrom;
  } else if (field == jobRange_.to) {
    return jobAccepted(JCL.JobTo);
  } else if (field == customerRange_.from) {
    if (!customerAccepted(JCL.REFFROM)) return false;
    if (JCL.REFTO == 0) JCL.REFTO = JCL.REFFROM;
  } else if (field == customerRange_.to) {
    return customerAccepted(JCL.REFTO);
  } else if (field == codeRange_.from) {
    if (!costCodeAccepted(JCL.CostCodeFrom)) return false;
    if (JCL.CostCodeTo.empty()) JCL.CostCodeTo = JCL.CostCodeFrom;
  } else if (field == codeRange_.to) {
    return costCodeAccepted(JCL.CostCodeTo);
  } else if (field == jobDates_.from) {
    if (JCL.JOURNALTO.value().isZero()) JCL.JOURNALTO = JCL.JOURNALFROM.value();
  } else if (field == periods_.from || field == periods_.to) {
    if (!periodAccepted(field == periods_.from ? JCL.FPFROM : JCL.FPTO)) return false;
    if (JCL.FPTO.value().isZero()) JCL.FPTO = JCL.FPFROM.value();
    showPeriodDescriptions();
  } else if (field == tradeRange_.from) {
    if (!costCodeAccepted(JCL.AccountFrom)) return false;
    if (JCL.AccountTo.empty()) JCL.AccountTo = JCL.AccountFrom;
  } else if (field == tradeRange_.to) {
    return costCodeAccepted(JCL.AccountTo);
  }
  return true;
}

// A look-up button: the chosen row's key into the field, and a "From" (or
// the period "To") accepted again.
bool AnalysisForm::lookupPressed(const ui::Event& event) {
  const ui::Control* button = event.control;
  if (button == jobRange_.fromLookup || button == jobRange_.toLookup) {
    const bool from = button == jobRange_.fromLookup;
    if (lookUpJob(from ? JCL.JobFrom : JCL.JobTo) && from && JCL.JobTo.empty()) JCL.JobTo = JCL.JobFrom;
  } else if (button == customerRange_.fromLookup || button == customerRange_.toLookup) {
    const bool from = button == customerRange_.fromLookup;
    if (lookUpCustomer(from ? JCL.REFFROM : JCL.REFTO) && from && JCL.REFTO == 0) JCL.REFTO = JCL.REFFROM;
  } else if (button == codeRange_.fromLookup || button == codeRange_.toLookup) {
    const bool from = button == codeRange_.fromLookup;
    if (lookUpCostCode(from ? JCL.CostCodeFrom : JCL.CostCodeTo) && from && JCL.CostCodeTo.empty())
      JCL.CostCodeTo = JCL.CostCodeFrom;
  } else if (button == periods_.fromLookup || button == periods_.toLookup) {
    const bool from = button == periods_.fromLookup;
    if (lookUpPeriod(from ? JCL.FPFROM : JCL.FPTO) && JCL.FPTO.value().isZero()) JCL.FPTO = JCL.FPFROM.value();
    showPeriodDescriptions();
  } else if (button == tradeRange_.fromLookup || button == tradeRange_.toLookup) {
    const bool from = button == tradeRange_.fromLookup;
    if (lookUpCostCode(from ? JCL.AccountFrom : JCL.AccountTo) && from && JCL.AccountTo.empty())
      JCL.AccountTo = JCL.AccountFrom;
  } else if (button == jobDates_.fromLookup) {
    pickJobDate(JCL.JOURNALFROM);
  } else if (button == jobDates_.toLookup) {
    pickJobDate(JCL.JOURNALTO);
  } else {
    return false;
  }
  return true;
}

void AnalysisForm::run() {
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
    // A view's fields are read-only: its calendars store nothing, its look-up
    // buttons are passed over below.
    if (calendars_.take(*event)) continue;
    if (pressLookup(*event)) continue;
    if (designer_->take(*event)) continue;
    if (event->is(ui::EventKind::Selected)) {
      if (editing) entering(*event);
      continue;
    }
    if (event->accepted(*help_)) {
      const ui::Tab* shown = sheet_->currentTab();
      form_.help(analysisFormHelp(shown ? shown->text() : ""));
      form_.pressKey(ui::keys::F1);
      continue;
    }
    if (event->accepted(*savePrint_)) {
      saveAndPrintPressed();
      continue;
    }
    if (!event->is(ui::EventKind::Accepted)) continue;
    if (event->control == ok_ && !form_.acceptingAll()) {
      if (!okPressed()) {
        form_.refuse();
        form_.close();
      }
      continue;
    }
    if (!editing) continue;
    const ui::Control* control = event->control;
    if (control == jobs_ || control == customers_ || control == costCodes_ || control == selectGroups_ ||
        control == selectDates_ || control == selectPeriods_ || control == separateFees_) {
      showChoices();
    } else if (control == format_) {
      showFormat();
    } else if (control == jobDateDrop_) {
      storeJobDateKind(JCL, jobDateKind_);
      showChoices();
    } else if (control == manager_) {
      chooseManager(*manager_, managers_.managers, JCL.ManagerName, JCL.ManagerID);
    } else if (control == superintendent_) {
      chooseManager(*superintendent_, managers_.superintendents, JCL.SuperintendentName, JCL.SuperintendentID);
    } else if (control == barColor_) {
      chooseBarColor();
    } else if (control == customBurden_) {
      customBurden();
    } else if (control == jobList_) {
      UPDATELIMLIST(JCL.LimitID, list_type::Jobs);
    } else if (control == customerList_) {
      UPDATELIMLIST(JCL.LimitID, list_type::Customers);
    } else if (control == codeList_) {
      UPDATELIMLIST(JCL.LimitID, list_type::CostCodes);
    } else if (control == jobUserDefined_) {
      BROWSELIMLISTUD(JCL.LimitID, list_type::JobUserDefined);
    } else if (control == customerUserDefined_) {
      BROWSELIMLISTUD(JCL.LimitID, list_type::CustomerUserDefined);
    } else if (control == loadDefaults_) {
      loadDefaults();
    } else if (!lookupPressed(*event) && !form_.acceptingAll() && !fieldAccepted(*event)) {
      form_.select(*event->control);
    }
  }
}

}  // namespace

void UpdateJCAnalysisLimits() {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &ARCust, &GLDep, &GLFISCAL, &JCCode, &JCLimits, &LIMLIST, &MemLimit, &Systems, &USERFILE, &JCHeader,
           &PREmp})
    if (file->ensureOpen() != 0) {
      (void)ui::takeRequest();
      ui::Message(vlt::errorText() + " Opening " + file->name(), "UpdateJCAnalysisLimits", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  AnalysisForm form;
  form.run();
}

}  // namespace vltjc
