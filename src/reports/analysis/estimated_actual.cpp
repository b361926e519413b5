#include "reports/analysis/estimated_actual.h"

#include <fmt/format.h>

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/estimated_actual_body.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/revised_estimates_figures.h"

namespace vltjc {

namespace {

using vlt::clip;

std::string estA15(const vlt::Decimal& value) { return exportFigure(value, 2); }
std::string estQ10(const vlt::Decimal& value) { return exportFigure(value, 1); }
std::string estW3(const vlt::Decimal& value) { return exportNumber(value, "n3"); }

// Every row of the report's own bands: thirteen cells, each followed by a tab.
std::string estRow(const std::vector<std::string>& cells) {
  std::string row;
  for (const std::string& cell : cells) row += cell + "\t";
  return row;
}

std::string estSumsRow(std::string first, std::string second, const vlt::Decimal& calc, const EstimatedSums& sums,
                       const vlt::Decimal& toProjected) {
  return estRow({std::move(first), std::move(second), "", estW3(calc), estA15(sums.estimatedHours), "Hours",
                 estA15(sums.budget), "", estQ10(sums.hoursToDate), estA15(sums.cost), "", estA15(sums.toBudget),
                 estA15(toProjected)});
}

}  // namespace

void EstimatedActualBody::startDefinition(vlt::report::Report& report, const AnalysisState& state,
                                          std::vector<std::string>& rows) {
  detail_ = detailLevel(*state.definition) == "D";
  if (!state.costMarker.empty()) report.band(bandName(AnalysisBand::Header))["col.costToDate"].caption = "Cost to-Date*";
  exportTitleRows(state.companyName, kEstimatedTitle, rows);
  rows.emplace_back("\t\t% Complete\t\t\tCurrent Estimates\t\t\t\tActual Costs\t\tCost to Complete");
  rows.push_back("Cost Code\tDescription\tFld Rpt\tCalc\tQuantity\t\tBudget\tPer Unit\tUnits To-Date\tCost To-Date" +
                 state.costMarker + "\tPer Unit\tto Budget\tto Projected");
}

void EstimatedActualBody::addHours(const vlt::tables::JCCostRecord& line) {
  if (line.CostType != "L") return;
  for (EstimatedSums* level : {&second_, &first_, &groupCode_, &job_, &grand_})
    level->addHours(storedUnits_.value(), line_.unitsToDate.value());
}

bool EstimatedActualBody::takeLine(const AnalysisState& state, const CalcResults& slots) {
  line_ = EstimatedLine::calculated(slots);
  storedUnits_ = state.line.CurrentUnitBudget;
  if (leftOutAsFinished(state, line_.costToDate.value(), line_.projected.value())) {
    // Passed over, yet its hours were worked.
    addHours(state.line);
    return false;
  }
  return true;
}

void EstimatedActualBody::addLine(const AnalysisState& state) {
  const std::string type = state.line.CostType.str();
  EstimatedTypeRow& row = types_[type.empty() ? ' ' : type.front()];
  line_.budgetOf(state.line);
  if (!state.lineCalculated) return;
  addHours(state.line);
  addToSums(line_);
  row.add(line_);
}

void EstimatedActualBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  const vlt::tables::JCCostRecord& record = state.line;
  switch (band) {
    case AnalysisBand::JobTitle: rows.push_back(jobTitleExportText(state)); break;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); break;
    case AnalysisBand::Line: {
      const std::string code = exportText(state.costCodeDisplay);
      const std::string description = exportText(record.Description.str());
      if (!state.lineCalculated) {
        rows.push_back(estRow({code, description, "Not calculated", "", estA15(line_.quantity), "", estA15(line_.budget),
                               "", "", "", "", "", ""}));
        break;
      }
      const EstimatedLine& l = line_;
      rows.push_back(estRow({code, description, estW3(l.reported), estW3(l.percent), estA15(l.quantity),
                             exportText(record.UnitName.str()), estA15(l.budget), estA15(l.unitEstimate),
                             estQ10(l.unitsToDate.value()), estA15(l.costToDate), estA15(l.unitActual),
                             estA15(l.toBudget), estA15(l.toProjected)}));
      break;
    }
    case AnalysisBand::ChangeOrder:
      rows.push_back(exportRow({"", changeOrderExportText(state.changeOrder), "", "", "", "",
                                estA15(state.changeOrder.detail.BudgetRevisionAmt.value())}));
      break;
    case AnalysisBand::CostTypeTotals: {
      const EstimatedTypeRow& t = types_[state.costType];
      rows.push_back(estRow({"", std::string(revisedTypeName(state.costType)), "", "", estA15(t.quantity), "",
                             estA15(t.budget), estA15(t.unitEstimate), estQ10(t.unitsToDate), estA15(t.cost),
                             estA15(t.unitActual), estA15(t.toBudget), estA15(t.toProjected)}));
      break;
    }
    case AnalysisBand::SecondTotals:
      rows.push_back(estSumsRow("", clip(state.lastGroupDescription2) + " Subtotal:", second_.calc(), second_,
                                second_.toProjected()));
      rows.emplace_back();
      break;
    case AnalysisBand::FirstTotals:
      rows.push_back(estSumsRow(clip(state.lastGroupDescription) + " Subtotal:", "", firstCalc(state), first_,
                                first_.toProjected()));
      rows.emplace_back();
      break;
    case AnalysisBand::GroupCodeTotals:
      rows.push_back(estSumsRow("", exportText(state.groupTotalString), groupCode_.calc(), groupCode_,
                                groupCode_.toProjected()));
      rows.emplace_back();
      break;
    case AnalysisBand::JobTotals:
      rows.push_back(estSumsRow(clip(vlt::cut(state.lastJobDescription, 30)) + " Job Totals:", "", job_.calc(), job_,
                                job_.toProjected()));
      rows.emplace_back();
      break;
    case AnalysisBand::JobTotalsExtended:
      contractRows(jobBlock_, "Original Contract:", "Revised Contract:", rows);
      break;
    case AnalysisBand::GrandTotals:
    case AnalysisBand::ExtendedFooter:
      rows.push_back(estSumsRow("Grand Totals for this Report", "", grand_.calc(true), grand_, grand_.toProjected()));
      rows.emplace_back();
      if (band == AnalysisBand::ExtendedFooter)
        contractRows(grandBlock_, "Original Contract Totals:", "Revised Contract Totals:", rows);
      break;
    default: break;
  }
}

void EstimatedActualBody::endRun(const AnalysisState& state) {
  TypeSummingBody::endRun(state);
  grandBlock_.changeOrderCaption = fmt::format("Total Change Orders:({})", state.grand.changeOrders);
}

std::unique_ptr<AnalysisReportBody> estimatedActualBody() { return std::make_unique<EstimatedActualBody>(); }

void PrintEstvsActJCAnal(AnalysisModule& module) {
  EstimatedActualBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
