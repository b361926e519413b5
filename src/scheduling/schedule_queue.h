// The schedule queue CPQ of the user session and FillCPQ, which fills it for
// the job in the thread's JCHeader buffer.
//
// CPQ holds one row per activity of the job, by QSort; ScheduleSpan the days
// from the earliest start to the latest end deadline. When the schedule
// cannot be computed (prerequisites in a circle, or a finish beyond the days
// a schedule counts) the user is told why, CPQ keeps one row per activity
// without times, ScheduleSpan is 0 and `computed` is false: the chart and the
// report show no schedule then, rather than a wrong one. Nothing is written
// to the tables.
//
// Each user session keeps its own queue: the schedule window of one user
// and the report it opens read what FillCPQ last left there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "scheduling/critical_path.h"

namespace vltjc {

struct ScheduleSession {
  std::vector<CPQRow> CPQ;
  std::int32_t ScheduleSpan = 0;
  bool computed = false;
  // The order number the activity form gives the next inserted activity.
  std::uint32_t NextActivitySort = 1;
  // The activity the prerequisite pick list leaves out.
  std::uint32_t CurrentActivity = 0;
};

// The calling user session's.
ScheduleSession& scheduleSession();

// Always 0, as the window's routine returns.
int FillCPQ();

// The dates the activity form shows for an activity of the computed
// schedule: the early start, and the latest start that delays no follower
// (its end deadline less its duration). Day numbers from the job's
// construction start; nothing when the activity has no row or the schedule
// was not computed.
struct ActivityStartDates {
  std::int32_t early = 0;
  std::int32_t late = 0;
};
std::optional<ActivityStartDates> activityStartDates(std::uint32_t activity, std::int32_t constructionStart);

}  // namespace vltjc
