// UpdateJCDetailLimits: the form of one detail listing format (see
// detail_format_windows.h), on the shared form of saved definitions
// (reportdefs/limits_form_base.h).
#include <cstdlib>
#include <memory>
#include <optional>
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
#include "platform/ui/date_dialog.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_definition_choices.h"
#include "reportdefs/detail_listing_definition.h"
#include "reportdefs/limits_form_base.h"
#include "reports/detail/detail_format_print.h"
#include "reports/detail/detail_format_windows.h"

namespace vltjc {

using namespace vlt::tables;
using namespace detail_listing;
namespace ui = vlt::ui;

namespace {

constexpr std::string_view kDetailFormProcedure = "UpdateJCDetailLimits";
// The tab captions serve twice: the constructor names the tabs with them and DetailFormHelp
// compares the shown tab against them. Using the constants in both places keeps the help topics
// matched when a caption changes.
constexpr std::string_view kJobsTab = "&Job / Customer Limits";
constexpr std::string_view kFormattingTab = "&Formatting";
constexpr std::string_view kLedgerTab = "&General Ledger Limits";

// A byte that holds a letter: a check's or radio's value is its character
// code.
std::string detailLetterValue(char letter) { return std::to_string(static_cast<int>(letter)); }

// The job-date kind by its place in the "Job Dates" list.
std::string detailJobDateText(const JCLimitsRecord& definition) {
  // A stored kind beyond the list is shown as the first entry. Only the text is affected; the
  // record keeps its number until a new kind is picked.
  const std::size_t kind = definition.SELECTEDAMOUNTS < kJobDateKinds.size() ? definition.SELECTEDAMOUNTS : 0;
  return std::string(kJobDateKinds[kind]);
}

// The reverse of detailJobDateText(): the place of the text in the list is the number stored, and
// a text that is not in the list gives 0.
std::uint8_t detailJobDateKind(std::string_view text) {
  for (std::size_t kind = 0; kind < kJobDateKinds.size(); ++kind)
    if (kJobDateKinds[kind] == text) return static_cast<std::uint8_t>(kind);
  return 0;
}

// Day numbers held in the job-date range's decimals, chosen on a calendar.
RangeRules detailJobDateRules(vlt::data::DECIMAL<15, 2>& from, vlt::data::DECIMAL<15, 2>& to) {
  RangeRules rules;
  // The rules hold references to the two fields, so the fields must live as long as the rules do;
  // the form passes fields of JCL. The flag tells which end is being looked up.
  rules.lookUp = [&from, &to](bool isFrom) {
    vlt::data::DECIMAL<15, 2>& day = isFrom ? from : to;
    // The decimal is turned into a day number for the calendar and back again afterwards. When no
    // day is chosen the field keeps its value and the result is false.
    const std::optional<std::int32_t> chosen = ui::selectDate(static_cast<std::int32_t>(day.value().toInt64()));
    if (chosen) day = vlt::Decimal(*chosen);
    return chosen.has_value();
  };
  rules.lookUpFills = false;
  // Fills the last day only when it is still 0, so an end already entered is kept. From 80000 with
  // to 0 becomes 80000 to 80000, a single day, where a last day left at 0 would mean no upper
  // bound.
  rules.fillTo = [&from, &to] {
    if (to.value().isZero()) to = from.value();
  };
  return rules;
}

// The same behaviour as detailJobDateRules(), on real date fields that need no conversion.
RangeRules detailDateRules(vlt::data::DATE& from, vlt::data::DATE& to) {
  RangeRules rules;
  rules.lookUp = [&from, &to](bool isFrom) {
    vlt::data::DATE& day = isFrom ? from : to;
    const std::optional<std::int32_t> chosen = ui::selectDate(day);
    if (chosen) day = *chosen;
    return chosen.has_value();
  };
  rules.lookUpFills = false;
  rules.fillTo = [&from, &to] {
    if (to == 0) to = from;
  };
  return rules;
}

// Checking and looking up an account are left to the shared account functions; the flag picks
// which end they work on. A blank last account takes the first one, which makes the range a single
// account.
RangeRules detailAccountRules(vlt::Text<12>& from, vlt::Text<12>& to) {
  RangeRules rules;
  rules.check = [&from, &to](bool isFrom) { return accountAccepted(isFrom ? from : to); };
  rules.lookUp = [&from, &to](bool isFrom) { return lookUpAccount(isFrom ? from : to); };
  rules.fillTo = [&from, &to] {
    if (to.empty()) to = from;
  };
  return rules;
}

// The help topic of the tab shown; on the third tab the topic last set stays.
class DetailFormHelp {
 public:
  // Any tab other than the two named gets the topic for jobs and customers. The ledger tab changes
  // nothing, so the answer depends on which tab was asked about before.
  std::string operator()(std::string_view tab) {
    if (tab == kFormattingTab)
      last_ = "html/JC_Detail_Listing.htm#jc_tdl_general_ledger__tab_";
    else if (tab != kLedgerTab)
      last_ = "html/JC_Detail_Listing.htm#jc_insert_or_change_transaction_detail_listing_";
    return last_;
  }

