#include "reports/analysis/cost_vs_budget_figures.h"

namespace vltjc {

namespace {

vlt::Decimal slot(const CalcResults& slots, int index, int places) {
  return vlt::Decimal::fromDouble(slots[index], places);
}

// A percent slot as its REAL reads (to 14 places, as the calculation keeps
// its percents); the variable that prints it rounds it to its own places.
vlt::Decimal percentSlot(const CalcResults& slots, int index) { return slot(slots, index, 14); }

}  // namespace

CostLine CostLine::calculated(const CalcResults& slots, const vlt::Decimal& jobTotalCost) {
  CostLine line;
  line.percentComplete = percentSlot(slots, line_slot::Percent);
  line.projected = slot(slots, line_slot::Projected, Money::places);
  line.costToDate = slot(slots, line_slot::Cost, Money::places);
  line.reported = percentSlot(slots, line_slot::StoredPercent);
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

}  // namespace vltjc
