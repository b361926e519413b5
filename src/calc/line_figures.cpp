#include "calc/line_figures.h"

#include "calc/calc.h"
#include "calc/calc_tables.h"
#include "calc/definition.h"
#include "calc/final_figures.h"
#include "calc/line_sources.h"
#include "calc/percent_complete.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

bool isType(std::string_view type) { return JCC.CostType == type; }

// A subcontract line whose company commits its whole remaining budget.
bool commitsFromBudget() { return SYS.SubcontractCommitFromBudget == 1 && isType("S"); }

vlt::Decimal storedUnits() {
  if (SYS.FieldReportQuantities != 0 && (isType("E") || isType("L"))) return JCC.InstalledUnits;
  return JCC.UnitsToDate;
}

void storedLabourAndBurden(LineFigures& figures) {
  if (isType("L")) figures.labour = JCC.CostToDate;
  if (isType("B")) figures.burden = JCC.CostToDate;
}

void storedFigures(LineFigures& figures) {
  figures.cost = JCC.CostToDate;
  storedLabourAndBurden(figures);
  figures.units = storedUnits();
  figures.committed = commitsFromBudget() ? JCC.CurrentBudget - figures.cost : JCC.CommittedCosts.value();
}

void distributionFigures(LineFigures& figures) {
  distributedCost(JCC, JCL, SYS, figures);
  JCC.UnpaidAmount = figures.distributed - figures.paid;
  figures.cost = figures.distributed;
}

void rangeFigures(const CalcRange& range, LineFigures& figures) {
  ledgerCostInRange(JCC, range, figures);
  if (SYS.FieldReportQuantities != 0 && (isType("E") || isType("L")))
    figures.units = JCC.InstalledUnits;
  else if ((isType("M") || isType("S") || isType("G")) && JCC.QuantitySource == "F")
    figures.units = JCC.UnitsToDate;
  if (commitsFromBudget())
    figures.committed = JCC.CurrentBudget - figures.cost;
  else if (range.byDates())
    figures.committed = openPurchaseCommitments(JCC, range);
  else
    figures.committed = JCC.CommittedCosts;
}

void noRangeFigures(LineFigures& figures) {
  figures.cost = JCC.CostToDate;
  figures.revenue = JCC.BillingRevenue;
  figures.committed = JCC.CommittedCosts;
  if (JCL.ECJOURNAL != 0 && reportLetter(JCL) != 'D') figures.cost += figures.committed;
  storedLabourAndBurden(figures);
  figures.units = storedUnits();
}

}  // namespace

std::variant<LineFigures, ReadFailure> budgetLineFigures(std::string_view recordId, bool fieldReportsCurrent,
                                                         std::optional<std::uint32_t> limitId) {
  readCompanySettings();
  JCC.RecordID = recordId;
  if (int code = JCCost.fetch(JCCost.KEYRECORDID)) return ReadFailure{calc_table::JCCost, code};

  LineFigures figures;
  if (!limitId) {
    storedFigures(figures);
  } else {
    JCL.LimitID = *limitId;
    if (int code = JCLimits.fetch(JCLimits.KEYLIMITID)) return ReadFailure{calc_table::JCLimits, code};
    const CalcRange range(JCL);
    figures.rangeFlag = range.any();
    if (isAnalysisReport(JCL) && reportLetter(JCL) == 'I')
      distributionFigures(figures);
    else if (figures.rangeFlag)
      rangeFigures(range, figures);
    else
      noRangeFigures(figures);
    addUnpostedCosts(JCC, JCL, figures);
  }

  const CalcRange range(JCL);
  const BudgetLineCompletion line(JCC, range);
  const CompletionSettings settings{static_cast<int>(SYS.FieldReportMethod.value().toInt64()), fieldReportsCurrent,
                                    SYS.CompletionTolerance, &JCL, kBudgetLinePolicy};
  judgePercentComplete(line, settings, figures);
  const bool budgetForProjected = limitId.has_value() && JCL.UDJOURNAL1TEXT == "1";
  finishFigures(line, {budgetForProjected, commitsFromBudget(), kBudgetLinePolicy}, figures);
  return figures;
}

}  // namespace vltjc
