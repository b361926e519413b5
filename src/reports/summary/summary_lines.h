// The one-line-per-job summaries (B "Job Cost Billings vs. Income", C "Job
// Cost vs. Billing Summary") on the summary family's frame (wip_frame.h):
// what they share, with each report's columns and figures as data.
//
// During the walk each selected job's amounts are gathered (the report's
// `amounts`, from summary_gathering.h). After it the jobs are sorted by ID,
// or by name with "Sort by Job Name", classification first with "Group by
// Classification" (a blank one first; classes that differ in case are two),
// and printed: per class its heading, its jobs and a totals line captioned
// with the class and " Totals:"; then the grand totals. Totals are the sums
// of their jobs' amounts; a report's other columns (C's percentages) are
// worked from those sums by the same `cells` that works a job's line, never
// from the lines' own. A run without jobs prints nothing at all.
//
// Every band takes part in the readability bars (the run's counter runs over
// headings, lines and totals alike); with "Color Coding by Status" a closed
// job's ID and name print red, an inactive open one's green. The export
// rows follow the bands: the class alone; the job (ID, two blanks, name) or
// the caption ("Grand Totals") and one cell per column, amounts as "n-15.2",
// percentages as "n-7.1~%~"; an empty row after each totals line.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc.h"
#include "frame/description_footer.h"
#include "platform/runtime/decimal.h"
#include "reports/summary/summary_description.h"
#include "reports/analysis/readability_bars.h"
#include "reports/summary/summary_gathering.h"
#include "reports/wip/listing_lines.h"
#include "reports/wip/wip_frame.h"

namespace vltjc {

struct SummaryColumn {
  std::string_view heading;
  int headingX;  // where the heading starts
  int x;         // where the figure's field starts
  bool percent = false;  // a percentage, narrower than an amount
};

struct SummaryLineLayout {
  std::string_view procedure;
  std::string_view title;
  SummaryLetter letter;
  int width;         // of the body, portrait
  int dateX;         // the run's date and time
  int nameWidth;     // the job's name
  int ruleFrom;      // the totals' rule over the figures
  int ruleTo;
  bool grandCaption;  // "Grand Totals" on the printed grand totals
  DescriptionFooterLayout footer;
  std::vector<SummaryColumn> columns;
};

// A job's amounts as the report sums them.
using SummaryAmounts = std::vector<vlt::Decimal>;

class SummaryLineReport : public WipReportBody {
 public:
  explicit SummaryLineReport(SummaryLineLayout layout);

  std::string procedure() const override { return std::string(layout_.procedure); }
  std::string_view pdfName() const override { return "Job Summary Report.pdf"; }
  bool gathersReceivables() const override { return false; }
  bool addsCommittedCosts() const override { return false; }
  bool datesAsOf() const override { return false; }

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const WipRunState& state) override;
  void exportHeading(const WipRunState& state, std::vector<std::string>& rows) const override;
  std::optional<SummaryDescriptionOptions> gatherOwnFigures(const vlt::tables::JCLimitsRecord& definition) override;
  std::vector<DescriptionLine> describe(const vlt::tables::JCLimitsRecord& definition,
                                        const ManagerRestriction& restriction,
                                        const SummaryDescriptionOptions& options) const override;
  void addJob(const vlt::tables::JCHeaderRecord& job, const JobAmounts& amounts) override;
  bool print(vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition,
             std::vector<std::string>& rows, const std::function<bool()>& goOn) override;

 protected:
  // The job's amounts, gathered during the walk.
  virtual SummaryAmounts amounts(const vlt::tables::JCHeaderRecord& job, const SummaryGathering& gathering) const = 0;
  // The printed figures, one per column, of a job's amounts or of a sum.
  virtual std::vector<vlt::Decimal> cells(const SummaryAmounts& amounts) const = 0;

 private:
  // What the bands in print read.
  struct View {
    std::string jobId;
    std::string jobName;
    std::string caption;
    std::vector<vlt::Decimal> cells;
  };

  // Prints the band with the next bar and writes its export row: `first`
  // and, unless it is the class heading, the view's figures.
  void printBand(vlt::report::Report& report, std::string_view band, std::vector<std::string>& rows,
                 const std::string& first);

  SummaryLineLayout layout_;
  std::unique_ptr<CalcRun> calculation_;
  std::optional<SummaryGathering> gathering_;
  std::vector<ListingJob> jobs_;
  std::map<std::string, SummaryAmounts> amounts_;  // by job ID
  View view_;
  std::optional<ReadabilityBars> bars_;
};

}  // namespace vltjc
