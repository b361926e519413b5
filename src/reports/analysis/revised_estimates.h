// The Revised Estimates analysis (report letter "K", "Revised Estimates Job
// Cost Analysis"): for each selected budget line of each selected job, the
// estimated and actual labour hours and their variance, the percent
// complete, and the estimated and actual cost and their variance
// (revised_estimates_figures.h). Lines are subtotalled by two levels of
// cost-code series and, in group-code order, by group code; each job ends
// with a row for each cost type it met (B E G L M S, at every detail level),
// the burden line when the definition sets burden types ("Cost of Doing
// Business"), and its totals with the estimated, actual and working profit
// on the contract as the run's dates leave it; the run ends with grand
// totals or the extended footer.
//
// Built on the analysis frame (analysis_frame.h), whose walk decides what
// prints when. With "Unfinished Only" a calculated line whose cost to date
// has reached its projected cost is passed over before it closes anything.
// A line whose calculation failed prints "Not calculated" and adds nothing.
// The page is portrait letter, 7.5 inches wide, in Arial Narrow 8 point; a
// landscape definition spreads the same columns.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintRevisedEst(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> revisedEstimatesBody();

}  // namespace vltjc
