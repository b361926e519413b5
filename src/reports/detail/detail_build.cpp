#include "reports/detail/detail_build.h"

#include "platform/data/read_snapshot.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/report_run.h"
#include "reports/detail/detail_gatherer.h"
#include "reports/detail/sorting_window.h"

namespace vltjc {

using namespace vlt::tables;
using namespace detail_listing;

void PRINTJCDETAILBUILD() {
  const std::optional<DetailRunStart> start = startDetailRun(true);
  if (!start) return;
  // One state of the company for the whole listing: another user's change
  // made while it runs is not mixed into it, and its many short reads share
  // one read of the store.
  const vlt::data::ReadSnapshot oneState;
  DetailGatherer gatherer(start->definition, reportRun().JOBLISTQ, start->forcedManager,
                          vlt::suite::COSTCODELEN(), detailListing());
  gatherer.buildCodeQueue();

  // One job's budget lines per slice at most; a job's income and receipts
  // are gathered as the walk turns to it.
  const std::deque<JCHeaderRecord> jobs = gatherer.selectedJobs();
  std::size_t next = 0;
  bool walking = false;
  auto startNextJob = [&] {
    walking = next < jobs.size();
    if (walking) gatherer.beginJob(jobs[next++]);
  };
  const GatherOutcome outcome = gatherInSortingWindow(
      [&](const std::function<bool()>& sliceOver) {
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
  if (outcome == GatherOutcome::Abandon) return;
  gatherer.totals();
  printDetailListing(start->definition);
}

}  // namespace vltjc
