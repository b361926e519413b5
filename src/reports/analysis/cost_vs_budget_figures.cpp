#include "reports/analysis/cost_vs_budget_figures.h"

#include <fmt/format.h>

namespace vltjc {

namespace {

vlt::Decimal slot(const CalcResults& slots, int index, int places) {
  return vlt::Decimal::fromDouble(slots[index], places);
}

ContractBlock block(const vlt::Decimal& original, const vlt::Decimal& contract, const vlt::Decimal& billed,
                    int changeOrders, const vlt::Decimal& changeOrderTotal, const CostSums& sums) {
  ContractBlock b;
  b.original = original;
  b.contract = contract;
  b.billed = billed;
  b.changeOrderCaption = fmt::format("Total Change Orders({}):", changeOrders);
  b.changeOrderTotal = changeOrderTotal;
  b.budget = sums.current;
  b.cost = sums.costToDate;
  b.projected = sums.projected;
  b.profit = profitFigures({contract, billed, sums.current, sums.costToDate, sums.projected});
  return b;
}

}  // namespace

CostLine CostLine::calculated(const CalcResults& slots, const vlt::Decimal& jobTotalCost) {
  CostLine line;
  line.percentComplete = slots[line_slot::Percent];
  line.projected = slot(slots, line_slot::Projected, Money::places);
  line.costToDate = slot(slots, line_slot::Cost, Money::places);
  line.reported = slots[line_slot::StoredPercent];
  line.overrunToDate = slot(slots, line_slot::OverUnderToDate, Money::places);
  line.costShare = percentOf(line.costToDate, jobTotalCost);
  return line;
}

void CostLine::budget(const vlt::tables::JCCostRecord& record) {
  original = record.OriginalBudget;
  current = record.CurrentBudget;
  remaining = current - costToDate;
  over = percentOf(overrunToDate, current);
}

void CostSums::add(const CostLine& line) {
  costToDate += line.costToDate;
  remaining += line.remaining;
  projected += line.projected;
  original += line.original;
  current += line.current;
  overrun += line.overrunToDate;
}

KeptPercents CostLine::percents(const PercentVariables& variables) const {
  return {keep(variables.over, over), keep(variables.calc, percentComplete), keep(variables.cost, costShare)};
}

KeptPercents CostSums::percents(const PercentVariables& variables, const vlt::Decimal& base) const {
  return {keep(variables.over, percentOf(overrun, current)), keep(variables.calc, percentOf(costToDate, projected)),
          keep(variables.cost, percentOf(costToDate, base))};
}

ContractBlock jobBlock(const JobContract& job, const CostSums& sums) {
  ContractBlock b = block(job.original, job.current, job.billed, job.changeOrders, job.changeOrderTotal, sums);
  b.retained = job.retained;
  b.retentionRemaining = job.retentionRemaining;
  return b;
}

ContractBlock runBlock(const ContractTotals& run, const CostSums& sums, const vlt::Decimal& retained,
                       const vlt::Decimal& retentionRemaining) {
  ContractBlock b = block(run.original, run.current, run.billed, run.changeOrders, run.changeOrderTotal, sums);
  b.retained = retained;
  b.retentionRemaining = retentionRemaining;
  return b;
}

}  // namespace vltjc
