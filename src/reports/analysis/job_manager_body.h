// The job manager analysis' body (see job_manager.h). Private to the
// report's sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/body_sums.h"
#include "reports/analysis/analysis_report.h"
#include "reports/analysis/complete_figures.h"

namespace vltjc {

// These names are inline constexpr views over literals, so the sources that include this header
// share one definition, and the text lasts for the whole run.
inline constexpr std::string_view kJobManagerTitle = "Job Manager Job Cost Analysis";
inline constexpr std::string_view kManagerVendorBand = "VENDOR";
inline constexpr std::string_view kManagerUnitsBand = "UNITS";

// Instantiates the calculated-lines base with CompleteLine and CompleteSums. The class is final,
// so the hooks overridden here are the last word for this report.
class JobManagerBody final : public CalculatedLinesBody<CompleteLine, CompleteSums> {
 public:
  std::string procedure() const override { return "PrintJobManager"; }
  // Returns a view, not a string, so the result must name storage that outlives the call, as the
  // band constants above do.
  std::string_view lineBand(const AnalysisState& state) const override;
  bool listsChangeOrders() const override { return false; }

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
