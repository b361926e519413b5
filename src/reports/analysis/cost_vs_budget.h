// The Cost vs Budget analysis (report format "B", "Cost vs Budget Job Cost
// Analysis"): for each selected job and budget line, what was spent (cost to
// date) and what is expected (projected cost) beside the original and
// current budgets, with four percentages: the overrun to date as a percent
// of the current budget (Over), the field-reported percent complete
// (F.Rpt), the calculated percent complete (Calc.) and the line's share of
// its job's cost (Cost). Lines are subtotalled by two levels of cost-code
// series and, in group-code order, by group code; each job ends with its
// totals and, when asked, its contract and profit block; the run ends with
// grand totals.
//
// Built on the analysis frame (analysis_frame.h), whose walk decides what
// prints when; this report supplies the figures (cost_vs_budget_figures.h),
// the bands and the export rows. With "Unfinished Only" a calculated line
// whose cost to date has reached its projected cost is passed over before
// it closes anything. The page is portrait letter, 7.5 inches wide, in
// Arial Narrow 8 point; a landscape definition spreads the same columns.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintCostvsBudget(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> costVsBudgetBody();

}  // namespace vltjc