 private:
  // Empty until a tab other than the ledger tab has been shown.
  std::string last_;
};

// The form of one format, whose controls are bound directly to the fields of JCL. The constructor
// builds the tabs and keeps pointers to the controls whose state depends on a choice. After that
// opening() fills in values older records lack, showOptions() brings the controls in line with the
// record, and optionAccepted() updates the record where needed and calls showOptions() again.
class DetailFormatForm final : public LimitsFormBase {
 public:
  DetailFormatForm();

 private:
  void buildJobsAndCustomers(ui::Tab& tab);
  void buildFormatting(ui::Tab& tab);
  void buildLedger(ui::Tab& tab);

  void setDefaults(JCLimitsRecord& definition) override { setDetailListingDefaults(definition, user()); }
  void opening() override;
  void showOptions() override;
  void storeOptions() override;
  // Stamps the record with today's date as part of the OK steps.
  void okSteps() override { JCL.MODIFYDATE = vlt::today(); }
  bool optionAccepted(const ui::Control* control) override;
  void print() override { runDetailListing(JCL); }

  // The text bound to the "Job Dates" list. The record holds only the number, in SELECTEDAMOUNTS:
  // showOptions() writes this text from the number and optionAccepted() turns a new choice back
  // into one.
  std::string jobDateKind_;

  // These pointers refer to controls that belong to the tabs. They are null until the build
  // methods have run, and showOptions() uses nearly all of them without a check, so each must be
  // set during construction.
  ui::OptionGroup* jobs_ = nullptr;
  ui::Group* jobRange_ = nullptr;
  ui::Button* jobList_ = nullptr;
  ui::OptionGroup* customers_ = nullptr;
  ui::Group* customerRange_ = nullptr;
  ui::Button* customerList_ = nullptr;
  ui::OptionGroup* costCodes_ = nullptr;
  ui::Group* codeRange_ = nullptr;
  ui::Button* codeList_ = nullptr;
  ui::Check* selectGroups_ = nullptr;
  ui::Group* groupFields_ = nullptr;
  std::vector<ui::Check*> costTypes_;  // the six cost types and "Income"
  // Kept apart from the other cost types because opening() gives this check a caption of its own.
  ui::Check* sixthType_ = nullptr;
  ui::DropList* jobDateDrop_ = nullptr;
  RangeFields* jobDates_ = nullptr;

  ui::OptionGroup* format_ = nullptr;
  ui::Check* newPagePerEmployee_ = nullptr;
  ui::OptionGroup* detailSorting_ = nullptr;

