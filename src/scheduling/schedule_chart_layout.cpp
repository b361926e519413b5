/*
 * Turns the paper and orientation codes into page measures, and those together with the computed
 * rows into the scale that maps days to chart units. scheduleChartLayout has to come first,
 * because scheduleChartValues takes the chart's width from its chartBase.
 */
#include "scheduling/schedule_chart_layout.h"

#include <algorithm>

#include "scheduling/schedule_report_definition.h"

namespace vltjc {

ScheduleChartLayout scheduleChartLayout(std::uint8_t paper, std::uint8_t orientation) {
  ScheduleChartLayout layout;
  layout.legal = paper != kLetterPaper;
  layout.landscape = orientation == 'L';
  // Letter landscape is what the struct's default values describe, so nothing has to be set.
  if (layout.landscape && !layout.legal) return layout;
  if (layout.landscape) {
    layout.chartBase = 12800;
    layout.detailWidth = 13000;
    layout.runDateShift = 3000;
    layout.pageNumberShift = 1500;
    return layout;
  }
  layout.chartBase = 7300;
  layout.detailWidth = 7500;
  layout.detailHeight = layout.legal ? 11750 : 8750;
  layout.footerY = layout.legal ? 13250 : 10250;
  layout.ruleLength = layout.legal ? 11500 : 8500;
  layout.runDateShift = -2500;
  layout.pageNumberShift = -1250;
  return layout;
}

ScheduleChartValues scheduleChartValues(const vlt::tables::JCLimitsRecord& definition, const ScheduleChartLayout& layout,
                                        std::int32_t constructionStart, const std::vector<CPQRow>& rows) {
  ScheduleChartValues values;
  values.network = definition.ANALYSISTYPE == schedule_chart_type::Network;
  values.leftColumn = values.network ? 650 : 2000;
  values.chartWidth = layout.chartBase - values.leftColumn;

  std::int64_t lowest = 0;
  std::int64_t highest = 0;
  for (const CPQRow& row : rows) {
    lowest = std::min<std::int64_t>(lowest, row.QStart);
    highest = std::max<std::int64_t>(highest, row.QPOC);
  }
  values.span = static_cast<std::int32_t>(std::max<std::int64_t>(highest - lowest, 1));
  // On letter landscape a network diagram is 9800 - 650 = 9150 units wide; with a latest end of
  // day 100 the scale is 91.5 units per day.
  values.scale = static_cast<double>(values.chartWidth) / values.span;

  values.chartStart = constructionStart;
  if (definition.SELECTEDDATES != 0 && definition.DATEFROM != 0) {
    values.chartStart = definition.DATEFROM;
    // A report start 30 days after the construction start gives 30, which puts project day 30 at
    // the left column. Span and scale are not changed by it.
    values.dayShift = definition.DATEFROM - constructionStart;
  }
  return values;
}

}  // namespace vltjc
