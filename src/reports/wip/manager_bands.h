// The bands of the work-in-progress schedule by project manager: landscape,
// Arial Narrow, a body 9.5 inches wide at 0.75 inch from the left edge;
// positions are thousandths of an inch from the left of the body.
//
// The page header names the company, the run's date and time, the title and
// the nine columns under their letters (C to I) and formulas; the footer is
// the family's (description lines 1 to 12 in three columns, "Page:", the
// footer message). Each line of the schedule prints one band, shaded by the
// readability bars when they are on; a job's ID and name take its status
// colour when the definition asks (red closed, green inactive).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/report/color.h"
#include "platform/report/report.h"
#include "reports/wip/manager_groups.h"
#include "reports/wip/wip_frame.h"

namespace vltjc {

inline constexpr std::string_view kWipByManagerTitle = "Work in Progress Report by Project Manager";

// The line in print, which the bands' sources read.
struct ManagerLineView {
  const ManagerLine* line = nullptr;
};

vlt::report::ReportSetup managerReportSetup();
void addManagerBands(vlt::report::Report& report, const WipRunState& state, const ManagerLineView& view);
void addManagerExportHeading(const WipRunState& state, std::vector<std::string>& rows);
// Prints the line's band with the bar fill given; a job's ID and name in its
// status colour when colorCoding.
void printManagerLine(vlt::report::Report& report, const ManagerLine& line, std::optional<vlt::report::Rgb> fill,
                      bool colorCoding);

}  // namespace vltjc
