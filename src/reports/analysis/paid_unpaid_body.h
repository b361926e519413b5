// The paid versus unpaid invoices analysis' body: its figures, hooks, bands
// and export rows (see paid_unpaid.h). Private to the report's sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/analysis_report.h"
#include "reports/analysis/body_sums.h"
#include "reports/analysis/paid_unpaid_figures.h"

namespace vltjc {

inline constexpr std::string_view kPaidUnpaidTitle = "Accounts Payable: Paid vs Unpaid Invoices";
// lineBand() returns one of these three names and addLineBands() adds a band under each, so both
// must go on using the same constants.
inline constexpr std::string_view kPaidVendorBand = "VENDOR";
inline constexpr std::string_view kPaidUnitsBand = "UNITS";
inline constexpr std::string_view kPaidOverBand = "OVER";

// The current line's figures, the sums of each level and the contract blocks come from the base,
// which takes PaidLine and PaidSums as its types; this class adds the report's choices, layout and
// export. Its bands keep pointers into the object, so it must outlive the report they are added
// to.
class PaidUnpaidBody final : public CalculatedLinesBody<PaidLine, PaidSums> {
 public:
  // The same name as the free function that runs this report.
  std::string procedure() const override { return "PrintPaidvsUnpaidInvoices"; }
  std::string_view lineBand(const AnalysisState& state) const override;
  BeforeGrandTotals beforeGrandTotals() const override { return BeforeGrandTotals::PlainBlankBand; }
  bool keepsInactiveJobs() const override { return true; }
  bool limitsLinesByActivity() const override { return true; }

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  // Fills grandBlock_ from grand_, so those sums must be complete by then.
  void endRun(const AnalysisState& state) override;
  void exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) override;

 private:

  void addHeader(vlt::report::Report& report, const AnalysisState& state);
  void addJobBands(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addTotalBands(vlt::report::Report& report, const AnalysisState& state);
};

}  // namespace vltjc
