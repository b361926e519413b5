// The schedule window's chart: day cells from the schedule queue, the
// project-day headers, the date bands and the three tied dates.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/datetime.h"
#include "platform/ui/icon_resources.h"
#include "scheduling/schedule_chart.h"

namespace vltjc::test {
namespace {

// The cells as letters: S start, s critical start, D duration, R critical
// duration, L lag, E end deadline, F deadline without lag, X critical
// deadline, T today, . empty.
std::string drawn(const DayCells& cells, int columns = 14) {
  // The position of a letter is the icon number stored in the cell, so this string must follow the
  // order of the icon constants. Empty cells hold 2, while a cell holding 0 prints as '?' and
  // cannot pass for an empty one.
  static const std::string letters = "?D.LSsREFXT";
  std::string out;
  for (int i = 0; i < columns; ++i) out += letters[cells[static_cast<std::size_t>(i)]];
  return out;
}

// A blank line kind stands for an ordinary activity with lag; 'C' marks a critical one and 'F' one
// without lag.
CPQRow queued(std::int32_t start, std::uint32_t duration, std::int32_t poc, char line = ' ') {
  CPQRow row;
  row.QStart = start;
  row.QDuration = duration;
  row.QPOC = poc;
  row.QLine = line;
  return row;
}

// QStart, QPOC and today count days from 0, while startDay counts project days from 1, so column 1
// shows day startDay - 1. With start 3, duration 4 and deadline 9, days 3 to 6 are the activity, 7
// and 8 the lag and 9 the deadline. From project day 6 column 1 is day 5, which leaves two
// duration cells, two lag cells and the deadline. A today of -100 keeps the mark off the chart.
TEST(ScheduleChartCells, EachDayIsDrawnInTheColumnOfItsDate) {
  struct Case {
    const char* name;
    CPQRow row;
    std::int32_t startDay;
    std::int32_t today;
    const char* expected;
  };
  const Case cases[] = {
      // Column 1 is the construction start, day 0.
      {"start 0", queued(0, 2, 4), 1, -100, "SDLLE........."},
      {"start 1 is not drawn with start 0", queued(1, 2, 4), 1, -100, ".SDLE........."},
      {"start 3, duration 4, deadline 9", queued(3, 4, 9), 1, -100, "...SDDDLLE...."},
      {"chart from project day 4", queued(3, 4, 9), 4, -100, "SDDDLLE......."},
      {"start before the first column", queued(3, 4, 9), 6, -100, "DDLLE........."},
      {"critical", queued(2, 3, 5, 'C'), 1, -100, "..sRRX........"},
      {"no lag", queued(2, 3, 5, 'F'), 1, -100, "..SDDF........"},
      {"today only where nothing else shows", queued(3, 2, 6), 1, 1, ".T.SDLE......."},
      {"today under the activity is not drawn", queued(3, 2, 6), 1, 4, "...SDLE......."},
      {"today after the deadline", queued(0, 1, 1), 1, 5, "SE...T........"},
  };
  for (const Case& c : cases) EXPECT_EQ(drawn(dayCells(&c.row, c.startDay, c.today)), c.expected) << c.name;
}

// Today is day 2 here, inside the chart, yet it is not marked: without a row no cell but the empty
// one appears. The comparison covers all kChartDays columns rather than the 14 shown by default.
TEST(ScheduleChartCells, AnActivityWithoutAQueueRowShowsEmptyCellsOnly) {
  EXPECT_EQ(drawn(dayCells(nullptr, 1, 2), kChartDays), std::string(kChartDays, '.'));
}

// The leading tilde is part of the name, and the picture test below looks the icons up with it.
TEST(ScheduleChartCells, IconsAreNamedAsTheListsIconListHoldsThem) {
  EXPECT_EQ(chartIconName(kDurationIcon), "~cpsbblue.ico");
  EXPECT_EQ(chartIconName(kFreeDeadlineIcon), "~cpsrtbb.ico");
  EXPECT_EQ(chartIconName(kTodayIcon), "~cpstoday.ico");
}

// The header is startDay + column - 1, so a chart that begins before the construction start shows
// zero or negative days: -5 + 2 - 1 = -4.
TEST(ScheduleChartHeaders, EverySecondColumnShowsItsProjectDay) {
  EXPECT_EQ(dayHeader(1, 2), "2");
  EXPECT_EQ(dayHeader(1, 60), "60");
  EXPECT_EQ(dayHeader(-5, 2), "-4");
}

// A day is 8 units wide, so the 12 days left in December take 96 and the new year gets the other
// 480 - 96 = 384. Weeks are blocks of seven days from the chart's first day, not calendar weeks,
// and may cross the year end as 27-2 does.
TEST(ScheduleChartBands, AChartOverTheYearEndSplitsTheYearBand) {
  const DateBands bands = layoutDateBands(vlt::date(12, 20, 2025), 480);
  EXPECT_EQ(bands.years[0].text, "2025");
  EXPECT_EQ(bands.years[0].width, 96);  // December 20 to 31
  EXPECT_TRUE(bands.yearDividers[0].shown);
  EXPECT_EQ(bands.yearDividers[0].x, 96);
  EXPECT_EQ(bands.years[1].text, "2026");
  EXPECT_EQ(bands.years[1].x, 96);
  EXPECT_EQ(bands.years[1].width, 384);
  EXPECT_EQ(bands.months[0].text, "December");
  EXPECT_EQ(bands.months[1].text, "January");
  EXPECT_EQ(bands.months[1].x, 96);
  EXPECT_EQ(bands.weeks[0].text, "20-26");
  EXPECT_EQ(bands.weeks[1].text, "27-2");
}

// 29 days of 8 units make 232. March would need 248 and end at 480, so the 470 units of the
// columns cut it to 238, and April, due to start at 480, is hidden.
TEST(ScheduleChartBands, FebruaryOfALeapYearHasTwentyNineDays) {
  const DateBands bands = layoutDateBands(vlt::date(2, 1, 2024), 470);
  EXPECT_EQ(bands.months[0].text, "February");
  EXPECT_EQ(bands.months[0].width, 232);
  EXPECT_EQ(bands.months[1].x, 232);
  EXPECT_EQ(bands.months[1].width, 238);  // March, ending at the columns' width
  EXPECT_FALSE(bands.years[1].shown);
  EXPECT_EQ(bands.years[0].width, 470);
  EXPECT_FALSE(bands.months[2].shown);   // April starts past the columns
  EXPECT_FALSE(bands.monthDividers[1].shown);
}

// A week takes 56 units. The third starts at 112 and has 38 left, too few for its text, but its
// cell still shows; the fourth would start at 168, past the 150 available, and is hidden.
TEST(ScheduleChartBands, NarrowLabelsShortenAndWeeksPastTheWidthHide) {
  const DateBands bands = layoutDateBands(vlt::date(1, 28, 2025), 150);
  EXPECT_EQ(bands.months[0].text, "Jan");  // 4 days, 32 units
  EXPECT_EQ(bands.months[1].text, "February");
  EXPECT_EQ(bands.weeks[0].text, "28-3");
  EXPECT_EQ(bands.weeks[1].text, "4-10");
  EXPECT_EQ(bands.weeks[2].text, "");  // 38 units left
  EXPECT_TRUE(bands.weeks[2].shown);
  EXPECT_FALSE(bands.weeks[3].shown);
  EXPECT_FALSE(bands.weeks[8].shown);
  EXPECT_TRUE(bands.weekDividers[2].shown);
  EXPECT_FALSE(bands.weekDividers[3].shown);
}

// A caller sets one field and then calls the method named after it, which brings the others back
// in line. The steps build on one another: with the display date at start - 3, moving the
// construction start back 10 days keeps that date and makes the project day -3 + 10 + 1 = 8.
TEST(ScheduleChartDates, TheDisplayDateIsAlwaysTheStartPlusTheProjectDayLessOne) {
  const std::int32_t start = vlt::date(3, 1, 2026);
  ChartDates dates{.displayDate = start, .startDay = 1, .constructionStart = start};
  dates.displayDate = start + 9;
  dates.displayDateChanged();
  EXPECT_EQ(dates.startDay, 10);
  dates.startDay = -2;
  dates.startDayChanged();
  EXPECT_EQ(dates.displayDate, start - 3);
  dates.constructionStart = start - 10;
  dates.constructionStartChanged();
  EXPECT_EQ(dates.startDay, 8);
  EXPECT_EQ(dates.displayDate, dates.constructionStart + dates.startDay - 1);
  EXPECT_EQ(dates.chartStart(), dates.displayDate);

  // A date of 0 counts as not set. Whichever of the two dates is missing takes the value of the
  // one just entered, and the chart begins at project day 1.
  ChartDates noStart{.displayDate = 0, .startDay = 0, .constructionStart = 0};
  noStart.displayDate = start;
  noStart.displayDateChanged();
  EXPECT_EQ(noStart.constructionStart, start);
  EXPECT_EQ(noStart.startDay, 1);
  ChartDates noDisplay{.displayDate = 0, .startDay = 0, .constructionStart = start};
  noDisplay.constructionStartChanged();
  EXPECT_EQ(noDisplay.displayDate, start);
  EXPECT_EQ(noDisplay.startDay, 1);
}

}  // namespace
}  // namespace vltjc::test

