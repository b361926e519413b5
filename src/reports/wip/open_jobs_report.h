// PrintHalvornCustom: the "Open Jobs - Costs and Incomes Report" of the
// summary definition (type "F") whose limit ID REPORTFILTER holds as text,
// run by the summary server (and in batch runs like the other summary
// reports).
//
// For every job the definition selects (the family's walk, in job-ID order)
// it prints a block of costs to date and estimates in sixteen columns with
// the overhead from the definition's twelve percentages, total costs,
// invoice amount and net income (open_jobs_figures.h, gathered by
// open_jobs_gathering.h); nothing is summed over jobs. Landscape; its PDF
// "Job Summary Report.pdf" in the data folder; no export, no readability
// bars; with colour coding, a job's number and name take its status colour.
// Once the definition is found at least one page prints, with no job at all.
// Its description says nothing of unposted or committed costs: it gathers
// none.
//
// OpenJobsReport is the report's part of the frame (wip_frame.h); a run makes
// a new one.
#pragma once

#include <optional>
#include <vector>

#include "reports/wip/open_jobs_bands.h"
#include "reports/wip/open_jobs_gathering.h"
#include "reports/wip/wip_frame.h"

namespace vltjc {

void PrintHalvornCustom();

class OpenJobsReport : public WipReportBody {
 public:
  std::string procedure() const override { return "PrintHalvornCustom"; }
  std::string_view pdfName() const override { return "Job Summary Report.pdf"; }
  bool gathersReceivables() const override { return false; }
  bool addsCommittedCosts() const override { return false; }
  bool datesAsOf() const override { return false; }

  vlt::report::ReportSetup setup() const override { return openJobsReportSetup(); }
  void addBands(vlt::report::Report& report, const WipRunState& state) override;
  void exportHeading(const WipRunState&, std::vector<std::string>&) const override {}
  std::optional<SummaryDescriptionOptions> gatherOwnFigures(const vlt::tables::JCLimitsRecord& definition) override;
  void addJob(const vlt::tables::JCHeaderRecord& job, const JobAmounts& amounts) override;
  bool print(vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition,
             std::vector<std::string>& rows, const std::function<bool()>& goOn) override;

 private:
  std::optional<OpenJobsGathering> gathering_;
  std::vector<OpenJobsRow> jobs_;
  OpenJobsView view_;
};

}  // namespace vltjc
