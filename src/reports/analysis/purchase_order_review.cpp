/*
 * Writes the plain review's export rows and holds its ways in. startDefinition puts down the title
 * and headings, and exportBand then turns one band at a time into rows built by a small chain of
 * helpers that ends in reviewRow. The exporter for job bands and the vendor cell are shared with
 * the version of the report that shows units, so a change to either reaches both.
 */
#include "reports/analysis/purchase_order_review.h"

#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/purchase_order_review_body.h"

namespace vltjc {

namespace {

std::string reviewN3(const vlt::Decimal& value) { return exportNumber(value, "n3"); }

// The eight amounts of a row after its leading cells.
std::string reviewRow(std::vector<std::string> cells, const ReviewAmounts& a, std::string uncommitted = {}) {
  // Five leading cells and eight amounts make the thirteen of the heading rows. The uncommitted
  // budget is left out of this loop because a vendor's name may take its cell.
  for (const Money* amount : {&a.original, &a.current, &a.cost, &a.committed, &a.committedTotal})
    cells.push_back(exportAmount(amount->value()));
  cells.push_back(uncommitted.empty() ? exportAmount(a.uncommitted.value()) : std::move(uncommitted));
  cells.push_back(exportAmount(a.projected.value()));
  cells.push_back(exportAmount(a.overrun.value()));
  return exportRow(cells);
}

// The third cell, the field-reported percent, is blank on sums. Without withCommitted the fifth is
// blank too, but keeps its place so the amounts do not shift.
std::string reviewSumsRow(std::string first, std::string second, const ReviewSums& sums, bool withCommitted = true) {
  return reviewRow({std::move(first), std::move(second), "", reviewN3(sums.calc()),
                    withCommitted ? reviewN3(sums.committed()) : std::string()},
                   sums.amounts);
}

// A closing level's row, its committed percent shown.
std::string reviewLevelRow(std::string first, std::string second, const ReviewSums& sums) {
  // A default argument is lost when a function is passed on as a value, so this wrapper gives the
  // closing routine a writer with exactly three parameters.
  return reviewSumsRow(std::move(first), std::move(second), sums);
}

}  // namespace

// Returns true once it has written the band, and false, with rows untouched, for a band the caller
// must handle.
bool exportReviewJobBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  switch (band) {
    case AnalysisBand::JobTitle: rows.push_back(jobTitleExportText(state)); return true;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); return true;
    case AnalysisBand::ChangeOrder:
      // The four blanks put the amount in the seventh cell, which is Current budget under this
      // report's headings.
      rows.push_back(exportRow({"", changeOrderExportText(state.changeOrder), "", "", "", "",
                                exportAmount(state.changeOrder.detail.BudgetRevisionAmt.value())}));
      return true;
    default: return false;
  }
}

// An empty result tells the row writer to show the uncommitted budget. The test is the one that
// picks the printed band, so page and export agree.
std::string reviewVendorCell(const AnalysisState& state) {
  return reviewLineBand(state) == kReviewVendorBand ? exportText(lineVendorText(state)) : std::string();
}

void PurchaseOrderReviewBody::startDefinition(vlt::report::Report&, const AnalysisState& state,
                                              std::vector<std::string>& rows) {
  exportTitleRows(state.companyName, kReviewTitle, rows);
  rows.emplace_back("\t\tPercent Complete\t\t\tBudget\t\t\tCosts\t\tUncommitted\tProjected\tProjected");
  rows.emplace_back(
      "Cost Code\tDescription\tFld Rpt\tCalc\tComm\tEstimate\tCurrent\tActual\tCommitted\tTotal\tBudget\tCost\tOverrun");
}

void PurchaseOrderReviewBody::exportBand(AnalysisBand band, const AnalysisState& state,
                                         std::vector<std::string>& rows) {
  if (exportReviewJobBand(band, state, rows)) return;
  switch (band) {
    case AnalysisBand::Line:
      rows.push_back(reviewRow({exportText(state.costCodeDisplay), exportText(state.line.Description.str()),
                                reviewN3(line_.reported), reviewN3(line_.percent), reviewN3(line_.withCommitted)},
                               line_.amounts, reviewVendorCell(state)));
      break;
    case AnalysisBand::GroupCodeTotals:
      // The group-code row leaves its committed percent blank, as its printed band does.
      rows.push_back(reviewSumsRow("", exportText(state.groupTotalString), groupCode_, false));
      rows.emplace_back();
      break;
    case AnalysisBand::CostTypeTotals:
      rows.push_back(reviewRow({"", exportText(state.costTypeCaption), "", "", ""}, types_[state.costType].amounts));
      break;
    default: exportClosingBand(band, state, "Grand Totals for this Report", reviewLevelRow, rows); break;
  }
}

std::unique_ptr<AnalysisReportBody> purchaseOrderReviewBody() { return std::make_unique<PurchaseOrderReviewBody>(); }

// A local body gives each run fresh sums and stays alive until the run ends.
void PrintPurchaseOrderReview(AnalysisModule& module) {
  PurchaseOrderReviewBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
