// The budget revision worksheet (report format "E", "Budget Revision
// Worksheet"): the sheet a project team marks up by hand when it revises a
// job's budget. For each selected job and budget line: the estimate
// (original budget), the current budget, an empty revision box
// "|__________________|" to write the revised budget in, the cost to date,
// the cost of the company's current fiscal period (period_cost.h; its
// column is captioned with the period's label) and the line's vendor.
// Estimate, current budget, cost to date and period cost are totalled by the
// two levels of cost-code series, in group-code order by group code (no
// period column there), when asked by cost type, by job and for the run;
// the extended footers set the job's and the run's current budget, cost to
// date and projected cost against the contract. The grand totals follow the
// last job directly, or on a page of their own when asked.
//
// With special costs included the page header's cost-to-date heading reads
// "Cost to-Date*" (the extended heading's copy keeps "Cost To-Date") and
// the export's "Cost To-Date*". A line that cannot be calculated shows "Not
// calculated" for its vendor and adds nothing. Export rows have eight
// columns, "________" in the revision column of line, series and job rows.
//
// Built on the analysis frame (analysis_frame.h); portrait letter in Arial
// Narrow 8 point; a landscape definition spreads the same columns.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintBudgetRevision(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> budgetRevisionBody();

}  // namespace vltjc
