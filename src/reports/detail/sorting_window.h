// What both detail gatherers share around their gathering: the start of a
// run (output settings, empty queues, tables, the manager restriction, the
// definition and its job list) and the window "Sorting Records" that gathers
// in slices of 500 hundredths of a second on a steady clock.
//
// Between slices "Cancel" (or Esc) asks "Are you sure you want to cancel
// this report"; Yes asks whether to print what was gathered so far: Yes
// stops and prints, No ends the run without printing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/data/tables/jc_limits.h"
#include "reports/detail/detail_gatherer.h"

namespace vltjc::detail_listing {

struct DetailRunStart {
  vlt::tables::JCLimitsRecord definition;  // narrowed to its format
  std::int32_t forcedManager = 0;
};

// Sets "Job Cost Detail Listing.pdf" in the company's folder, no e-mail, no
// PDF request; empties the queues; opens the tables; decides the manager
// restriction (and, with `tellRestriction`, shows the user the notice that
// he sees only his jobs); reads the definition of REPORTFILTER and loads
// JOBLISTQ from its list. nullopt when nothing is to be gathered (the user
// has been told why: warning 35 "JCLimits" for a missing definition).
std::optional<DetailRunStart> startDetailRun(bool tellRestriction);

enum class GatherOutcome { Print, Abandon };

// Runs the window: `slice` gathers until its argument says the slice is over
// and returns true when the gathering is done; `progress` tells the lines
// and the percentage. `finish` runs when the gathering ended, before the
// window closes (not when the run is abandoned).
GatherOutcome gatherInSortingWindow(const std::function<bool(const std::function<bool()>&)>& slice,
                                    const std::function<const GatherProgress&()>& progress,
                                    const std::function<int(const GatherProgress&)>& percent,
                                    const std::function<void()>& finish);

// Hands the queues to the printer of the format letter; says so when it
// could not.
void printDetailListing(const vlt::tables::JCLimitsRecord& definition);

}  // namespace vltjc::detail_listing
