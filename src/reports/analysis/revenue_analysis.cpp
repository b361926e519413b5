/*
 * Writes the export rows of the cost and revenue report and starts its run. startDefinition() lays
 * down the title and the nine headings, then exportBand() appends the rows of one band at a time
 * from the line figures and level sums the body inherits. endJob() must have filled the job's
 * contract block before the extended job totals are exported, because that band only reads it.
 * Line and subtotal rows pass LossPercent::Zero, while job and grand totals pass
 * LossPercent::Negative.
 */
#include "reports/analysis/revenue_analysis.h"

#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/revenue_analysis_body.h"

namespace vltjc {

namespace {

using vlt::clip;

// Has to match the number of headings in startDefinition(), or change order rows end at a
// different cell from the others.
constexpr std::size_t kRevenueCells = 9;

std::string revenuePercentCell(const vlt::Decimal& percent) { return exportNumber(percent, "n-6.1~%~"); }

// A level's nine cells: two captions, the four sums, Cost %, Profit and
// Profit %.
std::string revenueSumsRow(std::string_view first, std::string_view second, const RevenueSums& s, LossPercent loss) {
  // Worked out once, so the row's two percents and its profit rest on the same sums and the same
  // loss rule.
  const RevenuePercents p = s.percents(loss);
  return exportRow({exportText(first), exportText(second), exportAmount(s.original), exportAmount(s.current),
                    exportAmount(s.costToDate), exportAmount(s.revenue), revenuePercentCell(p.cost),
                    exportAmount(p.profit), revenuePercentCell(p.profitPercent)});
}

}  // namespace

void RevenueAnalysisBody::startDefinition(vlt::report::Report&, const AnalysisState& state,
                                          std::vector<std::string>& rows) {
  exportTitleRows(state.companyName, kRevenueTitle, rows);
  // The order here fixes the order of cells in the line row and in revenueSumsRow(); a column
  // moved in one has to move in all three.
  rows.push_back(exportRow({"Cost Code", "Description", "Original Budget", "Current Budget", "Cost To-Date",
                            "Revenue To-Date", "Cost %", "Profit", "Profit %"}));
}

// Reads the job's sums as they stand, so it needs them complete and not yet cleared for another
// job.
void RevenueAnalysisBody::endJob(const AnalysisState& state) {
  // The job's own summary stands on its contract as stored; the run's
  // revised contract is lowered by the orders the dates leave out.
  JobContract stored = state.contract;
  // Changed on the local copy, which leaves the run's revised contract in the state as it was.
  stored.current = stored.stored;
  jobBlock_ = jobBlock(stored, job_.blockSums());
}

void RevenueAnalysisBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  switch (band) {
    case AnalysisBand::JobTitle: rows.push_back(jobTitleExportText(state)); break;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); break;
    case AnalysisBand::Line: {
      const RevenuePercents p = revenuePercents(line_.costToDate.value(), line_.revenue.value(), LossPercent::Zero);
      rows.push_back(exportRow({exportText(state.costCodeDisplay), exportText(state.line.Description.str()),
                                exportAmount(state.line.OriginalBudget), exportAmount(state.line.CurrentBudget),
                                exportAmount(line_.costToDate), exportAmount(line_.revenue),
                                revenuePercentCell(p.cost), exportAmount(p.profit),
                                revenuePercentCell(p.profitPercent)}));
      break;
    }
    case AnalysisBand::ChangeOrder: {
      // The amount under "Current Budget"; the row keeps the heading's
      // nine cells.
      std::vector<std::string> cells{changeOrderExportText(state.changeOrder), "", "",
                                     exportAmount(state.changeOrder.detail.BudgetRevisionAmt)};
      // Four cells are listed above, so this appends five empty ones.
      cells.resize(kRevenueCells);
      rows.push_back(exportRow(cells));
      break;
    }
    case AnalysisBand::FirstTotals:
      rows.push_back(revenueSumsRow(clip(state.lastGroupDescription) + " Subtotal:", "", first_, LossPercent::Zero));
      rows.emplace_back();
      break;
    // The caption goes in the second cell here, where the first level's goes in the first, which
    // keeps the two levels apart in the export.
    case AnalysisBand::SecondTotals:
      rows.push_back(revenueSumsRow("", clip(state.lastGroupDescription2) + " Subtotal:", second_, LossPercent::Zero));
      rows.emplace_back();
      break;
    case AnalysisBand::GroupCodeTotals:
      rows.push_back(revenueSumsRow("", state.groupTotalString, groupCode_, LossPercent::Zero));
      rows.emplace_back();
      break;
    // No blank row follows, unlike the other subtotals, so the rows of successive cost types stay
    // together.
    case AnalysisBand::CostTypeTotals:
      rows.push_back(revenueSumsRow("", state.costTypeCaption, typeSums(state.costType), LossPercent::Zero));
      break;
    case AnalysisBand::JobTotals:
      rows.push_back(revenueSumsRow(clip(state.lastJobDescription) + " Job Totals:", "", job_, LossPercent::Negative));
      rows.emplace_back();
      break;
    case AnalysisBand::JobTotalsExtended:
      contractRows(jobBlock_, "Original Contract:", "Revised Contract:", rows);
      break;
    case AnalysisBand::GrandTotals:
      rows.push_back(revenueSumsRow("Grand Totals for this Report", "", grand_, LossPercent::Negative));
      rows.emplace_back();
      break;
    // Writes the grand totals row itself before the contract rows, so it stands in for
    // GrandTotals; exporting both would repeat that row.
    case AnalysisBand::ExtendedFooter:
      rows.push_back(revenueSumsRow("Grand Totals for this Report", "", grand_, LossPercent::Negative));
      rows.emplace_back();
      contractRows(grandBlock_, "Original Contract Totals:", "Revised Contract Totals:", rows);
      break;
    // A band without a case above adds no row.
    default: break;
  }
}

std::unique_ptr<AnalysisReportBody> revenueAnalysisBody() { return std::make_unique<RevenueAnalysisBody>(); }

// The bands' controls point back into this body, so it has to stay alive for as long as the report
// uses them.
void PrintRevenueAnalysis(AnalysisModule& module) {
  RevenueAnalysisBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
