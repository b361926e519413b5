// The Estimated vs Actual analysis (report letter "H", "Estimated vs Actual
// Job Cost Analysis"): for each selected budget line of each selected job,
// the current estimate (quantity, budget, estimated unit cost) beside the
// actuals (units to date, cost to date, actual unit cost), and what is left
// to spend against the budget and against the projected cost
// (estimated_actual_figures.h). Lines are subtotalled by two levels of
// cost-code series and, at detail level in group-code order, by group
// code; each job ends with a row for each cost type it met (B E G L M S, at
// every detail level), its totals and, with extended footers, its contract
// summary; the run ends with grand totals or the extended footer, never on
// a page of their own.
//
// Built on the analysis frame (analysis_frame.h), whose walk decides what
// prints when. A job's notes print before its heading, whose unbilled
// balance is of the contract as the run's dates leave it. With "Unfinished
// Only" a calculated line whose cost to date has reached its projected
// cost is passed over before it closes anything, yet a labour line so
// passed over still adds its hours. A line whose calculation failed prints
// "Not calculated" and adds nothing. With "New Page for Each Job" every job
// ends its page; without it, a job ends with blank bands. The page is
// portrait letter, 7.5 inches wide, in Arial Narrow 8 point; a landscape
// definition spreads the same columns.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintEstvsActJCAnal(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> estimatedActualBody();

}  // namespace vltjc
