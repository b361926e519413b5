// The Purchase Order Review's body: its figures, hooks, bands and export
// rows (see purchase_order_review.h). Private to the report's sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/analysis_report.h"
#include "reports/analysis/body_sums.h"
#include "reports/analysis/purchase_order_review_figures.h"

namespace vltjc {

inline constexpr std::string_view kReviewTitle = "Purchase Order Review";
inline constexpr std::string_view kReviewUnitsBand = "UNITS";
inline constexpr std::string_view kReviewVendorBand = "VENDOR";

// A subcontract line, a line with a vendor, or one whose calculation failed
// prints in the vendor band (its vendor, or "Not calculated", where its
// uncommitted budget would stand).
inline std::string_view reviewLineBand(const AnalysisState& state) {
  const bool vendor = !state.lineCalculated || state.line.CostType == "S" || state.line.VendorNo != 0;
  return vendor ? kReviewVendorBand : kReviewUnitsBand;
}

// The export rows both reviews write alike: the job title's, the extended
// heading's, and a change order's (its text, and its amount in the seventh
// cell). False: another band.
bool exportReviewJobBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows);
// A line's uncommitted cell: in the vendor band its vendor (or "Not
// calculated"); empty elsewhere, where the row shows the line's uncommitted
// budget.
std::string reviewVendorCell(const AnalysisState& state);

class PurchaseOrderReviewBody final : public CalculatedLinesBody<ReviewLine, ReviewSums> {
 public:
  std::string procedure() const override { return "PrintPurchaseOrderReview"; }
  std::string_view lineBand(const AnalysisState& state) const override { return reviewLineBand(state); }

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:
  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);
};

}  // namespace vltjc
