// The job status report's body: its figures, hooks and bands (see
// job_status.h). Private to the report's sources.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/body_sums.h"
#include "reports/analysis/analysis_report.h"
#include "reports/analysis/job_status_figures.h"

namespace vltjc {

inline constexpr std::string_view kJobStatusTitle = "Job Status Report";
inline constexpr std::string_view kStatusLineBand = "UNITS";
// The bands the report prints at a job's end, besides the frame's.
inline constexpr std::string_view kStatusJobTotalsBand = "JOBTOTALSPAGED";
inline constexpr std::string_view kStatusTypeBand = "TYPETOTAL";
inline constexpr std::string_view kStatusBurdenBand = "BURDENLINE";
inline constexpr std::string_view kStatusProfitBand = "JOBTOTALSNOPAGE";
inline constexpr std::string_view kStatusBillingHeadBand = "BILLINGHEAD";
inline constexpr std::string_view kStatusBillingLineBand = "BILLINGLINE";
inline constexpr std::string_view kStatusBillingTotalsBand = "BILLINGTOTALS";
inline constexpr int kProfitShadingRows = 8;

// The private base LevelSums keeps the sums by level out of callers' reach, so they deal with this
// class only as an AnalysisReportBody. The hooks pass figures to one another through the fields
// below, so what a hook leaves in a field must still hold when a later one reads it.
class JobStatusBody final : public AnalysisReportBody, private LevelSums<StatusSums> {
 public:
  std::string procedure() const override { return "PrintJobStatus"; }
  std::string_view lineBand(const AnalysisState&) const override { return kStatusLineBand; }
  bool offersExtendedHeadings() const override { return false; }
  bool shadesJobTitle() const override { return false; }
  bool offersExtendedFooters() const override { return false; }
  bool rulesSubtotals() const override { return false; }
  bool totalsGroupCodesInSummary() const override { return false; }
  bool notesAfterJob() const override { return true; }
  bool printsJobEnd() const override { return true; }
  BeforeGrandTotals beforeGrandTotals() const override { return BeforeGrandTotals::Nothing; }
  AnalysisBand grandBand(const AnalysisState&) const override;

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  void startDefinition(vlt::report::Report& report, const AnalysisState& state,
                       std::vector<std::string>& rows) override;
  void startJob(const AnalysisState& state) override;
  bool takeLine(const AnalysisState& state, const CalcResults& slots) override;
  void addLine(const AnalysisState& state) override;
  void restart(SubtotalLevel level) override;
  void endJob(const AnalysisState& state) override;
  void printJobEnd(const AnalysisState& state, BandPrinter& printer) override;
  void endRun(const AnalysisState& state) override;
  // The report has no export.
  void exportBand(AnalysisBand, const AnalysisState&, std::vector<std::string>&) override {}

 private:
  void addJobBlock(vlt::report::Report& report, const AnalysisState& state);
  void addLineBands(vlt::report::Report& report, const AnalysisState& state);
  void addJobEndBands(vlt::report::Report& report, const AnalysisState& state);
  void addGrandBands(vlt::report::Report& report, const AnalysisState& state);

  // Borrowed pointers, both null until set: the class frees neither, so what they point to must
  // outlive their use here.
  vlt::report::Report* report_ = nullptr;
  const vlt::tables::JCLimitsRecord* definition_ = nullptr;

  // The job's block.
  ChangeOrderStatusTotals statuses_;
  std::array<std::string, 4> statusCaptions_;  // approved, pending, rejected, internal
  std::string projectManager_, superintendent_, customerName_;
  Money openRetainage_;

  // The line being printed.
  Money lineCost_;
  // The braces zero the slots, so a read before the first line finds zeros rather than leftover
  // memory.
  CalcResults slots_{};

  // The map sorts by character code, which gives this order without a separate sort. Indexing a
  // type that isn't there adds an entry with zero sums, so look it up with find when only testing.
  std::map<char, StatusSums> types_;  // in the summary's order: B E G L M S
  bool keptLine_ = false;
  // Held apart from the cost it is worked out from: 10 percent of 1,000 is 100, but taken again
  // from a cost that already holds the burden, 1,100, it would come to 110.
  Money burden_;
  StatusProfit jobProfit_, grandProfit_;
  // Holds copies of the phases' fields, so printing doesn't depend on where JCPhase stands.
  BillingSchedule billing_;
  // Null when no phase is current. A pointer into billing_.phases dangles once that vector grows
  // or billing_ is replaced, so it must be set again after either.
  const BillingRow* phase_ = nullptr;  // the phase being printed
  char type_ = ' ';                    // the cost type being printed
  // Spans the whole run: clearing it at each job would let the last job alone choose the grand
  // totals' layout.
  LayoutSums layout_;
};

}  // namespace vltjc
