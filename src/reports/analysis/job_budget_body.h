// The job budget listing's body (see job_budget.h). Private to the report's
// sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/body_sums.h"
#include "reports/analysis/analysis_report.h"
#include "reports/analysis/complete_figures.h"

namespace vltjc {

// Both strings and band names are compile-time constants, so a std::string_view of one stays valid
// for the whole run, which a band choice handed back as a view requires.
inline constexpr std::string_view kBudgetTitle = "Job Budget Listing";
inline constexpr std::string_view kBudgetVendorBand = "VENDOR";
inline constexpr std::string_view kBudgetUnitsBand = "UNITS";
inline constexpr std::string_view kBudgetOverBand = "OVER";

// The line and sum arithmetic is inherited from CalculatedLinesBody, instantiated with the
// complete analysis' types, so this class adds page layout, export rows and band choices.
class JobBudgetBody final : public CalculatedLinesBody<CompleteLine, CompleteSums> {
 public:
  std::string procedure() const override { return "PrintBudget"; }
  std::string_view lineBand(const AnalysisState& state) const override;
  // A fixed answer that takes no state, unlike lineBand and grandBand, whose choice may depend on
  // the run.
  bool extendedFooterOnSeparatePage() const override { return false; }
  AnalysisBand grandBand(const AnalysisState& state) const override;

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:

  // These return nothing, so what they build reaches the caller through the report reference.
  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);
};

}  // namespace vltjc
