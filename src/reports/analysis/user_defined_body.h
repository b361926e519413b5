// The user-defined analysis's body: its figures, hooks, bands and export
// rows (see user_defined_analysis.h). Private to the report's sources.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/analysis_report.h"
#include "reports/analysis/body_sums.h"
#include "reports/analysis/user_defined_columns.h"
#include "reports/analysis/user_defined_figures.h"

namespace vltjc {

inline constexpr std::string_view kUdUnitsBand = "UNITS";
inline constexpr std::string_view kUdVendorBand = "VENDOR";
inline constexpr std::string_view kUdOverBand = "OVER";

class UserDefinedAnalysisBody final : public CalculatedLinesBody<UdLine, UdSums, UdTypeRow> {
 public:
  std::string procedure() const override { return "PrintUserDefinedAnalysis"; }
  std::string_view lineBand(const AnalysisState& state) const override;
  AnalysisBand grandBand(const AnalysisState& state) const override;

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void layOutFor(vlt::report::Report& report, const AnalysisState& state) override;
  static void moveVendorClearOfColumns(vlt::report::Report& report);
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  void addLine(const AnalysisState& state) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:
  using RowOf = std::function<const UdRow&()>;

  // The line's row, built once per line when its band first asks.
  const UdRow& lineRow(const AnalysisState& state) const;
  UdRow typeRow(const AnalysisState& state) const;
  RowOf totalRow(const UdSums& sums, UdRowKind kind);
  static UdRow sumsRow(const UdSums& sums, UdRowKind kind, std::string label, bool twoCells = false);

  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);

  std::uint64_t lineSerial_ = 0;
  mutable std::uint64_t shownSerial_ = 0;
  mutable UdRow shownLine_;
  UdRow shownTotal_;  // the total a band is showing
  UdPlacement placement_;
};

// Every column control of a band of rows of `kind`, unplaced and hidden
// until the layout places it; named "<prefix>#<code>".
void addUdColumns(vlt::report::Band& band, int y, UdRowKind kind, std::function<const UdRow&()> row,
                  const std::string& prefix = {});

}  // namespace vltjc
