// The list of budgeted cost codes' body (see cost_code_list.h). Private to
// the report's sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

inline constexpr std::string_view kCodeListTitle = "List of Budgeted Cost Codes";
inline constexpr std::string_view kCodeListLineBand = "COSTCODE";

class CostCodeListBody final : public AnalysisReportBody {
 public:
  std::string procedure() const override { return "PrintCodesOnly"; }
  std::string_view lineBand(const AnalysisState&) const override { return kCodeListLineBand; }
  bool listsOnly() const override { return true; }

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  // A listing keeps no figures: the frame calls none of these.
  void startJob(const AnalysisState&) override {}
  bool takeLine(const AnalysisState&, const CalcResults&) override { return true; }
  void addLine(const AnalysisState&) override {}
  void restart(SubtotalLevel) override {}
  void endJob(const AnalysisState&) override {}
  void endRun(const AnalysisState&) override {}
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

  // "(" vendor number ") " name for a line whose vendor exists, else blank.
  static std::string vendorString(const AnalysisState& state);
  // "Job " ID " - " name.
  static std::string jobString(const AnalysisState& state);
};

}  // namespace vltjc
