// The bands of the schedule report and how one chart fills them: page
// header with the title and legend, the calendar rows (DAILY), one band per
// activity (DETAILBAND for the network diagram, DETAILBAND2 for the bar
// chart), the footer with the project-day numbers and the page form's rules.
//
// addScheduleChartBands makes them once per run; printScheduleChart lays the
// report out for the definition's paper and orientation and prints the
// chart of `schedule` (the rows computed for the job).
#pragma once

#include <string>
#include <vector>

#include "platform/report/report.h"
#include "reportdefs/run_stamp.h"
#include "scheduling/critical_path.h"
#include "scheduling/schedule_chart_layout.h"
#include "scheduling/schedule_chart_rows.h"

namespace vltjc {

struct ScheduleChartHeading : RunStamp {
  std::string title;  // "Critical Path Network Diagram for Job ..." or "... Bar Chart ..."
};

vlt::report::ReportSetup scheduleChartSetup(const std::string& procedure);

void addScheduleChartBands(vlt::report::Report& report, const ScheduleChartHeading& heading);

// The chart's title for a job.
std::string scheduleChartTitle(bool network, const std::string& jobId, const std::string& jobName);

// `connectors` is the run's connector queue.
void printScheduleChart(vlt::report::Report& report, const ScheduleChartLayout& layout,
                        const ScheduleChartValues& values, const std::vector<CPQRow>& schedule,
                        ConnectorQueue& connectors);

}  // namespace vltjc
