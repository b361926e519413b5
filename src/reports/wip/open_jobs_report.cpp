/*
 * Connects the gathering and the bands to the shared report frame. gatherOwnFigures prepares the
 * gathering, addJob stores one finished row per job, and print then walks the stored rows,
 * pointing the shared view at each in turn.
 */
#include "reports/wip/open_jobs_report.h"

#include "frame/nothing_to_print.h"
#include "reportdefs/summary_definition.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::int32_t kOpenJobsClosedColor = 255;     // red
constexpr std::int32_t kOpenJobsInactiveColor = 32768;  // green

std::optional<vlt::report::Rgb> openJobsStatusColor(const OpenJobsRow& row) {
  // Closed is tested first, so a job both closed and inactive shows red. An open, active job gets
  // no colour of its own.
  if (row.closed) return vlt::report::Rgb::fromWindows(kOpenJobsClosedColor);
  if (!row.active) return vlt::report::Rgb::fromWindows(kOpenJobsInactiveColor);
  return std::nullopt;
}

}  // namespace

void OpenJobsReport::addBands(vlt::report::Report& report, const WipRunState& state) {
  addOpenJobsBands(report, state, view_);
}

std::optional<SummaryDescriptionOptions> OpenJobsReport::gatherOwnFigures(const JCLimitsRecord& definition) {
  // Must run before the first addJob, which uses the gathering without checking that it exists.
  gathering_.emplace(definition);
  view_.percentages = gathering_->percentages();
  SummaryDescriptionOptions options;
  options.unpostedGathered = false;
  options.committedGathered = false;
  options.jobDatesBeforePeriods = true;
  options.userDefinedBeforeBillingType = true;
  return options;
}

void OpenJobsReport::addJob(const JCHeaderRecord& job, const JobAmounts&) { jobs_.push_back(gathering_->gather(job)); }

bool OpenJobsReport::print(vlt::report::Report& report, const JCLimitsRecord& definition, std::vector<std::string>&,
                           const std::function<bool()>& goOn) {
  const bool colorCoding = summary::colorCodingByStatus(definition) != 0;
  for (const OpenJobsRow& row : jobs_) {
    if (!goOn()) return false;
    // The bands read this same view, so the row is set before the band prints. The pointer stays
    // valid because the list does not change during the loop.
    view_.row = &row;
    printOpenJobsDetail(report, colorCoding ? openJobsStatusColor(row) : std::nullopt);
  }
  // The closing rule prints even with no job, so the run always has a page:
  // it first says that nothing matched.
  if (jobs_.empty()) nothingMatched({});
  // With no job the loop never asked whether to go on, so it is asked here.
  if (jobs_.empty() && !goOn()) return false;
  report.print("TOTALS");
  return true;
}

void PrintHalvornCustom() {
  OpenJobsReport body;
  runWipReport(body, {.start = {}, .walk = "Generating Costs and Incomes Report"});
}

}  // namespace vltjc
