/*
 * Works out a job's figures and totals them for groups, bringing each derived value to two places
 * before the next step uses it.
 */
#include "reports/wip/wip_figures.h"

namespace vltjc {

namespace {

vlt::Decimal storedWipValue(const vlt::Decimal& value) { return value.round(2).rescaled(2); }

}  // namespace

vlt::Decimal percentComplete(const vlt::Decimal& cost, const vlt::Decimal& budget) {
  if (budget.isZero()) return storedWipValue(vlt::Decimal(0));
  return storedWipValue(cost * vlt::Decimal(100) / budget);
}

WipFigures WipFigures::ofJob(const vlt::Decimal& cost, const vlt::Decimal& budget, const vlt::Decimal& contract,
                             const vlt::Decimal& billed) {
  WipFigures f;
  f.cost = storedWipValue(cost);
  f.budget = storedWipValue(budget);
  f.contract = storedWipValue(contract);
  f.billed = storedWipValue(billed);
  f.percent = percentComplete(f.cost, f.budget);
  // Cost 1 on budget 3 gives 33.33 percent, so a contract of 1000 earns 333.30, not 333.33.
  f.earned = storedWipValue(f.percent * f.contract / vlt::Decimal(100));
  f.wip = storedWipValue(f.earned - f.billed);
  return f;
}

void WipFigures::add(const WipFigures& other) {
  cost += other.cost;
  budget += other.budget;
  contract += other.contract;
  earned += other.earned;
  billed += other.billed;
  wip += other.wip;
}

// Call after the last add. Jobs of 50 on 100 and 30 on 300 give 80 on 400, or 20.00, where
// averaging their percents would give 30.
void WipFigures::close() { percent = percentComplete(cost, budget); }

}  // namespace vltjc
