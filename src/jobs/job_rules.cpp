/*
 * Turns the codes, letters and amounts of job and phase records into the texts and figures that
 * callers use. Nothing is kept between calls, and clearDrawAmounts alone changes a record. The
 * letter functions share one table search, labelOf, and differ in their table and fallback.
 * billingMethodCode finds a code by running billingMethodText over the candidates, so a wording
 * changed there changes both directions.
 */
#include "jobs/job_rules.h"

#include <array>

#include "platform/runtime/text.h"

namespace vltjc {

using vlt::Decimal;

namespace {

constexpr std::size_t kManagerListWidth = 128;

struct LetterLabel {
  const char* letter;
  const char* label;
};

// The whole clipped text must equal a row's letter, case included, so "b" or "BA" gets the
// fallback.
std::string labelOf(std::span<const LetterLabel> table, std::string_view letter, const char* otherwise) {
  const std::string wanted = vlt::clip(letter);
  for (const LetterLabel& row : table)
    if (wanted == row.letter) return row.label;
  return otherwise;
}

// In a caption a single ampersand marks the shortcut letter, so it is doubled here to show as one.
constexpr std::array<LetterLabel, 4> kBillingCaptions = {{{"B", "Automatic Job Billing"},
                                                         {"A", "Contractor Draw"},
                                                         {"U", "Unit Price Billing"},
                                                         {"T", "Time && Materials Billing"}}};
constexpr std::array<LetterLabel, 4> kBillingLabels = {
    {{"B", "Auto-Job"}, {"A", "Contractor Draw"}, {"U", "Unit Price"}, {"T", "Time & Material"}}};
constexpr std::array<LetterLabel, 5> kCategoryLabels = {{{"C", "Commercial"},
                                                        {"R", "Residential"},
                                                        {"I", "Institutional"},
                                                        {"N", "Industrial"},
                                                        {"G", "Governmental"}}};
constexpr std::array<LetterLabel, 3> kCompletionLabels = {
    {{"E", "Evaluated"}, {"C", "Completed"}, {"I", "Incomplete"}}};

}  // namespace

std::string managerListText(std::span<const std::uint32_t> employeeIds) {
  if (employeeIds.empty()) return {};
  // The opening asterisk encloses the first ID like the later ones, which listsManager relies on.
  std::string text = "*";
  for (const std::uint32_t id : employeeIds) text += std::to_string(id) + "*";
  // Counts characters, not IDs: 21 five-digit IDs take 1 + 21 * 6 = 127, and a 22nd keeps just its
  // first digit.
  if (text.size() > kManagerListWidth) text.resize(kManagerListWidth);
  return text;
}

bool listsManager(std::string_view list, std::uint32_t employeeId) {
  const std::string wanted = "*" + std::to_string(employeeId) + "*";
  return list.find(wanted) != std::string_view::npos;
}

JobState jobState(const vlt::tables::JCHeaderRecord& job) {
  // Tested first, so Closed 1 with Active 1 is Closed. Below, an Active of 0 or 2 reads as
  // Inactive.
  if (job.Closed == 1) return JobState::Closed;
  return job.Active == 1 ? JobState::Active : JobState::Inactive;
}

// Not held at zero: 100.00 retained with 120.00 reconciled gives -20.00.
Decimal retentionRemaining(const vlt::tables::JCHeaderRecord& job) {
  return job.Retained.value() - job.RetentionReconciled.value();
}

Decimal approvedChanges(const vlt::tables::JCHeaderRecord& job) {
  return job.CurrentContract.value() - job.OriginalContract.value();
}

std::string billingTypeCaption(std::string_view letter) { return labelOf(kBillingCaptions, letter, ""); }
std::string billingTypeLabel(std::string_view letter) { return labelOf(kBillingLabels, letter, "None"); }
std::string categoryLabel(std::string_view letter) { return labelOf(kCategoryLabels, letter, "None"); }
std::string completionStatusLabel(std::string_view letter) { return labelOf(kCompletionLabels, letter, ""); }

std::string targetFringeText(int code) {
  switch (code) {
    case 0:
      return "No Target Fringe Rates";
    case 1:
      return "Use Target Fringe Rates";
    case 2:
      return "Use Target Wage Plus Fringe Rates";
    default:
      return {};
  }
}

std::string billingMethodText(int code, CostType type) {
  switch (code) {
    case 1:
      return "Percent Markup";
    case 2:
      return "Unit Price";
    case 3:
      return "Additive Unit Price";
    case 4:
      return "Price File Lookup";
    case 5:
      if (type == CostType::Labor) return "Employee Charge Rate";
      if (type == CostType::Equipment) return "Equipment Charge Rate";
      return "No Billing";
    default:
      return "No Billing";
  }
}

// Code 5 is tried only for labour and equipment. For the other types its text is "No Billing",
// which would then come back as 5 instead of 0.
int billingMethodCode(std::string_view text, CostType type) {
  for (int code = 1; code <= 5; ++code)
    if (code != 5 || type == CostType::Labor || type == CostType::Equipment)
      if (billingMethodText(code, type) == text) return code;
  return 0;
}

bool billingMethodHasRate(int code) { return code >= 1 && code <= 3; }

void clearDrawAmounts(vlt::tables::JCPhaseRecord& phase) {
  // The braced list compiles only while all these fields have the same type.
  for (auto* amount : {&phase.DrawAmount1, &phase.PriorBilled, &phase.DrawAmount3, &phase.DrawAmount4,
                       &phase.DrawAmount5, &phase.DrawAmount6, &phase.DrawAmount7, &phase.DrawAmount8,
                       &phase.DrawAmount9, &phase.DrawAmount10, &phase.DrawAmount11, &phase.DrawAmount12,
                       &phase.DrawAmount13, &phase.DrawAmount14, &phase.DrawAmount15, &phase.DrawAmount16,
                       &phase.DrawAmount17})
    *amount = Decimal(0);
}

Decimal unitPriceContract(const Decimal& unitPrice, const Decimal& quantity) {
  // Rounded once, after the multiplication: 1.2345 * 100.5 = 124.06725 gives 124.07.
  return (unitPrice * quantity).round(2);
}

Decimal scheduledUnitPrice(const Decimal& contract, const Decimal& quantity) {
  if (quantity.isZero()) return Decimal(0);
  // Four places do not always lead back to the contract: 100.00 / 30000 gives 0.0033, and 0.0033 *
  // 30000 is 99.00.
  return (contract / quantity).round(4);
}

Decimal scheduledContract(const vlt::tables::JCPhaseRecord& phase) {
  return phase.OriginalContractAmount.value() + phase.ChangeOrderAmount.value();
}

}  // namespace vltjc
