// The schedule of small networks worked by hand: early starts, the finish,
// the marks, free float and the node labels; circles; prerequisites outside
// the job; numbers beyond 16 bits.
#include "scheduling/critical_path.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vltjc::test {
namespace {

// A network written as text: activities "name duration" in list order, and
// links "waits<first".
struct Network {
  // The position in this list decides an activity's ID and sort: the first gets 10 and 1, the
  // second 20 and 2.
  std::vector<std::pair<std::string, std::uint32_t>> activities;
  std::vector<std::pair<std::string, std::string>> links;  // waits, first
};

// The map holds copies of the schedule's rows, so a test can look up an activity by name while the
// schedule keeps its row order.
struct Computed {
  Schedule schedule;
  std::map<std::string, CPQRow> rows;  // by name
};

// Turns the names into IDs, runs computeSchedule and indexes the result. Names must differ within
// a network, since a repeated one would replace the earlier ID and row in the maps.
Computed compute(const Network& network) {
  std::vector<ScheduleActivity> activities;
  std::map<std::string, std::uint32_t> ids;
  for (const auto& [name, duration] : network.activities) {
    // The size is taken before the activity is added, so the third one gets 10 * (2 + 1) = 30. IDs
    // thus differ from list positions, and a mix-up of the two would show.
    const auto id = static_cast<std::uint32_t>(10 * (activities.size() + 1));
    ids[name] = id;
    activities.push_back({.id = id,
                          .number = std::to_string(id),
                          .description = name,
                          .duration = duration,
                          .sort = static_cast<std::uint32_t>(activities.size() + 1)});
  }
  std::vector<SchedulePrerequisite> links;
  // The waiting activity comes first in the pair. A link naming an activity that is not in the
  // network throws at at(), so a mistyped case fails instead of losing a link.
  for (const auto& [waits, first] : network.links) links.push_back({ids.at(waits), ids.at(first)});
  Computed out{computeSchedule(activities, links), {}};
  for (const CPQRow& row : out.schedule.rows) out.rows[row.QDescription] = row;
  return out;
}

// Free float: the days between an activity's end and its QPOC, which is the start of its earliest
// follower, or the finish if nothing follows. In ParallelPathsMerging, C starts at 2 and lasts 3
// while D starts at 8, so 8 - 2 - 3 = 3. The cast keeps the subtraction signed; with the unsigned
// duration a negative result would wrap to a huge number.
std::int32_t lag(const CPQRow& row) { return row.QPOC - row.QStart - static_cast<std::int32_t>(row.QDuration); }

struct NetworkCase {
  const char* name;
  Network network;
  // May be partial: an activity left out has its start unchecked, apart from the general limits
  // the test applies to each row.
  std::map<std::string, std::int32_t> starts;
  std::int32_t finish;
  // C marks a critical activity, F one that has no free float yet is not critical, and a blank one
  // that has free float.
  std::string marks;  // QLine of each activity in list order
  // Unlike the starts, an activity left out here is still checked and must have a lag of 0.
  std::map<std::string, std::int32_t> lags;  // where not 0
  std::vector<std::string> labels;  // QDisplay in list order, when the case fixes them
};

// GoogleTest finds this overload by the type's namespace and prints the case name in place of the
// raw contents.
void PrintTo(const NetworkCase& c, std::ostream* out) { *out << c.name; }

class NetworkSchedules : public ::testing::TestWithParam<NetworkCase> {};

TEST_P(NetworkSchedules, MatchTheScheduleWorkedByHand) {
  const NetworkCase& c = GetParam();
  const Computed computed = compute(c.network);
  // Stops here on any other outcome, since without a computed schedule the comparisons of times
  // below would mean nothing.
  ASSERT_EQ(computed.schedule.outcome, ScheduleOutcome::Computed);
  ASSERT_EQ(computed.schedule.rows.size(), c.network.activities.size());
  EXPECT_EQ(computed.schedule.span, c.finish);
  std::string marks;
  std::vector<std::string> labels;
  for (const CPQRow& row : computed.schedule.rows) {
    // Rows come back by sort, which compute() numbers in list order, so the marks line up with the
    // activities as written.
    marks += row.QLine;
    labels.push_back(row.QDisplay);
    const auto start = c.starts.find(row.QDescription);
    if (start != c.starts.end()) {
      EXPECT_EQ(row.QStart, start->second) << row.QDescription;
    }
    const auto expectedLag = c.lags.find(row.QDescription);
    EXPECT_EQ(lag(row), expectedLag == c.lags.end() ? 0 : expectedLag->second) << row.QDescription;
    // No activity starts before a prerequisite ends, and none ends after the finish.
    for (const auto& [waits, first] : c.network.links) {
      if (waits != row.QDescription) continue;
      const CPQRow& before = computed.rows.at(first);
      EXPECT_GE(row.QStart, before.QStart + static_cast<std::int32_t>(before.QDuration)) << waits << " after " << first;
    }
    EXPECT_LE(row.QStart + static_cast<std::int32_t>(row.QDuration), c.finish) << row.QDescription;
  }
  EXPECT_EQ(marks, c.marks);
  if (!c.labels.empty()) {
    EXPECT_EQ(labels, c.labels);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Networks, NetworkSchedules,
    ::testing::Values(
        NetworkCase{"Chain", {{{"A", 3}, {"B", 7}, {"C", 0}}, {{"B", "A"}, {"C", "B"}}},
                    {{"A", 0}, {"B", 3}, {"C", 10}}, 10, "CCC", {}, {"A (0 - 1)", "B (1 - 2)", "C (2 - 3)"}},
        NetworkCase{"ParallelPathsMerging",
                    {{{"A", 2}, {"B", 6}, {"C", 3}, {"D", 1}}, {{"B", "A"}, {"C", "A"}, {"D", "B"}, {"D", "C"}}},
                    {{"A", 0}, {"B", 2}, {"C", 2}, {"D", 8}}, 9, "CC C", {{"C", 3}}, {}},
        NetworkCase{"SharedAndSeparatePrerequisites",
                    {{{"F", 5}, {"P", 10}, {"R", 8}, {"I", 1}}, {{"R", "F"}, {"I", "F"}, {"I", "P"}}},
                    {{"F", 0}, {"P", 0}, {"R", 5}, {"I", 10}}, 13, "CFC ", {{"I", 2}},
                    {"F (0 - 1)", "P (0 - 2)", "R (1 - 3)", "I (2 - 3)"}},
        NetworkCase{"NoActivityStartsBeforeItsPrerequisitesEnd",
                    {{{"E", 1}, {"S", 2}, {"L", 6}, {"P", 3}, {"B", 4}},
                     {{"P", "S"}, {"P", "L"}, {"B", "E"}, {"B", "L"}}},
                    {{"P", 6}, {"B", 6}}, 10, "  C C", {{"E", 5}, {"S", 4}, {"P", 1}}, {}},
        NetworkCase{"AStandAloneActivitySetsTheFinish",
                    {{{"L", 20}, {"S", 3}, {"T", 4}}, {{"T", "S"}}},
                    {{"L", 0}, {"S", 0}, {"T", 3}}, 20, "CF ", {{"T", 13}}, {"L (0 - 2)", "S (0 - 1)", "T (1 - 2)"}},
        NetworkCase{"EqualCriticalPathsAreBothMarked", {{{"X", 5}, {"Y", 5}, {"Z", 2}}, {{"Z", "X"}, {"Z", "Y"}}},
                    {{"Z", 5}}, 7, "CCC", {}, {}},
        NetworkCase{"ALoneActivityIsCritical", {{{"A", 4}}, {}}, {{"A", 0}}, 4, "C", {}, {"A (0 - 1)"}},
        NetworkCase{"ARedundantPrerequisite",
                    {{{"A", 3}, {"B", 2}, {"C", 4}}, {{"B", "A"}, {"C", "B"}, {"C", "A"}}},
                    {{"A", 0}, {"B", 3}, {"C", 5}}, 9, "CCC", {}, {"A (0 - 1)", "B (1 - 2)", "C (2 - 3)"}}),
    [](const ::testing::TestParamInfo<NetworkCase>& info) { return std::string(info.param.name); });

TEST(CriticalPath, NodesAreNumberedByTimeThenListOrder) {
  // B and A start apart although listed the other way round; C and D share
  // one prerequisite and so one node.
  const Computed c = compute({{{"B", 4}, {"A", 1}, {"C", 2}, {"D", 3}, {"E", 1}},
                              {{"E", "B"}, {"C", "A"}, {"D", "A"}}});
  // A ends at day 1 and B at day 4, so the node after A is 1 and the node after B is 2, although B
  // is listed first.
  EXPECT_EQ(c.rows.at("C").QNode1, 1u);
  EXPECT_EQ(c.rows.at("D").QNode1, 1u);
  EXPECT_EQ(c.rows.at("A").QNode2, 1u);
  EXPECT_EQ(c.rows.at("E").QNode1, 2u);
  EXPECT_EQ(c.rows.at("B").QNode2, 2u);
  // Node 3 is the finish, at day 4 + 1 = 5, and has the highest number.
  EXPECT_EQ(c.rows.at("E").QNode2, 3u);
}

TEST(CriticalPath, PrerequisitesOutsideTheListAndRepeatsArePassedOver) {
  const std::vector<ScheduleActivity> activities{{.id = 1, .number = "1", .description = "A", .duration = 2, .sort = 1},
                                                 {.id = 2, .number = "2", .description = "B", .duration = 3, .sort = 2}};
  // The first link is given twice, the third names a prerequisite that is not listed, and the last
  // an activity that is not listed. Only 2 waiting for 1 counts: B starts at 2 and ends at 2 + 3 =
  // 5.
  const Schedule schedule = computeSchedule(activities, {{2, 1}, {2, 1}, {2, 99}, {77, 1}});
  ASSERT_EQ(schedule.outcome, ScheduleOutcome::Computed);
  EXPECT_EQ(schedule.rows[1].QStart, 2);
  EXPECT_EQ(schedule.span, 5);
}

TEST(CriticalPath, RowsFollowTheirSortAndKeepFortyCharactersOfDescription) {
  const std::string longName(45, 'x');
  const Schedule schedule = computeSchedule(
      {{.id = 1, .number = "1", .description = longName, .duration = 1, .sort = 9},
       {.id = 2, .number = "2", .description = "Second", .duration = 1, .sort = 3}},
      {});
  ASSERT_EQ(schedule.rows.size(), 2u);
  // Sort 3 comes before sort 9, so the activity passed second is the first row.
  EXPECT_EQ(schedule.rows[0].QActivityID, 2u);
  EXPECT_EQ(schedule.rows[1].QDescription, std::string(40, 'x'));
  // The label is built from the shortened description, not from the 45 characters passed in.
  EXPECT_EQ(schedule.rows[1].QDisplay, std::string(40, 'x') + " (0 - 1)");
}

TEST(CriticalPath, NoActivitiesGiveAnEmptySchedule) {
  const Schedule schedule = computeSchedule({}, {});
  // An empty list is a computed schedule of no length, not a failure.
  EXPECT_EQ(schedule.outcome, ScheduleOutcome::Computed);
  EXPECT_TRUE(schedule.rows.empty());
  EXPECT_EQ(schedule.span, 0);
}

// Cut to 16 bits, 70000 would become 4464 and 131073 would become 1. The start of 40000 is above
// the signed 16-bit limit of 32767, and the span of 40000 + 30000 is above even the unsigned one
// of 65535.
TEST(CriticalPath, NumbersBeyondSixteenBitsKeepTheirValue) {
  const Schedule schedule = computeSchedule(
      {{.id = 70000, .number = "1", .description = "Long", .duration = 40000, .sort = 1},
       {.id = 131073, .number = "2", .description = "After", .duration = 30000, .sort = 2}},
      {{131073, 70000}});
  ASSERT_EQ(schedule.outcome, ScheduleOutcome::Computed);
  EXPECT_EQ(schedule.rows[0].QActivityID, 70000u);
  EXPECT_EQ(schedule.rows[1].QActivityID, 131073u);
  EXPECT_EQ(schedule.rows[1].QStart, 40000);
  EXPECT_EQ(schedule.span, 70000);
}

TEST(CriticalPath, AFinishBeyondTheCountableDaysIsNoSchedule) {
  // The duration fits its unsigned 32-bit field but is above 2147483647, the most a signed 32-bit
  // day number can hold.
  const Schedule schedule = computeSchedule(
      {{.id = 1, .number = "1", .description = "A", .duration = 4'000'000'000u, .sort = 1}}, {});
  EXPECT_EQ(schedule.outcome, ScheduleOutcome::TooLong);
  // The activity is still listed, only without times, so a caller has to look at the outcome and
  // not at whether there are rows.
  ASSERT_EQ(schedule.rows.size(), 1u);
  EXPECT_EQ(schedule.rows[0].QPOC, 0);
  EXPECT_EQ(schedule.span, 0);
}

struct CircleCase {
  const char* name;
  Network network;
  // What circleText() should give: number and description of each activity on the circle, ending
  // with the one it began with.
  std::string text;
};

void PrintTo(const CircleCase& c, std::ostream* out) { *out << c.name; }

class Circles : public ::testing::TestWithParam<CircleCase> {};

// All activities come back as rows, even those outside the circle, but none of them gets a time or
// a mark.
TEST_P(Circles, AreNamedAndGiveNoTimes) {
  const Computed c = compute(GetParam().network);
  EXPECT_EQ(c.schedule.outcome, ScheduleOutcome::Circular);
  EXPECT_EQ(circleText(c.schedule), GetParam().text);
  EXPECT_EQ(c.schedule.rows.size(), GetParam().network.activities.size());
  EXPECT_EQ(c.schedule.span, 0);
  for (const CPQRow& row : c.schedule.rows) {
    EXPECT_EQ(row.QStart, 0);
    EXPECT_EQ(row.QPOC, 0);
    EXPECT_EQ(row.QLine, ' ');
  }
}

// Each activity in the text is followed by one that waits for it. In ThreeInWorkOrder, Forms waits
// for Dig, Pour for Forms and Dig for Pour, hence 10, 30, 20 and back to 10. After waits for Pour
// but nothing waits for it, so it is not named; nor is A in the first case, which waits for
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Networks, Circles,
    ::testing::Values(
        CircleCase{"TwoWaitingForEachOther",
                   {{{"A", 1}, {"B", 1}, {"C", 1}}, {{"B", "A"}, {"C", "B"}, {"B", "C"}}},
                   "20 B, 30 C, back to 20 B"},
        CircleCase{"ThreeInWorkOrder",
                   {{{"Dig", 1}, {"Pour", 1}, {"Forms", 1}, {"After", 1}},
                    {{"Forms", "Dig"}, {"Pour", "Forms"}, {"Dig", "Pour"}, {"After", "Pour"}}},
                   "10 Dig, 30 Forms, 20 Pour, back to 10 Dig"},
        CircleCase{"AnActivityWaitingForItself", {{{"A", 1}, {"B", 1}}, {{"B", "A"}, {"B", "B"}}},
                   "20 B, back to 20 B"}),
    [](const ::testing::TestParamInfo<CircleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vltjc::test
