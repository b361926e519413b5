/*
 * Puts a listing definition (JCLimitsRecord) into words, once for the description lines and once
 * for the reasons an empty listing gives. describeListing walks an order of ListingLine kinds and
 * passes each to describeListingLine, which looks at the matching option and appends to one
 * vector; the order comes from detailListingLines, employeeListingLines or dailyListingLines.
 * emptyListingReasons is a separate path over the same record, with tests of its own that differ
 * in places from those of the description lines. No state is kept here between calls, so the text
 * depends on the arguments and on what the helpers read for them.
 */
#include "reports/detail/listing_description.h"

#include <array>
#include <utility>

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/detail_listing_definition.h"
#include "reportdefs/limit_description.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;
using vlt::clip;

namespace {

// Goes through a 64-bit integer so that a journal number prints without a decimal point or decimal
// places.
std::string wholeNumber(const vlt::Decimal& value) { return std::to_string(value.toInt64()); }

// A user journal ID of two letters reads as the standard ones do ("PR" is
// "P/R"); any other is written as typed.
std::string userJournal(std::string_view id) {
  // The length is taken after clipping, so the clipped text decides: "TX" becomes "T/X", while "A"
  // and "ABC" come back as they are.
  const std::string clipped = clip(id);
  // The first letter is made a std::string because adding a char to a literal would move a pointer
  // instead of joining text.
  if (clipped.size() == 2) return std::string(1, clipped[0]) + "/" + clipped[1];
  return clipped;
}

// Takes the ticked boxes in table order, so A/P and P/R ticked give "Including: A/P,P/R". With no
// box ticked the heading is still returned; the caller decides whether the line is wanted at all.
std::string journalIdsLine(const JCLimitsRecord& d) {
  const std::array<std::pair<bool, std::string>, 8> boxes{{
      {d.APJOURNAL != 0, "A/P"},
      {d.SJOURNAL != 0, "S/J"},
      {d.PRJOURNAL != 0, "P/R"},
      {d.JCJOURNAL != 0, "J/C"},
      {d.GJOURNAL != 0, "G/J"},
      {d.ECJOURNAL != 0, "E/C"},
      {d.UDJOURNAL1 != 0, userJournal(d.UDJOURNAL1TEXT.str())},
      {d.UDJOURNAL2 != 0, userJournal(d.UDJOURNAL2TEXT.str())},
  }};
  std::string ids;
  for (const auto& [ticked, id] : boxes) {
    if (!ticked) continue;
    // The comma goes in front of an ID once something has been written, so none leads or trails
    // the ticked standard IDs.
    if (!ids.empty()) ids += ",";
    ids += id;
  }
  return "Including: " + ids;
}

// Each row found under the definition's LimitID and the list type brings its own leading space, so
// the heading is passed without one: "Jobs:" with rows 100 and 200 gives "Jobs: 100 200". A list
// without rows leaves the bare heading.
std::string listedStrings(const JCLimitsRecord& d, std::string_view heading, std::string_view type) {
  std::string line(heading);
  forEachListRow(d.LimitID, type, [&line](const LIMLISTRecord& row) { line += " " + row.StringValue.str(); });
  return line;
}

// The letters come out in this fixed order whatever was ticked first, so labor and equipment give
// "LE". The CostTypes line compares the result with "LMSEGBI" to recognize a full selection; a
// change to the order or the set of boxes here must be made there too.
std::string costTypeLetters(const JCLimitsRecord& d) {
  const std::array<std::pair<std::uint8_t, char>, 7> boxes{
      {{d.TYPEL, 'L'}, {d.TYPEM, 'M'}, {d.TYPES, 'S'}, {d.TYPEE, 'E'}, {d.TYPEG, 'G'}, {d.TYPEB, 'B'},
       {d.TYPEINCOME, 'I'}}};
  std::string letters;
  for (const auto& [ticked, letter] : boxes)
    if (ticked != 0) letters += letter;
  return letters;
}

// The comparison with "All" is case-sensitive and made on the clipped name. A blank name counts as
// no choice here, whereas emptyListingReasons treats it as a chosen department.
bool namesDepartment(const JCLimitsRecord& d) {
  const std::string name = clip(printForDepartment(d).str());
  return !name.empty() && name != "All";
}

}  // namespace

