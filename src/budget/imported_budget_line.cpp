/*
 * Puts one merged import row into a job's budget. write() checks the figures and looks for the
 * line, then either changes it by the rule or builds a new one from the row and the code's
 * defaults. The line passes between these steps in the global JCCost buffer: what findLine loads
 * is what the update saves, so nothing may reload that buffer in between. Errors are returned
 * without undoing earlier writes, and the counters rise only after the table has accepted a line.
 */
#include "budget/imported_budget_line.h"

#include <cmath>
#include <utility>

#include "budget/budget_line.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

using ImportedAmount = vlt::DecimalField<15, 2>;
using ImportedUnitCost = vlt::DecimalField<11, 4>;

// Joined without separators for messages: code 0310, type L and a blank group read as 0310L.
std::string importedLineName(const ImportedBudget& row) { return clip(row.code) + row.type + clip(row.group); }

vlt::Error importedTooLarge(const ImportedBudget& row) {
  return vlt::Error{"The budget of " + importedLineName(row) + " is too large for a budget line."};
}

}  // namespace

// Case matters: a lowercase c is not Current and adds.
ExistingLineRule existingLineRule(char letter) {
  switch (letter) {
    case 'C': return ExistingLineRule::Current;
    case 'O': return ExistingLineRule::Original;
    case 'B': return ExistingLineRule::Both;
    default: return ExistingLineRule::Add;
  }
}

vlt::Result<void> applyExistingLineRule(JCCostRecord& line, ExistingLineRule rule, const vlt::Decimal& a,
                                        const vlt::Decimal& q) {
  // Enough for the rules that replace, as they store a and q unchanged. Adding also needs its sums
  // checked.
  if (!ImportedAmount::fits(a) || !ImportedAmount::fits(q))
    return vlt::Error{"The budget of " + clip(line.EntryMask.str()) + " is too large for a budget line."};
  if (rule == ExistingLineRule::Add) {
    // All five sums are tested before the first field changes, which is what leaves the line
    // untouched on an error.
    for (const auto& [field, by] : {std::pair{&line.OriginalBudget, a}, std::pair{&line.CurrentBudget, a},
                                    std::pair{&line.OriginalContract, a}, std::pair{&line.OriginalUnitBudget, q},
                                    std::pair{&line.CurrentUnitBudget, q}})
      if (!ImportedAmount::fits(field->value() + by))
        return vlt::Error{"The budget of " + clip(line.EntryMask.str()) + " would grow too large for its line."};
  }
  // With original budget 1000, current budget 1200 and a = 300, Add gives 1300 and 1500, Current
  // 1000 and 300, Original 300 and 1200, and Both 300 and 300.
  switch (rule) {
    case ExistingLineRule::Add:
      line.OriginalBudget += a;
      line.CurrentBudget += a;
      line.OriginalContract += a;
      line.OriginalUnitBudget += q;
      line.CurrentUnitBudget += q;
      break;
    case ExistingLineRule::Current:
      line.CurrentBudget = a;
      line.CurrentUnitBudget = q;
      break;
    case ExistingLineRule::Original:
      line.OriginalBudget = a;
      line.OriginalContract = a;
      line.OriginalUnitBudget = q;
      break;
    case ExistingLineRule::Both:
      line.OriginalBudget = a;
      line.CurrentBudget = a;
      line.OriginalContract = a;
      line.OriginalUnitBudget = q;
      line.CurrentUnitBudget = q;
      break;
  }
  return {};
}

// The company record is held by reference and must outlive the writer. Job and department are
// clipped once here for all rows.
ImportedBudgetWriter::ImportedBudgetWriter(ImportedBudgetSource source, const SystemsRecord& company, std::string job,
                                           std::string department, ExistingLineRule rule)
    : source_(source), company_(company), job_(clip(job)), department_(clip(department)), rule_(rule) {
  // Stays empty for a takeoff, which is how insert() knows to write no audit row.
  if (source_ == ImportedBudgetSource::Estimate) log_.emplace(kAuditAreaJobSetup);
}

// Leaves the line in the JCCost buffer when the job has it.
bool ImportedBudgetWriter::findLine(const ImportedBudget& row) {
  JCCost.clear();
  JCC.JobID = job_;
  JCC.CostCode = row.code;
  JCC.CostType = row.type;
  JCC.GroupCode = row.group;
  // Must follow the assignments above, since the IDs are composed from them and the fetch below
  // searches by the result.
  ComposeBudgetLineIDs(JCC);
  if (source_ == ImportedBudgetSource::Estimate) return JCCost.fetch(JCCostFile::KEYRECORDID) == 0;
  return JCCost.fetch(JCCostFile::KEYJOBCODETYPE) == 0;
}

