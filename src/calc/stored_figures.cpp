// A budget line's figures from its own stored to-date fields, the same for a
// single line and for a row of the batch calculation.
#include "calc/line_sources.h"

namespace vltjc {

using namespace vlt::tables;

bool commitsWholeBudget(std::string_view costType, const CompanySettings& settings) {
  return settings.commitFromBudget && costType == "S";
}

LineFigures storedLineFigures(const JCCostRecord& line, const CompanySettings& settings) {
  LineFigures figures;
  figures.cost = line.CostToDate;
  if (line.CostType == "L") figures.labour = line.CostToDate;
  if (line.CostType == "B") figures.burden = line.CostToDate;
  const bool labourOrEquipment = line.CostType == "L" || line.CostType == "E";
  figures.units = settings.fieldReportQuantities && labourOrEquipment ? line.InstalledUnits : line.UnitsToDate;
  figures.committed =
      commitsWholeBudget(line.CostType, settings) ? line.CurrentBudget - figures.cost : line.CommittedCosts.value();
  return figures;
}

}  // namespace vltjc
