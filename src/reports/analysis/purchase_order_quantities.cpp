/*
 * Writes the export rows of a report body and holds the two ways in, a factory and a procedure
 * that runs the report. startDefinition puts down the title and two heading rows first; exportBand
 * then takes one band at a time and formats the body's current line or sums together with the
 * frame's state. Bands are offered first to the exporter shared with the plain review, then to the
 * switch, and what is left goes to the shared closing routine.
 */
#include "reports/analysis/purchase_order_quantities.h"

#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/purchase_order_quantities_body.h"

namespace vltjc {

namespace {

// Eleven cells: the two leading ones, the budgets, the units, the cost per
// unit (blank on a sum), the costs and the uncommitted budget (or what
// stands in its place).
std::string quantityRow(std::string first, std::string second, const ReviewAmounts& a, const Money& unitBudget,
                        const Money& unitsToDate, std::string costPerUnit, std::string uncommitted = {}) {
  // An empty uncommitted argument means there is no vendor text to show, so the figure itself
  // fills the eleventh cell. The cells stand in the order of the second heading row in
  // startDefinition, and the two have to change together.
  return exportRow({std::move(first), std::move(second), exportAmount(a.original.value()),
                    exportAmount(a.current.value()), exportAmount(unitBudget.value()),
                    exportAmount(unitsToDate.value()), std::move(costPerUnit), exportAmount(a.cost.value()),
                    exportAmount(a.committed.value()), exportAmount(a.committedTotal.value()),
                    uncommitted.empty() ? exportAmount(a.uncommitted.value()) : std::move(uncommitted)});
}

// Has the parameters the closing routine expects of a row writer. QuantitySums holds no cost per
// unit, since unit costs of different lines cannot be added, so that cell goes out empty.
std::string quantitySumsRow(std::string first, std::string second, const QuantitySums& sums) {
  return quantityRow(std::move(first), std::move(second), sums.review.amounts, sums.unitBudget, sums.unitsToDate, "");
}

std::string qtyOneDecimal(const Money& value) { return exportNumber(value.value(), "n-10.1"); }

}  // namespace

void PurchaseOrderQuantitiesBody::startDefinition(vlt::report::Report&, const AnalysisState& state,
                                                  std::vector<std::string>& rows) {
  exportTitleRows(state.companyName, kReviewTitle, rows);
  // The tabs place each group word over its first column: counted from one, Budget is cell 3,
  // Units 5, Costs 8 and Uncommitted 11.
  rows.emplace_back("\t\tBudget\t\tUnits\t\t\tCosts\t\t\tUncommitted");
  rows.emplace_back(
      "Cost Code\tDescription\tEstimate\tCurrent\tEstimate\tActual\tCost per "
      "Unit\tActual\tCommitted\t"
      "Total\tBudget");
}

void PurchaseOrderQuantitiesBody::exportBand(AnalysisBand band, const AnalysisState& state,
                                             std::vector<std::string>& rows) {
  // True means the band's rows are already written; going on would hand the same band to the
  // closing routine as well.
  if (exportReviewJobBand(band, state, rows)) return;
  switch (band) {
    case AnalysisBand::Line:
      rows.push_back(quantityRow(exportText(state.costCodeDisplay), exportText(state.line.Description.str()),
                                 line_.review.amounts, line_.unitBudget, line_.unitsToDate,
                                 exportAmount(line_.costPerUnit.value()), reviewVendorCell(state)));
      break;
    case AnalysisBand::GroupCodeTotals:
      rows.push_back(quantitySumsRow("", exportText(state.groupTotalString), groupCode_));
      rows.emplace_back();
      break;
    case AnalysisBand::CostTypeTotals: {
      // state.costType must already name the row being written. Quantities are gathered for labour
      // only, so another type's row has amounts but nothing added to its units.
      const QuantityTypeRow& type = types_[state.costType];
      const ReviewAmounts& a = type.review.amounts;
      rows.push_back(exportRow({"", exportText(state.costTypeCaption), exportAmount(a.original.value()),
                                exportAmount(a.current.value()), qtyOneDecimal(type.estimatedQuantity),
                                qtyOneDecimal(type.quantityToDate), qtyOneDecimal(type.costPerUnit()),
                                exportAmount(a.cost.value()), exportAmount(a.committed.value()),
                                exportAmount(a.committedTotal.value()), exportAmount(a.uncommitted.value())}));
      break;
    }
    default: exportClosingBand(band, state, "Grand Totals for this Report", quantitySumsRow, rows); break;
  }
}

std::unique_ptr<AnalysisReportBody> purchaseOrderQuantitiesBody() {
  return std::make_unique<PurchaseOrderQuantitiesBody>();
}

// The body is a local, so each run starts with its own sums, and it outlives the run, whose bands
// read their figures from it.
void PrintPurchaseOrderReviewQuantities(AnalysisModule& module) {
  PurchaseOrderQuantitiesBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
