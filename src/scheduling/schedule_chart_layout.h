// The page layout and the working values of the schedule report: where the
// chart stands on the page and how project days map onto it.
//
// Lengths are thousandths of an inch from the left edge of a band. A project
// day d is drawn at x = leftColumn + (d - dayShift) * scale.
//
// The span runs from the construction start (or an earlier start, which the
// schedule never gives) to the latest end deadline, and is at least one day:
// positions count from project day 0, so measuring the span from the
// earliest start instead would run the last bars past the chart's right
// edge, and a span of 0 would leave no scale at all.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "scheduling/critical_path.h"

namespace vltjc {

struct ScheduleChartLayout {
  bool legal = false;
  bool landscape = true;
  int chartBase = 9800;      // chart width + left column width
  int detailWidth = 9802;    // detail area and the DAILY and DETAILBAND width
  int detailHeight = 6250;
  int footerY = 7750;
  int ruleLength = 6000;     // the body's vertical rules
  int runDateShift = 0;      // the run date and time, and the legend, move by it
  int pageNumberShift = 0;   // "Page" and the page number
};

// By JCL.PAGINATEJOBS (11 letter, anything else legal) and JCL.ORIENTATION
// ('L' landscape, anything else portrait).
ScheduleChartLayout scheduleChartLayout(std::uint8_t paper, std::uint8_t orientation);

struct ScheduleChartValues {
  bool network = true;        // type 'N'; 'E' and 'L' both print the bar chart
  int leftColumn = 650;       // 650 for the network diagram, 2000 for the bar chart
  int chartWidth = 9150;
  std::int32_t span = 1;      // days
  double scale = 0;           // units per day
  std::int32_t chartStart = 0;  // the date the calendar rows begin at
  std::int32_t dayShift = 0;    // chartStart - construction start, in days
};

// The definition's report start date is used when chosen and set; chosen
// without a date, the chart starts at the construction start.
ScheduleChartValues scheduleChartValues(const vlt::tables::JCLimitsRecord& definition, const ScheduleChartLayout& layout,
                                        std::int32_t constructionStart, const std::vector<CPQRow>& rows);

}  // namespace vltjc
