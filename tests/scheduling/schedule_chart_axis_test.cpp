// The schedule report's time axis against the calendar: year, month and
// week cells, and the project-day numbers of the footer.
#include "scheduling/schedule_chart_axis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/datetime.h"

namespace vltjc::test {
namespace {

ScheduleChartValues axisValues(std::int32_t start, std::int32_t span, double scale, std::int32_t dayShift = 0) {
  ScheduleChartValues v;
  v.leftColumn = 100;
  v.span = span;
  v.scale = scale;
  v.chartWidth = static_cast<int>(span * scale);
  v.chartStart = start;
  v.dayShift = dayShift;
  return v;
}

std::vector<std::string> texts(const std::vector<AxisCell>& cells) {
  std::vector<std::string> out;
  for (const AxisCell& c : cells) out.push_back(c.text);
  return out;
}

std::vector<std::pair<int, int>> places(const std::vector<AxisCell>& cells) {
  std::vector<std::pair<int, int>> out;
  for (const AxisCell& c : cells) out.emplace_back(c.x, c.width);
  return out;
}

TEST(ScheduleTimeAxis, YearCells) {
  // Within one year: one cell across the chart.
  ScheduleTimeAxis axis = scheduleTimeAxis(axisValues(vlt::date(3, 1, 2024), 30, 10));
  EXPECT_EQ(places(axis.years), (std::vector<std::pair<int, int>>{{100, 300}}));
  EXPECT_EQ(texts(axis.years), std::vector<std::string>{"2024"});

  // From 20 December over more than four years: 12 days, leap 2024, 2025,
  // and a fourth cell with the rest of the chart.
  axis = scheduleTimeAxis(axisValues(vlt::date(12, 20, 2023), 1500, 8));
  EXPECT_EQ(places(axis.years), (std::vector<std::pair<int, int>>{{100, 96}, {196, 2928}, {3124, 2920}, {6044, 6056}}));
  EXPECT_EQ(texts(axis.years), (std::vector<std::string>{"2023", "2024", "2025", "2026"}));

  // Two years: the second takes the rest.
  axis = scheduleTimeAxis(axisValues(vlt::date(12, 20, 2023), 40, 8));
  EXPECT_EQ(places(axis.years), (std::vector<std::pair<int, int>>{{100, 96}, {196, 224}}));
}

TEST(ScheduleTimeAxis, MonthCellsFollowTheCalendar) {
  // From 15 January 2024: 17 days of January, leap February, the rest March.
  ScheduleTimeAxis axis = scheduleTimeAxis(axisValues(vlt::date(1, 15, 2024), 60, 8));
  EXPECT_EQ(places(axis.months), (std::vector<std::pair<int, int>>{{100, 136}, {236, 232}, {468, 112}}));
  EXPECT_EQ(texts(axis.months), (std::vector<std::string>{"Jan", "Feb", "Mar"}));

  // Wide enough cells keep the whole name; under 500 units three letters.
  axis = scheduleTimeAxis(axisValues(vlt::date(9, 1, 2024), 70, 20));
  EXPECT_EQ(texts(axis.months), (std::vector<std::string>{"September", "October", "Nov"}));
  axis = scheduleTimeAxis(axisValues(vlt::date(9, 1, 2024), 60, 16));
  EXPECT_EQ(texts(axis.months).front(), "Sep");

  // Longer than 36 months: the row ends with the 36th cell.
  axis = scheduleTimeAxis(axisValues(vlt::date(1, 1, 2020), 2000, 1));
  ASSERT_EQ(axis.months.size(), 36u);
  EXPECT_EQ(axis.months.back().text, "Dec");
}

struct WeekCase {
  std::int32_t span;
  double scale;
  std::size_t cells;
  std::vector<std::string> firstTexts;
  std::string lastText;
  int lastWidth;
};

TEST(ScheduleTimeAxis, WeekCellsInSevenDayBlocksFromTheChartStart) {
  const std::int32_t d0 = vlt::date(2, 26, 2024);
  const WeekCase cases[] = {
      {5, 100, 1, {"26-3"}, "26-3", 500},            // under 7 days: one full-width week
      {14, 50, 3, {"26-3", "4-10"}, "", 0},          // exactly two weeks: an empty last cell
      {10, 100, 2, {"26-3", "4-6"}, "4-6", 300},     // a part week takes the rest
      {10, 50, 2, {"26-3", ""}, "", 150},           // too little room for a text
      {217, 50, 31, {"26-3", "4-10"}, "23-29", 350},  // 31 full weeks
      {218, 50, 0, {}, "", 0},                      // beyond 217 days: no week row
  };
  for (const WeekCase& c : cases) {
    SCOPED_TRACE(c.span);
    const ScheduleTimeAxis axis = scheduleTimeAxis(axisValues(d0, c.span, c.scale));
    ASSERT_EQ(axis.weeks.size(), c.cells);
    if (c.cells == 0) continue;
    const std::vector<std::string> all = texts(axis.weeks);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.firstTexts.size())), c.firstTexts);
    EXPECT_EQ(axis.weeks.back().text, c.lastText);
    EXPECT_EQ(axis.weeks.back().width, c.lastWidth);
    EXPECT_EQ(axis.weeks.front().x, 100);
  }
}

struct DayCase {
  std::int32_t span;
  std::int32_t shift;
  std::size_t numbers;
  std::string first, last;
};

TEST(ScheduleTimeAxis, ProjectDayNumbers) {
  const DayCase cases[] = {
      {50, 0, 50, "1", "50"},    // every day
      {51, 0, 25, "2", "50"},    // every second day
      {101, 0, 50, "2", "100"},
      {102, 0, 34, "3", "102"},  // every third day
      {1, 0, 1, "1", "1"},
      {40, 10, 30, "11", "40"},  // counted from the construction start
      {10, 10, 0, "", ""},       // no day of the chart left to number
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.span);
    const ScheduleTimeAxis axis = scheduleTimeAxis(axisValues(vlt::date(3, 1, 2024), c.span, 10, c.shift));
    ASSERT_EQ(axis.dayNumbers.size(), c.numbers);
    if (c.numbers == 0) continue;
    EXPECT_EQ(axis.dayNumbers.front().text, c.first);
    EXPECT_EQ(axis.dayNumbers.back().text, c.last);
  }
}

TEST(ScheduleTimeAxis, DayNumbersStandOverTheirDaysAsTheBarsDo) {
  // 25 units a day, the chart starting 10 days after the construction start:
  // project day n stands over the chart's day n - 10, as its bar does.
  const ScheduleTimeAxis axis = scheduleTimeAxis(axisValues(vlt::date(3, 11, 2024), 40, 25, 10));
  ASSERT_EQ(axis.dayNumbers.size(), 30u);
  for (std::size_t k = 0; k < axis.dayNumbers.size(); ++k) {
    const int projectDay = std::stoi(axis.dayNumbers[k].text);
    EXPECT_EQ(axis.dayNumbers[k].x, 100 + 30 + (projectDay - 10 - 1) * 25) << projectDay;
  }
  // And the calendar begins at the report start date.
  EXPECT_EQ(axis.weeks.front().text, "11-17");
}

}  // namespace
}  // namespace vltjc::test
