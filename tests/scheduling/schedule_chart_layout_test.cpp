// The schedule report's definition defaults, page layouts and working values.
#include "scheduling/schedule_chart_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/datetime.h"
#include "scheduling/schedule_report_definition.h"

namespace vltjc::test {
namespace {

using vlt::tables::JCLimitsRecord;

// A new definition carries only the user and date passed in. The other checked fields come from
// the defaults: 11 selects letter paper, 'L' landscape, and SELECTEDDATES 0 starts the chart at
// the construction start.
TEST(CriticalPathDefinition, NewDefinitionDrawsANetworkOnLetterLandscapeFromTheConstructionStart) {
  const JCLimitsRecord d = newCriticalPathDefinition("ABC", 80000);
  EXPECT_EQ(d.REPORT.str(), "Critical Path");
  EXPECT_EQ(d.USERID.str(), "ABC");
  EXPECT_EQ(d.MODIFYDATE, 80000);
  EXPECT_EQ(d.ANALYSISTYPE, 'N');
  EXPECT_EQ(d.PAGINATEJOBS, 11);
  EXPECT_EQ(d.ORIENTATION, 'L');
  EXPECT_EQ(d.SELECTEDDATES, 0);
  EXPECT_EQ(d.DATEFROM, 0);
  EXPECT_EQ(d.LOCKED, 0);
}

// Each field is first given a value other than its default, so a reset that skips one shows up
// here. PRINTORDER must fall to 0 although this report does not use it, or a value left by another
// kind of report would stay in the record.
TEST(CriticalPathDefinition, LoadDefaultsKeepsOnlyTitleAndId) {
  JCLimitsRecord d = newCriticalPathDefinition("OLD", 70000);
  d.LimitID = 42;
  d.ReportTitle = "Site schedule";
  d.ANALYSISTYPE = 'E';
  d.PAGINATEJOBS = 14;
  d.ORIENTATION = 'P';
  d.SELECTEDDATES = 1;
  d.DATEFROM = 80010;
  d.LOCKED = 1;
  d.PRINTORDER = 'X';  // a field of other kinds, left over
  loadCriticalPathDefaults(d, "NEW", 80100);
  EXPECT_EQ(d.LimitID, 42u);
  EXPECT_EQ(d.ReportTitle.str(), "Site schedule");
  EXPECT_EQ(d.USERID.str(), "NEW");
  EXPECT_EQ(d.MODIFYDATE, 80100);
  EXPECT_EQ(d.ANALYSISTYPE, 'N');
  EXPECT_EQ(d.PAGINATEJOBS, 11);
  EXPECT_EQ(d.ORIENTATION, 'L');
  EXPECT_EQ(d.SELECTEDDATES, 0);
  EXPECT_EQ(d.DATEFROM, 0);
  EXPECT_EQ(d.LOCKED, 0);
  EXPECT_EQ(d.PRINTORDER, 0);
}

// The figures hang together: footerY is detailHeight plus 1500, ruleLength is detailHeight less
// 250, and runDateShift is chartBase less the 9800 of letter landscape, with pageNumberShift half
// of that. Legal landscape gives 12800 - 9800 = 3000 and 1500.
struct LayoutCase {
  std::uint8_t paper;
  std::uint8_t orientation;
  int chartBase, detailWidth, detailHeight, footerY, ruleLength, runDateShift, pageNumberShift;
};

// The shifts are measured from letter landscape, so its row has 0 for both and narrower pages have
// negative ones.
TEST(ScheduleChartLayout, FourPapersAndOrientations) {
  const LayoutCase cases[] = {
      {11, 'L', 9800, 9802, 6250, 7750, 6000, 0, 0},
      {11, 'P', 7300, 7500, 8750, 10250, 8500, -2500, -1250},
      {14, 'L', 12800, 13000, 6250, 7750, 6000, 3000, 1500},
      {14, 'P', 7300, 7500, 11750, 13250, 11500, -2500, -1250},
      // Values outside the choices: legal paper, portrait.
      {0, ' ', 7300, 7500, 11750, 13250, 11500, -2500, -1250},
  };
  for (const LayoutCase& c : cases) {
    // paper is a one-byte integer that would stream as a character, hence the cast to int.
    SCOPED_TRACE(testing::Message() << int(c.paper) << char(c.orientation));
    const ScheduleChartLayout l = scheduleChartLayout(c.paper, c.orientation);
    EXPECT_EQ(l.chartBase, c.chartBase);
    EXPECT_EQ(l.detailWidth, c.detailWidth);
    EXPECT_EQ(l.detailHeight, c.detailHeight);
    EXPECT_EQ(l.footerY, c.footerY);
    EXPECT_EQ(l.ruleLength, c.ruleLength);
    EXPECT_EQ(l.runDateShift, c.runDateShift);
    EXPECT_EQ(l.pageNumberShift, c.pageNumberShift);
  }
}

// Only the start and the deadline are filled, as the span and scale under test need no more of a
// row.
CPQRow spanRow(std::int32_t start, std::int32_t end) {
  CPQRow row;
  row.QStart = start;
  row.QPOC = end;
  return row;
}

// The width is chartBase less the left column, 9800 - 650 = 9150. The span is the largest QPOC,
// 40, and not 40 - 3 = 37 from the earliest start, which gives 9150 / 40 = 228.75 units a day.
TEST(ScheduleChartValues, ChartWidthAndSpanFromDayZeroToTheLatestDeadline) {
  JCLimitsRecord d = newCriticalPathDefinition("ABC", 80000);
  const ScheduleChartLayout letter = scheduleChartLayout(11, 'L');
  // No row starts at day 0: the span still counts from it, so the last bar
  // ends at the chart's right edge.
  const std::vector<CPQRow> rows{spanRow(5, 20), spanRow(3, 40), spanRow(10, 25)};
  ScheduleChartValues v = scheduleChartValues(d, letter, 80000, rows);
  EXPECT_TRUE(v.network);
  EXPECT_EQ(v.leftColumn, 650);
  EXPECT_EQ(v.chartWidth, 9150);
  EXPECT_EQ(v.span, 40);
  EXPECT_DOUBLE_EQ(v.scale, 9150.0 / 40);
  EXPECT_EQ(v.chartStart, 80000);
  EXPECT_EQ(v.dayShift, 0);

  // Without the network the left column widens to 2000, so legal portrait leaves 7300 - 2000 =
  // 5300 for the chart.
  d.ANALYSISTYPE = 'L';
  v = scheduleChartValues(d, scheduleChartLayout(14, 'P'), 80000, rows);
  EXPECT_FALSE(v.network);
  EXPECT_EQ(v.leftColumn, 2000);
  EXPECT_EQ(v.chartWidth, 5300);
}

// Deadlines all on day 0 would make the span 0 and the scale a division by zero; a span of 1 gives
// the whole width to one day.
TEST(ScheduleChartValues, ASpanOfNoDaysCountsAsOne) {
  const JCLimitsRecord d = newCriticalPathDefinition("ABC", 80000);
  const ScheduleChartValues v =
      scheduleChartValues(d, scheduleChartLayout(11, 'L'), 80000, {spanRow(0, 0), spanRow(0, 0)});
  EXPECT_EQ(v.span, 1);
  EXPECT_DOUBLE_EQ(v.scale, 9150.0);
}

// Dates are day counts, so 11 March less 1 March gives a shift of 10. DATEFROM takes effect only
// when SELECTEDDATES is 1 and the date is not 0; the two later cases break one condition each.
TEST(ScheduleChartValues, ReportStartDateShiftsTheChart) {
  JCLimitsRecord d = newCriticalPathDefinition("ABC", 80000);
  d.SELECTEDDATES = 1;
  d.DATEFROM = vlt::date(3, 11, 2024);
  const std::int32_t start = vlt::date(3, 1, 2024);
  ScheduleChartValues v = scheduleChartValues(d, scheduleChartLayout(11, 'L'), start, {spanRow(0, 30)});
  EXPECT_EQ(v.chartStart, d.DATEFROM);
  EXPECT_EQ(v.dayShift, 10);

  // Chosen without a date: the construction start, no shift.
  d.DATEFROM = 0;
  v = scheduleChartValues(d, scheduleChartLayout(11, 'L'), start, {spanRow(0, 30)});
  EXPECT_EQ(v.chartStart, start);
  EXPECT_EQ(v.dayShift, 0);

  // A date kept from before while the choice is back on the construction start.
  d.SELECTEDDATES = 0;
  d.DATEFROM = vlt::date(3, 11, 2024);
  v = scheduleChartValues(d, scheduleChartLayout(11, 'L'), start, {spanRow(0, 30)});
  EXPECT_EQ(v.chartStart, start);
  EXPECT_EQ(v.dayShift, 0);
}

}  // namespace
}  // namespace vltjc::test
