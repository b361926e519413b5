// PrintJCCompSummary: the "Comprehensive Job Summary Report" (summary type
// "D") of the definition whose limit ID REPORTFILTER holds as text, run by
// the summary server.
//
// For every selected job, in job-ID order, six bands: its title; its
// profitability (revised contract, latest cost estimate, projected profit,
// percent complete, profit to date and rate); cost versus billed (capital
// contribution, required capital); earned versus billed (excess and under
// billings); its cash position (received against paid out); and the
// break-down of budgets, costs and variances by cost type
// (comp_summary_figures.h). Billed and received are the summaries' own
// (summary_gathering.h, with every unposted invoice, no receipts), cost the
// engine's by budget line; paid out, with "Include Paid Out Amount", the
// job's payments and posted payroll within the definition's ranges
// (calc/line_sources.h). An estimate other than "Calculate" marks the
// estimates with an asterisk; "User-Supplied" hides the type rows' projected
// and variance columns. Portrait, no readability bars, colour coding or
// export; no totals over the jobs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/definition.h"
#include "platform/data/tables/sys.h"
#include "reports/summary/comp_summary_figures.h"
#include "reports/summary/summary_gathering.h"
#include "reports/wip/wip_frame.h"

namespace vltjc {

void PrintJCCompSummary();

class CompSummary : public WipReportBody {
 public:
  std::string procedure() const override { return "PrintJCCompSummary"; }
  std::string_view pdfName() const override { return "Job Summary Report.pdf"; }
  bool gathersReceivables() const override { return false; }
  bool addsCommittedCosts() const override { return false; }
  bool datesAsOf() const override { return false; }

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const WipRunState& state) override;
  void exportHeading(const WipRunState&, std::vector<std::string>&) const override {}
  std::optional<SummaryDescriptionOptions> gatherOwnFigures(const vlt::tables::JCLimitsRecord& definition) override;
  std::vector<DescriptionLine> describe(const vlt::tables::JCLimitsRecord& definition,
                                        const ManagerRestriction& restriction,
                                        const SummaryDescriptionOptions& options) const override;
  void addJob(const vlt::tables::JCHeaderRecord& job, const JobAmounts& amounts) override;
  bool print(vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition,
             std::vector<std::string>& rows, const std::function<bool()>& goOn) override;

  // A job as its bands print it.
  struct Job {
    std::string jobId;
    std::string name;  // its first 30 characters
    CompJobFigures figures;
  };

 private:
  EstimateOption option_ = EstimateOption::Calculate;
  bool paidOut_ = false;
  std::unique_ptr<CalcRun> calculation_;
  std::optional<SummaryGathering> gathering_;
  std::optional<CalcRange> range_;
  vlt::tables::SystemsRecord settings_{};
  std::vector<Job> jobs_;
  const Job* shown_ = nullptr;  // what the bands in print read
  std::string burdenCaption_;
};

}  // namespace vltjc
