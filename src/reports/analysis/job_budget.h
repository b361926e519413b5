// The job budget listing (report format "Q", "Job Budget Listing"): for each
// selected job its budget lines with cost code, description, estimated
// quantity and unit (or the line's vendor), original and current budget,
// and, when asked, every change order behind a line whatever its status.
// Labour hours (the labour lines' current unit budget, with or without a
// vendor) and both budgets are totalled by the two levels of cost-code
// series, in group-code order by group code, when asked by cost type, by
// job and for the run. A subcontract line the calculation shows exactly 100
// % complete with a variance above 0 prints in its own band ("OVER").
//
// The grand totals choose the wide band (GRANDTOTALS) in portrait when one
// run sum passes its limit (complete_figures.h), else the flat one; a
// landscape page always has the flat one. With extended footers the grand
// footer follows the last job whatever "Print Grand Totals on Separate
// Page" says. A line that cannot be calculated shows "Not calculated" for
// its vendor and adds nothing. Export rows have six columns.
//
// Built on the analysis frame (analysis_frame.h) with the complete
// analysis' line figures and sums; portrait letter in Arial Narrow 8 point.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintBudget(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> jobBudgetBody();

}  // namespace vltjc
