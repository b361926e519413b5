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
  line.percentComplete = slot(slots, line_slot::Percent, Percentage::places);
  line.projected = slot(slots, line_slot::Projected, Money::places);
  line.costToDate = slot(slots, line_slot::Cost, Money::places);
  line.reported = slot(slots, line_slot::StoredPercent, 0);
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

vlt::Decimal CostSums::calcPercent() const { return percentOf(costToDate, projected); }
vlt::Decimal CostSums::overPercent() const { return percentOf(overrun, current); }
vlt::Decimal CostSums::costPercent(const vlt::Decimal& base) const { return percentOf(costToDate, base); }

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
