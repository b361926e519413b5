/*
 * Works out what the day chart shows: the icon number of each cell, the header numbers and the
 * places of the year, month and week bands. dayCells counts in project days and layoutDateBands in
 * dates, and ChartDates converts between the two. The functions depend only on their arguments;
 * the sole state is the three dates in ChartDates, which its handlers bring back into step after
 * one of them has changed.
 */
#include "scheduling/schedule_chart.h"

#include <algorithm>
#include <array>

#include "platform/runtime/datetime.h"

namespace vltjc {

namespace {

constexpr int kNarrowLabel = 40;  // a label narrower than this shows less
constexpr int kWeekWidth = 7 * kChartDayWidth;

const std::array<std::string, 12> kChartMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

std::uint8_t startIcon(const CPQRow& row) { return row.QLine == 'C' ? kCriticalStartIcon : kStartIcon; }
std::uint8_t durationIcon(const CPQRow& row) { return row.QLine == 'C' ? kCriticalDurationIcon : kDurationIcon; }
std::uint8_t deadlineIcon(const CPQRow& row) {
  if (row.QLine == 'C') return kCriticalDeadlineIcon;
  return row.QLine == 'F' ? kFreeDeadlineIcon : kDeadlineIcon;
}

}  // namespace

const std::string& chartIconName(std::uint8_t icon) {
  static const std::array<std::string, 11> names{"",
                                                 "~cpsbblue.ico",
                                                 "~cpsblank.ico",
                                                 "~cpsblue.ico",
                                                 "~cpsltbb.ico",
                                                 "~cpsltr.ico",
                                                 "~cpsred.ico",
                                                 "~cpsrtb.ico",
                                                 "~cpsrtbb.ico",
                                                 "~cpsrtr.ico",
                                                 "~cpstoday.ico"};
  // A number outside the table gives the empty name at index 0.
  return names.at(icon < names.size() ? icon : 0);
}

DayCells dayCells(const CPQRow* row, std::int32_t startDay, std::int32_t today) {
  DayCells cells;
  cells.fill(kEmptyIcon);
  if (row == nullptr) return cells;
  // Column of day t: t - d. 64-bit, for days far from the columns shown.
  const std::int64_t d = std::int64_t{startDay} - 2;
  // With StartDay 1, d is -1. A row with QStart 3, QDuration 4 and QPOC 9 then starts in column 4,
  // has duration in 5 to 7, lag in 8 and 9, and its deadline in column 10.
  const std::int64_t start = row->QStart - d;
  const std::int64_t durationEnd = start + row->QDuration;
  const std::int64_t deadline = row->QPOC - d;
  const std::int64_t todayColumn = today - d;
  for (int i = 1; i <= kChartDays; ++i) {
    // The first match wins, so the order matters: a row whose deadline falls on its start day
    // shows the start icon only. Columns after the deadline match nothing and stay empty.
    std::uint8_t icon = kEmptyIcon;
    if (i < start)
      icon = kEmptyIcon;
    else if (i == start)
      icon = startIcon(*row);
    else if (i < durationEnd)
      icon = durationIcon(*row);
    else if (i < deadline)
      icon = kLagIcon;
    else if (i == deadline)
      icon = deadlineIcon(*row);
    // Today is marked only where the cell is otherwise empty, so it never covers part of the
    // activity.
    if (icon == kEmptyIcon && i == todayColumn) icon = kTodayIcon;
    cells[static_cast<std::size_t>(i - 1)] = icon;
  }
  return cells;
}

std::string dayHeader(std::int32_t startDay, int column) { return std::to_string(std::int64_t{startDay} + column - 1); }

DateBands layoutDateBands(std::int32_t chartStart, int width) {
  DateBands bands;
  const int year = vlt::year(chartStart);
  // Years.
  bands.years[0] = {std::to_string(year), 0, width, true};
  if (vlt::year(chartStart + kChartDays) == year) {
    bands.years[1].shown = false;
    bands.yearDividers[0].shown = false;
  } else {
    // The days left in the year, the first column included: a chart from 22 December has 10 of
    // them, so the label is 80 units wide.
    const int first = (vlt::date(12, 31, year) - chartStart + 1) * kChartDayWidth;
    bands.years[0].width = first;
    bands.yearDividers[0] = {"", first, 0, true};
    // If the old year fills the whole width, nothing remains for the new one and its label is
    // hidden.
    bands.years[1] = {std::to_string(year + 1), first, width - first, width - first > 0};
  }
  // Months: the rest of the first one, then two whole ones, none past the
  // columns' width.
  int month = vlt::month(chartStart);
  int monthYear = year;
  int x = 0;
  for (std::size_t m = 0; m < bands.months.size(); ++m) {
    // Only the first month is cut at its front: from the 20th of a month of 31 days, 31 - 19 = 12
    // days remain.
    const int days = vlt::daysInMonth(month, monthYear) - (m == 0 ? vlt::day(chartStart) - 1 : 0);
    const int labelWidth = std::min(days * kChartDayWidth, width - x);
    const std::string& name = kChartMonthNames[static_cast<std::size_t>(month - 1)];
    bands.months[m] = {labelWidth < kNarrowLabel ? name.substr(0, 3) : name, x, labelWidth, labelWidth > 0};
    // Moves on by the full month, not by the clipped label, so a month that starts past the width
    // gets a negative width and is hidden.
    x += days * kChartDayWidth;
    if (m < bands.monthDividers.size()) bands.monthDividers[m] = {"", x, 0, x <= width};
    if (++month > 12) {
      month = 1;
      ++monthYear;
    }
  }
  // Weeks of seven days from the first column.
  bool beyond = false;
  for (std::size_t w = 0; w < bands.weeks.size(); ++w) {
    const int start = static_cast<int>(w) * kWeekWidth;
    BandLabel& label = bands.weeks[w];
    label.x = start;
    if (beyond) {
      label.shown = false;
    } else if (start >= width) {
      // Only the first week past the edge records the negative or zero remainder; those after it
      // keep a width of 0.
      beyond = true;  // the remaining width is not positive
      label.width = width - start;
      label.shown = false;
    } else {
      label.width = kWeekWidth;
      const std::int32_t first = chartStart + static_cast<std::int32_t>(w) * 7;
      // Of 480 units the ninth week starts at 448 and has 32 left, too few for its text. The first
      // week keeps its text at any width. Both numbers are days of the month, so a week from 28
      // April reads "28-4".
      if (w == 0 || width - start >= kNarrowLabel)
        label.text = std::to_string(vlt::day(first)) + "-" + std::to_string(vlt::day(first + 6));
    }
    if (w < bands.weekDividers.size()) bands.weekDividers[w] = {"", start + kWeekWidth, 0, label.shown};
  }
  return bands;
}

void ChartDates::displayDateChanged() {
  if (displayDate == 0) {  // an emptied date shows where the chart stands
    displayDate = chartStart();
    return;
  }
  if (constructionStart == 0) constructionStart = displayDate;
  // The inverse of chartStart: a display date 5 days after the construction start gives project
  // day 6.
  startDay = displayDate - constructionStart + 1;
}

void ChartDates::startDayChanged() {
  // Without a construction start there is nothing to count from, so the display date is left as it
  // was.
  if (constructionStart != 0) displayDate = chartStart();
}

void ChartDates::constructionStartChanged() {
  if (constructionStart == 0) return;  // no start: no project days to count
  if (displayDate == 0) displayDate = constructionStart;
  startDay = displayDate - constructionStart + 1;
}

}  // namespace vltjc
