/*
 * Fills one budget line's figures and adds them into a level's sums and a cost type's row. The
 * order counts: calculated() first takes costs, units and projected cost from the calculation,
 * then budgetOf() divides and subtracts with them, and only then does a line hold all that the
 * add() methods read.
 */
#include "reports/analysis/estimated_actual_figures.h"

namespace vltjc {

EstimatedLine EstimatedLine::calculated(const CalcResults& slots) {
  EstimatedLine line;
  line.percent = vlt::Decimal::fromDouble(slots[line_slot::Percent], 3);
  line.reported = vlt::Decimal::fromDouble(slots[line_slot::StoredPercent], 0);
  line.projected = vlt::Decimal::fromDouble(slots[line_slot::Projected], Money::places);
  line.costToDate = vlt::Decimal::fromDouble(slots[line_slot::Cost], Money::places);
  line.unitsToDate = vlt::Decimal::fromDouble(slots[line_slot::Units], 1);
  return line;
}

void EstimatedLine::budgetOf(const vlt::tables::JCCostRecord& line) {
  quantity = line.CurrentUnitBudget.value();
  budget = line.CurrentBudget.value();
  unitEstimate = budget.value() / quantity.value();
  unitActual = costToDate.value() / unitsToDate.value();
  toBudget = budget.value() - costToDate.value();
  toProjected = projected.value() - costToDate.value();
}

void EstimatedSums::add(const EstimatedLine& line) {
  budget += line.budget.value();
  cost += line.costToDate.value();
  toBudget += line.toBudget.value();
  projected += line.projected.value();
}

void EstimatedSums::addHours(const vlt::Decimal& estimated, const vlt::Decimal& toDate) {
  estimatedHours += estimated;
  hoursToDate += toDate;
}

// Cost 30 of projected 40 gives 75, and 50 of 40 gives 125, cut to 100. There is no lower limit: a
// cost of -10 against 40 gives -25.
vlt::Decimal EstimatedSums::calc(bool fullWithoutBudget) const {
  const vlt::Decimal hundred(100);
  // Tested before the projected cost, because a level with neither budget nor projected cost would
  // otherwise return 0 below.
  if (fullWithoutBudget && budget.value().sign() == 0 && cost.value().sign() > 0) return hundred;
  if (projected.value().sign() <= 0) return {};
  const vlt::Decimal percent = percentOf(cost, projected).round(0);
  return percent > hundred ? hundred : percent;
}

void EstimatedTypeRow::add(const EstimatedLine& line) {
  quantity += line.quantity.value();
  budget += line.budget.value();
  unitEstimate += line.unitEstimate.value();
  unitsToDate += line.unitsToDate.value();
  cost += line.costToDate.value();
  unitActual += line.unitActual.value();
  toBudget += line.toBudget.value();
  toProjected += line.toProjected.value();
}

}  // namespace vltjc
