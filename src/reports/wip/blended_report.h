// PrintJCBlended: the "Job Summary Blended Report" of the summary definition
// (type "H") whose limit ID REPORTFILTER holds as text, run by the summary
// server.
//
// For every job the definition selects (the family's walk) it prints a block:
// the original contract and budgets by type, each approved or pending change
// order, the current ("Total:"), actual and balance-to-finish lines, each
// with its gross profit and percent (blended_figures.h, gathered by
// blended_gathering.h); in job-ID order, or job-name order with "Sort by Job
// Name". More than one job adds a grand block whose gross profits are worked
// from the grand sums. Landscape; its PDF "Job Summary Report.pdf" in the
// data folder; no export. Readability bars run on across every band; with
// colour coding, a job's title takes its status colour (the grand block's
// title keeps the default colour).
//
// BlendedSummary is the report's part of the frame (wip_frame.h); a run makes
// a new one.
#pragma once

#include <optional>
#include <vector>

#include "reports/wip/blended_bands.h"
#include "reports/wip/blended_gathering.h"
#include "reports/wip/wip_frame.h"

namespace vltjc {

void PrintJCBlended();

class BlendedSummary : public WipReportBody {
 public:
  std::string procedure() const override { return "PrintJCBlended"; }
  std::string_view pdfName() const override { return "Job Summary Report.pdf"; }
  bool gathersReceivables() const override { return false; }
  bool addsCommittedCosts() const override { return true; }
  bool datesAsOf() const override { return false; }

  vlt::report::ReportSetup setup() const override { return blendedReportSetup(); }
  void addBands(vlt::report::Report& report, const WipRunState& state) override;
  void exportHeading(const WipRunState&, std::vector<std::string>&) const override {}
  std::optional<SummaryDescriptionOptions> gatherOwnFigures(const vlt::tables::JCLimitsRecord& definition) override;
  void addJob(const vlt::tables::JCHeaderRecord& job, const JobAmounts& amounts) override;
  bool print(vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition,
             std::vector<std::string>& rows, const std::function<bool()>& goOn) override;

 private:
  std::optional<BlendedGathering> gathering_;
  std::vector<BlendedJob> jobs_;
  BlendedFigures grand_;  // the grand block's sums, read by the bands as it prints
  BlendedLineView view_;
};

}  // namespace vltjc
