// The Revised Estimates report's body: its figures, hooks, bands and export
// rows (see revised_estimates.h). Private to the report's sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/analysis_report.h"
#include "reports/analysis/body_sums.h"
#include "reports/analysis/contract_block.h"
#include "reports/analysis/revised_estimates_figures.h"

namespace vltjc {

inline constexpr std::string_view kRevisedTitle = "Revised Estimates Job Cost Analysis";
inline constexpr std::string_view kRevisedUnitsBand = "UNITS";
inline constexpr std::string_view kRevisedFailedBand = "NOTCALCULATED";
inline constexpr std::string_view kRevisedBurdenBand = "BURDENLINE";

// The figures a printed line shows, as its detail band completes them.
struct RevisedShownLine {
  Money estimatedHours;  // CURRENTUNITBUDGET
  Money hoursToDate;     // QTYTODATE
  Money hoursVariance;
  Money budget;  // as the run's dates leave it
  Money variance;
};

// The job's profit block on its contract as the run's dates leave it.
struct RevisedProfit {
  Money contract, billed, budget, cost;
  ProfitFigures figures;
};

class RevisedEstimatesBody final : public AnalysisReportBody, private LevelSums<RevisedSums> {
 public:
  std::string procedure() const override { return "PrintRevisedEst"; }
  std::string_view lineBand(const AnalysisState& state) const override {
    return state.lineCalculated ? kRevisedUnitsBand : kRevisedFailedBand;
  }
  bool summarisesCostTypes() const override { return true; }
  bool summarisesCostTypesAlways() const override { return true; }
  std::string_view costTypeOrder() const override { return "BEGLMS"; }
  bool shadesJobTotals() const override { return false; }
  bool offersExtendedJobFooter() const override { return false; }
  // Jobs on one page stand two blank bands apart: the walk's own and this one.
  int shadedSpacesAfterJob() const override { return 1; }
  std::vector<BodyBand> bandsBefore(AnalysisBand band, const AnalysisState& state) override;

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  void startJob(const AnalysisState& state) override;
  bool takeLine(const AnalysisState& state, const CalcResults& slots) override;
  void addLine(const AnalysisState& state) override;
  void restart(SubtotalLevel level) override { restartSums(level); }
  void endJob(const AnalysisState& state) override;
  void endRun(const AnalysisState& state) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:
  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addSubtotalBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);
  void addHours(const vlt::tables::JCCostRecord& line);
  // The cost of the job or of the run with its burden.
  vlt::Decimal jobCost() const { return job_.cost.value() + jobBurden_.value(); }
  vlt::Decimal grandCost() const { return grand_.cost.value() + grandBurden_.value(); }

  std::string burdenTypes_;  // none: no burden line
  vlt::Decimal burdenPercent_;
  std::string costHeading_;  // "Cost To-Date" and the cost marker
  RevisedLine line_;
  Money storedBudget_, storedUnits_;  // before the run's dates back change orders out
  RevisedShownLine shown_;
  RevisedTypeRows types_;
  Money burdenBase_, jobBurden_, grandBurden_;
  std::string burdenText_;
  Money grandOriginal_, grandResult5_, grandResult6_;
  RevisedProfit jobProfit_;
  ContractBlock grandBlock_;
};

}  // namespace vltjc
