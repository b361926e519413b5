/*
 * Builds the contract block for one job or for the whole run. Both go through one helper that
 * copies the amounts and derives the profit figures; the retention is set afterwards, from the job
 * itself or, for the run, from the caller's amounts.
 */
#include "reports/analysis/contract_block.h"

#include <fmt/format.h>

namespace vltjc {

namespace {

ContractBlock contractBlock(const vlt::Decimal& original, const vlt::Decimal& contract, const vlt::Decimal& billed,
                            int changeOrders, const vlt::Decimal& changeOrderTotal, const BlockSums& sums,
                            ContractUnits units) {
  ContractBlock b;
  b.original = original;
  b.contract = contract;
  b.billed = billed;
  // With 3 change orders the caption reads "Total Change Orders(3):".
  b.changeOrderCaption = fmt::format("Total Change Orders({}):", changeOrders);
  b.changeOrderTotal = changeOrderTotal;
  b.budget = sums.budget;
  b.cost = sums.cost;
  b.projected = sums.projected;
  // The arguments go by position and are all decimals, so a swapped pair would still compile. The
  // run's percentages come from its totals, not from the jobs' percentages.
  b.profit = profitFigures({contract, billed, sums.budget, sums.cost, sums.projected}, units);
  return b;
}

}  // namespace

ContractBlock jobBlock(const JobContract& job, const BlockSums& sums, ContractUnits units) {
  ContractBlock b =
      contractBlock(job.original, job.current, job.billed, job.changeOrders, job.changeOrderTotal, sums, units);
  b.retained = job.retained;
  b.retentionRemaining = job.retentionRemaining;
  return b;
}

ContractBlock runBlock(const ContractTotals& run, const BlockSums& sums, const vlt::Decimal& retained,
                       const vlt::Decimal& retentionRemaining, ContractUnits units) {
  ContractBlock b =
      contractBlock(run.original, run.current, run.billed, run.changeOrders, run.changeOrderTotal, sums, units);
  b.retained = retained;
  b.retentionRemaining = retentionRemaining;
  return b;
}

}  // namespace vltjc
