// The comparison analysis' body: its figures, hooks, bands and export rows
// (see comparison.h). Private to the report's sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/body_sums.h"
#include "reports/analysis/analysis_report.h"
#include "reports/analysis/comparison_figures.h"

namespace vltjc {

inline constexpr std::string_view kComparisonTitle = "Comparison Job Cost Analysis";
// The line bands: a line with a vendor (or any subcontract line), any other
// line, a subcontract line paid beyond its work, and a line that could not
// be calculated (zeros, marked in the overrun column).
inline constexpr std::string_view kComparisonVendorBand = "VENDOR";
inline constexpr std::string_view kComparisonUnitsBand = "UNITS";
inline constexpr std::string_view kComparisonOverBand = "OVER";
inline constexpr std::string_view kComparisonFailedBand = "NOTCALCULATED";
inline constexpr std::string_view kComparisonOverPaid = "OVER PAID";
inline constexpr std::string_view kComparisonNotCalculated = "Not calculated";

class ComparisonBody final : public CalculatedLinesBody<ComparisonLine, ComparisonSums> {
 public:
  std::string procedure() const override { return "PrintComparisonJCAnal"; }
  // Its budget-line bands, of which lineBand picks one per line.
  std::vector<std::string_view> lineBands() const {
    return {kComparisonVendorBand, kComparisonUnitsBand, kComparisonOverBand, kComparisonFailedBand};
  }
  std::string_view lineBand(const AnalysisState& state) const override;
  bool limitsLinesByActivity() const override { return true; }
  bool totalsGroupCodesInSummary() const override { return false; }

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
