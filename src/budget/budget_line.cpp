/*
 * Works out what a budget line derives from its own fields: identity, unit cost, budgets, stored
 * account, note owner and audit texts. No table is read or written here; the functions work on the
 * records and texts passed in, and just the overload without a parameter uses the shared JCC
 * buffer. The audit texts and the note owner take the entry mask as it stands, so the identity has
 * to be composed before them. The two amount functions run in opposite directions, so a caller
 * picks the one that fits the field just edited.
 */
#include "budget/budget_line.h"

#include <algorithm>

#include "jobs/job_numbering.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

// departmentAccount cuts a result longer than this at the right end.
constexpr std::size_t kAccountWidth = 12;

std::string paddedTo(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

// `count` characters of `text` from `from`, as far as the text reaches.
std::string_view slice(std::string_view text, std::size_t from, std::size_t count) {
  // substr throws when the start lies beyond the text, so an account shorter than the segment
  // start gives an empty piece instead.
  if (from >= text.size()) return {};
  return text.substr(from, count);
}

// changedBudgetLineTexts compares these texts, so two amounts count as different when they differ
// in the two places the picture shows.
std::string auditAmountText(const vlt::Decimal& amount) {
  return std::string(vlt::trimmed(vlt::formatNumber(amount, "@n-19.2").value()));
}

std::string auditVendorText(std::uint32_t vendor) {
  return std::string(vlt::trimmed(vlt::formatNumber(vlt::Decimal(vendor), "@n_7").value()));
}

// Called with a date other than 0; changedBudgetLineTexts words the empty date by itself.
std::string auditDateText(std::int32_t date) {
  return std::string(vlt::trimmed(vlt::formatDate(date, "@d1").value()));
}

}  // namespace

void ComposeBudgetLineIDs(JCCostRecord& line) {
  // The blanks hold each part at its place: code from character 10, type at 20, group from 21,
  // counted from 0.
  line.RecordID = paddedTo(line.JobID.str(), 10) + paddedTo(line.CostCode.str(), 10) +
                  paddedTo(line.CostType.str(), 1) + paddedTo(line.GroupCode.str(), 3);
  // Code "0100", type "L" and group "A" give "0100LA".
  line.EntryMask = clip(line.CostCode.str()) + line.CostType.str() + clip(line.GroupCode.str());  // cut to 14
}

void ComposeBudgetLineIDs() { ComposeBudgetLineIDs(JCC); }

void UnitCostFromBudget(JCCostRecord& line) {
  // Zero units would divide by zero. A budget of 1000 over 3 units gives 333.3333.
  const vlt::Decimal& units = line.CurrentUnitBudget.value();
  line.UnitCost = units.isZero() ? vlt::Decimal() : line.CurrentBudget.value() / units;
}

void BudgetsFromUnitCost(JCCostRecord& line) {
  const vlt::Decimal& cost = line.UnitCost.value();
  // A lump-sum budget has no units, and multiplying would wipe it out. At cost 12.50 with 0
  // original and 40 current units, the original budget stays and the current one becomes 500.00.
  if (!line.OriginalUnitBudget.value().isZero()) line.OriginalBudget = line.OriginalUnitBudget.value() * cost;
  if (!line.CurrentUnitBudget.value().isZero()) line.CurrentBudget = line.CurrentUnitBudget.value() * cost;
}

std::string departmentAccount(std::string_view account, std::string_view department, DepartmentDigits rule,
                              const SystemsRecord& company) {
  const std::string dept = clip(department);
  if (dept.empty() || (rule == DepartmentDigits::BudgetForm && dept == "None")) return std::string(account);
  const std::optional<DepartmentSegment> segment = departmentSegment(company);
  if (!segment) return std::string(account);
  // A negative start or length would turn into a huge unsigned number, so it counts as 0.
  const auto prefix = static_cast<std::size_t>(std::max(segment->start, 0));
  const auto digits = static_cast<std::size_t>(std::max(segment->digits, 0));
  // With format 3 the department is the last segment and nothing follows it.
  const std::size_t suffix = company.AccountFormat == 2 ? company.AccountDigits3 : 0;
  const std::string inserted = rule == DepartmentDigits::BudgetForm ? dept : paddedTo(dept, digits);
  // With start 4, 2 digits and a third segment of 2, account "50001020" and department "7" give
  // "5000720" by BudgetForm and "50007 20" by the other rules. A short account is filled with
  // blanks up to the start, so the department still lands in its place.
  std::string out = paddedTo(slice(account, 0, prefix), prefix) + inserted +
                    std::string(slice(account, prefix + digits, suffix));
  if (out.size() > kAccountWidth) out.resize(kAccountWidth);
  return out;
}

