/*
 * Rebuilds the session's schedule queue from the job in the JCH buffer and answers date questions
 * from it. FillCPQ empties the session's results, reads the network, computes it and stores the
 * rows, setting the computed flag only on success. activityStartDates relies on that flag, so
 * FillCPQ must have run first in the same session.
 */
#include "scheduling/schedule_queue.h"

#include <algorithm>
#include <string>

#include "platform/data/tables/jc_job.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"
#include "scheduling/schedule_network.h"

namespace vltjc {

ScheduleSession& scheduleSession() { return vlt::ui::thisSession().state<ScheduleSession>(); }

int FillCPQ() {
  ScheduleSession& session = scheduleSession();
  // Old results go before the read, so a failed read leaves an empty queue and not the schedule of
  // an earlier job.
  session.CPQ.clear();
  session.ScheduleSpan = 0;
  session.computed = false;
  const std::optional<ScheduleNetwork> network = readScheduleNetwork(vlt::clip(vlt::tables::JCH.JobID.str()));
  if (!network) {
    vlt::ui::Message(vlt::errorText() + " Reading " + vlt::errorFile(), "", vlt::ui::Icon::Exclamation);
    return 0;
  }
  Schedule schedule = computeSchedule(network->activities, network->prerequisites);
  // The circle's text is built from the schedule while it is still whole, because the next
  // statement moves its rows away.
  const std::string circle = schedule.outcome == ScheduleOutcome::Circular ? circleText(schedule) : std::string();
  session.CPQ = std::move(schedule.rows);
  switch (schedule.outcome) {
    case ScheduleOutcome::Computed:
      session.ScheduleSpan = schedule.span;
      session.computed = true;
      break;
    case ScheduleOutcome::Circular:
      vlt::ui::Message("The schedule cannot be computed: these activities wait for one another:|" + circle,
                       "Circular Prerequisites", vlt::ui::Icon::Exclamation);
      break;
    case ScheduleOutcome::TooLong:
      vlt::ui::Message("The schedule cannot be computed: it would end more than 2147483647 days after it "
                       "starts.|Check the activities' durations.",
                       "Schedule Too Long", vlt::ui::Icon::Exclamation);
      break;
  }
  return 0;
}

std::optional<ActivityStartDates> activityStartDates(std::uint32_t activity, std::int32_t constructionStart) {
  const ScheduleSession& session = scheduleSession();
  if (!session.computed) return std::nullopt;
  const auto row = std::find_if(session.CPQ.begin(), session.CPQ.end(),
                                [activity](const CPQRow& r) { return r.QActivityID == activity; });
  if (row == session.CPQ.end()) return std::nullopt;
  // Both dates are offsets from the construction start. With start 1000, QStart 5, QPOC 12 and
  // QDuration 4, early is 1005 and late is 1000 + 12 - 4 = 1008. The cast keeps the subtraction
  // signed.
  return ActivityStartDates{.early = constructionStart + row->QStart,
                            .late = constructionStart + row->QPOC - static_cast<std::int32_t>(row->QDuration)};
}

}  // namespace vltjc
