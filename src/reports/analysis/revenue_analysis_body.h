// The Cost vs. Revenue analysis' body: its figures, hooks, bands and export
// rows (see revenue_analysis.h). Private to the report's sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/analysis_report.h"
#include "reports/analysis/body_sums.h"
#include "reports/analysis/revenue_figures.h"

namespace vltjc {

inline constexpr std::string_view kRevenueTitle = "Cost vs. Revenue Job Cost Analysis";
inline constexpr std::string_view kRevenueLineBand = "UNITS";

// A line that could not be calculated adds nothing, so its revenue is not
// set against a cost never worked out.
class RevenueAnalysisBody final : public CalculatedLinesBody<RevenueLine, RevenueSums> {
 public:
  std::string procedure() const override { return "PrintRevenueAnalysis"; }
  std::string_view lineBand(const AnalysisState&) const override { return kRevenueLineBand; }
  // The job's totals close it; the grand totals follow the last job's end.
  BeforeGrandTotals beforeGrandTotals() const override { return BeforeGrandTotals::Nothing; }
  bool limitsLinesByActivity() const override { return true; }
  bool blankBeforeChangeOrderCaption() const override { return false; }

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  void endJob(const AnalysisState& state) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:

  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);
};

}  // namespace vltjc