std::string addedBudgetLineText(const std::string& job, const JCCostRecord& line) {
  return "Added Budget: Job " + clip(job) + ", Cost Code " + clip(line.EntryMask.str()) +
         ", Original Budget: " + auditAmountText(line.OriginalBudget) +
         ", Current Budget: " + auditAmountText(line.CurrentBudget);
}

std::string importedBudgetLineText(const std::string& job, const JCCostRecord& line) {
  return "Imported Budget: Job " + clip(job) + ", Cost Code " + clip(line.EntryMask.str()) +
         ", Current Budget: " + auditAmountText(line.CurrentBudget);
}

std::vector<std::string> changedBudgetLineTexts(const std::string& job, const JCCostRecord& before,
                                                const JCCostRecord& after) {
  // The texts name the line by its new entry mask, also when the identity was changed.
  const std::string head = "Job " + clip(job) + ", Cost Code " + clip(after.EntryMask.str());
  std::vector<std::string> texts;
  auto change = [&](const char* fragment, const std::string& old, const std::string& now) {
    if (old != now) texts.push_back(head + fragment + old + " to " + now);
  };
  auto text = [](const auto& field) { return clip(field.str()); };
  change("; Changed Original Contract from ", auditAmountText(before.OriginalContract),
         auditAmountText(after.OriginalContract));
  change("; Changed Original Budget from ", auditAmountText(before.OriginalBudget),
         auditAmountText(after.OriginalBudget));
  change("; Changed Current Budget from ", auditAmountText(before.CurrentBudget), auditAmountText(after.CurrentBudget));
  change("; Changed Unit Name from ", text(before.UnitName), text(after.UnitName));
  change("; Changed Original Unit Budget from ", auditAmountText(before.OriginalUnitBudget),
         auditAmountText(after.OriginalUnitBudget));
  change("; Changed Current Unit Budget from ", auditAmountText(before.CurrentUnitBudget),
         auditAmountText(after.CurrentUnitBudget));
  change("; Changed Vendor Number from ", auditVendorText(before.VendorNo), auditVendorText(after.VendorNo));
  change("; Changed Workers Comp Craft Code from ", text(before.WorkersComp), text(after.WorkersComp));
  change("; Changed Liability Craft Code from ", text(before.Liability), text(after.Liability));
  change("; Changed Certified Craft Code from ", text(before.CertifiedCraft), text(after.CertifiedCraft));
  change("; Changed Control Account from ", text(before.ControlAccount), text(after.ControlAccount));
  change("; Changed Description from ", text(before.Description), text(after.Description));
  change("; Changed Contract Number from ", text(before.ContractNumber), text(after.ContractNumber));
  // Date 0 means no contract date, so setting and removing one get their own wording.
  if (before.ContractDate != after.ContractDate) {
    if (after.ContractDate == 0)
      texts.push_back(head + "; Removed Contract Date");
    else if (before.ContractDate == 0)
      texts.push_back(head + "; Added Contract Date: " + auditDateText(after.ContractDate));
    else
      texts.push_back(head + "; Changed Contract Date from " + auditDateText(before.ContractDate) + " to " +
                      auditDateText(after.ContractDate));
  }
  if (before.Inactive != after.Inactive) texts.push_back(head + (after.Inactive ? "; Marked Inactive" : "; Marked Active"));
  return texts;
}

// Both parts are trimmed here, so padded and trimmed arguments give the same owner.
std::string budgetLineNoteOwner(std::string_view job, std::string_view entryMask) {
  return vlt::cut(clip(job) + clip(entryMask), 20);
}

// Either total other than 0, negative ones included, keeps the line.
bool budgetLineMayBeDeleted(const JCCostRecord& line) {
  return line.CostToDate.value().isZero() && line.UnitsToDate.value().isZero();
}

}  // namespace vltjc
