// The rules of the job record and of its billing phases that every window
// and report applies the same way: the managers' list text and its search,
// whether a job is open, the figures derived from its amounts, the meaning of
// its letters, the billing-method codes of a phase and a phase's roundings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

// ---- managers -------------------------------------------------------------

// "*12*305*" for managers 12 and 305, blank for none, cut to the 128
// characters JCH:PMList and JCH:SuperList hold.
std::string managerListText(std::span<const std::uint32_t> employeeIds);
// The employee is in the list: its ID enclosed in asterisks occurs there
// (so 2 is not found in *12*).
bool listsManager(std::string_view list, std::uint32_t employeeId);

// ---- open, inactive, closed -----------------------------------------------

enum class JobState { Active, Inactive, Closed };
// Closed whatever Active holds; otherwise active when Active is 1.
JobState jobState(const vlt::tables::JCHeaderRecord& job);

// ---- derived amounts ------------------------------------------------------

// Retention withheld and not yet reconciled: Retained - RetentionReconciled.
vlt::Decimal retentionRemaining(const vlt::tables::JCHeaderRecord& job);
// CurrentContract - OriginalContract.
vlt::Decimal approvedChanges(const vlt::tables::JCHeaderRecord& job);

// ---- field rules -----------------------------------------------------------

// JCH:BillingDay, the day of the month a job is billed: 0 (none) to 31.
inline constexpr int kMaxBillingDay = 31;
constexpr bool billingDayAllowed(int day) { return day >= 0 && day <= kMaxBillingDay; }

// ---- letters --------------------------------------------------------------

// The form's captions: "B" "Automatic Job Billing", "A" "Contractor Draw",
// "U" "Unit Price Billing", "T" "Time && Materials Billing"; empty otherwise.
std::string billingTypeCaption(std::string_view letter);
// The audit log's labels: "Auto-Job", "Contractor Draw", "Unit Price",
// "Time & Material"; "None" for any other value.
std::string billingTypeLabel(std::string_view letter);
// "Commercial", "Residential", "Institutional", "Industrial", "Governmental"
// for C, R, I, N, G; "None" for any other value.
std::string categoryLabel(std::string_view letter);
// "Evaluated", "Completed", "Incomplete" for E, C, I; empty otherwise.
std::string completionStatusLabel(std::string_view letter);
// 0 "No Target Fringe Rates", 1 "Use Target Fringe Rates", 2 "Use Target
// Wage Plus Fringe Rates"; empty for any other value.
std::string targetFringeText(int code);

// ---- billing methods of a phase -------------------------------------------

enum class CostType { Labor, Material, Subcontract, Equipment, General, Burden };

// 0 "No Billing", 1 "Percent Markup", 2 "Unit Price", 3 "Additive Unit
// Price", 4 "Price File Lookup", 5 "Employee Charge Rate" (labour) or
// "Equipment Charge Rate" (equipment). A code that does not exist for the
// cost type reads as "No Billing".
std::string billingMethodText(int code, CostType type);
// The code of a text billingMethodText gives for the cost type; 0 for others.
int billingMethodCode(std::string_view text, CostType type);
// Codes 1 to 3 take a rate.
bool billingMethodHasRate(int code);

// ---- phase amounts ----------------------------------------------------------

// The seventeen draw amounts of a scheduled value (PriorBilled among them) to 0.
void clearDrawAmounts(vlt::tables::JCPhaseRecord& phase);
// A unit-price line's contract: unit price times quantity, to 2 places.
vlt::Decimal unitPriceContract(const vlt::Decimal& unitPrice, const vlt::Decimal& quantity);
// A scheduled value's unit price: contract / quantity to 4 places; 0 for no quantity.
vlt::Decimal scheduledUnitPrice(const vlt::Decimal& contract, const vlt::Decimal& quantity);
// A scheduled value's contract while change orders are tracked by scheduled
// value: original plus its change orders.
vlt::Decimal scheduledContract(const vlt::tables::JCPhaseRecord& phase);

}  // namespace vltjc
