// Scaling a job's imported budgets by a percentage of the value each line was
// imported with (JCC.ImportValue: the amount a new line of the estimate
// import, or of an outside estimating program, was imported with).
//
// AdjustBudgets lists the job's lines (the job in the JCHeader buffer) and
// lets the user type each line's percentage in place; leaving the cell
// recomputes the row and writes it: the original budget becomes the scaled
// import value and the current budget that plus the line's change orders;
// the original contract stays. Its "Adjust All" opens AdjustBudgetGlobal,
// which gives every imported line of the job one percentage in one
// transaction: original contract, original and current budget all become the
// scaled import value (change orders left out), and the percentage is kept
// in the user session for the next opening. When that transaction cannot
// start within 5 seconds it says so and writes nothing.
//
// Both round the scaled amounts half away from zero to cents, and neither
// touches a line without import value (its percentage may still be stored).
// A percentage beyond what a line's modify percent holds (±999.99) is
// refused where it is typed.
#pragma once

#include <optional>
#include <string>

#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

// `percent` of the line's import value, to cents; nothing when it does not
// fit a budget.
std::optional<vlt::Decimal> scaledImportValue(const vlt::tables::JCCostRecord& line, const vlt::Decimal& percent);

// The row edit's rule on the line; false (the line unchanged) when the new
// budgets do not fit their fields.
bool adjustLineBudgets(vlt::tables::JCCostRecord& line, const vlt::Decimal& percent);

struct AdjustAllRun {
  bool started = false;  // false: the transaction could not start, nothing written
  bool committed = false;
  int written = 0;
  int failed = 0;
};

AdjustAllRun adjustAllBudgets(const std::string& job, const vlt::Decimal& percent);

void AdjustBudgets();
void AdjustBudgetGlobal();

}  // namespace vltjc
