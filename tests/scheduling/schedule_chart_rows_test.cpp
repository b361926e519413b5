// The schedule report's activity rows: bars, lag lines, cuts at the chart's
// left edge, stripes and the network diagram's connectors, on small
// schedules worked by hand.
#include "scheduling/schedule_chart_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vltjc::test {
namespace {

CPQRow chartRow(std::uint32_t id, std::int32_t start, std::uint32_t duration, std::int32_t end, char line,
                std::uint32_t node1, std::uint32_t node2) {
  CPQRow row;
  row.QActivityID = id;
  row.QStart = start;
  row.QDuration = duration;
  row.QPOC = end;
  row.QLine = line;
  row.QNode1 = node1;
  row.QNode2 = node2;
  row.QSort = id;
  return row;
}

// 50 units a day from x 100.
ScheduleChartValues chartValues(bool network, std::int32_t dayShift = 0) {
  ScheduleChartValues v;
  v.network = network;
  v.leftColumn = 100;
  v.chartWidth = 1000;
  v.span = 20;
  v.scale = 50;
  v.dayShift = dayShift;
  return v;
}

// Six activities: A critical from day 0; B with lag and C critical after A;
// D of no duration and E critical after B and C; F with no lag after D.
const std::vector<CPQRow> kSix{
    chartRow(1, 0, 4, 4, 'C', 0, 1),   chartRow(2, 4, 3, 10, ' ', 1, 2), chartRow(3, 4, 6, 10, 'C', 1, 2),
    chartRow(4, 10, 0, 12, 'F', 2, 3), chartRow(5, 10, 10, 20, 'C', 2, 4), chartRow(6, 12, 8, 20, 'F', 3, 4),
};

struct BarCase {
  std::size_t row;
  bool critical;
  std::optional<ChartLine> bar, lag;
};

TEST(ScheduleChartRows, BarsAndLagLinesOfEachKind) {
  ConnectorQueue connectors;
  const std::vector<ScheduleChartRow> drawn = scheduleChartRows(kSix, chartValues(false), connectors);
  const BarCase cases[] = {
      {0, true, ChartLine{100, 190}, std::nullopt},         // critical from day 0: cut at the edge
      {1, false, ChartLine{310, 130}, ChartLine{450, 150}}, // bar, then lag to its deadline
      {2, true, ChartLine{305, 290}, std::nullopt},
      {3, false, ChartLine{610, -20}, std::nullopt},        // no duration: a short line about its day
      {4, true, ChartLine{605, 490}, std::nullopt},
      {5, false, ChartLine{710, 380}, std::nullopt},        // 'F': no lag line
  };
  ASSERT_EQ(drawn.size(), std::size(cases));
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.row);
    const ScheduleChartRow& r = drawn[c.row];
    EXPECT_EQ(r.row, c.row);
    EXPECT_EQ(r.critical, c.critical);
    ASSERT_EQ(r.bar.has_value(), c.bar.has_value());
    if (c.bar) { EXPECT_EQ((std::pair{r.bar->x, r.bar->length}), (std::pair{c.bar->x, c.bar->length})); }
    ASSERT_EQ(r.lag.has_value(), c.lag.has_value());
    if (c.lag) { EXPECT_EQ((std::pair{r.lag->x, r.lag->length}), (std::pair{c.lag->x, c.lag->length})); }
  }
  // The last critical bar ends (less its 5-unit inset) at the finish, the chart's right edge.
  EXPECT_EQ(drawn[4].bar->x + drawn[4].bar->length + 5, 100 + 1000);
}