// Appends to `lines` without clearing it, and a kind whose option is off leaves it untouched, so
// an order may name kinds freely. The switch has no default, which lets a compiler warn when a new
// ListingLine has no case.
void describeListingLine(ListingLine kind, const JCLimitsRecord& d, const ListingDescriptionSources& sources,
                         std::vector<DescriptionLine>& lines) {
  auto add = [&lines](std::string_view line) { lines.emplace_back(line); };
  switch (kind) {
    case ListingLine::MenuPath:
      add(sources.menuPath);
      return;
    case ListingLine::ReportTitle:
      add("Report Title: " + vlt::left(d.ReportTitle.str(), d.ReportTitle.width));
      return;
    case ListingLine::Journals:
      if (d.SELECTEDJOURNALS == 1) add("Journals: " + wholeNumber(d.JOURNALFROM) + " TO " + wholeNumber(d.JOURNALTO));
      return;
    case ListingLine::Department:
      if (namesDepartment(d)) add("Department " + clip(printForDepartment(d).str()) + " only");
      return;
    case ListingLine::JournalIds:
      if (d.SELECTEDJOURNALIDS == 1) add(journalIdsLine(d));
      return;
    case ListingLine::Jobs:
      // Both tests read the same field: a range prints its two ends, a list prints its stored
      // rows, and any other value prints nothing.
      if (d.SELECTEDJOBS == kSelectRange) add("Jobs: " + d.JobFrom.str() + " TO " + d.JobTo.str());
      if (d.SELECTEDJOBS == kSelectList) add(listedStrings(d, "Jobs:", list_type::Jobs));
      return;
    case ListingLine::Category:
      // The helper is given the vector itself instead of returning text, so it decides how many
      // lines are added, if any.
      describeCategory(d, lines);
      return;
    case ListingLine::CostCodes:
      if (d.SELECTEDCOSTCODES == kSelectRange) add("Cost Codes: " + d.CostCodeFrom.str() + " TO " + d.CostCodeTo.str());
      if (d.SELECTEDCOSTCODES == kSelectList) add(listedStrings(d, "Cost Codes:", list_type::CostCodes));
      return;
    case ListingLine::CostCodeRange:
      // Stricter than CostCodes: a range with one end blank prints nothing here but does print
      // there, and a list selection is not mentioned by this kind.
      if (d.SELECTEDCOSTCODES == kSelectRange && !d.CostCodeFrom.empty() && !d.CostCodeTo.empty())
        add("Cost Codes: " + d.CostCodeFrom.str() + " TO " + d.CostCodeTo.str());
      return;
    case ListingLine::CostTypesLaborOnly:
      add("Cost Types: Labor Only");
      return;
    case ListingLine::CostTypes:
      if (const std::string letters = costTypeLetters(d); !letters.empty() && letters != "LMSEGBI")
        add("Cost Types: " + letters);
      return;
    case ListingLine::FiscalPeriods:
      describeFiscalPeriods(d, lines);
      return;
    case ListingLine::Dates:
      if (d.SELECTEDDATES == 1) add("Dates: " + descriptionDate(d.DATEFROM) + " TO " + descriptionDate(d.DATETO));
      return;
    case ListingLine::Accounts:
      if (d.SELECTEDACCOUNTS == 1) add("Accounts: " + d.AccountFrom.str() + " TO " + d.AccountTo.str());
      return;
    case ListingLine::TransactionAmounts:
      // This kind speaks up when amounts are printed and the next one when they are not. An order
      // holds one of the two, so its listing stays silent about the opposite setting.
      if (printTransactionAmounts(d) == 1) add("Print Transaction Amounts");
      return;
    case ListingLine::TransactionAmountsExcluded:
      if (printTransactionAmounts(d) == 0) add("Transaction Amounts Excluded");
      return;
    case ListingLine::BillingAndProfit:
      if (printBillingAndProfit(d) == 1) add("Print Billing and Profit Information");
      return;
    case ListingLine::Groups:
      // The group selection is compared as text, not as a number. The choice of prefix stays in
      // parentheses because + binds tighter than the conditional operator.
      if (selectGroups(d).str() == "1")
        add((excludeSelectedGroups(d) != 0 ? "Exclude Groups: " : "Include Groups: ") + d.Groups.str());
      return;
    case ListingLine::GroupsPlain:
      if (selectGroups(d).str() == "1") add("Groups: " + d.Groups.str());
      return;
    case ListingLine::ExecutivePayroll:
      // Depends on the user's rights alone, so the line appears even when nothing else in the
      // definition concerns payroll.
      if (!sources.rights.executive) add("Executive Payroll Records Excluded");
      return;
    case ListingLine::PayrollExcluded:
      // Both conditions matter: if labor was not asked for, the missing payroll right took nothing
      // out of the listing and there is nothing to report.
      if (d.TYPEL == 1 && !sources.rights.payroll) add("Payroll Transactions Excluded, Insufficient User Access");
      return;
    case ListingLine::TimesheetsExcluded:
      if (d.TYPEL == 1 && !sources.rights.payroll) add("Timesheet Records Excluded, Insufficient User Access");
      return;
    case ListingLine::Managers:
      describeManagers(d, sources.restriction, lines);
      return;
    case ListingLine::CodesWithoutTransactions:
      if (printCodesWithNoTransactions(d) == 0) add("Codes with No Transactions Excluded");
      return;
    case ListingLine::UnpostedTimesheets:
      if (costsFromUnpostedTimesheets(d) == 1) add("Includes Unposted Timesheets");
      if (costsFromUnpostedTimesheets(d) == 2) add("Includes Unposted Timesheets from non-repeating batches");
      return;
    case ListingLine::UnpostedInvoices:
      if (costsFromUnpostedInvoices(d) == 1) add("Includes Unposted A/P Invoices");
      if (costsFromUnpostedInvoices(d) == 2) add("Includes Unposted A/P Invoices from non-repeating batches");
      return;
    case ListingLine::Customers:
      describeCustomers(d, lines);
      return;
    case ListingLine::JobDates:
      // The bounds arrive as decimals and are narrowed to the 32-bit form in which this code
      // handles dates.
      describeJobDateRange(detailJobDates(d), static_cast<std::int32_t>(firstDetailJobDate(d).value().toInt64()),
                           static_cast<std::int32_t>(lastDetailJobDate(d).value().toInt64()), lines);
      return;
    // The braces give the static table its own scope, so the jumps to the later cases do not pass
    // over its initialization.
    case ListingLine::BillingType: {
      static constexpr std::array<std::string_view, 5> kBillingTypes{
          "", "Auto Job Billing Jobs Only", "Draw Request Jobs Only", "Unit Price Billing Jobs Only",
          "T&M Billing Jobs Only"};
      // The blank entry at index 0 lets the type index the table directly: 3 gives "Unit Price
      // Billing Jobs Only". The check keeps the index inside the five entries, and types outside 1
      // to 4 add no line.
      if (d.BillingType >= 1 && d.BillingType <= 4) add(kBillingTypes[d.BillingType]);
      return;
    }
    case ListingLine::OvertimeSeparately:
      if (separateOvertimeAndPremiumTime(d) != 0) add("Overtime and Premium Time Printed Separately");
      return;
    case ListingLine::JobUserDefined:
      describeUserDefinedFilters(d, lines);
      return;
    case ListingLine::ColorCoding:
      if (detailColorCoding(d) == 1) add("Open jobs in Black, Inactive jobs in Green, Closed jobs in Red");
      return;
  }
}

