// The description lines of the detail listings: what a definition asked for,
// in words, for the page footer (lines 1 to 12) and the export's "Report
// Parameters:", and the reasons an empty listing gives.
//
// Every listing of the family draws its lines from one catalogue of line
// kinds (ListingLine) and puts them in its own order; each kind adds its
// line(s) only when its option is set. Lines are cut at 100 characters; the
// run keeps the first 14 (keptLines).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/manager_restriction.h"
#include "reports/detail/payroll_visibility.h"

namespace vltjc::detail_listing {

enum class ListingLine {
  MenuPath,                  // the menu path the listing was asked from
  ReportTitle,               // "Report Title: " and all 40 characters of the title
  Journals,                  // "Journals: " from " TO " to
  Department,                // "Department " name " only" (not blank, not "All")
  JournalIds,                // "Including: " the ticked journal IDs
  Jobs,                      // the job range or list
  Category,                  // "Commercial Jobs Only" ...
  CostCodes,                 // the cost-code range or list
  CostCodeRange,             // the cost-code range, only when both its ends are filled
  CostTypes,                 // "Cost Types: " the ticked letters, unless none or all
  CostTypesLaborOnly,        // "Cost Types: Labor Only" (the listings by employee)
  FiscalPeriods,             // the periods with their labels
  Dates,                     // "Dates: " from " TO " to
  Accounts,                  // "Accounts: " from " TO " to
  TransactionAmounts,        // "Print Transaction Amounts"
  TransactionAmountsExcluded,  // "Transaction Amounts Excluded"
  BillingAndProfit,          // "Print Billing and Profit Information"
  Groups,                    // "Include Groups: " / "Exclude Groups: "
  GroupsPlain,               // "Groups: " and the group codes
  ExecutivePayroll,          // "Executive Payroll Records Excluded" (user without executive payroll access)
  PayrollExcluded,           // labour asked for by a user without payroll access
  TimesheetsExcluded,        // the same, as the daily listing words it
  Managers,                  // the restricted manager, or the definition's manager and superintendent
  CodesWithoutTransactions,  // "Codes with No Transactions Excluded"
  UnpostedTimesheets,        // "Includes Unposted Timesheets" ...
  UnpostedInvoices,          // "Includes Unposted A/P Invoices" ...
  Customers,                 // the customer range or list
  JobDates,                  // the job-date kind and range
  BillingType,               // "Auto Job Billing Jobs Only" ...
  OvertimeSeparately,        // "Overtime and Premium Time Printed Separately"
  JobUserDefined,            // one line per job user-defined field filter
  ColorCoding,               // the colours of the job statuses
};

struct ListingDescriptionSources {
  std::string menuPath;  // "Job Costing > Reports > Job Cost Detail Listing"
  PayrollRights rights;
  ManagerRestriction restriction;  // the manager the run was limited to, if any
};

// Appends the line(s) of one kind that the definition calls for.
void describeListingLine(ListingLine kind, const vlt::tables::JCLimitsRecord& definition,
                         const ListingDescriptionSources& sources, std::vector<DescriptionLine>& lines);

// The lines of `order`'s kinds, in that order.
std::vector<DescriptionLine> describeListing(std::span<const ListingLine> order,
                                             const vlt::tables::JCLimitsRecord& definition,
                                             const ListingDescriptionSources& sources);

// The order of the detail, labour-summarized and summary listing; of the
// listings by employee ("E", "e"); of the daily listing.
std::span<const ListingLine> detailListingLines();
std::span<const ListingLine> employeeListingLines();
std::span<const ListingLine> dailyListingLines();
inline constexpr std::string_view kDetailListingMenuPath = "Job Costing > Reports > Job Cost Detail Listing";

// The reasons an empty listing gives, after "Possible reasons for this
// include:". `noCostRecords`: the company's JCCost or GLTrans holds no row
// at all, which is then the only reason. More than four reasons add a last
// line that suggests fewer limits; none at all say there may be no
// transactions to jobs and cost codes.
// `byEmployee`: the listings by employee, which take labour of every job
// and so give no reasons of cost types or of inactive and closed jobs.
std::vector<std::string> emptyListingReasons(const vlt::tables::JCLimitsRecord& definition, bool noCostRecords,
                                             const RoleTitles& titles, bool byEmployee = false);

}  // namespace vltjc::detail_listing