TEST(ScheduleChartRows, DayShiftCutsBarsAtTheLeftEdgeAndDropsRowsEndedBeforeIt) {
  const std::vector<CPQRow> rows{
      chartRow(1, 0, 4, 5, 'C', 0, 1),   // ends on the chart's first day: not printed
      chartRow(2, 2, 6, 12, ' ', 0, 2),  // starts before it: bar and lag cut
      chartRow(3, 0, 2, 11, ' ', 0, 3),  // nothing of its bar is left: only the lag line
      chartRow(4, 3, 4, 7, 'C', 0, 4),   // critical lines are cut, never hidden
  };
  const std::vector<CPQRow> before = rows;
  ConnectorQueue connectors;
  const std::vector<ScheduleChartRow> drawn = scheduleChartRows(rows, chartValues(false, 5), connectors);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].row, 1u);
  EXPECT_EQ(drawn[0].bar->x, 100);
  EXPECT_EQ(drawn[0].bar->length, 130);
  EXPECT_EQ(drawn[0].lag->x, 100);
  EXPECT_EQ(drawn[0].lag->length, 350);  // to its end deadline, day 7 of the chart
  EXPECT_FALSE(drawn[1].bar.has_value());
  EXPECT_EQ(drawn[1].lag->x, 100);
  EXPECT_EQ(drawn[1].lag->length, 300);
  EXPECT_EQ(drawn[2].bar->x, 100);
  EXPECT_EQ(drawn[2].bar->length, 90);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].QStart, before[i].QStart);
}

TEST(ScheduleChartRows, StripesStartOnTheSecondPrintedRow) {
  std::vector<CPQRow> rows = kSix;
  rows.insert(rows.begin() + 1, chartRow(9, 0, 0, -3, 'F', 7, 8));  // not printed: takes no stripe
  ConnectorQueue connectors;
  const std::vector<ScheduleChartRow> drawn = scheduleChartRows(rows, chartValues(false), connectors);
  std::vector<bool> stripes;
  for (const ScheduleChartRow& r : drawn) stripes.push_back(r.stripe);
  EXPECT_EQ(stripes, (std::vector<bool>{false, true, false, true, false, true}));
  EXPECT_TRUE(connectors.pending().empty());  // the bar chart draws no connectors
}

TEST(ScheduleChartRows, NetworkConnectorsRunFromNodeToTheLowestRowMeetingIt) {
  ConnectorQueue connectors;
  const std::vector<ScheduleChartRow> drawn = scheduleChartRows(kSix, chartValues(true), connectors);
  ASSERT_EQ(drawn.size(), 6u);
  // A ends at node 1, where B and C start: one line at A's end (x 300) down
  // to C. B and C end at node 2, where D and E start: one line at x 600 to E.
  // D ends at node 3, where F starts: a line at x 700 to F, passing E.
  const std::vector<std::vector<int>> expected{{}, {300}, {600, 300}, {600}, {700, 600}, {700}};
  for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].connectors, expected[i]) << i;
  EXPECT_TRUE(connectors.pending().empty());
  EXPECT_EQ(drawn[0].labelX, 300);  // from the edge when the row starts on day 0
  EXPECT_EQ(drawn[1].labelX, 500);
}

TEST(ScheduleChartRows, TwoLaterRowsEndingAtAStartNodeGiveOneLineToTheLater) {
  const std::vector<CPQRow> rows{
      chartRow(1, 6, 2, 8, 'F', 5, 6),
      chartRow(2, 2, 4, 6, 'F', 1, 5),
      chartRow(3, 3, 3, 6, 'F', 2, 5),
  };
  ConnectorQueue connectors;
  const std::vector<ScheduleChartRow> drawn = scheduleChartRows(rows, chartValues(true), connectors);
  EXPECT_EQ(drawn[1].connectors, std::vector<int>{400});
  EXPECT_EQ(drawn[2].connectors, std::vector<int>{400});
  EXPECT_TRUE(connectors.pending().empty());
}

TEST(ConnectorQueue, DrawsTheNineAddedLastAndKeepsTheOthers) {
  ConnectorQueue queue;
  for (std::uint32_t i = 1; i <= 10; ++i) queue.add({i * 10, i});
  queue.add({30, 3});  // already there
  EXPECT_EQ(queue.drawOn(99), (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20}));
  EXPECT_EQ(queue.pending().size(), 10u);
  // The tenth ends here: not drawn on this row, but it leaves the queue.
  EXPECT_EQ(queue.drawOn(1).size(), 9u);
  EXPECT_EQ(queue.pending().size(), 9u);
  EXPECT_EQ(queue.drawOn(10).front(), 100);
  EXPECT_EQ(queue.pending().size(), 8u);
}

}  // namespace
}  // namespace vltjc::test
