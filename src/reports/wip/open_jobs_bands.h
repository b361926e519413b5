// The bands of the open-jobs costs and incomes report: landscape, Arial
// Narrow, a body 10 inches wide at half an inch from the left edge;
// positions are thousandths of an inch from the left of the body.
//
// The page header names the company, the title "Open Jobs - Costs and
// Incomes Report", the run's date and time, the sixteen columns under three
// heading lines each, and "Overheads:" with the twelve percentages, "(15%)",
// under their columns. DETAIL is a job's block: a rule, its number, name,
// salesman and state, then four rows: costs to date ($ amount and hours)
// and estimated cost ($ amount and hours); hours only under the nine labour
// columns. TOTALS is a rule. The footer holds the description lines 1 to 12
// in three columns and the page number.
#pragma once

#include <optional>
#include <string_view>

#include "platform/report/color.h"
#include "platform/report/report.h"
#include "reports/wip/open_jobs_figures.h"
#include "reports/wip/wip_frame.h"

namespace vltjc {

inline constexpr std::string_view kOpenJobsTitle = "Open Jobs - Costs and Incomes Report";

// What the bands in print read.
struct OpenJobsView {
  const OpenJobsRow* row = nullptr;
  OverheadPercentages percentages{};
};

vlt::report::ReportSetup openJobsReportSetup();
void addOpenJobsBands(vlt::report::Report& report, const WipRunState& state, const OpenJobsView& view);
// Prints the view's row; `statusColor` on its job number and name (empty: the
// layout's own colour).
void printOpenJobsDetail(vlt::report::Report& report, std::optional<vlt::report::Rgb> statusColor);

}  // namespace vltjc
