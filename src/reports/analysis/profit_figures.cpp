/*
 * Derives gross profits, percents and margins from one set of contract amounts, each percent
 * through percentOf.
 */
#include "reports/analysis/profit_figures.h"

namespace vltjc {

vlt::Decimal percentOf(const vlt::Decimal& part, const vlt::Decimal& whole) {
  // Without this a job with no budget, cost or contract would divide by zero.
  if (whole.isZero()) return vlt::Decimal();
  return part * 100 / whole;
}

vlt::Decimal inUnits(const vlt::Decimal& amount, ContractUnits units) {
  return units == ContractUnits::Whole ? amount.round(0) : amount;
}

ProfitFigures profitFigures(const ContractBase& base, ContractUnits units) {
  ProfitFigures f;
  f.unbilled = base.contract - base.billed;
  // Rounding comes before the percents below: in whole units 100,000.40 less 80,000.90 is
  // 19,999.50, held as 20,000, and percentEstimated and marginEstimated start from 20,000.
  f.grossEstimated = inUnits(base.contract - base.budget, units);
  f.grossActual = inUnits(base.billed - base.cost, units);
  f.grossProjected = base.contract - base.projected;
  f.percentEstimated = percentOf(f.grossEstimated, base.budget);
  f.percentActual = percentOf(f.grossActual, base.cost);
  f.percentProjected = percentOf(f.grossProjected, base.projected);
  f.marginEstimated = percentOf(f.grossEstimated, base.contract);
  f.marginActual = percentOf(f.grossActual, base.contract);
  f.marginProjected = percentOf(f.grossProjected, base.contract);
  return f;
}

}  // namespace vltjc
