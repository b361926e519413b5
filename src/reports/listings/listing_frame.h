// The frame of the listing and summary reports: the run from the caller's
// hand-off (the definition's limit ID as text in REPORTFILTER) to the shared
// output tail, with each report's differences taken from its row
// (listing_reports.h).
//
// runListingReport has two forms, one per body:
//
// - A listing (job, code, totals, equipment) runs on the frame of saved-
//   definition reports (reportdefs/definition_report.h). Once its definition
//   is found: the report names its PDF in the data folder and forgets a PDF
//   or e-mail asked for before the run; the page is fitted to landscape when
//   the definition asks, by the row's factor; the manager restriction is
//   decided (reportdefs/run_restriction.h; not for the code listing), and an
//   unreadable user or employee file prints nothing; the body describes the
//   definition (the footer prints the first 12 lines) and prints. The
//   nothing-to-print notice counts the row's table.
//
// - A summary (B, C, D) runs on the summary family's frame
//   (reports/wip/wip_frame.h) with its row's progress captions: B's window
//   reads "Initializing Data" while previewing until the walk starts, and
//   each summary names itself once it walks the jobs.
//
// Everything a run keeps lives in the run: two runs on two threads share no
// state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frame/report_output_job.h"
#include "platform/data/file.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/report.h"
#include "platform/runtime/result.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/manager_restriction.h"
#include "reports/wip/wip_frame.h"

namespace vltjc {

// What the common page header and footer of a listing read: the company,
// the run's date and time, the description lines and the footer message,
// as the summaries' pages read them.
using ListingPageState = WipRunState;

// The run as the body prints it.
class ListingRun {
 public:
  ListingRun(ReportJob& job, vlt::report::Report& report, const ManagerRestriction& restriction,
             ListingPageState& page, LimitDescriptionLines& description)
      : job_(job), report_(report), restriction_(restriction), page_(page), description_(description) {}

  // The restricting manager (none for the code listing).
  const ManagerRestriction& restriction() const { return restriction_; }
  const std::string& companyName() const { return page_.companyName; }
  // Description line `index` (from 0) as the walk found it, for the pages
  // still to come and the export.
  void setDescriptionLine(std::size_t index, std::string_view text);
  // The export rows; "Report Parameters:" and the description follow them.
  std::vector<std::string>& rows() { return job_.output().RXQUEUE; }
  void setProgress(int percent) { job_.setProgress(percent); }
  // Asked once per record read: false when the run was cancelled. Opens
  // the report at the first record, as the page that follows is its first.
  bool nextRecord();

 private:
  ReportJob& job_;
  vlt::report::Report& report_;
  const ManagerRestriction& restriction_;
  ListingPageState& page_;
  LimitDescriptionLines& description_;
  int read_ = 0;
};

class ListingReportBody {
 public:
  virtual ~ListingReportBody() = default;

  virtual std::string procedure() const = 0;
  // The tables the body reads besides the definitions, jobs and job
  // managers the frame opens.
  virtual std::vector<vlt::data::FileBase*> tables() const { return {}; }
  virtual vlt::report::ReportSetup setup() const = 0;
  virtual void addBands(vlt::report::Report& report, const ListingPageState& state) = 0;
  // The definition's description lines.
  virtual std::vector<DescriptionLine> describe(const vlt::tables::JCLimitsRecord& definition,
                                                const ManagerRestriction& restriction) const = 0;
  // Prints the definition; false when the run was cancelled.
  virtual bool print(ListingRun& run, vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition) = 0;
};

void runListingReport(ListingReportBody& body);
void runListingReport(WipReportBody& body);

// A listing's page header, `height` high, down to its title: the run
// heading (addRunHeading: the date and time at 5500 on the 7500 body, `row`
// high) and the title in bold 12-point below it. The listing adds its rule
// and column heads.
vlt::report::Band listingPageHeader(int height, const ListingPageState& state, const vlt::report::Font& strong,
                                    int row, std::string title);

// Runs the saved definition `limitId`, of the listing kind `kind`, as the
// host program's batch into `pdf` (reportdefs/report_families.h): `print`,
// the listing's entry, reads the definition's limit ID from REPORTFILTER.
vlt::Result<std::filesystem::path> printListingToPdf(std::uint32_t limitId, std::string_view kind,
                                                     const std::filesystem::path& pdf, void (*print)());

}  // namespace vltjc
