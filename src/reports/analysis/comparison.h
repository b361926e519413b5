// The comparison analysis (report format "G", "Comparison Job Cost
// Analysis"): for each selected job and budget line the original budget
// beside the current one and both beside the cost to date and the
// projected cost, with the remaining budget, current variance and projected
// overrun, the budget's growth since the original estimate ("Orig Vs
// Current") and the total over/under (the current variance plus that
// growth). A subcontract line at 100 % complete with a positive variance
// shows "OVER PAID" in place of its overrun. Lines are subtotalled by two
// levels of cost-code series, in group-code order by group code (whose
// percent is of its budget, comparison_figures.h), and, when asked, by cost
// type; each job ends with its totals and, when asked, its contract and
// profit block; the run ends with grand totals.
//
// Built on the analysis frame (analysis_frame.h), which selects the jobs
// (every job test made before anything of a job prints) and, when the
// definition has an activity date, keeps only the lines with activity
// since it. This report supplies the figures, the bands and the export
// rows (thirteen columns: the calculated percent in the fourth, the
// original budget in the fifth). With "Unfinished" a calculated line whose
// cost to date has reached its projected cost is passed over before it
// closes anything. The page is portrait letter in Arial Narrow 8 point; a
// landscape definition spreads the same columns.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintComparisonJCAnal(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> comparisonBody();

}  // namespace vltjc
