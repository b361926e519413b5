// The time axis of the schedule report: the year, month and week rows above
// the first activity and the project-day numbers in every page's footer.
//
// The calendar rows begin at the chart start date D0: up to four year cells
// (the fourth takes the rest of the chart), up to 36 month cells (names cut
// to three letters in cells under 500 units), and, for a span of at most 217
// days, up to 31 week cells of seven days counted from D0 ("28-3"; no text
// where under 300 units of chart are left). Cell widths are whole units.
//
// The day numbers count project days from the construction start: every
// t-th day of the S - dayShift days the chart shows, t = (S - dayShift) / 51
// + 1, at most 50 numbers, each standing over its day with the bars' day
// scale (so they line up with the bars and the calendar rows also when the
// chart starts at a later report start date). No day left to show: no
// numbers.
#pragma once

#include <string>
#include <vector>

#include "scheduling/schedule_chart_layout.h"

namespace vltjc {

struct AxisCell {
  int x = 0;
  int width = 0;
  std::string text;
};

inline constexpr int kWeekRowDays = 217;

struct ScheduleTimeAxis {
  std::vector<AxisCell> years;
  std::vector<AxisCell> months;
  std::vector<AxisCell> weeks;     // empty beyond 217 days, and the "Week" label too
  std::vector<AxisCell> dayNumbers;  // width 0: a text at its x
};

ScheduleTimeAxis scheduleTimeAxis(const ScheduleChartValues& values);

}  // namespace vltjc
