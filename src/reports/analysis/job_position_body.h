// The Job Position report's body: its figures, hooks, bands and export rows
// (see job_position.h). Private to the report's sources.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/analysis_report.h"
#include "reports/analysis/body_sums.h"
#include "reports/analysis/job_position_figures.h"

namespace vltjc {

inline constexpr std::string_view kJobPositionTitle = "Job Position Report";
inline constexpr std::string_view kPositionUnitsBand = "UNITS";
inline constexpr std::string_view kPositionVendorBand = "VENDOR";
inline constexpr std::string_view kPositionFailedBand = "NOTCALCULATED";
// The series block's cost-type rows, in kPositionCostTypes order.
inline constexpr std::array<std::string_view, 6> kPositionTypeBands{
    "GROUPINGLAB", "GROUPINGMAT", "GROUPINGSUB", "GROUPINGEQU", "GROUPINGGEN", "GROUPINGBUR"};

class JobPositionBody final : public TotallingBody<PositionSums> {
 public:
  std::string procedure() const override { return "PrintJobPositionReport"; }
  std::string_view lineBand(const AnalysisState& state) const override;
  BeforeGrandTotals beforeGrandTotals() const override {
    return detail_ ? BeforeGrandTotals::Nothing : BeforeGrandTotals::PlainBlankBand;
  }
  std::vector<BodyBand> bandsBefore(AnalysisBand band, const AnalysisState& state) override;
  bool spacesSummarySubtotal(SubtotalLevel level) const override { return level == SubtotalLevel::First; }
  bool totalsGroupCodesInSummary() const override { return false; }
  bool limitsLinesByActivity() const override { return true; }

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  void startJob(const AnalysisState& state) override;
  bool takeLine(const AnalysisState& state, const CalcResults& slots) override;
  void addLine(const AnalysisState& state) override;
  void restart(SubtotalLevel level) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:
  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addSeriesBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);
  // Hours of a labour line: its stored unit budget and its units to date,
  // at every level but the group code's.
  void addHours(const vlt::tables::JCCostRecord& line);

  bool detail_ = true;
  PositionLine line_;
  Money storedUnits_;  // the line's unit budget before the run's dates change it
  PositionTypeSets firstTypes_{}, jobTypes_{};
};

}  // namespace vltjc
