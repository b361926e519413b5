// The Cost vs. Revenue analysis (report format "J", "Cost vs. Revenue Job
// Cost Analysis"): for each selected job and budget line, the original and
// current budgets, the cost to date, the revenue billed for the line, the
// cost as a percent of the revenue, the profit and the profit as a percent
// of the cost (revenue_figures.h). Lines are subtotalled by two levels of
// cost-code series and, in group-code order, by group code; each job may
// end with a row for each cost type and ends with its totals and, when
// asked, its contract summary on its contract as stored; the run ends with
// grand totals or the run's contract summary.
//
// Built on the analysis frame (analysis_frame.h), whose walk decides what
// prints when; this report supplies the figures, the bands and the export
// rows. With "Unfinished Only" a calculated line whose cost to date has
// reached its projected cost is passed over before it closes anything. A
// definition with an activity date prints only the budget lines with
// activity since it. The page is portrait letter, 7.5 inches wide, in Arial
// Narrow 8 point; a landscape definition spreads the same columns.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintRevenueAnalysis(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> revenueAnalysisBody();

}  // namespace vltjc
