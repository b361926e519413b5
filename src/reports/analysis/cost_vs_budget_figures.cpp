#include "reports/analysis/cost_vs_budget_figures.h"

namespace vltjc {

namespace {

vlt::Decimal slot(const CalcResults& slots, int index, int places) {
  return vlt::Decimal::fromDouble(slots[index], places);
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

}  // namespace vltjc
