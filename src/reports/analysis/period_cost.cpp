#include "reports/analysis/period_cost.h"

#include "calc/definition.h"
#include "calc/figures.h"
#include "calc/line_sources.h"
#include "platform/data/tables/jc_limits.h"

namespace vltjc {

vlt::Decimal periodJobCost(const vlt::tables::JCCostRecord& line, std::int64_t period) {
  if (period == 0) return {};
  // The engine's range over that one period, and its ledger reading.
  vlt::tables::JCLimitsRecord onePeriod{};
  onePeriod.SELECTEDFP = 1;
  onePeriod.FPFROM = vlt::Decimal(period);
  onePeriod.FPTO = vlt::Decimal(period);
  LineFigures figures;
  ledgerCostInRange(line, CalcRange(onePeriod), figures);
  return figures.cost.value();
}

}  // namespace vltjc
