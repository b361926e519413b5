// The Cost vs Budget report's body: its figures, hooks, bands and export
// rows (see cost_vs_budget.h). Private to the report's sources.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "reports/analysis/body_sums.h"
#include "reports/analysis/analysis_report.h"
#include "reports/analysis/cost_vs_budget_figures.h"

namespace vltjc {

inline constexpr std::string_view kCostVsBudgetTitle = "Cost vs Budget Job Cost Analysis";
inline constexpr std::string_view kCostVsBudgetLineBand = "COSTS";

// The working variables the bands keep their percents in, with their
// places: a percent is stored at its variable's places, then printed whole
// by its band's picture (declared_variable.h). The export writes the same.
inline constexpr PercentVariables kLinePercents{{"OVERCURRENT", 2}, {"CALCPERCENT", 2}, {"COSTPERCENT", 0}};
inline constexpr DeclaredVariable kFieldReported{"FRPT", 0};
inline constexpr PercentVariables kSecondTotalsPercents{
    {"GROUPOVER2", 4}, {"GROUPCALC2", 4}, {"GROUPCOSTPERCENT2", 0}};
inline constexpr PercentVariables kFirstTotalsPercents{{"GROUPOVER", 2}, {"GROUPCALC", 2}, {"GROUPCOSTPERCENT", 0}};
// The group-code subtotal shows its own group's percents, kept in the
// variables its band prints: the first level's.
inline constexpr PercentVariables kGroupCodeTotalsPercents = kFirstTotalsPercents;
inline constexpr PercentVariables kJobTotalsPercents{{"TOTALOVER", 2}, {"TOTALCALC", 2}, {"TOTALCOSTPERCENT", 0}};
inline constexpr PercentVariables kGrandTotalsPercents{{"GRANDOVER", 4}, {"GRANDCALC", 4}, {"GRANDCOSTPERCENT", 0}};

class CostVsBudgetBody final : public TotallingBody<CostSums> {
 public:
  std::string procedure() const override { return "PrintCostvsBudget"; }
  std::string_view lineBand(const AnalysisState&) const override { return kCostVsBudgetLineBand; }
  // A line's cost share is of its job's total cost to date.
  bool needsJobTotalCost() const override { return true; }
  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  bool takeLine(const AnalysisState& state, const CalcResults& slots) override;
  void addLine(const AnalysisState& state) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:
  // What the line's subcontractor column shows.
  static std::string subcontractor(const AnalysisState& state);

  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);

  CostLine line_;
};

}  // namespace vltjc
