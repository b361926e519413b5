/*
 * Holds the shared answers for bodies that total budget lines: whether a finished line is left
 * out, what its vendor column says, and the run's contract block.
 */
#include "reports/analysis/body_sums.h"

#include "reportdefs/analysis_definition.h"

namespace vltjc {

bool leftOutAsFinished(const AnalysisState& state, bool finished) {
  // A line whose calculation failed is never left out as finished, so it stays visible.
  return unfinishedOnly(*state.definition) == 1 && state.lineCalculated && finished;
}

bool leftOutAsFinished(const AnalysisState& state, const vlt::Decimal& costToDate, const vlt::Decimal& projected) {
  // Reaching the projected cost is enough: 500.00 spent of 500.00 projected counts as finished.
  return leftOutAsFinished(state, costToDate >= projected);
}

std::string lineVendorText(const AnalysisState& state) {
  return state.lineCalculated ? state.vendorName : std::string("Not calculated");
}

ContractBlock runBlock(const AnalysisState& state, const BlockSums& sums, ContractUnits units) {
  // Without a module both retention totals are zero.
  const vlt::Decimal retained = state.module ? state.module->GrandAmountRetained.value() : vlt::Decimal();
  const vlt::Decimal outstanding = state.module ? state.module->GrandRetentionOutstanding.value() : vlt::Decimal();
  return runBlock(state.grand, sums, retained, outstanding, units);
}

}  // namespace vltjc
