/*
 * Gathers the figures of a run as its lines pass and writes its export rows. startDefinition
 * prepares the burden settings and headings, and startJob clears what belongs to one job. For a
 * line, takeLine stores the calculation in members that addLine then reads, so the two must run in
 * that order. endJob adds the burden and builds the profit block, and endRun builds the run's
 * contract block from the grand sums. exportBand computes its cells from these members, so a
 * totals row is right only after the hook that completes it.
 */
#include "reports/analysis/revised_estimates.h"

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/revised_estimates_body.h"

namespace vltjc {

namespace {

using vlt::clip;

// Formatters by kind of figure: revA15 serves money and revQ10 hours, revW4 and revW3 the percent
// complete, and revPW the percentages of the profit block.
std::string revA15(const vlt::Decimal& value) { return exportFigure(value, 2); }
std::string revQ10(const vlt::Decimal& value) { return exportFigure(value, 1); }
std::string revW4(const vlt::Decimal& value) { return exportNumber(value, "n4"); }
std::string revW3(const vlt::Decimal& value) { return exportNumber(value, "n3"); }
std::string revPW(const vlt::Decimal& value) { return exportNumber(value, "n-15~%~"); }

// A subtotal's row after its two leading cells: hours, percent and money.
std::string revisedSumsRow(std::string first, std::string second, const RevisedSums& sums) {
  // The last cell is cost less budget, so an overrun is positive: budget 1,000.00 and cost
  // 1,200.00 give 200.00. Job and run rows are not built here because their cost includes the
  // burden.
  return exportRow({first, second, revQ10(sums.estimatedHours), revQ10(sums.hoursToDate), revQ10(sums.hoursVariance()),
                    revW4(levelPercent(sums.cost, sums.budget)), revA15(sums.budget), revA15(sums.cost),
                    revA15(sums.cost.value() - sums.budget.value())});
}

}  // namespace

void RevisedEstimatesBody::startDefinition(vlt::report::Report& report, const AnalysisState& state,
                                           std::vector<std::string>& rows) {
  const vlt::tables::JCLimitsRecord& definition = *state.definition;
  burdenTypes_ = burdenTypes(burdenCostTypes(definition));
  burdenPercent_ = burdenPercent(definition).value();
  grandBurden_ = grandOriginal_ = grandResult5_ = grandResult6_ = vlt::Decimal();
  costHeading_ = "Cost To-Date" + state.costMarker;
  // The bands were built with a plain "Cost To-Date"; the marker depends on the definition, so
  // both headings are replaced here. The two bands must already be in the report, and their
  // controls differ in prefix: "col." in the header, "head." in the extended header.
  report.band(bandName(AnalysisBand::Header))["col.costToDate"].caption = costHeading_;
  report.band(bandName(AnalysisBand::ExtendedHeader))["head.costToDate"].caption = costHeading_;
  exportTitleRows(state.companyName, kRevisedTitle, rows);
  // Two heading rows of nine cells. Line, subtotal and cost-type rows keep the same nine
  // positions, so a column added here must be added there too.
  rows.push_back(exportRow({"", "", "Estimated", "Actual", "Hours", "Actual", "Estimated", "Actual", "Cost"}));
  rows.push_back(exportRow(
      {"Cost Code", "Description", "Hours", "Hours", "Variance", "% Complete", "Costs", costHeading_, "Variance"}));
}

// Clears the job's share of the figures. grandBurden_ is left alone because endJob adds to it job
// after job. Without types_.clear() a type's row would carry the previous job's amounts into this
// one.
void RevisedEstimatesBody::startJob(const AnalysisState&) {
  startJobSums();
  types_.clear();
  burdenBase_ = jobBurden_ = vlt::Decimal();
  burdenText_.clear();
}

// Copies the budget and units now, while state.line still holds them as stored; addLine reads the
// record later, as the dates leave it. A false result passes the line over, and the next takeLine
// overwrites what this one set.
bool RevisedEstimatesBody::takeLine(const AnalysisState& state, const CalcResults& slots) {
  line_ = RevisedLine::calculated(slots);
  storedBudget_ = state.line.CurrentBudget;
  storedUnits_ = state.line.CurrentUnitBudget;
  return !leftOutAsFinished(state, line_.costToDate.value(), line_.projected.value());
}

// Adds hours for cost type "L" and for no other, so a quantity booked under another type never
// enters an hours total. The estimate is the stored unit budget, whereas the printed line shows
// the record's own.
void RevisedEstimatesBody::addHours(const vlt::tables::JCCostRecord& line) {
  if (line.CostType != "L") return;
  for (RevisedSums* level : {&second_, &first_, &groupCode_, &job_, &grand_})
    level->addHours(storedUnits_.value(), line_.unitsToDate.value());
}

void RevisedEstimatesBody::addLine(const AnalysisState& state) {
  const vlt::tables::JCCostRecord& record = state.line;
  const std::string type = record.CostType.str();
  // An empty cost type is filed under a blank, since front() must not be called on an empty
  // string.
  RevisedTypeRow& row = types_[type.empty() ? ' ' : type.front()];
  // Starts from empty figures so that a line of another type than "L" doesn't show the hours of
  // the line before it. The budget is set ahead of the calculated test because the "Not
  // calculated" row prints it as well.
  shown_ = RevisedShownLine{};
  shown_.budget = record.CurrentBudget;
  if (!state.lineCalculated) return;

  // The type rows take the stored budget and the units of every type.
  row.estimatedHours += storedUnits_.value();
  row.actualHours += line_.unitsToDate.value();
  row.estimatedCost += storedBudget_.value();
  row.actualCost += line_.costToDate.value();

  addHours(record);
  // The level sums take the budget as the dates leave it, unlike the type row above. With 1,000.00
  // stored and a change order of 200.00 backed out, the type row adds 1,000.00 and the sums add
  // 800.00.
  addToSums(RevisedAmounts{record.CurrentBudget.value(), line_.costToDate.value(), line_.projected.value()});
  grandOriginal_ += record.OriginalBudget.value();
  grandResult5_ += line_.result5.value();
  grandResult6_ += line_.result6.value();
  // Collects the cost that the burden is charged on: the cost to date of the types listed in
  // burdenTypes_.
  if (!type.empty() && burdenTypes_.find(type.front()) != std::string::npos) burdenBase_ += line_.costToDate.value();

  if (record.CostType == "L") {
    shown_.estimatedHours = record.CurrentUnitBudget.value();
    shown_.hoursToDate = line_.unitsToDate.value();
    shown_.hoursVariance = shown_.hoursToDate.value() - shown_.estimatedHours.value();
  }
  shown_.variance = line_.costToDate.value() - record.CurrentBudget.value();
}

void RevisedEstimatesBody::endJob(const AnalysisState& state) {
  if (!burdenTypes_.empty()) {
    // The burden comes first because jobCost(), used below, includes jobBurden_. Since
    // grandBurden_ grows here, endJob must run once for a job; a second call would count its
    // burden twice.
    jobBurden_ = burdenOf(burdenBase_, burdenPercent_);
    grandBurden_ += jobBurden_.value();
    burdenText_ = burdenDescription(burdenPercent_, burdenTypes_, state.burdenTypeName);
  }
  RevisedProfit& p = jobProfit_;
  p.contract = state.contract.current;
  p.billed = state.contract.billed;
  p.budget = job_.budget;
  p.cost = jobCost();
  // The job's cost with burden fills both of the last two places, so the projected cost in job_
  // plays no part in the profit block.
  p.figures = profitFigures({p.contract, p.billed, p.budget, p.cost, p.cost});
}

void RevisedEstimatesBody::endRun(const AnalysisState& state) {
  // Needs every job to have ended, because grandCost() includes the burden that endJob adds up.
  grandBlock_ = runBlock(state, {grand_.budget.value(), grandCost(), grand_.projected.value()});
}

std::vector<BodyBand> RevisedEstimatesBody::bandsBefore(AnalysisBand band, const AnalysisState&) {
  if (band != AnalysisBand::JobTotals || burdenTypes_.empty()) return {};
  // The burden stands in the eighth cell, under the cost to date, on a row just before the job
  // totals that include it.
  std::vector<std::string> row{exportText(burdenText_), "", "", "", "", "", "", revA15(jobBurden_)};
  return {{bandName(AnalysisBand::Space), true, {}}, {kRevisedBurdenBand, true, {exportRow(row)}}};
}

void RevisedEstimatesBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  const vlt::tables::JCCostRecord& record = state.line;
  switch (band) {
    case AnalysisBand::JobTitle: rows.push_back(jobTitleExportText(state)); break;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); break;
    case AnalysisBand::Line: {
      const std::string code = exportText(state.costCodeDisplay);
      const std::string description = exportText(record.Description.str());
      if (!state.lineCalculated) {
        // The budget is in the seventh cell, under the estimated costs, as on a calculated line;
        // the change order's amount below uses the same cell.
        rows.push_back(exportRow({code, description, "Not calculated", "", "", "", revA15(shown_.budget)}));
        break;
      }
      rows.push_back(exportRow({code, description, revQ10(shown_.estimatedHours), revQ10(shown_.hoursToDate),
                                revQ10(shown_.hoursVariance), revW4(line_.percent), revA15(shown_.budget),
                                revA15(line_.costToDate), revA15(shown_.variance)}));
      break;
    }
    case AnalysisBand::ChangeOrder:
      rows.push_back(exportRow({"", changeOrderExportText(state.changeOrder), "", "", "", "",
                                revA15(state.changeOrder.detail.BudgetRevisionAmt.value())}));
      break;
    case AnalysisBand::SecondTotals:
      // The inner series has its caption in the second cell and the outer series in the first,
      // which tells the two levels apart in the export.
      rows.push_back(revisedSumsRow("", clip(state.lastGroupDescription2) + " Subtotal:", second_));
      rows.emplace_back();
      break;
    case AnalysisBand::FirstTotals:
      rows.push_back(revisedSumsRow(clip(state.lastGroupDescription) + " Subtotal:", "", first_));
      rows.emplace_back();
      break;
    case AnalysisBand::GroupCodeTotals:
      rows.push_back(revisedSumsRow("", exportText(state.groupTotalString), groupCode_));
      rows.emplace_back();
      break;
    case AnalysisBand::CostTypeTotals: {
      const RevisedTypeRow& row = types_[state.costType];
      rows.push_back(exportRow({"", std::string(revisedTypeName(state.costType)), revQ10(row.estimatedHours),
                                revQ10(row.actualHours), revQ10(row.hoursVariance()), revW4(row.percent()),
                                revA15(row.estimatedCost), revA15(row.actualCost), revA15(row.costVariance())}));
      break;
    }
    case AnalysisBand::JobTotals: {
      const RevisedProfit& p = jobProfit_;
      const ProfitFigures& f = p.figures;
      rows.push_back(exportRow({clip(state.lastJobDescription) + " Job Totals:", "", revQ10(job_.estimatedHours),
                                revQ10(job_.hoursToDate), revQ10(job_.hoursVariance()),
                                revW4(levelPercent(jobCost(), job_.budget)), revA15(job_.budget), revA15(jobCost()),
                                revA15(jobCost() - job_.budget.value())}));
      rows.emplace_back();
      // The profit block puts its three values in cells three, six and nine. The margin goes in
      // cell eleven, with its caption at the end of the Gross Profit row and its figure on the row
      // below.
      rows.push_back(exportRow({"", "", "Estimate", "", "", "Actual", "", "", "Working"}));
      rows.push_back(exportRow({"", "Contract Amount:", revA15(p.contract), "", "Billed to Date:", revA15(p.billed), "",
                                "Current Contract:", revA15(p.contract)}));
      rows.push_back(exportRow({"", "Total Budget:", revA15(p.budget), "", "Total Costs:", revA15(p.cost), "",
                                "Total Costs:", revA15(p.cost)}));
      rows.push_back(exportRow({"", "Gross Profit:", revA15(f.grossEstimated), "", "Gross Profit:",
                                revA15(f.grossActual), "", "Difference:", revA15(f.grossProjected), "",
                                "Profit Margin"}));
      rows.push_back(exportRow({"", "Profit % of Cost:", revPW(f.percentEstimated), "", "Profit % of Cost:",
                                revPW(f.percentActual), "", "", "", "", revPW(f.marginActual)}));
      rows.emplace_back();
      break;
    }
    case AnalysisBand::GrandTotals:
    case AnalysisBand::ExtendedFooter:
      // This row has fourteen cells of its own and doesn't follow the nine headed columns. Its
      // tenth cell is budget less cost without burden, while grandCost() two cells on includes the
      // burden.
      rows.push_back(exportRow({"Grand Totals this Report", "", revQ10(grand_.estimatedHours),
                                revQ10(grand_.hoursToDate), "Hours", "", revW3(levelPercent(grandCost(), grand_.budget)),
                                revA15(grandOriginal_), revA15(grand_.budget),
                                revA15(grand_.budget.value() - grand_.cost.value()), revA15(grandResult6_),
                                revA15(grandCost()), revA15(grand_.projected), revA15(grandResult5_)}));
      rows.emplace_back();
      if (band == AnalysisBand::ExtendedFooter)
        contractRows(grandBlock_, "Original Contract Totals:", "Revised Contract Totals:", rows);
      break;
    // Other bands add no row here; the page header's headings, for example, were written by
    // startDefinition.
    default: break;
  }
}

std::unique_ptr<AnalysisReportBody> revisedEstimatesBody() { return std::make_unique<RevisedEstimatesBody>(); }

void PrintRevisedEst(AnalysisModule& module) {
  // The bands' functions hold a pointer to this body, so it has to live until the run has
  // returned.
  RevisedEstimatesBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
