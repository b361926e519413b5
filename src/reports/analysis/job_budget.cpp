/*
 * Chooses the bands for lines and grand totals and writes the export rows of the job budget
 * listing. PrintBudget hands a body to the analysis frame; the body's exportBand turns a band and
 * the current state into rows, with figures from its own line and sums and texts from the state.
 * It asks lineBand again for a line, so that the export and the page agree on whether units or a
 * vendor are shown.
 */
#include "reports/analysis/job_budget.h"

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/job_budget_body.h"

namespace vltjc {

namespace {

using vlt::clip;

std::string budgetHours(const vlt::Decimal& value) { return exportNumber(value, "n-10.1"); }

// A level's row: its caption in column 0 or 1, hours, "Hours" and both
// budgets.
std::string budgetSumsRow(std::string_view first, std::string_view second, const CompleteSums& s) {
  // Matches the signature exportClosingBand takes for its row builder, so job totals and the
  // closing bands share one layout. Both captions are cleaned here; callers pass them raw.
  return exportRow({exportText(first), exportText(second), budgetHours(s.estimatedHours), "Hours",
                    exportAmount(s.original), exportAmount(s.current)});
}

}  // namespace

std::string_view JobBudgetBody::lineBand(const AnalysisState& state) const {
  switch (lineShows(line_, state.line, state.lineCalculated)) {
    case LineShows::OverPaid: return kBudgetOverBand;
    case LineShows::Vendor: return kBudgetVendorBand;
    case LineShows::Units: break;
  }
  // Reached by the Units case through its break, and by any value outside the switch.
  return kBudgetUnitsBand;
}

AnalysisBand JobBudgetBody::grandBand(const AnalysisState& state) const {
  // Both conditions are needed for the wide band: a landscape page stays flat however large the
  // sums are.
  return orientation(*state.definition) == 'P' && needsWideGrandBand(grand_) ? AnalysisBand::GrandTotals
                                                                              : AnalysisBand::GrandTotalsFlat;
}

void JobBudgetBody::startDefinition(vlt::report::Report&, const AnalysisState& state, std::vector<std::string>& rows) {
  exportTitleRows(state.companyName, kBudgetTitle, rows);
  // These six headings set the column order that the rows in exportBand follow.
  rows.push_back(
      exportRow({"Cost Code", "Description", "Quantity Estimate", "Unit", "Original Budget", "Current Budget"}));
}

void JobBudgetBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  switch (band) {
    case AnalysisBand::JobTitle:
      // The empty cells push the contract amounts into columns five and six, beneath the original
      // and current budgets.
      rows.push_back(exportRow({exportText(clip(state.job.JobID.str()) + "  " + clip(state.job.JobName.str())), "", "",
                                "Contract:", exportAmount(state.job.OriginalContract),
                                exportAmount(state.job.CurrentContract)}));
      break;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); break;
    case AnalysisBand::Line: {
      // The third and fourth cells depend on this: quantity and unit name for a units line, else
      // the vendor text and an empty cell, which keeps the budgets in their columns.
      const bool units = lineBand(state) == kBudgetUnitsBand;
      rows.push_back(exportRow({exportText(state.costCodeDisplay), exportText(state.line.Description.str()),
                                units ? budgetHours(state.line.CurrentUnitBudget) : exportText(lineVendorText(state)),
                                units ? exportText(state.line.UnitName.str()) : "", exportAmount(line_.original),
                                exportAmount(line_.current)}));
      break;
    }
    case AnalysisBand::ChangeOrder: {
      const LineChangeOrder& change = state.changeOrder;
      const std::string text = "C/O: " + clip(change.detail.ChangeOrderID.str()) + " " +
                               clip(change.order.Description.str()) + "    " + clip(change.order.Status.str());
      rows.push_back(exportRow({"", exportText(text), "", "", exportAmount(change.detail.BudgetRevisionAmt)}));
      break;
    }
    case AnalysisBand::CostTypeTotals: {
      // Looked up by the state's current cost type, so the state must already stand on the type
      // being written.
      const CompleteSums& s = typeSums(state.costType);
      rows.push_back(exportRow({"", exportText(state.costTypeCaption), budgetHours(s.estimatedHours), "",
                                exportAmount(s.original), exportAmount(s.current)}));
      break;
    }
    case AnalysisBand::JobTotals:
      rows.push_back(budgetSumsRow(vlt::cut(state.lastJobDescription, 30) + " Job Totals:", "", job_));
      rows.emplace_back();
      break;
    // The remaining bands go to the shared export, which gets this listing's grand caption and its
    // row builder.
    default: exportClosingBand(band, state, "Grand Totals this Report", budgetSumsRow, rows); break;
  }
}

std::unique_ptr<AnalysisReportBody> jobBudgetBody() { return std::make_unique<JobBudgetBody>(); }

void PrintBudget(AnalysisModule& module) {
  // Lives on the stack for the whole run, so its sums start fresh with each call.
  JobBudgetBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