vlt::Result<void> ImportedBudgetWriter::write(const ImportedBudget& row) {
  if (!ImportedAmount::fits(row.amount) || !ImportedAmount::fits(row.quantity)) return importedTooLarge(row);
  // A miss leaves only search values in the buffer; insert() clears it and starts again.
  if (!findLine(row)) return insert(row);
  if (auto moved = applyExistingLineRule(JCC, rule_, row.amount, row.quantity); !moved) return moved;
  if (JCCost.update() != 0) return vlt::Error{vlt::errorText() + " Saving JCCost"};
  ++changed_;
  return {};
}

vlt::Result<void> ImportedBudgetWriter::insert(const ImportedBudget& row) {
  const bool estimate = source_ == ImportedBudgetSource::Estimate;
  // Stays 0 for a takeoff row without a quantity, which avoids a division by zero.
  vlt::Decimal unitCost = vlt::Decimal::fromUnits(0, 4);
  if (estimate) {
    // Infinity and NaN have no decimal value, so they are refused before the conversion.
    if (!std::isfinite(row.unitCost)) return importedTooLarge(row);
    unitCost = vlt::Decimal::fromDouble(row.unitCost, 4);
  } else if (!row.quantity.isZero()) {
    // 100.00 over a quantity of 3 becomes 33.3333.
    unitCost = (row.amount / row.quantity).round(4);
  }
  // An amount that fits can still give a unit cost that does not: 1000000.00 over 0.01 is
  // 100000000.0000, 13 digits for a field of 11.
  if (!ImportedUnitCost::fits(unitCost))
    return vlt::Error{"The unit cost of " + importedLineName(row) + " is too large for a budget line."};

  // The dictionary's defaults, or the company's for a code it lacks; the
  // JCCode buffer holds the code's row afterwards, or nothing.
  const BudgetLineDefaults defaults = loadBudgetDefaults(row.code, "");
  const bool known = !clip(JCD.CostCode.str()).empty();
  // A type without an index uses slot 1 for its burden percent and account.
  const std::size_t slot = costTypeIndex(row.type).value_or(1);
  const vlt::Decimal none = vlt::Decimal::fromUnits(0, 2);

  // Drops what the search left behind, so fields not set below start cleared.
  JCCost.clear();
  JCC.JobID = job_;
  JCC.CostCode = row.code;
  JCC.CostType = row.type;
  JCC.GroupCode = row.group;
  ComposeBudgetLineIDs(JCC);
  if (estimate) {
    JCC.UnitName = row.unit;
    JCC.ItemID = row.itemId;
    JCC.QuantitySource = row.quantitySource == "F" ? "F" : "I";
    JCC.VendorNo = row.type == "S" ? row.vendor : 0;
  } else {
    JCC.UnitName = row.type == "M" ? defaults.materialUnit : std::string();
    JCC.QuantitySource = "I";
    JCC.VendorNo = 0;
  }
  JCC.OriginalBudget = row.amount;
  JCC.CurrentBudget = row.amount;
  JCC.OriginalUnitBudget = row.quantity;
  JCC.CurrentUnitBudget = row.quantity;
  JCC.WorkersComp = defaults.workersComp;
  JCC.Liability = defaults.liability;
  JCC.CertifiedCraft = defaults.certifiedCraft;
  JCC.UnitCost = unitCost;
  JCC.OriginalContract = row.type == "S" ? row.amount : none;
  // What "Adjust Imported Cost Code Budgets" scales: the line's imported amount.
  JCC.ImportValue = estimate ? row.amount : none;
  // A slot past the end of the percents gets no burden.
  JCC.PercentBurden = slot < defaults.percents.size() ? defaults.percents[slot] : none;
  JCC.ControlAccount = departmentAccount(defaults.accounts[slot], department_, DepartmentDigits::Import, company_);
  JCC.Description = known ? JCD.Description.str() : row.description;
  JCC.PrimaryRecordID = 0;  // numbered by the insert
  if (JCCost.insert() != 0) return vlt::Error{vlt::errorText() + " Inserting JCCost"};
  ++added_;
  // Comes after the insert, so the text describes the line as stored. An error here leaves added_
  // already raised; the count means nothing once the caller rolls back.
  if (log_ && log_->enabled() && log_->write(importedBudgetLineText(job_, JCC)) != 0)
    return vlt::Error{vlt::errorText() + " Inserting USERLOG"};
  return {};
}

}  // namespace vltjc
