// The complete job cost analysis in whole units: its body's figures, hooks,
// bands and export rows (see custom_cost.h). Private to the report's
// sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/analysis_report.h"
#include "reports/analysis/body_sums.h"
#include "reports/analysis/custom_cost_figures.h"

namespace vltjc {

inline constexpr std::string_view kCustomCostTitle = "Complete Job Cost Analysis";
inline constexpr std::string_view kCustomVendorBand = "VENDOR";
inline constexpr std::string_view kCustomUnitsBand = "UNITS";
inline constexpr std::string_view kCustomOverBand = "OVER";
inline constexpr std::string_view kCustomOverPaid = "OVER PAID";
// Printed lines (change orders counting) between two blank bands.
inline constexpr int kLinesBetweenSpaces = 5;

class CustomCostBody final : public TypeSummingBody<CustomCostFigures> {
 public:
  std::string procedure() const override { return "PrintCustomJobCostReport"; }
  std::string_view lineBand(const AnalysisState& state) const override;
  BeforeGrandTotals beforeGrandTotals() const override { return BeforeGrandTotals::Nothing; }
  bool readsGrandTotalsOnSeparatePage() const override { return false; }
  bool limitsLinesByActivity() const override { return true; }
  bool calculatesLines() const override { return false; }
  bool readsDefinitionByLimitId() const override { return true; }
  bool followsPrintOrder() const override { return false; }
  bool followsOrientation() const override { return false; }
  bool backsOutChangeOrders() const override { return false; }
  ContractUnits contractUnits() const override { return ContractUnits::Whole; }
  AnalysisBand grandBand(const AnalysisState& state) const override;
  std::vector<BodyBand> bandsBefore(AnalysisBand band, const AnalysisState& state) override;

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  void startJob(const AnalysisState& state) override;
  bool takeLine(const AnalysisState& state, const CalcResults& slots) override;
  void addLine(const AnalysisState& state) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:
  // The vendor layout's description: the line's, then the vendor's name in
  // parentheses when it has one, cut at 70.
  std::string vendorDescription(const AnalysisState& state) const;
  std::string grandRow() const;

  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);

  CustomCostLine line_;
  int linesSinceSpace_ = 0;
};

}  // namespace vltjc
