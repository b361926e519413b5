#include "reports/analysis/custom_cost_figures.h"

#include "reports/analysis/profit_figures.h"

namespace vltjc {

void CustomCostFigures::add(const CustomCostFigures& line) {
  costToDate += line.costToDate;
  projected += line.projected;
  projectedRemaining += line.projectedRemaining;
  projectedOverrun += line.projectedOverrun;
  estimate += line.estimate;
  estimateRemaining += line.estimateRemaining;
  estimateOverrun += line.estimateOverrun;
}

vlt::Decimal CustomCostFigures::percent() const { return percentOf(costToDate, projected); }

CustomCostLine CustomCostLine::of(const vlt::tables::JCCostRecord& record) {
  CustomCostLine line;
  const vlt::Decimal zero;
  line.costToDate = record.CostToDate.value();
  line.projected = record.CurrentBudget.value();
  line.projectedRemaining = line.projected.value() - line.costToDate.value();
  line.projectedOverrun = line.projectedRemaining.value() < zero ? line.projectedRemaining.value() : zero;
  line.estimate = record.OriginalBudget.value();
  line.estimateRemaining = line.estimate.value() - line.costToDate.value();
  line.estimateOverrun = line.estimateRemaining.value() < zero ? line.estimateRemaining.value() : zero;
  line.percentComplete = keep(kCustomLinePercent, line.percent());
  line.overPaid = record.CostType == "S" && line.costToDate.value() > line.projected.value();
  return line;
}

bool needsTwoRowGrandBand(const CustomCostFigures& g) {
  const vlt::Decimal limit(9'999'999);
  for (const WholeUnits* amount : {&g.estimate, &g.estimateRemaining, &g.estimateOverrun, &g.costToDate,
                                   &g.projected, &g.projectedOverrun})
    if (amount->value() > limit) return true;
  return false;
}

}  // namespace vltjc
