#include "reports/detail/detail_build.h"

#include <malloc.h>

#include <algorithm>
#include <optional>

#include "platform/data/read_snapshot.h"
#include "platform/runtime/in_order.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/report_run.h"
#include "reports/detail/detail_gatherer.h"
#include "reports/detail/job_helpers.h"
#include "reports/detail/sorting_window.h"

namespace vltjc {

using namespace vlt::tables;
using namespace detail_listing;

namespace {

// Helpers beyond these gain little: the listing's thread, which takes every
// job in, becomes the slower part.
constexpr unsigned kMostHelpers = 7;

}  // namespace

void PRINTJCDETAILBUILD() {
  const std::optional<DetailRunStart> start = startDetailRun(true);
  if (!start) return;
  // One state of the company for the whole listing: another user's change
  // made while it runs is not mixed into it, and its many short reads share
  // one read of the store. Spare cores gather jobs side by side, reading
  // the same state.
  const unsigned cores = vlt::usableCores();
  vlt::data::ReadSnapshot oneState(std::min(cores - 1, kMostHelpers));
  const std::int32_t codeLength = vlt::suite::COSTCODELEN();
  DetailGatherer gatherer(start->definition, reportRun().JOBLISTQ, start->forcedManager, codeLength,
                          detailListing());
  const std::deque<JCHeaderRecord> jobs = gatherer.selectedJobs();
  std::optional<JobHelpers> helpers;
  if (std::vector<vlt::data::SharedRead> reads = oneState.takeSharers(); !reads.empty() && jobs.size() > 1)
    helpers.emplace(gatherer, start->definition, reportRun().JOBLISTQ, start->forcedManager, codeLength, jobs,
                    std::move(reads));
  else
    gatherer.buildCodeQueue();

  // Alone: one job's budget lines per slice at most; a job's income and
  // receipts are gathered as the walk turns to it.
  std::size_t next = 0;
  bool walking = false;
  auto startNextJob = [&] {
    walking = next < jobs.size();
    if (walking) gatherer.beginJob(jobs[next++]);
  };
  const GatherOutcome outcome = gatherInSortingWindow(
      [&](const std::function<bool()>& sliceOver) {
        if (helpers) return helpers->takeInOrder(sliceOver);
        if (!walking) startNextJob();
        if (!walking) return true;
        if (!gatherer.walkJob(sliceOver)) return false;
        startNextJob();
        return !walking;
      },
      [&]() -> const GatherProgress& { return gatherer.progress(); },
      [](const GatherProgress& progress) {
        return progress.pairsTotal == 0 ? 0 : static_cast<int>(progress.pairsDone * 100 / progress.pairsTotal);
      },
      [] {});
  // What the helpers held (their pages of the store, the jobs they handed
  // in) goes back to the system before the listing draws its pages.
  if (helpers) {
    if (outcome == GatherOutcome::Print) helpers->takeCodesIn();
    helpers.reset();
    malloc_trim(0);
  }
  if (outcome == GatherOutcome::Abandon) return;
  gatherer.totals();
  printDetailListing(start->definition);
}

}  // namespace vltjc