// No limit is applied here. As the run keeps the first 14 lines and one kind can add several, a
// kind's place in `order` decides whether its text survives when many options are set.
std::vector<DescriptionLine> describeListing(std::span<const ListingLine> order, const JCLimitsRecord& definition,
                                             const ListingDescriptionSources& sources) {
  std::vector<DescriptionLine> lines;
  for (const ListingLine kind : order) describeListingLine(kind, definition, sources, lines);
  return lines;
}

std::span<const ListingLine> detailListingLines() {
  // Must stay static: the returned span points into this array and would dangle if it were an
  // ordinary local. The element count is deduced, so a kind can be added without changing a size.
  static constexpr std::array kOrder{
      ListingLine::MenuPath,           ListingLine::ReportTitle,       ListingLine::Journals,
      ListingLine::Department,         ListingLine::JournalIds,        ListingLine::Jobs,
      ListingLine::Category,           ListingLine::CostCodes,         ListingLine::CostTypes,
      ListingLine::FiscalPeriods,      ListingLine::Dates,             ListingLine::Accounts,
      ListingLine::TransactionAmounts, ListingLine::BillingAndProfit,  ListingLine::Groups,
      ListingLine::ExecutivePayroll,   ListingLine::PayrollExcluded,   ListingLine::Managers,
      ListingLine::CodesWithoutTransactions, ListingLine::UnpostedTimesheets, ListingLine::UnpostedInvoices,
      ListingLine::Customers,          ListingLine::JobDates,          ListingLine::BillingType,
      ListingLine::OvertimeSeparately, ListingLine::JobUserDefined,    ListingLine::ColorCoding,
  };
  return kOrder;
}

// An option whose kind is not in this order goes unmentioned even when the definition sets it;
// department, customers and unposted records are such cases. Groups use the plain wording, which
// does not tell inclusion from exclusion.
std::span<const ListingLine> employeeListingLines() {
  static constexpr std::array kOrder{
      ListingLine::MenuPath,         ListingLine::ReportTitle,        ListingLine::Journals,
      ListingLine::JournalIds,       ListingLine::Jobs,               ListingLine::CostCodeRange,
      ListingLine::Category,         ListingLine::CostTypesLaborOnly, ListingLine::FiscalPeriods,
      ListingLine::Dates,            ListingLine::Accounts,           ListingLine::TransactionAmounts,
      ListingLine::BillingAndProfit, ListingLine::ExecutivePayroll,   ListingLine::GroupsPlain,
      ListingLine::Managers,         ListingLine::JobDates,           ListingLine::BillingType,
      ListingLine::ColorCoding,
  };
  return kOrder;
}

