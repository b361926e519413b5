/*
 * Works out one budget line's figures in the shared JCC buffer, which both entry points fill
 * before the common path runs. That path picks one source for the cost, adds unposted costs,
 * judges the percent complete and then finishes the figures. The order matters, as each step reads
 * what the earlier ones left in the figures. A line or definition that cannot be read ends the
 * work with a ReadFailure naming its table and code.
 */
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

void distributionFigures(const CalcRange& range, LineFigures& figures) {
  distributedCost(JCC, JCL, range, SYS, figures);
  JCC.UnpaidAmount = figures.distributed - figures.paid;
  figures.cost = figures.distributed;
}

void rangeFigures(const CalcRange& range, const CompanySettings& settings, LineFigures& figures) {
  // Goes first because it sets both cost and units: the units may be replaced just below, and the
  // committed cost may need the cost.
  ledgerCostInRange(JCC, range, figures);
  if (settings.fieldReportQuantities && (isType("E") || isType("L")))
    figures.units = JCC.InstalledUnits;
  else if ((isType("M") || isType("S") || isType("G")) && JCC.QuantitySource == "F")
    figures.units = JCC.UnitsToDate;
  // With a current budget of 1000 and a ledger cost of 300, such a line commits the remaining 700.
  // Otherwise open purchase orders are summed only for a range by dates; a range by periods alone
  // takes the stored committed cost.
  if (commitsWholeBudget(JCC.CostType, settings))
    figures.committed = JCC.CurrentBudget - figures.cost;
  else if (range.byDates())
    figures.committed = openPurchaseCommitments(JCC, range);
  else
    figures.committed = JCC.CommittedCosts;
}

// The stored figures with the line's billing revenue, and its committed
// cost as stored even when the company commits whole budgets.
void noRangeFigures(const CompanySettings& settings, LineFigures& figures) {
  const LineFigures stored = storedLineFigures(JCC, settings);
  figures.cost = stored.cost;
  figures.revenue = JCC.BillingRevenue;
  figures.committed = JCC.CommittedCosts;
  // Letter "D" is left out because the percent-complete step of method 1 adds the stored committed
  // cost itself, and adding it here too would count it twice.
  if (JCL.ECJOURNAL != 0 && reportLetter(JCL) != 'D') figures.cost += figures.committed;
  figures.labour = stored.labour;
  figures.burden = stored.burden;
  figures.units = stored.units;
}

// The figures of the line in the JCCost buffer.
std::variant<LineFigures, ReadFailure> bufferedLineFigures(const CompanySettings& company, bool fieldReportsCurrent,
                                                           std::optional<std::uint32_t> limitId) {
  LineFigures figures;
  if (!limitId) {
    figures = storedLineFigures(JCC, company);
  } else {
    if (int code = readDefinition(*limitId)) return ReadFailure{calc_table::JCLimits, code};
    const CalcRange range(JCL);
    // The percent-complete step also reads this flag, to choose between measuring within the range
    // and measuring by stored cost.
    figures.rangeFlag = range.any();
    // Tested before the range flag, so a letter "I" analysis takes distributed cost whether or not
    // it has a range.
    if (isAnalysisReport(JCL) && reportLetter(JCL) == 'I')
      distributionFigures(range, figures);
    else if (figures.rangeFlag)
      rangeFigures(range, company, figures);
    else
      noRangeFigures(company, figures);
    // Must come before the percent is judged: that step compares cost and units with the stored
    // ones to see whether anything has moved them.
    addUnpostedCosts(JCC, JCL, figures);
  }

  const CalcRange range(JCL);
  const BudgetLineCompletion line(JCC, range);
  const CompletionSettings settings{company.method, fieldReportsCurrent, company.tolerance, &JCL, kBudgetLinePolicy};
  judgePercentComplete(line, settings, figures);
  const bool budgetForProjected = limitId.has_value() && JCL.UDJOURNAL1TEXT == "1";
  finishFigures(line, {budgetForProjected, commitsWholeBudget(JCC.CostType, company), kBudgetLinePolicy}, figures);
  return figures;
}

}  // namespace

std::variant<LineFigures, ReadFailure> budgetLineFigures(std::string_view recordId, bool fieldReportsCurrent,
                                                         std::optional<std::uint32_t> limitId) {
  const CompanySettings company = readCompanySettings();
  JCC.RecordID = recordId;
  if (int code = JCCost.fetch(JCCost.KEYRECORDID)) return ReadFailure{calc_table::JCCost, code};
  return bufferedLineFigures(company, fieldReportsCurrent, limitId);
}

std::variant<LineFigures, ReadFailure> budgetLineFigures(const JCCostRecord& line, bool fieldReportsCurrent,
                                                         std::optional<std::uint32_t> limitId) {
  const CompanySettings company = readCompanySettings();
  // Replaces whatever line the thread's buffer held, since the steps that follow read JCC and not
  // the argument.
  JCC = line;
  return bufferedLineFigures(company, fieldReportsCurrent, limitId);
}

}  // namespace vltjc
