// The Purchase Order Review with quantities' body: its figures, hooks,
// bands and export rows (see purchase_order_quantities.h). Private to the
// report's sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/analysis_report.h"
#include "reports/analysis/body_sums.h"
#include "reports/analysis/purchase_order_quantities_figures.h"
#include "reports/analysis/purchase_order_review_body.h"

namespace vltjc {

// The line, the subtotal levels, the cost-type rows and the contract blocks are inherited from
// CalculatedLinesBody, which is given this report's three figure types; this class adds only how
// they are laid out and exported. The page's bands keep a pointer to the body, so it must not be
// moved or destroyed while its report is in use.
class PurchaseOrderQuantitiesBody final : public CalculatedLinesBody<QuantityLine, QuantitySums, QuantityTypeRow> {
 public:
  std::string procedure() const override { return "PrintPurchaseOrderReviewQuantities"; }
  // Uses the plain review's choice between units and vendor, so addLineBands must define bands
  // under the same two names.
  std::string_view lineBand(const AnalysisState& state) const override { return reviewLineBand(state); }

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:
  // addBands calls these four in the order they stand here.
  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);
};

}  // namespace vltjc