// Differs from the detail order in more than sequence: it reports amounts when they are left out,
// words the payroll restriction as timesheets, and has no kinds for customers, unposted records or
// color coding.
std::span<const ListingLine> dailyListingLines() {
  static constexpr std::array kOrder{
      ListingLine::MenuPath,        ListingLine::ReportTitle,      ListingLine::Journals,
      ListingLine::Department,      ListingLine::JournalIds,       ListingLine::Jobs,
      ListingLine::CostCodeRange,   ListingLine::Category,         ListingLine::CostTypes,
      ListingLine::FiscalPeriods,   ListingLine::Dates,            ListingLine::Accounts,
      ListingLine::TransactionAmountsExcluded, ListingLine::BillingAndProfit, ListingLine::Groups,
      ListingLine::ExecutivePayroll, ListingLine::TimesheetsExcluded, ListingLine::Managers,
      ListingLine::CodesWithoutTransactions, ListingLine::JobDates, ListingLine::BillingType,
  };
  return kOrder;
}

// Works from the options alone and looks up no rows, so each line is a possible cause and not a
// finding. Reasons appear in the order of the tests below.
std::vector<std::string> emptyListingReasons(const JCLimitsRecord& d, bool noCostRecords, const RoleTitles& titles,
                                             bool byEmployee) {
  if (noCostRecords) return {"There are no records in the JCCost or GLTrans file!"};
  std::vector<std::string> reasons;
  if (d.SELECTEDJOBS == 1)
    reasons.push_back("There are no Jobs between " + d.JobFrom.str() + " and " + d.JobTo.str() +
                      " or no costs have been posted to them.");
  // One filled end is enough here, unlike the CostCodeRange description line, which needs both.
  if (d.SELECTEDCOSTCODES == 1 && (!d.CostCodeFrom.empty() || !d.CostCodeTo.empty()))
    reasons.push_back("There are no Cost Codes budgeted between " + d.CostCodeFrom.str() + " and " +
                      d.CostCodeTo.str() + " or no costs have been posted to them.");
  if (selectGroups(d).str() == "1")
    reasons.emplace_back("There are no costs to Group Codes that match your Group Code criteria.");
  // Income has no entry, so leaving it unticked gives no reason. Each unticked type here adds its
  // own line: with labor alone ticked that makes five, enough by itself to bring on the hint about
  // too many limits.
  const std::array<std::pair<std::uint8_t, std::string_view>, 6> types{{
      {d.TYPEL, "Labor"},
      {d.TYPEM, "Material"},
      {d.TYPES, "Subcontractor"},
      {d.TYPEE, "Equipment"},
      {d.TYPEG, "General"},
      {d.TYPEB, "Burden"},
  }};
  for (const auto& [ticked, name] : types)
    if (ticked == 0 && !byEmployee) reasons.push_back("You have unselected to include " + std::string(name) + " types.");
  // A blank department counts as one chosen, as the listing has always said.
  if (clip(printForDepartment(d).str()) != "All")
    reasons.emplace_back("You have selected a Department that has no costs posted to it or should have selected ALL.");
  // Either ID being nonzero gives one shared sentence, worded with the role titles that were
  // passed in.
  if (d.ManagerID != 0 || d.SuperintendentID != 0)
    reasons.push_back("You have selected a " + titles.projectManager + " or " + titles.superintendent +
                      " that has no costs posted, or should have selected ALL.");
  if (d.SELECTEDACCOUNTS == 1)
    reasons.emplace_back(
        "You have selected a range of GL Accounts that are not Job Cost Control accounts or that have no job costs "
        "posted to them.");
  if (d.SELECTEDFP == 1)
    reasons.emplace_back("You have selected a range of Fiscal Periods that have no job costs posted to them.");
  if (d.SELECTEDDATES == 1)
    reasons.emplace_back(
        "You have selected a range of Transaction or Posting Dates that have no job costs posted to them.");
  if (printInactiveJobs(d) == 0 && !byEmployee) reasons.emplace_back("You have not checked the box to include Inactive Jobs.");
  if (printClosedJobs(d) == 0 && !byEmployee) reasons.emplace_back("You have not checked the box to include Closed Jobs.");
  if (d.SELECTEDJOURNALS == 1)
    reasons.emplace_back(
        "You have selected a range of Journal Numbers or Journal IDs that have no job costs posted to them.");
  // Counts the real reasons before the hint joins them: four give no hint, five do.
  if (reasons.size() > 4)
    reasons.emplace_back("You may have too many limits set.  Try reducing the number of limits your using.");
  // Tested last, so the caller receives at least one line.
  if (reasons.empty()) reasons.emplace_back("You might have no transactions to Jobs and Cost Codes.");
  return reasons;
}

}  // namespace vltjc::detail_listing
