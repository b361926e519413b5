/*
 * Turns a line's calculation slots and budget record into its cost figures and adds them up for
 * the subtotal levels. A line is made by `calculated`, completed by `budget` and then added to the
 * sums.
 */
#include "reports/analysis/cost_vs_budget_figures.h"

namespace vltjc {

namespace {

vlt::Decimal slot(const CalcResults& slots, int index, int places) {
  return vlt::Decimal::fromDouble(slots[index], places);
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

// Must follow `calculated`, whose cost and overrun it uses. With a current budget of 1,000.00,
// cost to date 800.00 and overrun 50.00, remaining is 200.00 and over is 5.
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

// A level's percents are ratios of its sums, not averages of its lines: overruns of 10 on 100 and
// 0 on 300 give 10 over 400, or 2.5, not 5.
KeptPercents CostSums::percents(const PercentVariables& variables, const vlt::Decimal& base) const {
  return {keep(variables.over, percentOf(overrun, current)), keep(variables.calc, percentOf(costToDate, projected)),
          keep(variables.cost, percentOf(costToDate, base))};
}

}  // namespace vltjc
