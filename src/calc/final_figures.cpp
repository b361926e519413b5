/*
 * Derives the over/under amounts and the final percents from a line's working figures, in place.
 * The to-date amounts use the percent at its full 14 places; only afterwards is it replaced or
 * rounded.
 */
#include "calc/final_figures.h"

namespace vltjc {

void finishFigures(const CompletionLine& line, const FinalOptions& options, LineFigures& f) {
  const vlt::Decimal budget = line.currentBudget();
  if (options.budgetForProjected) f.projected = budget;
  f.overUnder = f.projected - budget;
  if (f.percent.value().sign() < 0) f.percent = 0;
  if (f.percentWithCommitted < 0) f.percentWithCommitted = 0;

  const vlt::Decimal percent = f.percent;
  if (percent.isZero())
    f.overUnderToDate = f.cost;
  else if (f.rangeFlag && percent == 101 && (line.reportedPercent() != 0 || f.methodFlag != method_flag::None))
    f.overUnderToDate = f.overUnder;
  else
    f.overUnderToDate = f.overUnder * percent / 100;
  // Overrides the choice above, and is always reached when the budget was taken as the projection.
  // With cost 400, projection 1000 and percent 50 the result is 400 - 500 = -100.
  if (f.overUnder.value().isZero()) {
    const bool fromCost = f.rangeFlag || options.policy.toDateFromCost;
    const vlt::Decimal cost = fromCost ? f.cost.value() : line.storedCostToDate();
    f.overUnderToDate = cost - f.projected * percent / 100;
  }

  if (budget.isZero() && f.methodFlag == method_flag::None)
    f.percent = vlt::Decimal::fromDouble(line.reportedPercent(), Percent::places);
  f.percent = f.percent.value().round(0);
  // Comes after the rounding, so 66.5 gives 67 in both percents.
  if (line.storedCommitted().isZero()) f.percentWithCommitted = f.percent.value().toDouble();
  if (options.commitsFromBudget) f.percentWithCommitted = 100;
}

}  // namespace vltjc