  ui::Check* selectAccounts_ = nullptr;
  ui::Group* accountFields_ = nullptr;
  ui::Check* selectDates_ = nullptr;
  ui::Group* dateFields_ = nullptr;
  ui::Check* selectPeriods_ = nullptr;
  ui::Group* periodFields_ = nullptr;
  ui::Check* selectJournals_ = nullptr;
  ui::Group* journalFields_ = nullptr;
  ui::Entry* journalFrom_ = nullptr;
  ui::Check* selectJournalIds_ = nullptr;
  ui::Group* journalIdFields_ = nullptr;
};

DetailFormatForm::DetailFormatForm()
    : LimitsFormBase(LimitsFormKind{.caption = "Job Cost Detail Listing",
                                    .procedure = std::string(kDetailFormProcedure),
                                    .noun = "a Job Detail Listing",
                                    .help = DetailFormHelp{},
                                    .fieldHistory = true}) {
  // The three build methods must all run before the form is shown, since together they set the
  // pointers that showOptions() relies on. The buttons are finished last, after the tabs have
  // their contents.
  ui::Sheet& tabs = sheet();
  buildJobsAndCustomers(tabs.tab(std::string(kJobsTab)));
  buildFormatting(tabs.tab(std::string(kFormattingTab)));
  buildLedger(tabs.tab(std::string(kLedgerTab)));
  finishButtons({&titleEntry()});
}

void DetailFormatForm::buildJobsAndCustomers(ui::Tab& tab) {
  ui::Group& options = lockedGroup(tab.group("").setUse("?JobCustomerLimits"));

  ui::Group& jobs = options.group("Jobs");
  // The choice stores 1 for a range and 2 for a list; showOptions() shows the range fields or the
  // list button accordingly, and neither for all jobs. Customers and cost codes follow the same
  // pattern.
  jobs_ = &selectionChoice(jobs, JCL.SELECTEDJOBS, "?JCL:SELECTEDJOBS", {.name = "Jobs", .all = "All Jobs"});
  // Each range in a group of its own, so that a choice hides it whole.
  jobRange_ = &jobs.group("").setUse("?JobRange");
  range(*jobRange_, jobSelectionRange(), {"From Job", "To Job"});
  jobList_ = &listEditor(jobs, jobSelectionList());
  userDefinedEditor(jobs, "User Defined", "?JobUserDefined", "JCHeaderUD");
  // Go by the caption, not the field name: PRINTNOTES holds the closed-jobs option and UNFINISHED
  // the inactive-jobs one. The line filter reads them in this sense and drops such jobs while the
  // option is off.
  jobs.check("Print Closed Jobs", JCL.PRINTNOTES).setUse("?JCL:PRINTNOTES");
  jobs.check("Print Inactive Jobs", JCL.UNFINISHED).setUse("?JCL:UNFINISHED");

  ui::Group& types = options.group("Cost Types");
  // The order matters, because the sixth entry is picked out by its index further down. A new cost
  // type belongs after it, or that index must change too.
  costTypes_ = {&types.check("Labor", JCL.TYPEL).setUse("?JCL:TYPEL"),
                &types.check("Material", JCL.TYPEM).setUse("?JCL:TYPEM"),
                &types.check("Subcontract", JCL.TYPES).setUse("?JCL:TYPES"),
                &types.check("Equipment", JCL.TYPEE).setUse("?JCL:TYPEE"),
                &types.check("General", JCL.TYPEG).setUse("?JCL:TYPEG"),
                &types.check("Burden", JCL.TYPEB).setUse("?JCL:TYPEB"),
                &types.check("Income", JCL.TYPEINCOME).setUse("?JCL:TYPEINCOME")};
  // Index 5 is the sixth check, bound to TYPEB. Its caption here is only a starting value.
  sixthType_ = costTypes_[5];

  ui::Group& customers = options.group("Customers");
  customers_ =
      &selectionChoice(customers, JCL.SELECTEDREF, "?JCL:SELECTEDREF", {.name = "Customers", .all = "All Customers"});
  customerRange_ = &customers.group("").setUse("?CustomerRange");
  range(*customerRange_, customerSelectionRange());
  customerList_ = &listEditor(customers, customerSelectionList());
  userDefinedEditor(customers, "User Defined", "?CustomerUserDefined", "ARCustUD");

  ui::Group& misc = options.group("Miscellaneous Limits");
  misc.prompt("Category to Include");
  categoryDrop(misc, "?Category");
  managerDrops(misc);
  misc.prompt("Billing Type");
  billingTypeDrop(misc, "?BillingType");

  ui::Group& codes = options.group("Cost Codes");
  costCodes_ = &selectionChoice(codes, JCL.SELECTEDCOSTCODES, "?JCL:SELECTEDCOSTCODES",
                                {.name = "Codes", .all = "All Cost Codes"});
  codeRange_ = &codes.group("").setUse("?CodeRange");
  range(*codeRange_, costCodeSelectionRange("Code"), {"From Cost Code", "To Cost Code"});
  codeList_ = &listEditor(codes, costCodeSelectionList());
  selectGroups_ = &codes.check("Select Groups:", JCL.SELECTEDGROUPS, "1", "0").setUse("?JCL:SELECTEDGROUPS");
  groupFields_ = &codes.group("").setUse("?GroupFields");
  // CHANGEORDERDETAIL decides how the group patterns are used: 0 keeps the matching lines, 1 drops
  // them. The filter's group clause reads the same field.
  ui::OptionGroup& include = groupFields_->option("", JCL.CHANGEORDERDETAIL).setUse("?JCL:CHANGEORDERDETAIL");
  include.radio("Include", "0");
  include.radio("Exclude", "1");
  groupFields_->entry(JCL.Groups, "@s30").setUse("?JCL:Groups");

  ui::Group& jobDates = options.group("Job Dates");
  std::vector<ui::Choice> kinds;
  // The choices come from the list that also gives each kind its number, so the texts offered can
  // always be converted back to a place in it.
  for (const std::string_view kind : kJobDateKinds) kinds.emplace_back(std::string(kind));
  jobDateDrop_ = &jobDates.dropList(jobDateKind_, std::move(kinds)).setUse("?JobDateKind");
  // The job-date range is stored in the two amount fields as day numbers, hence the date picture
  // and the calendar rules on decimal fields.
  jobDates_ = &range(jobDates, JCL.AMOUNTFROM, JCL.AMOUNTTO, "@d1b", "JobDate",
                     detailJobDateRules(JCL.AMOUNTFROM, JCL.AMOUNTTO));
}

void DetailFormatForm::buildFormatting(ui::Tab& tab) {
  ui::Group& options = lockedGroup(tab.group("").setUse("?FormattingOptions"));
  format_ = &options.option("Report Format", JCL.DETAILSUMMARY).setUse("?JCL:DETAILSUMMARY");
  format_->radio("Detail Listing", "D").setUse("?FormatD");
  format_->radio("Detail Listing (Summarize Labor)", "L").setUse("?FormatL");
  format_->radio("Summary Listing", "S").setUse("?FormatS");
  // The two listings by employee differ only in the case of the letter, "E" for detail and "e" for
  // summary, so any comparison of this field must respect case.
  format_->radio("Detail by Employee", "E").setUse("?FormatE");
  format_->radio("Summary by Employee", "e").setUse("?FormatEmployeeSummary");
  format_->radio("Daily by Cost Code", "A").setUse("?FormatA");
  // The orientation is a byte that holds a letter, and the radio values are the character codes as
  // text: 'P' is "80" and 'L' is "76". Writing "P" as the value would not match the stored number.
  ui::OptionGroup& orientation = options.option("Orientation", JCL.ORIENTATION).setUse("?JCL:ORIENTATION");
  orientation.radio("Portrait", detailLetterValue('P'));
  orientation.radio("Landscape", detailLetterValue('L'));

  // Many of these options are kept in fields named for something else, such as SUPPRESSJOBNAME for
  // receipts and SKIP for billing and profit. The caption tells what a field means in this kind of
  // definition.
  ui::Group& report = options.group("Report Options");
  report.check("Print Budget Info", JCL.SELECTEDEQUIPMENT).setUse("?JCL:SELECTEDEQUIPMENT");
  report.check("Include Receipts", JCL.SUPPRESSJOBNAME).setUse("?JCL:SUPPRESSJOBNAME");
  report.check("Include Open Purchase Orders", JCL.ACTIVITYSTATUS, "1", "0").setUse("?JCL:ACTIVITYSTATUS");
  report.check("Wrap Long Description Lines", JCL.FIELDREPORTSCURRENT).setUse("?JCL:FIELDREPORTSCURRENT");
  // Kept in a member because it has an effect only in the listings by employee; showOptions()
  // disables it for the others.
  newPagePerEmployee_ =
      &report.check("New Page for Each Employee", JCL.PROJECTEDOVERRUNPERCENT).setUse("?JCL:PROJECTEDOVERRUNPERCENT");
  report.check("Print Totals for Cost Code Sets", JCL.CTDEXCEPTION).setUse("?JCL:CTDEXCEPTION");
  report.check("Print Billing && Profit Information", JCL.SKIP).setUse("?JCL:SKIP");
  report.check("Print Transaction Amounts", JCL.PRINTAMOUNTS).setUse("?JCL:PRINTAMOUNTS");
  // A letter option: ticked stores the character '1', which is code 49, while unticked stores the
  // number 0 and not the character '0'. Code that tests this field has to compare with the
  // character.
  report.check("Print Full Name in Description", JCL.PRINTORDER, detailLetterValue('1'), "0")
      .setUse("?JCL:PRINTORDER");
  report.check("Print Codes w/ No Transactions", JCL.USEPRIORMONTHBUDGETS).setUse("?JCL:USEPRIORMONTHBUDGETS");
  report.check("Readability Bars", JCL.COLORBARS).setUse("?JCL:COLORBARS");
  barColorButton(report);
  report.check("Print Transaction Notes", JCL.PRINTTRANSACTIONNOTES).setUse("?JCL:PRINTTRANSACTIONNOTES");
  report.check("Color Coding by Job Status", JCL.COLORCODING).setUse("?JCL:COLORCODING");
  report.check("Separate Ovetime and Premium Time", JCL.CRJOURNAL).setUse("?JCL:CRJOURNAL");
  report.check("Hide Quantity Totals", JCL.COMMITTEDCOSTSUMMARY).setUse("?JCL:COMMITTEDCOSTSUMMARY");

  // The sorting is stored as a letter or digit, "N" for natural order and "1" to "4" for the
  // sorted ones. The whole choice is disabled when sorting has no effect for the definition.
  detailSorting_ = &options.option("Detail Sorting", JCL.BONDINGFORMAT).setUse("?JCL:BONDINGFORMAT");
  detailSorting_->radio("Natural Order", "N");
  detailSorting_->radio("by Date Oldest to Newest", "1");
  detailSorting_->radio("by Date Newest to Oldest", "2");
  detailSorting_->radio("by Unit Name", "3");
  detailSorting_->radio("by Description", "4");
  // SELECTMANAGER holds the time sheet choice and SELECTSUPERVISOR, in the option after it, the
  // invoice choice. Both use 0 for none, 1 for all batches and 2 for non-repeating ones only.
  ui::OptionGroup& timesheets =
      options.option("Costs from Unposted Timesheets", JCL.SELECTMANAGER).setUse("?JCL:SELECTMANAGER");
  timesheets.radio("Do Not include", "0");
  timesheets.radio("ALL batches", "1");
  timesheets.radio("Non-repeating batches only", "2");
  ui::OptionGroup& invoices =
      options.option("Costs from Unposted Invoices", JCL.SELECTSUPERVISOR).setUse("?JCL:SELECTSUPERVISOR");
  invoices.radio("Do Not include", "0");
  invoices.radio("ALL batches", "1");
  invoices.radio("Non-repeating batches only", "2");
}

void DetailFormatForm::buildLedger(ui::Tab& tab) {
  ui::Group& options = lockedGroup(tab.group("").setUse("?LedgerLimits"));
  departments(options, "Department", "Print for Department:");

  ui::Group& accounts = options.group("General Ledger Accounts");
  // Each limit on this tab is a check with its fields in a group beside it. showOptions() enables
  // the group only while the check is on, and what was entered stays in the record when it is
  // turned off.
  selectAccounts_ = &accounts.check("Select Accounts:", JCL.SELECTEDACCOUNTS).setUse("?JCL:SELECTEDACCOUNTS");
  accountFields_ = &accounts.group("").setUse("?AccountFields");
  range(*accountFields_, JCL.AccountFrom, JCL.AccountTo, "@s12", "Account",
        detailAccountRules(JCL.AccountFrom, JCL.AccountTo));

  ui::Group& dates = options.group("Transaction Dates");
  selectDates_ = &dates.check("Select Dates:", JCL.SELECTEDDATES).setUse("?JCL:SELECTEDDATES");
  dateFields_ = &dates.group("").setUse("?DateFields");
  range(*dateFields_, JCL.DATEFROM, JCL.DATETO, "@d1b", "Date", detailDateRules(JCL.DATEFROM, JCL.DATETO));
  // The date basis sits inside the date group, so it is disabled together with the dates.
  // BONDINGSORT holds "T" or "P" here.
  ui::OptionGroup& basis = dateFields_->option("", JCL.BONDINGSORT).setUse("?JCL:BONDINGSORT");
  basis.radio("Limit by Transaction Date", "T");
  basis.radio("Limit by Posting Date", "P");

  ui::Group& periods = options.group("Fiscal Periods");
  // The shared period selection builds its own check and fields and hands both back, so that this
  // form can react to the one and disable the other.
  const CheckedFields periodic = periodSelection(periods, JCL.SELECTEDFP);
  selectPeriods_ = periodic.check;
  periodFields_ = periodic.fields;

  ui::Group& journals = options.group("Journal Information");
  selectJournals_ = &journals.check("Select Journal Numbers:", JCL.SELECTEDJOURNALS).setUse("?JCL:SELECTEDJOURNALS");
  journalFields_ = &journals.group("").setUse("?JournalFields");
  journalFields_->prompt("From");
  // This pair is built by hand, without range rules, so the form fills the last number itself in
  // optionAccepted(). That is why this entry is kept in a member.
  journalFrom_ = &journalFields_->entry(JCL.JOURNALFROM, "@n7b").setUse("?JCL:JOURNALFROM");
  journalFields_->prompt("To");
  journalFields_->entry(JCL.JOURNALTO, "@n7b").setUse("?JCL:JOURNALTO");
  selectJournalIds_ =
      &journals.check("Selected Journal IDs:", JCL.SELECTEDJOURNALIDS).setUse("?JCL:SELECTEDJOURNALIDS");
  journalIdFields_ = &journals.group("").setUse("?JournalIdFields");
  journalIdFields_->check("A/P", JCL.APJOURNAL).setUse("?JCL:APJOURNAL");
  journalIdFields_->check("J/C", JCL.JCJOURNAL).setUse("?JCL:JCJOURNAL");
  journalIdFields_->check("S/J", JCL.SJOURNAL).setUse("?JCL:SJOURNAL");
  journalIdFields_->check("E/C", JCL.ECJOURNAL).setUse("?JCL:ECJOURNAL");
  journalIdFields_->check("P/R", JCL.PRJOURNAL).setUse("?JCL:PRJOURNAL");
  // A user journal has no caption; its ID is typed in the entry beside the check. A ticked journal
  // with a blank ID names none, and the line filter passes over it when it builds its list.
  journalIdFields_->check("", JCL.UDJOURNAL1).setUse("?JCL:UDJOURNAL1");
  journalIdFields_->entry(JCL.UDJOURNAL1TEXT, "@s3").setUse("?JCL:UDJOURNAL1TEXT");
  journalIdFields_->check("G/J", JCL.GJOURNAL).setUse("?JCL:GJOURNAL");
  journalIdFields_->check("", JCL.UDJOURNAL2).setUse("?JCL:UDJOURNAL2");
  journalIdFields_->entry(JCL.UDJOURNAL2TEXT, "@s3").setUse("?JCL:UDJOURNAL2TEXT");
}

// Before the record is shown: a format saved before the by-employee letters
// shows as "Detail by Employee", a blank orientation as portrait, one saved
// before the date basis existed by the transaction date (as it prints), and
// the sixth cost type by the company's name for it. Each is stored when the
// person saves.
void DetailFormatForm::opening() {
  (void)convertLegacyOnOpen(JCL);
  // A 0 matches neither radio value, 80 or 76, so without this no orientation would be shown as
  // chosen.
  if (JCL.ORIENTATION == 0) JCL.ORIENTATION = 'P';
  if (JCL.BONDINGSORT.empty()) JCL.BONDINGSORT = "T";
  const std::string sixth = vlt::clip(SYS.UDCostType.str());
  // The check still sets TYPEB whatever it is called; only the caption changes. A company without
  // its own name for the type sees "Burden".
  sixthType_->setText(sixth.empty() ? "Burden" : sixth);
}

// What each choice shows, hides, enables and disables.
void DetailFormatForm::showOptions() {
  // The text is made from the stored number each time, so a caller that changes the kind must
  // store its number before calling this method.
  jobDateKind_ = detailJobDateText(JCL);
  // Hides what the choice does not use: 1 leaves the range, 2 leaves the list button, and any
  // other value hides both.
  const auto rangeOrList = [](std::uint8_t choice, ui::Group& range, ui::Button& list) {
    range.hide(choice != 1);
    list.hide(choice != 2);
  };
  rangeOrList(JCL.SELECTEDJOBS, *jobRange_, *jobList_);
  rangeOrList(JCL.SELECTEDREF, *customerRange_, *customerList_);
  rangeOrList(JCL.SELECTEDCOSTCODES, *codeRange_, *codeList_);
  groupFields_->disable(!groupsSelected(JCL));
  // Whether the limit applies is decided by a shared function on the record, so the range is
  // disabled from what is stored and not from the text in the list.
  disableRange(*jobDates_, !jobDateLimitInForce(JCL));
  const bool byEmployee = detailByEmployee(JCL);
  // The listings by employee take labour only, so the cost types cannot be chosen there. The ticks
  // in the record are left as they are and count again when another format is picked.
  for (ui::Check* type : costTypes_) type->disable(byEmployee);
  newPagePerEmployee_->disable(!byEmployee);
  detailSorting_->disable(!detailSortingInForce(JCL));
  accountFields_->disable(JCL.SELECTEDACCOUNTS != 1);
  dateFields_->disable(JCL.SELECTEDDATES != 1);
  periodFields_->disable(JCL.SELECTEDFP != 1);
  journalFields_->disable(JCL.SELECTEDJOURNALS != 1);
  journalIdFields_->disable(!journalIdsInForce(JCL));
}

// OK and Save and Print store a legacy by-employee flag as "E".
void DetailFormatForm::storeOptions() { convertLegacyBeforePrint(JCL); }

// Returns true when the control is one this form deals with and false for any other. A new control
// that shows, hides or disables something must be added here, or the form will not follow it.
bool DetailFormatForm::optionAccepted(const ui::Control* control) {
  if (control == jobDateDrop_) {
    // The number has to be stored before showOptions() runs, because that method writes the list's
    // text from it. The other way round, the new choice would be overwritten with the old one.
    JCL.SELECTEDAMOUNTS = detailJobDateKind(jobDateKind_);
    showOptions();
  } else if (control == jobs_ || control == customers_ || control == costCodes_ || control == selectGroups_ ||
             control == format_ || control == selectAccounts_ || control == selectDates_ ||
             control == selectPeriods_ || control == selectJournals_ || control == selectJournalIds_) {
    // These controls have already put their value in the record, so it is enough to bring the
    // display in line with it.
    showOptions();
  } else if (control == journalFrom_) {
    // A first journal number of 0 fills nothing.
    if (JCL.JOURNALTO.value().isZero() && !JCL.JOURNALFROM.value().isZero()) JCL.JOURNALTO = JCL.JOURNALFROM.value();
  } else {
    return false;
  }
  return true;
}

}  // namespace

// With JCLimits already open, the form works on the record the caller has put in JCL. Otherwise
// the procedure opens the table and finds the record itself, and each failure on the way ends it
// before a form is shown.
void UpdateJCDetailLimits() {
  // Opened alone (a favourite): the format whose limit ID REPORTFILTER holds;
  // a new one needs none.
  if (!JCLimits.isOpen()) {
    // When the table cannot be opened nothing has been read, so the procedure ends here.
    if (!openLimitsFormTables(kDetailFormProcedure, {&JCLimits})) return;
    // Clearing comes before the limit ID is set, since the other order would wipe the key the
    // fetch needs. It also leaves a new format with an otherwise empty record.
    JCLimits.clear();
    JCL.LimitID =
        static_cast<std::uint32_t>(std::strtoul(vlt::clip(vlt::suite::REPORTFILTER().str()).c_str(), nullptr, 10));
    // Only a request other than insert reads the record; any fetch result but 0 is a failure. The
    // message is then shown and the response set to cancelled, so the caller does not take the
    // format as changed.
    if (ui::GLOBALREQUEST() != ui::InsertRecord && JCLimits.fetch(JCLimits.KEYLIMITID) != 0) {
      (void)ui::takeRequest();
      ui::Message(vlt::errorText() + " Reading JCLimits", kDetailFormProcedure, ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  }
  // The tables named here are those the form uses besides JCLimits, which is open by now in either
  // case.
  runLimitsForm<DetailFormatForm>(kDetailFormProcedure, {&ARCust, &GLDep, &GLFISCAL, &GLMaster, &JCCode, &LIMLIST,
                                                         &MemLimit, &PREmp, &Systems, &USERFILE, &JCHeader});
}

}  // namespace vltjc
