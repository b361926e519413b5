// The 60-day chart of the schedule window: the icon of each day cell of an
// activity's row, the project-day headers and the year, month and week
// bands over the day columns.
//
// Days count from the job's construction start, day 0, as the schedule,
// the activity form and the report count them: day column i shows day
// StartDay + i - 2, so with StartDay 1 the first column is the construction
// start. Day columns are 8 units wide.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scheduling/critical_path.h"

namespace vltjc {

inline constexpr int kChartDays = 60;
inline constexpr int kChartDayWidth = 8;

// The icons of the day cells, numbered as the list's icon list holds them.
enum ChartIcon : std::uint8_t {
  kDurationIcon = 1,
  kEmptyIcon = 2,
  kLagIcon = 3,
  kStartIcon = 4,
  kCriticalStartIcon = 5,
  kCriticalDurationIcon = 6,
  kDeadlineIcon = 7,
  kFreeDeadlineIcon = 8,  // an activity without lag ('F')
  kCriticalDeadlineIcon = 9,
  kTodayIcon = 10,
};

// "~cpsbblue.ico" … "~cpstoday.ico" by icon number (1 to 10).
const std::string& chartIconName(std::uint8_t icon);

using DayCells = std::array<std::uint8_t, kChartDays>;

// The cells of an activity's row; `today` is today's day number (today's
// date less the construction start). Without a row of the schedule the
// cells are empty, today's included.
DayCells dayCells(const CPQRow* row, std::int32_t startDay, std::int32_t today);

// The header over day column c (even c): its project day number.
std::string dayHeader(std::int32_t startDay, int column);

struct BandLabel {
  std::string text;
  int x = 0;        // from day column 1
  int width = 0;
  bool shown = true;
};

struct DateBands {
  std::array<BandLabel, 2> years;
  std::array<BandLabel, 3> months;
  std::array<BandLabel, 9> weeks;
  // Where each divider stands (after the label of the same index) and
  // whether it shows.
  std::array<BandLabel, 1> yearDividers;
  std::array<BandLabel, 2> monthDividers;
  std::array<BandLabel, 8> weekDividers;
};

// The bands for a chart whose first day column is `chartStart` (a date as
// the run time counts days) over `width` units of day columns.
DateBands layoutDateBands(std::int32_t chartStart, int width);

// The three dates of the window, always tied by
// display date = construction start + StartDay - 1.
struct ChartDates {
  std::int32_t displayDate = 0;
  std::int32_t startDay = 1;
  std::int32_t constructionStart = 0;

  // A display date typed or chosen: the project day follows (a job without
  // a construction start takes the display date as its start).
  void displayDateChanged();
  // A project day typed or spun: the display date follows.
  void startDayChanged();
  // A construction start typed: the project day follows (an empty display
  // date takes the construction start).
  void constructionStartChanged();
  // The date of day column 1.
  std::int32_t chartStart() const { return constructionStart + startDay - 1; }
};

}  // namespace vltjc
