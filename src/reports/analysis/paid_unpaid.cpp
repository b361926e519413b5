/*
 * Supplies what the paid versus unpaid analysis needs besides its page layout: the band a line
 * prints in, the export rows and the run's closing contract block. No line figure is worked out
 * here; they are read from line_ and the level sums, which the page's bands read too. Export rows
 * are appended to the caller's vector, and the column heading, the line rows and paidSumsRow share
 * one order of eleven cells.
 */
#include "reports/analysis/paid_unpaid.h"

#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/paid_unpaid_body.h"

namespace vltjc {

namespace {

constexpr std::size_t kPaidCells = 11;

// A level's eleven cells: two captions, then the budgets, cost, invoiced %,
// remaining, paid, paid %, unpaid and balance.
std::string paidSumsRow(std::string_view first, std::string_view second, const PaidSums& s) {
  return exportRow({exportText(first), exportText(second), exportAmount(s.original), exportAmount(s.current),
                    exportAmount(s.costToDate), exportWholePercent(s.invoicedPercent()), exportAmount(s.remaining),
                    exportAmount(s.paid), exportWholePercent(s.paidPercent()), exportAmount(s.unpaid),
                    exportAmount(s.balance)});
}

}  // namespace

// The cost type decides first, so a subcontract line never reaches the vendor test. calcPercent is
// kept without decimals, which makes the comparison with 100 one of whole percents; a line that
// was not calculated cannot be OVER.
std::string_view PaidUnpaidBody::lineBand(const AnalysisState& state) const {
  if (state.line.CostType == "S")
    return state.lineCalculated && line_.calcPercent == 100 && line_.seventh.value().sign() > 0 ? kPaidOverBand
                                                                                               : kPaidVendorBand;
  return state.line.VendorNo != 0 ? kPaidVendorBand : kPaidUnitsBand;
}

void PaidUnpaidBody::startDefinition(vlt::report::Report&, const AnalysisState& state,
                                     std::vector<std::string>& rows) {
  exportTitleRows(state.companyName, kPaidUnpaidTitle, rows);
  rows.push_back(exportRow({"", "", "Budgets", "", "", "Invoiced", "", "", "Paid", "", ""}));
  rows.push_back(exportRow({"Cost Code", "Description", "Original", "Current", "Cost To-Date", "Percent", "Remaining",
                            "Paid To-Date", "Percent", "Remaining", "Balance to Pay"}));
}

void PaidUnpaidBody::endRun(const AnalysisState& state) {
  // The run's actual gross profit is billed less the lines' stored cost to
  // date; its "Total Costs:" stay the calculated ones.
  grandBlock_ = runBlock(state, {grand_.current.value(), grand_.storedCost.value(), grand_.projected.value()});
  // Replaced only after runBlock has used the stored cost. With 50,000.00 billed, 45,000.00 stored
  // and 44,000.00 calculated, the actual gross profit is 5,000.00 while the cost shown is
  // 44,000.00.
  grandBlock_.cost = grand_.costToDate;
}

void PaidUnpaidBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  switch (band) {
    case AnalysisBand::JobTitle: rows.push_back(jobTitleExportText(state)); break;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); break;
    case AnalysisBand::Line:
      rows.push_back(exportRow({exportText(state.costCodeDisplay), exportText(state.line.Description.str()),
                                exportAmount(line_.original), exportAmount(line_.current),
                                exportAmount(line_.costToDate), exportWholePercent(line_.calcPercent),
                                exportAmount(line_.remaining), exportAmount(line_.paid),
                                exportWholePercent(line_.paidPercent), exportAmount(line_.unpaid),
                                exportAmount(line_.balance)}));
      break;
    case AnalysisBand::ChangeOrder: {
      // The amount under "Original", the change order's text after it; the
      // row keeps the heading's eleven cells.
      std::vector<std::string> cells{"", "", exportAmount(state.changeOrder.detail.BudgetRevisionAmt), "",
                                     changeOrderExportText(state.changeOrder)};
      // Five cells are filled so far; resizing adds six empty ones.
      cells.resize(kPaidCells);
      rows.push_back(exportRow(cells));
      break;
    }
    case AnalysisBand::CostTypeTotals: {
      // Nine cells: a cost type's row has no percents.
      const PaidSums& s = typeSums(state.costType);
      // The caption is cut to 25 characters; a shorter or empty one passes unchanged.
      rows.push_back(exportRow({"", exportText(state.costTypeCaption.substr(0, 25)), exportAmount(s.original),
                                exportAmount(s.current), exportAmount(s.costToDate), exportAmount(s.remaining),
                                exportAmount(s.paid), exportAmount(s.unpaid), exportAmount(s.balance)}));
      break;
    }
    // paidSumsRow is handed over as the row maker, so closing rows built with it keep the
    // heading's cell order.
    default: exportClosingBand(band, state, "Grand Totals for this Report", paidSumsRow, rows); break;
  }
}

std::unique_ptr<AnalysisReportBody> paidUnpaidBody() { return std::make_unique<PaidUnpaidBody>(); }

void PrintPaidvsUnpaidInvoices(AnalysisModule& module) {
  // The body stays on the stack until the run returns, which matters because the report's bands
  // hold references into it.
  PaidUnpaidBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
