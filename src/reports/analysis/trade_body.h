// The trade analysis' printer (see trade_analysis.h): its bands, and the
// printing of one definition into them with its export rows. The report
// procedure runs it on the definition frame; a test may print with it
// directly, on a user session's thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/report.h"
#include "reportdefs/analysis_module.h"
#include "reports/analysis/analysis_report.h"
#include "reports/analysis/trade_figures.h"

namespace vltjc {

inline constexpr std::string_view kTradeHeaderBand = "TRADEHEADER";
inline constexpr std::string_view kGeneralHeaderBand = "GENHEADER";
inline constexpr std::string_view kFeeHeaderBand = "FEEHEADER";
inline constexpr std::string_view kTradeLineBand = "UNITS";
inline constexpr std::string_view kTradeTotalsBand = "TRADETOTALS";
inline constexpr std::string_view kGeneralTotalsBand = "GENERALTOTALS";
inline constexpr std::string_view kJobTotalsNoPageBand = "JOBTOTALSNOPAGE";
inline constexpr std::string_view kJobTotalsPagedBand = "JOBTOTALSPAGED";

class TradePrinter {
 public:
  explicit TradePrinter(AnalysisModule& module) : module_(module) {}

  // The page setup and every band, the common ones included.
  static vlt::report::ReportSetup setup();
  void addBands(vlt::report::Report& report);
  // Prints the definition of `inputs`: false when the run was cancelled.
  // Tables are opened when closed.
  bool print(vlt::report::Report& report, const AnalysisInputs& inputs, std::vector<std::string>& rows,
             WalkProgress& progress);

 private:
  struct JobRows;

  void addHeadingBands(vlt::report::Report& report);
  void addLineBands(vlt::report::Report& report);
  void addTotalBands(vlt::report::Report& report);

  // One job's rows, in print order; its bands and export rows.
  void printJob(vlt::report::Report& report, const JobRows& job, bool mayFollow);
  void heading(vlt::report::Report& report, const JobRows& job);
  void sectionTotals(vlt::report::Report& report);
  void line(vlt::report::Report& report, const TradeRow& row);
  void changeOrders(vlt::report::Report& report, const TradeRow& row);

  AnalysisModule& module_;
  AnalysisState state_;
  std::vector<std::string>* rows_ = nullptr;
  const vlt::tables::JCLimitsRecord* definition_ = nullptr;
  std::size_t codeLength_ = 10;  // the company's cost-code length

  // What the bands show.
  std::string completePrompt_;
  TradeRow row_;
  TradeSection open_ = TradeSection::Trades;
  TradeAmounts trades_, general_, job_;
  vlt::Decimal profitMargin_;
  LineChangeOrder changeOrder_;
  std::vector<vlt::tables::JCCODRecord> details_;
  std::vector<vlt::tables::JCCOHRecord> orders_;
};

}  // namespace vltjc
