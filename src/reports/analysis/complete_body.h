// The complete analysis' body: its figures, hooks, bands and export rows
// (see complete.h). Private to the report's sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/body_sums.h"
#include "reports/analysis/analysis_report.h"
#include "reports/analysis/complete_figures.h"

namespace vltjc {

inline constexpr std::string_view kCompleteTitle = "Complete Job Cost Analysis";
// The line bands: a line with a vendor (or any subcontract line), a line
// with its quantities, and a subcontract line paid beyond its work.
inline constexpr std::string_view kVendorBand = "VENDOR";
inline constexpr std::string_view kUnitsBand = "UNITS";
inline constexpr std::string_view kOverBand = "OVER";
inline constexpr std::string_view kOverPaid = "OVER PAID";

class CompleteBody final : public CalculatedLinesBody<CompleteLine, CompleteSums, CostTypeRow> {
 public:
  std::string procedure() const override { return "PrintComplete"; }
  std::string_view lineBand(const AnalysisState& state) const override;
  BeforeGrandTotals beforeGrandTotals() const override { return BeforeGrandTotals::Nothing; }
  AnalysisBand grandBand(const AnalysisState& state) const override;

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:
  // The cost type's row, by the name its bands read it.
  const CostTypeRow& typeRow(char costType) const { return typeSums(costType); }

  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);
};

}  // namespace vltjc
