// The Cost vs Budget report's body: its figures, hooks, bands and export
// rows (see cost_vs_budget.h). Private to the report's sources.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "reports/analysis/analysis_report.h"
#include "reports/analysis/cost_vs_budget_figures.h"

namespace vltjc {

inline constexpr std::string_view kCostVsBudgetTitle = "Cost vs Budget Job Cost Analysis";
inline constexpr std::string_view kCostVsBudgetLineBand = "COSTS";

class CostVsBudgetBody final : public AnalysisReportBody {
 public:
  std::string procedure() const override { return "PrintCostvsBudget"; }
  std::vector<std::string_view> lineBands() const override { return {kCostVsBudgetLineBand}; }
  std::string_view lineBand(const AnalysisState&) const override { return kCostVsBudgetLineBand; }
  // A line's cost share is of its job's total cost to date.
  bool needsJobTotalCost() const override { return true; }
  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  void startJob(const AnalysisState& state) override;
  bool takeLine(const AnalysisState& state, const CalcResults& slots) override;
  void addLine(const AnalysisState& state) override;
  void restart(SubtotalLevel level) override;
  void endJob(const AnalysisState& state) override;
  void endRun(const AnalysisState& state) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:
  // What the line's subcontractor column shows.
  static std::string subcontractor(const AnalysisState& state);

  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);

  CostLine line_;
  CostSums first_, second_, groupCode_, job_, grand_;
  ContractBlock jobBlock_, grandBlock_;
};

}  // namespace vltjc
