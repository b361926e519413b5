/*
 * Turns the analysis figures into the rows of the cost against budget export, and runs the report.
 * For a budget line, takeLine works out its costs and decides whether it is kept, addLine gives it
 * its budgets and adds it to the sums, and exportBand writes the rows that belong to a band. The
 * line and the sums are members of the body, so a band's row shows whatever they hold at that
 * moment. addLine must follow takeLine, which replaces the whole line.
 */
#include "reports/analysis/cost_vs_budget.h"

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/cost_vs_budget_body.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

namespace {

using vlt::clip;

std::string amount(const vlt::Decimal& value) { return exportAmount(value); }
std::string whole(const vlt::Decimal& value) { return exportWholePercent(value); }

// A subtotal's row: the caption, an empty column, the sums, Over %, an
// empty column, Calc % and Cost %, and a closing tab.
std::string sumsRow(std::string_view caption, const CostSums& sums, const vlt::Decimal& base,
                    const PercentVariables& variables) {
  // The empty ninth cell stands under "Field Rpt", which has no subtotal, and keeps Calc % and
  // Cost % under their headings.
  const KeptPercents kept = sums.percents(variables, base);
  return exportRow({exportText(caption), "", amount(sums.costToDate), amount(sums.remaining), amount(sums.projected),
                    amount(sums.original), amount(sums.current), whole(kept.over), "", whole(kept.calc),
                    whole(kept.cost)}) +
         "\t";
}

}  // namespace

// An uncalculated line says so whatever its cost type. Otherwise the vendor's name shows for cost
// type "S" alone, and other types give an empty cell.
std::string CostVsBudgetBody::subcontractor(const AnalysisState& state) {
  if (!state.lineCalculated) return "Not calculated";
  return state.line.CostType == "S" ? state.vendorName : std::string();
}

void CostVsBudgetBody::startDefinition(vlt::report::Report& report, const AnalysisState& state,
                                       std::vector<std::string>& rows) {
  // One string goes to both header bands and the export heading, so the cost marker reads alike in
  // all three. The bands must already be in the report, as they are looked up by name.
  const std::string toDate = "To-Date" + state.costMarker;
  report.band(bandName(AnalysisBand::Header))["col.toDate"].caption = toDate;
  report.band(bandName(AnalysisBand::ExtendedHeader))["head.toDate"].caption = toDate;
  exportTitleRows(state.companyName, kCostVsBudgetTitle, rows);
  rows.push_back(exportRow({"", "", "", "Costs", "", "Budgets", "", "Percent", "", "", "", "", "Account"}));
  rows.push_back(exportRow({"Cost Code", "Description", toDate, "Remaining", "Projected", "Original", "Current", "Over",
                            "Field Rpt", "Calc", "Cost", "Subcontractor", "Number"}));
}

// Replaces line_ before testing it, so the figures are set even when the result is false, which
// means the line is left out as finished.
bool CostVsBudgetBody::takeLine(const AnalysisState& state, const CalcResults& slots) {
  line_ = CostLine::calculated(slots, state.jobTotalCost);
  return !leftOutAsFinished(state, line_.costToDate.value(), line_.projected.value());
}

// The budgets are set before the test, so an uncalculated line still shows them in its row, but
// nothing of that line enters the sums.
void CostVsBudgetBody::addLine(const AnalysisState& state) {
  line_.budget(state.line);
  if (!state.lineCalculated) return;
  addToSums(line_);
}

void CostVsBudgetBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  // The base for the percentages of the subtotals within a job; the grand totals use the cost of
  // all the jobs instead.
  const vlt::Decimal& jobBase = state.jobTotalCost;
  switch (band) {
    case AnalysisBand::JobTitle:
      rows.push_back(jobTitleExportText(state));
      break;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); break;
    case AnalysisBand::Line: {
      // The cells follow the thirteen headings written by startDefinition. The field-reported
      // percentage is not among the kept ones, so it goes through keep by itself.
      const KeptPercents kept = line_.percents(kLinePercents);
      rows.push_back(exportRow({exportText(state.costCodeDisplay), exportText(state.line.Description.str()),
                                amount(line_.costToDate), amount(line_.remaining), amount(line_.projected),
                                amount(line_.original), amount(line_.current), whole(kept.over),
                                whole(keep(kFieldReported, line_.reported)), whole(kept.calc), whole(kept.cost),
                                exportText(subcontractor(state)), exportText(state.line.ControlAccount.str())}) +
                     "\t");
      break;
    }
    case AnalysisBand::ChangeOrder: {
      const LineChangeOrder& change = state.changeOrder;
      const std::string text = changeOrderExportText(change);
      rows.push_back(exportRow({"", text, "", "", "", amount(change.detail.BudgetRevisionAmt)}));
      break;
    }
    case AnalysisBand::SecondTotals:
      rows.push_back(sumsRow(clip(state.lastGroupDescription2) + " Subtotal:", second_, jobBase, kSecondTotalsPercents));
      // The empty row sets the subtotal apart from what follows; the other totals do the same.
      rows.emplace_back();
      break;
    case AnalysisBand::FirstTotals:
      rows.push_back(sumsRow(clip(state.lastGroupDescription) + " Subtotal:", first_, jobBase, kFirstTotalsPercents));
      rows.emplace_back();
      break;
    case AnalysisBand::GroupCodeTotals:
      rows.push_back(sumsRow(state.groupTotalString, groupCode_, jobBase, kGroupCodeTotalsPercents));
      rows.emplace_back();
      break;
    case AnalysisBand::JobTotals:
      rows.push_back(sumsRow(clip(state.lastJobDescription) + " Subtotal:", job_, jobBase, kJobTotalsPercents));
      rows.emplace_back();
      break;
    case AnalysisBand::JobTotalsExtended:
      contractRows(jobBlock_, "Original Contract:", "Revised Contract:", rows);
      break;
    case AnalysisBand::GrandTotals:
      rows.push_back(sumsRow("Grand Totals this Report:", grand_, state.jobsTotalCost, kGrandTotalsPercents));
      rows.emplace_back();
      break;
    // Writes the same totals row as GrandTotals and then the contract rows, so a run that exports
    // both bands would carry the grand totals twice.
    case AnalysisBand::ExtendedFooter:
      rows.push_back(sumsRow("Grand Totals this Report:", grand_, state.jobsTotalCost, kGrandTotalsPercents));
      rows.emplace_back();
      contractRows(grandBlock_, "Original Contract Totals:", "Revised Contract Totals:", rows);
      break;
    // Bands without a case add nothing to the export.
    default: break;
  }
}

std::unique_ptr<AnalysisReportBody> costVsBudgetBody() { return std::make_unique<CostVsBudgetBody>(); }

// Each call makes a new body, so no sums carry over from an earlier run.
void PrintCostvsBudget(AnalysisModule& module) {
  CostVsBudgetBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