namespace vltjc::test {
namespace {

// The loop relies on the icon numbers being contiguous from kDurationIcon to kTodayIcon; an icon
// added outside that range would go unchecked.
TEST(ScheduleChartIcons, EveryDayCellIconAndTheLegendsAreDrawnAsPictures) {
  std::vector<std::string> names;
  for (std::uint8_t icon = kDurationIcon; icon <= kTodayIcon; ++icon) names.push_back(chartIconName(icon));
  for (const char* legend : {"cpsred.ico", "cpsbblue.ico", "cpsblue.ico", "cpsltbb.ico", "cpsrtbb.ico"})
    names.push_back(legend);
  for (const std::string& name : names) {
    const std::optional<std::string_view> png = vlt::ui::iconResource(name);
    ASSERT_TRUE(png.has_value()) << name;
    // The checks below read up to byte 24, so a shorter picture must stop the test first.
    ASSERT_GE(png->size(), 24u) << name;
    EXPECT_EQ(png->substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8)) << name;
    // In a PNG, bytes 16 to 23 hold the width and height, each as four bytes with the highest
    // first. The explicit length is needed because the literal contains zero bytes, which would
    // otherwise end it.
    EXPECT_EQ(png->substr(16, 8), std::string_view("\0\0\0\x10\0\0\0\x10", 8)) << name;  // 16 by 16
  }
  EXPECT_FALSE(vlt::ui::iconResource("~nosuch.ico").has_value());
}

}  // namespace
}  // namespace vltjc::test
