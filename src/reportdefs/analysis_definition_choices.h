// What the analysis definition form shows in its own words and turns into
// the definition's fields: the drop lists' texts and their codes, which
// options each report format offers, the help topic of each tab and the
// departments a definition may print for.
//
//   - "Job Category": "All Categories" or a category, stored as its letter
//     in COMPLETEINPROCESS ("C", "R", "I", "N", "G"); any other text stores
//     blank. Converted when the definition is saved.
//   - "Job Billing Type": "All Billing Types" and the four billing types,
//     stored as 0 to 4 in BillingType; a text not in the list leaves the
//     field as it is. Converted when the definition is saved.
//   - "Job Dates": "No Job Date Limit" and the eleven kinds of job date,
//     stored as 0 to 11 in SELECTEDJOURNALS at once.
//   - Report formats: K alone offers "Custom Burden Reporting", U alone the
//     column designer's tab, M alone "Trade Analysis Setup"; O offers none of
//     the change-order detail, extended headers, notes, print order, detail
//     level, orientation and the "Special" tab.
//   - Departments: "All" (blank description) and then every GLDep row in
//     department order; a stored department that no longer exists is "All".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/result.h"

namespace vltjc {

inline constexpr std::array<std::string_view, 6> kJobCategories = {
    "All Categories", "Commercial", "Residential", "Institutional", "Industrial", "Governmental"};
inline constexpr std::array<std::string_view, 5> kJobBillingTypes = {
    "All Billing Types", "Auto Job Billing", "Draw Request", "Unit Price Billing", "T&M Billing"};
inline constexpr std::array<std::string_view, 12> kJobDateKinds = {
    "No Job Date Limit",   "Job Entry Date",         "Construction Start Date", "Estimated Completion Date",
    "Substantial Completion Date", "Actual Completion Date", "Contract Date",  "Last Application Date",
    "Loan Date",           "Loan Due Date",          "Last Billing Date",       "Closing Date"};

std::string_view jobCategoryText(const vlt::tables::JCLimitsRecord& definition);
void storeJobCategory(vlt::tables::JCLimitsRecord& definition, std::string_view text);
std::string_view jobBillingTypeText(const vlt::tables::JCLimitsRecord& definition);
void storeJobBillingType(vlt::tables::JCLimitsRecord& definition, std::string_view text);
std::string_view jobDateKindText(const vlt::tables::JCLimitsRecord& definition);
void storeJobDateKind(vlt::tables::JCLimitsRecord& definition, std::string_view text);

// The report formats in the order of the "Report Format" radios.
struct ReportFormatChoice {
  std::string_view caption;
  char letter;
};
inline constexpr std::array<ReportFormatChoice, 20> kReportFormats = {{
    {"Complete", 'A'},           {"Budget Only", 'Q'},          {"Cost Code List Only", 'R'},
    {"Cost vs. Budget", 'B'},    {"Job Manager", 'C'},          {"Purchase Order", 'D'},
    {"Budget Revision", 'E'},    {"Job Position", 'F'},         {"Comparison", 'G'},
    {"Estimated vs. Actual", 'H'}, {"Paid vs Unpaid Invoices", 'I'}, {"Cost vs. Revenue", 'J'},
    {"Job Status Report", 'L'},  {"Trade Analysis", 'M'},       {"Job Cost Sheet (A/P Costs)", 'N'},
    {"Job Cost Sheet by Code", 'O'}, {"Revised Estimates", 'K'}, {"Custom Job Cost Report", 'P'},
    {"User Defined", 'U'},       {"PO w/Quantities", 'd'},
}};

struct FormatOptions {
  bool customBurden = false;   // "Custom Burden Reporting"
  bool columnDesigner = false; // the tab "Design User Defined Report"
  bool tradeAnalysis = false;  // the tab "Trade Analysis Setup"
  bool layoutOptions = true;   // change-order detail ... orientation, "Special"
};
FormatOptions formatOptions(char letter);

// The help topic of the tab shown ("Formatting", "Special", any other).
std::string analysisFormHelp(std::string_view tab);

struct Department {
  std::string id;  // "All" for every department
  std::string description;
};
// "All" and then the departments; an error when GLDep cannot be read.
vlt::Result<std::vector<Department>> departmentChoices();
// The row (from 0) of the stored department; nothing when it is gone.
std::optional<std::size_t> departmentRow(const std::vector<Department>& choices, std::string_view stored);

}  // namespace vltjc
