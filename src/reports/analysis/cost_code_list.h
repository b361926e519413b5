// The list of budgeted cost codes (report format "R", "List of Budgeted
// Cost Codes"): for each selected job its title ("Job " ID " - " name),
// its notes when asked, and one row per budget line the definition's line
// limits let through: the line's entry mask, its description and its vendor
// or subcontractor ("(" vendor number ") " name; blank without a vendor
// that exists). Nothing is calculated and nothing totalled: the frame's
// listing mode (analysis_report.h), so the detail level, dates, periods,
// extended headings and footers, summaries and change-order options change
// nothing. A job without a listed line still prints its title. Readability
// bars shade the job titles and the lines. Export rows have three columns.
//
// Portrait letter in Arial Narrow 8 point; a landscape definition spreads
// the same columns.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintCodesOnly(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> costCodeListBody();

}  // namespace vltjc
