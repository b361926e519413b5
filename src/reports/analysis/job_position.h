// The Job Position analysis (report letter "F", "Job Position Report"): an
// earned-value statement of each selected budget line of each selected job:
// estimated and to-date quantities, budgeted and actual unit costs, the
// current budget, the budget earned so far, the cost to date, the current
// variance, the projected overrun and the remaining budget
// (job_position_figures.h). Lines are subtotalled by two levels of
// cost-code series (the first level with a row for each cost type that has
// figures) and, at detail level in group-code order, by group code; each
// job ends with a row for each of the six cost types and its totals and,
// when asked, its contract summary; the run ends with grand totals or the
// extended footer.
//
// Built on the analysis frame (analysis_frame.h), whose walk decides what
// prints when. With "Unfinished Only" a calculated line whose cost to date
// has reached its projected cost is passed over before it closes anything,
// yet a labour line so passed over still adds its hours. A line whose
// calculation failed prints "Not calculated" and adds nothing. Between jobs
// a page break or a blank band; before the grand totals a page break when
// asked, else at summary level a blank band. The page is portrait letter,
// 7.5 inches wide, in Arial Narrow 8 point; a landscape definition spreads
// the same columns.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintJobPositionReport(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> jobPositionBody();

}  // namespace vltjc
