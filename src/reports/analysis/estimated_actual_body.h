// The Estimated vs Actual report's body: its figures, hooks, bands and
// export rows (see estimated_actual.h). Private to the report's sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/analysis_report.h"
#include "reports/analysis/body_sums.h"
#include "reports/analysis/estimated_actual_figures.h"

namespace vltjc {

inline constexpr std::string_view kEstimatedTitle = "Estimated vs Actual Job Cost Analysis";
inline constexpr std::string_view kEstimatedUnitsBand = "UNITS";
inline constexpr std::string_view kEstimatedFailedBand = "NOTCALCULATED";

class EstimatedActualBody final : public TypeSummingBody<EstimatedSums, EstimatedTypeRow> {
 public:
  std::string procedure() const override { return "PrintEstvsActJCAnal"; }
  std::string_view lineBand(const AnalysisState& state) const override {
    return state.lineCalculated ? kEstimatedUnitsBand : kEstimatedFailedBand;
  }
  bool summarisesCostTypesAlways() const override { return true; }
  std::string_view costTypeOrder() const override { return "BEGLMS"; }
  BeforeGrandTotals beforeGrandTotals() const override { return BeforeGrandTotals::Nothing; }
  bool totalsGroupCodesInSummary() const override { return false; }
  bool notesBeforeHeading() const override { return true; }
  bool headingUnbilledOfRunContract() const override { return true; }
  bool endsPageAfterEveryJob() const override { return true; }
  int shadedSpacesAfterJob() const override { return 2; }
  bool readsGrandTotalsOnSeparatePage() const override { return false; }

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  bool takeLine(const AnalysisState& state, const CalcResults& slots) override;
  void addLine(const AnalysisState& state) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;
  // The report's contract summary writes its count after the colon:
  // "Total Change Orders:(n)"; a job's keeps "Total Change Orders(n):".
  void endRun(const AnalysisState& state) override;

 private:
  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addSubtotalBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);
  void addHours(const vlt::tables::JCCostRecord& line);
  // A series subtotal's Calc: the one that closes a job at summary level
  // is full when its series has cost but no budget.
  vlt::Decimal firstCalc(const AnalysisState& state) const { return first_.calc(!detail_ && state.closingJob); }

  bool detail_ = true;
  EstimatedLine line_;
  Money storedUnits_;  // before the run's dates back change orders out
};

}  // namespace vltjc
