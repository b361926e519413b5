// The records of a job's schedule as scheduling keeps them: an activity's
// current duration and the removal of an activity with every row that hangs
// on it.
//
// An activity's current duration is its original duration, plus its own
// adjustment, plus every change-order delay on it (JCActCO, whatever the
// status of the change order). Delays may be negative; a sum below 0 is
// stored as 0, never wrapped into a duration of four thousand million days.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/data/tables/jc_schedule.h"

namespace vltjc {

// The rule itself, on its three parts.
std::uint32_t currentDuration(std::uint32_t original, std::int32_t adjustment, std::int64_t delays);

// The sum of the change-order delays on one activity; nothing when JCActCO
// cannot be read (the thread's last error says why).
std::optional<std::int64_t> changeOrderDelays(std::uint32_t activity);

// Writes the current duration of every activity of the job whose stored
// value differs. A failed write shows the run time's error text and
// " Saving JCAct" and the walk goes on; false when any row was not written.
bool storeCurrentDurations(const std::string& job);

// Removes the activity, its links to budget lines, its prerequisite rows
// both ways and its change-order delays in one transaction: all of them or,
// on any failure (shown to the user), none. True when the activity is gone
// (also when it was not there).
bool removeActivity(std::uint32_t activity);

}  // namespace vltjc
