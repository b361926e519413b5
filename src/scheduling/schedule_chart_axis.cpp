/*
 * Lays out the time axis of the printed chart as rows of cells for years, months, weeks and day
 * numbers, from one set of chart values. A cell's width is its days times the scale, cut to whole
 * units; what the cutting loses goes to the last cell of a row, which takes the width still
 * unused. Each row has an upper limit on its cells. scheduleTimeAxis gathers the rows, and they do
 * not depend on one another.
 */
#include "scheduling/schedule_chart_axis.h"

#include <array>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "platform/runtime/datetime.h"

namespace vltjc {

namespace {

constexpr std::array<const char*, 12> kAxisMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};
constexpr int kMaxYearCells = 4;
constexpr int kMaxMonthCells = 36;
constexpr int kMaxWeekCells = 31;
constexpr int kMaxDayNumbers = 50;
constexpr int kShortMonthCell = 500;
constexpr int kWeekTextRoom = 300;

int axisUnits(double value) { return static_cast<int>(std::trunc(value)); }

int daysOfYear(int year) { return vlt::isLeapYear(year) ? 366 : 365; }

std::vector<AxisCell> yearCells(const ScheduleChartValues& v) {
  const int m = v.leftColumn;
  const int W = v.chartWidth;
  const int firstYear = vlt::year(v.chartStart);
  const int lastYear = vlt::year(v.chartStart + v.span);
  std::vector<AxisCell> cells;
  if (firstYear == lastYear) {
    cells.push_back({m, W, fmt::format("{:04}", firstYear)});
    return cells;
  }
  const std::int32_t restOfFirst = vlt::date(12, 31, firstYear) - v.chartStart + 1;
  cells.push_back({m, axisUnits(restOfFirst * v.scale), fmt::format("{:04}", firstYear)});
  int used = cells.back().width;
  int x = axisUnits(restOfFirst * v.scale + m);
  for (int year = firstYear + 1; static_cast<int>(cells.size()) < kMaxYearCells; ++year) {
    // The fourth cell is the last even when the span runs on into further years; it then covers
    // all the remaining width under its own year.
    const bool last = year == lastYear || static_cast<int>(cells.size()) == kMaxYearCells - 1;
    const int width = last ? W - used : axisUnits(daysOfYear(year) * v.scale);
    cells.push_back({x, width, fmt::format("{:04}", year)});
    if (last) break;
    used += width;
    x = m + used;
  }
  return cells;
}

std::vector<AxisCell> monthCells(const ScheduleChartValues& v) {
  std::vector<AxisCell> cells;
  int x = v.leftColumn;
  int used = 0;
  std::uint32_t counted = 0;
  const int firstMonth = vlt::month(v.chartStart);
  const int firstYear = vlt::year(v.chartStart);
  for (int k = 1; k <= kMaxMonthCells; ++k) {
    // Months are numbered on from January of the first year: for a start in November the third
    // cell has n = 13, which gives month 1 of the next year.
    const int n = firstMonth + k - 1;
    const int calendarMonth = (n - 1) % 12 + 1;
    const int year = firstYear + (n - 1) / 12;
    // The first cell holds the days from D0 to its month's end.
    const int days = vlt::daysInMonth(calendarMonth, year) - (k == 1 ? vlt::day(v.chartStart) - 1 : 0);
    // Counts the days covered so far, to recognise the month in which the span ends. From 20
    // January with a span of 40, January gives 12 days and a February of 28 brings the count to
    // 40, so February takes the rest of the width and ends the row.
    counted += static_cast<std::uint32_t>(days);
    const int width = counted < static_cast<std::uint32_t>(v.span) ? axisUnits(days * v.scale) : v.chartWidth - used;
    std::string name = kAxisMonthNames[static_cast<std::size_t>(calendarMonth - 1)];
    // Cutting to three letters works for each name in the table, as the shortest, "May", has
    // exactly three.
    if (width < kShortMonthCell) name.resize(3);
    used += width;
    cells.push_back({x, width, std::move(name)});
    x += width;
    if (static_cast<std::uint32_t>(v.span) <= counted) break;
  }
  return cells;
}

std::vector<AxisCell> weekCells(const ScheduleChartValues& v) {
  const std::int32_t d0 = v.chartStart;
  const std::int32_t S = v.span;
  std::vector<AxisCell> cells;
  const int m = v.leftColumn;
  int x = m;
  const int ww = axisUnits(7 * v.scale);
  const std::string first = fmt::format("{}-{}", vlt::day(d0), vlt::day(d0 + 6));
  if (S < 7) {
    cells.push_back({x, v.chartWidth, first});
    return cells;
  }
  cells.push_back({x, ww, first});
  x += ww;
  for (int k = 2; k <= kMaxWeekCells; ++k) {
    const int room = v.chartWidth - (x - m);
    std::string text;
    // The week in which the span ends shows its true last day: with a span of 17, the third cell
    // covers days 15 to 17 of the span. If only one day is left, it stands alone.
    if (S <= 7 * k) {
      const int f = vlt::day(d0 + 7 * (k - 1));
      const int l = vlt::day(d0 + S - 1);
      text = f == l ? fmt::format("{}", f) : fmt::format("{}-{}", f, l);
    } else {
      text = fmt::format("{}-{}", vlt::day(d0 + 7 * (k - 1)), vlt::day(d0 + 7 * k - 1));
    }
    // Only the text is dropped when little room is left; the cell itself is still added, so the
    // row stays closed.
    if (room < kWeekTextRoom) text.clear();
    // The comparison is strict, so a span of exactly 14 days gets its full second week and then a
    // third cell for whatever room the cut widths have left.
    if (S < 7 * k) {
      cells.push_back({x, room, std::move(text)});
      break;
    }
    cells.push_back({x, ww, std::move(text)});
    x += ww;
  }
  return cells;
}

std::vector<AxisCell> dayNumberCells(const ScheduleChartValues& v) {
  std::vector<AxisCell> numbers;
  const std::int64_t shown = static_cast<std::int64_t>(v.span) - v.dayShift;
  // A shift as large as the span leaves no day to number, and the row stays empty.
  if (shown <= 0) return numbers;
  // Widens the step so that at most 50 numbers are needed: 50 days are numbered one by one, 51 in
  // steps of 2, and 120 in steps of 3, which gives the 40 numbers 3, 6 and so on to 120.
  const std::int64_t step = shown / 51 + 1;
  // The place of the first number: the left edge of day `step`, plus 30 units. Later numbers
  // follow at a distance of `step` days.
  const double x1 = (step - 1) * v.scale + v.leftColumn + 30;
  for (int k = 1; k <= kMaxDayNumbers; ++k) {
    if (k > 1 && k * step > shown) break;
    // The place is cut to whole units only here, from the exact sum, so rounding does not add up
    // along the row. The shift changes the number shown, not its place.
    numbers.push_back({axisUnits(x1 + (k - 1) * step * v.scale), 0, std::to_string(k * step + v.dayShift)});
  }
  return numbers;
}

}  // namespace

ScheduleTimeAxis scheduleTimeAxis(const ScheduleChartValues& values) {
  ScheduleTimeAxis axis;
  axis.years = yearCells(values);
  axis.months = monthCells(values);
  // For a span longer than kWeekRowDays the week row is left empty.
  if (values.span <= kWeekRowDays) axis.weeks = weekCells(values);
  axis.dayNumbers = dayNumberCells(values);
  return axis;
}

}  // namespace vltjc
