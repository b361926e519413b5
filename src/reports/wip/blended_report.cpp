/*
 * Runs the blended summary as a body of the shared WIP report. gatherOwnFigures() makes the
 * gathering that addJob() then uses to collect each job in memory. print() sorts the jobs, points
 * view_ at one job or order after another and prints the bands that addBands() laid out over that
 * same view. Grand totals follow when there is more than one job.
 */
#include "reports/wip/blended_report.h"

#include <algorithm>

#include "frame/frame.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "reportdefs/summary_definition.h"
#include "reports/analysis/readability_bars.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::int32_t kBlendedClosedColor = 255;     // red
constexpr std::int32_t kBlendedInactiveColor = 32768;  // green

// Closed is tested first, so a job both closed and inactive gets the closed colour.
std::optional<vlt::report::Rgb> blendedStatusColor(const BlendedJob& job) {
  if (job.closed) return vlt::report::Rgb::fromWindows(kBlendedClosedColor);
  if (!job.active) return vlt::report::Rgb::fromWindows(kBlendedInactiveColor);
  return std::nullopt;
}

// The company's caption of the burden cost type.
std::string blendedBurdenCaption() {
  // Reads the first system record; without one the burden column's heading stays blank.
  Systems.clear();
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) return {};
  return vlt::clip(SYS.UDCostType.str());
}

}  // namespace

void BlendedSummary::addBands(vlt::report::Report& report, const WipRunState& state) {
  addBlendedBands(report, state, view_);
}

std::optional<SummaryDescriptionOptions> BlendedSummary::gatherOwnFigures(const JCLimitsRecord& definition) {
  OpenFileRequired(Access_JCCOH);
  OpenFileRequired(Access_JCCOD);
  // addJob() dereferences this optional without a test, so it must be filled before the first job
  // arrives.
  gathering_.emplace(definition);
  SummaryDescriptionOptions options;
  // Asked of the gathering itself, so the printed description agrees with the mode really used.
  options.unpostedGathered = gathering_->unpostedGathered();
  options.committedGathered = gathering_->committedGathered();
  options.colourCodingBeforeUserDefined = true;
  return options;
}

void BlendedSummary::addJob(const JCHeaderRecord& job, const JobAmounts&) { jobs_.push_back(gathering_->gather(job)); }

bool BlendedSummary::print(vlt::report::Report& report, const JCLimitsRecord& definition, std::vector<std::string>&,
                           const std::function<bool()>& goOn) {
  // No jobs still counts as a finished print; false is returned only when goOn() stops the run.
  if (jobs_.empty()) return true;
  // The stable sort leaves jobs of the same name in the order they were added. It has to come
  // before view_ takes pointers into jobs_.
  if (summary::sortByJobName(definition) == 1)
    std::stable_sort(jobs_.begin(), jobs_.end(), [](const BlendedJob& a, const BlendedJob& b) {
      return vlt::compareText(a.name, b.name) < 0;
    });
  view_.burdenCaption = blendedBurdenCaption();
  ReadabilityBars bars(summary::readabilityBars(definition) != 0, summary::barColor(definition));
  const bool colorCoding = summary::colorCodingByStatus(definition) != 0;
  // Cleared so that printing again would not add the jobs a second time.
  grand_ = BlendedFigures{};
  for (const BlendedJob& job : jobs_) {
    if (!goOn()) return false;
    grand_.add(job.figures);
    view_.title = job.title;
    view_.figures = &job.figures;
    // Each printed line takes the next bar from one sequence, blank lines included, so the pattern
    // runs on across jobs.
    printBlendedBand(report, "ORIGINALBUDGET", bars.next(), colorCoding ? blendedStatusColor(job) : std::nullopt);
    for (const BlendedChangeOrder& order : job.orders) {
      view_.order = &order;
      printBlendedBand(report, "CHANGEORDER", bars.next());
    }
    for (const std::string_view band : {"JOBTOTALS", "ACTUAL", "BALANCE", "SPACE"})
      printBlendedBand(report, band, bars.next());
  }
  // For a single job the grand totals would only repeat its own lines.
  if (jobs_.size() < 2) return true;
  // add() leaves profits and percents alone, so they are worked out here, before the total bands
  // read them.
  grand_.profits();
  view_.title = "Grand Totals for All Jobs:";
  view_.figures = &grand_;
  // No change order band is printed here, so the order pointer left in the view is not read. The
  // title gets no status colour.
  for (const std::string_view band : {"SPACE", "SPACE", "ORIGINALBUDGET", "JOBTOTALS", "ACTUAL", "BALANCE"})
    printBlendedBand(report, band, bars.next());
  return true;
}

void PrintJCBlended() {
  BlendedSummary body;
  runWipReport(body, {.start = {}, .walk = "Generating Job Summary Blended Report"});
}

}  // namespace vltjc
