#include "calc/line_figures.h"

#include "calc/calc.h"
#include "calc/definition.h"
#include "calc/line_sources.h"
#include "calc/percent_complete.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// The first record in file order; an empty table gives settings of zero.
void readCompanySettings() {
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) Systems.clear();
}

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

void finalFigures(bool withDefinition, LineFigures& f) {
  const vlt::Decimal budget = JCC.CurrentBudget;
  if (withDefinition && JCL.UDJOURNAL1TEXT == "1") f.projected = budget;  // "Use Budget for Projected Cost"
  f.overUnder = f.projected - budget;
  if (f.percent.value().sign() < 0) f.percent = 0;
  if (f.percentWithCommitted < 0) f.percentWithCommitted = 0;

  const vlt::Decimal percent = f.percent;
  if (percent.isZero())
    f.overUnderToDate = f.cost;
  else if (f.rangeFlag && percent == 101 && (JCC.PercentComplete != 0 || f.methodFlag != method_flag::None))
    f.overUnderToDate = f.overUnder;
  else
    f.overUnderToDate = f.overUnder * percent / 100;
  if (f.overUnder.value().isZero()) {
    const vlt::Decimal cost = f.rangeFlag ? f.cost.value() : JCC.CostToDate.value();
    f.overUnderToDate = cost - f.projected * percent / 100;
  }

  if (budget.isZero() && f.methodFlag == method_flag::None)
    f.percent = vlt::Decimal::fromDouble(JCC.PercentComplete, Percent::places);
  f.percent = f.percent.value().round(0);
  if (JCC.CommittedCosts.value().isZero()) f.percentWithCommitted = f.percent.value().toDouble();
  if (commitsFromBudget()) f.percentWithCommitted = 100;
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

  const CompletionSettings settings{static_cast<int>(SYS.FieldReportMethod.value().toInt64()), fieldReportsCurrent,
                                    SYS.CompletionTolerance, &JCL};
  judgePercentComplete(BudgetLineCompletion(JCC), settings, figures);
  finalFigures(limitId.has_value(), figures);
  return figures;
}

}  // namespace vltjc
