// A saved format of the financial status (bonding) report: one JCLimits row
// of kind "Bonding Report", its defaults and the texts its form shows for
// the stored values of its drop lists and manager lists.
//
// The drop lists store a number or a letter; the form shows a text. Each
// map goes both ways: a stored value outside the list shows the list's
// first text ("All Categories" for a category letter none of C R I N G),
// and a text that is not in the list stores the first value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_limits.h"

namespace vltjc {

inline constexpr std::string_view kBondingReport = "Bonding Report";

// The options by the names the bonding form gives them.
#define VLTJC_BONDING_OPTION(Option, Field)                                                   \
  inline auto& Option(vlt::tables::JCLimitsRecord& definition) { return definition.Field; } \
  inline const auto& Option(const vlt::tables::JCLimitsRecord& definition) { return definition.Field; }

VLTJC_BONDING_OPTION(includeClosedBondingJobs, SJOURNAL)
VLTJC_BONDING_OPTION(contractOverBilled, APJOURNAL)       // 0 nothing, 1 flag, 2 replace contract
VLTJC_BONDING_OPTION(costOverProjected, CRJOURNAL)        // 0 nothing, 1 flag, 2 replace projected
VLTJC_BONDING_OPTION(useCurrentContract, TYPEB)           // 0: back out orders after the cut-off
VLTJC_BONDING_OPTION(omitJobsAfterCutoff, TYPEINCOME)
VLTJC_BONDING_OPTION(priorYearsFromJobs, TYPEL)           // "Use Prior Years Figures from Job Parameters"
VLTJC_BONDING_OPTION(jobCategory, UDJOURNAL2TEXT)
VLTJC_BONDING_OPTION(includeCustomerName, PRINTNOTES)
VLTJC_BONDING_OPTION(bondingJobDateKind, SELECTEDAMOUNTS)  // 0 none, 1-11
VLTJC_BONDING_OPTION(firstBondingJobDate, AMOUNTFROM)      // day numbers
VLTJC_BONDING_OPTION(lastBondingJobDate, AMOUNTTO)

#undef VLTJC_BONDING_OPTION

// A new definition (and one after "Load Defaults"): a cleared record with
// the kind, "Both" activity, short format, both completion states, job
// number order and the owner.
vlt::tables::JCLimitsRecord newBondingDefinition(std::string_view userId);

// "No Job Date Limit", "Job Entry Date", ... "Closing Date": values 0 to 11.
const std::vector<std::string>& bondingJobDateTexts();
// "All Billing Types", "Auto Job Billing", ... "T&M Billing": values 0 to 4.
const std::vector<std::string>& bondingBillingTypeTexts();

std::string jobDateText(int value);
int jobDateValue(std::string_view text);
std::string billingTypeText(int value);
int billingTypeValue(std::string_view text);
// The category letter's text; "All Categories" for blank or any other letter.
std::string categoryText(std::string_view letter);
// The letter stored for a text; blank for "All Categories" or an unknown text.
std::string categoryLetter(std::string_view text);
const std::vector<std::string>& categoryTexts();

// A row of a manager list: "All" (0) first, then the employees.
struct BondingManagerChoice {
  std::string name;  // PRE:FULLNAME cut to 30 characters, or "All"
  std::int32_t employee = 0;
};

enum class ManagerRole { ProjectManager, Superintendent };

// "All", then every active employee (status not 0) flagged for the role, in
// the order PREmp is read. A table that cannot be read gives "All" alone.
std::vector<BondingManagerChoice> managerChoices(ManagerRole role);

// The row a stored name chooses: blank reads as "All"; a name that is not in
// the list chooses "All" too.
const BondingManagerChoice& chosenManager(const std::vector<BondingManagerChoice>& choices, std::string_view storedName);

}  // namespace vltjc
