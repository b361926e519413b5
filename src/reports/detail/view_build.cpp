#include "reports/detail/view_build.h"

#include "platform/data/read_snapshot.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "reportdefs/report_run.h"
#include "reports/detail/detail_gatherer.h"
#include "reports/detail/sorting_window.h"

namespace vltjc {

using namespace detail_listing;

void PrintJCDetailBuildViews() {
  const std::optional<DetailRunStart> start = startDetailRun(false);
  if (!start) return;
  // One state of the company for the whole listing: another user's change
  // made while it runs is not mixed into it, and its many short reads share
  // one read of the store.
  const vlt::data::ReadSnapshot oneState;
  DetailGatherer gatherer(start->definition, reportRun().JOBLISTQ, start->forcedManager,
                          vlt::suite::COSTCODELEN(), detailListing());
  gatherer.buildCodeQueue();
  const std::string filter = gatherer.openView();
  vlt::ui::Message(filter);
  (void)gatherInSortingWindow(
      [&](const std::function<bool()>& sliceOver) { return gatherer.readView(sliceOver); },
      [&]() -> const GatherProgress& { return gatherer.progress(); },
      [](const GatherProgress& progress) {
        return progress.linesTotal == 0 ? 0 : static_cast<int>(progress.linesRead * 100 / progress.linesTotal);
      },
      [&] {
        gatherer.finishView();
        printDetailListing(start->definition);
      });
}

}  // namespace vltjc
