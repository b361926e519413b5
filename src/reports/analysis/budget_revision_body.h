// The budget revision worksheet's body (see budget_revision.h). Private to
// the report's sources.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/body_sums.h"
#include "reports/analysis/analysis_report.h"

namespace vltjc {

inline constexpr std::string_view kRevisionTitle = "Budget Revision Worksheet";
inline constexpr std::string_view kRevisionLineBand = "VENDOR";
// Where the reviewer writes the revised budget: on the page, and in the
// export's revision column.
inline constexpr std::string_view kRevisionBox = "|__________________|";
inline constexpr std::string_view kRevisionCell = "________";

// A line's figures, and every level's sums of them.
struct RevisionFigures {
  Money original;
  Money current;
  Money costToDate;
  Money periodCost;  // the company's current fiscal period
  Money projected;

  void add(const RevisionFigures& line);
  BlockSums blockSums() const { return {current.value(), costToDate.value(), projected.value()}; }
};

class BudgetRevisionBody final : public TypeSummingBody<RevisionFigures> {
 public:
  std::string procedure() const override { return "PrintBudgetRevision"; }
  std::string_view lineBand(const AnalysisState&) const override { return kRevisionLineBand; }
  BeforeGrandTotals beforeGrandTotals() const override { return BeforeGrandTotals::Nothing; }

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  bool takeLine(const AnalysisState& state, const CalcResults& slots) override;
  void addLine(const AnalysisState& state) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:

  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);

  std::int64_t currentPeriod_ = 0;
  std::string periodLabel_;
  RevisionFigures line_;
};

}  // namespace vltjc
