/*
 * Turns activities and finish-to-start links into schedule rows with start days, end days and node
 * numbers. The work is done on list positions; ids are translated once at the beginning and come
 * back only in the rows and the named circle. computeSchedule builds the network, orders it so
 * that prerequisites come first, and runs the forward and backward passes along that order, each
 * pass relying on values already settled by it. If the order is incomplete or the finish is too
 * large, the rows come back without times. circleText later turns such a circle into words, using
 * those rows.
 */
#include "scheduling/critical_path.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/runtime/text.h"

namespace vltjc {

namespace {

constexpr std::size_t kQueueDescription = 40;
// The passes count in 64 bits, while QStart and QPOC hold 32. Checking the finish against this
// limit is what lets computeSchedule narrow the days without loss, since no start or end lies
// after the finish.
constexpr std::int64_t kLastDay = std::numeric_limits<std::int32_t>::max();

// The network by list position: the distinct prerequisites of each activity
// (ascending positions) and the followers of each.
struct PositionNetwork {
  std::vector<std::vector<std::size_t>> before;
  std::vector<std::vector<std::size_t>> after;
};

PositionNetwork networkOf(const std::vector<ScheduleActivity>& activities,
                          const std::vector<SchedulePrerequisite>& prerequisites) {
  std::unordered_map<std::uint32_t, std::size_t> positionOf;
  positionOf.reserve(activities.size());
  // emplace keeps the first position of an id that occurs twice, so links by that id reach only
  // the first such activity.
  for (std::size_t at = 0; at < activities.size(); ++at) positionOf.emplace(activities[at].id, at);
  PositionNetwork network;
  network.before.resize(activities.size());
  network.after.resize(activities.size());
  for (const SchedulePrerequisite& link : prerequisites) {
    const auto waits = positionOf.find(link.activity);
    const auto first = positionOf.find(link.prerequisite);
    if (waits == positionOf.end() || first == positionOf.end()) continue;
    network.before[waits->second].push_back(first->second);
  }
  for (std::size_t at = 0; at < activities.size(); ++at) {
    std::vector<std::size_t>& before = network.before[at];
    // std::unique drops only neighbouring equals, hence the sort. The sorted form also makes equal
    // sets of prerequisites compare equal as map keys in computeSchedule.
    std::sort(before.begin(), before.end());
    before.erase(std::unique(before.begin(), before.end()), before.end());
    // Filled from the list without duplicates, so a follower is entered once per prerequisite and
    // the countdown in workOrder reaches exactly 0. Positions are added in ascending order.
    for (const std::size_t first : before) network.after[first].push_back(at);
  }
  return network;
}

// The activities in an order where each comes after its prerequisites; short
// of some when prerequisites wait for one another.
std::vector<std::size_t> workOrder(const PositionNetwork& network) {
  const std::size_t count = network.before.size();
  std::vector<std::size_t> waitingFor(count);
  std::vector<std::size_t> order;
  order.reserve(count);
  for (std::size_t at = 0; at < count; ++at) {
    waitingFor[at] = network.before[at].size();
    if (waitingFor[at] == 0) order.push_back(at);
  }
  // The order doubles as the queue: it grows while it is read, and its size is looked up again
  // each time round. An activity with two prerequisites goes from 2 to 1 when the first is taken
  // and joins the queue when the second brings it to 0.
  for (std::size_t next = 0; next < order.size(); ++next)
    for (const std::size_t follower : network.after[order[next]])
      if (--waitingFor[follower] == 0) order.push_back(follower);
  return order;
}

// One circle among the activities the work order could not place: each of
// those waits for at least one other of them, so walking back through such
// prerequisites must come round to an activity already met.
std::vector<std::size_t> circleAmong(const PositionNetwork& network, const std::vector<std::size_t>& placed) {
  // At least one activity must be missing from `placed`, or the search for the first unplaced one
  // would run past the end. computeSchedule calls this only when the order is short.
  std::vector<bool> isPlaced(network.before.size(), false);
  for (const std::size_t at : placed) isPlaced[at] = true;
  std::size_t at = 0;
  while (isPlaced[at]) ++at;
  std::vector<std::size_t> walked;
  // The step at which each position was walked, with the maximum meaning not met yet. It both ends
  // the walk and tells where the circle begins, as the steps before it may only lead into the
  // circle.
  std::vector<std::size_t> stepOf(network.before.size(), std::numeric_limits<std::size_t>::max());
  while (stepOf[at] == std::numeric_limits<std::size_t>::max()) {
    stepOf[at] = walked.size();
    walked.push_back(at);
    const auto& before = network.before[at];
    // An unplaced activity still has an unplaced prerequisite, otherwise its count would have
    // reached 0, so the search finds one before the end.
    at = *std::find_if(before.begin(), before.end(), [&](std::size_t first) { return !isPlaced[first]; });
  }
  // Walked backwards: the circle is the walk from `at` on, reversed into
  // work order, then turned to start with the one first in the list.
  std::vector<std::size_t> circle(walked.begin() + static_cast<std::ptrdiff_t>(stepOf[at]), walked.end());
  // A walk 1, 5, 3, 4 that returns to 5 leaves 5, 3, 4, each waiting for the next. Reversed it is
  // 4, 3, 5, and turned to its lowest position 3, 5, 4: 5 waits for 3, 4 for 5, and 3 for 4.
  std::reverse(circle.begin(), circle.end());
  std::rotate(circle.begin(), std::min_element(circle.begin(), circle.end()), circle.end());
  return circle;
}

// Days and nodes stay 0 and QLine stays blank. QDisplay holds the description alone until
// computeSchedule adds the nodes to it.
CPQRow rowWithoutTimes(const ScheduleActivity& activity) {
  CPQRow row;
  row.QActivityID = activity.id;
  row.QDescription = vlt::cut(activity.description, kQueueDescription);
  row.QDuration = activity.duration;
  row.QSort = activity.sort;
  row.QNumber = vlt::clip(activity.number);
  row.QDisplay = vlt::clip(vlt::left(row.QDescription));
  return row;
}

Schedule withoutTimes(const std::vector<ScheduleActivity>& activities, ScheduleOutcome outcome) {
  Schedule schedule;
  schedule.outcome = outcome;
  schedule.rows.reserve(activities.size());
  for (const ScheduleActivity& activity : activities) schedule.rows.push_back(rowWithoutTimes(activity));
  return schedule;
}

// Stable, so that rows with equal QSort keep their list order. It has to come last, because until
// then a row's index is its activity's list position.
void sortBySort(Schedule& schedule) {
  std::stable_sort(schedule.rows.begin(), schedule.rows.end(),
                   [](const CPQRow& a, const CPQRow& b) { return a.QSort < b.QSort; });
}

}  // namespace

// An empty list is no failure: its order is complete, its finish is 0, and the result is Computed
// with no rows and a span of 0.
Schedule computeSchedule(const std::vector<ScheduleActivity>& activities,
                         const std::vector<SchedulePrerequisite>& prerequisites) {
  const std::size_t count = activities.size();
  const PositionNetwork network = networkOf(activities, prerequisites);
  const std::vector<std::size_t> order = workOrder(network);
  if (order.size() < count) {
    Schedule schedule = withoutTimes(activities, ScheduleOutcome::Circular);
    for (const std::size_t at : circleAmong(network, order)) schedule.circle.push_back(activities[at].id);
    sortBySort(schedule);
    return schedule;
  }

  // Forward pass.
  std::vector<std::int64_t> earlyStart(count, 0);
  std::int64_t finish = 0;
  // Following the work order means the early starts of the prerequisites are final when read. With
  // prerequisites ending on days 5 and 8, the activity starts on day 8.
  for (const std::size_t at : order) {
    for (const std::size_t first : network.before[at])
      earlyStart[at] = std::max(earlyStart[at], earlyStart[first] + activities[first].duration);
    finish = std::max(finish, earlyStart[at] + activities[at].duration);
  }
  if (finish > kLastDay) {
    Schedule schedule = withoutTimes(activities, ScheduleOutcome::TooLong);
    sortBySort(schedule);
    return schedule;
  }

  // Backward pass.
  std::vector<std::int64_t> lateStart(count, 0);
  // The reverse order settles followers first. With a finish of 20, followers that must start by
  // 15 and 12 and a duration of 4, the late finish is 12 and the late start 8.
  for (auto at = order.rbegin(); at != order.rend(); ++at) {
    std::int64_t lateFinish = finish;
    for (const std::size_t follower : network.after[*at]) lateFinish = std::min(lateFinish, lateStart[follower]);
    lateStart[*at] = lateFinish - activities[*at].duration;
  }

  // Start nodes: one for each distinct set of prerequisites, numbered by time
  // and then by the first activity that starts there.
  std::map<std::vector<std::size_t>, std::size_t> nodeGroups;  // prerequisites -> first activity
  // Positions ascend and emplace ignores a key already present, so each set keeps the first
  // activity that has it.
  for (std::size_t at = 0; at < count; ++at)
    if (!network.before[at].empty()) nodeGroups.emplace(network.before[at], at);
  std::vector<std::size_t> firsts;
  firsts.reserve(nodeGroups.size());
  for (const auto& [before, first] : nodeGroups) firsts.push_back(first);
  // Activities with the same prerequisites share an early start, so the first one gives the time
  // of its whole node. Without the tie on position, nodes of equal time would have no fixed order.
  std::sort(firsts.begin(), firsts.end(), [&](std::size_t a, std::size_t b) {
    return earlyStart[a] != earlyStart[b] ? earlyStart[a] < earlyStart[b] : a < b;
  });
  std::vector<std::uint32_t> startNode(count, 0);
  {
    std::map<std::vector<std::size_t>, std::uint32_t> numberOf;
    for (std::size_t k = 0; k < firsts.size(); ++k)
      numberOf.emplace(network.before[firsts[k]], static_cast<std::uint32_t>(k + 1));
    for (std::size_t at = 0; at < count; ++at)
      if (!network.before[at].empty()) startNode[at] = numberOf.at(network.before[at]);
  }
  const auto finalNode = static_cast<std::uint32_t>(firsts.size() + 1);

  Schedule schedule;
  schedule.rows.reserve(count);
  std::int64_t lowestStart = kLastDay, highestEnd = 0;
  for (std::size_t at = 0; at < count; ++at) {
    CPQRow row = rowWithoutTimes(activities[at]);
    const auto& followers = network.after[at];
    const auto earliest = std::min_element(followers.begin(), followers.end(), [&](std::size_t a, std::size_t b) {
      return earlyStart[a] != earlyStart[b] ? earlyStart[a] < earlyStart[b] : a < b;
    });
    // Without followers min_element returns the end iterator, which must not be dereferenced; the
    // row then runs to the finish.
    const std::int64_t end = earliest == followers.end() ? finish : earlyStart[*earliest];
    row.QStart = static_cast<std::int32_t>(earlyStart[at]);
    row.QPOC = static_cast<std::int32_t>(end);
    row.QNode1 = startNode[at];
    row.QNode2 = earliest == followers.end() ? finalNode : startNode[*earliest];
    // Zero total float implies zero free float, so 'C' has to be tested before 'F'. An activity of
    // 3 days from day 4 whose next one starts on day 7 gets 'F' only if it could itself start
    // later than 4.
    if (lateStart[at] == earlyStart[at])
      row.QLine = 'C';
    else if (end == earlyStart[at] + activities[at].duration)
      row.QLine = 'F';
    row.QDisplay = fmt::format("{} ({} - {})", row.QDisplay, row.QNode1, row.QNode2);
    lowestStart = std::min(lowestStart, earlyStart[at]);
    highestEnd = std::max(highestEnd, end);
    schedule.rows.push_back(std::move(row));
  }
  // Without rows the two bounds still hold their starting values, whose difference means nothing.
  schedule.span = count == 0 ? 0 : static_cast<std::int32_t>(highestEnd - lowestStart);
  sortBySort(schedule);
  return schedule;
}

// An id without a row is shown as the bare number, and a row without a QNumber by its QDisplay
// alone. An empty circle gives an empty text.
std::string circleText(const Schedule& schedule) {
  const auto named = [&](std::uint32_t id) {
    const auto row = std::find_if(schedule.rows.begin(), schedule.rows.end(),
                                  [id](const CPQRow& r) { return r.QActivityID == id; });
    if (row == schedule.rows.end()) return std::to_string(id);
    return row->QNumber.empty() ? row->QDisplay : row->QNumber + " " + row->QDisplay;
  };
  std::string text;
  for (const std::uint32_t id : schedule.circle) text += named(id) + ", ";
  if (!schedule.circle.empty()) text += "back to " + named(schedule.circle.front());
  return text;
}

}  // namespace vltjc
