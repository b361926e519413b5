// The complete analysis (report format "A", "Complete Job Cost Analysis"):
// for each selected job and budget line its estimated and to-date quantity,
// reported and calculated percent complete, original, current and remaining
// budget, variance, cost to date, projected cost and projected overrun. A
// subcontract line at 100 % complete with a positive variance shows
// "OVER PAID" in place of its overrun. Lines are subtotalled by two levels
// of cost-code series, in group-code order by group code, and, when asked,
// by cost type; each job ends with its totals (hours from labour lines
// only) and, when asked, its contract and profit block; the run ends with
// grand totals, in a wide band when a portrait page's figures outgrow the
// columns of the lines (complete_figures.h).
//
// Built on the analysis frame (analysis_frame.h); this report supplies the
// figures, the bands and the export rows (fourteen columns; change-order
// rows eight). With "Unfinished" a calculated line whose cost to date has
// reached its projected cost is passed over before it closes anything. The
// page is portrait letter, 7.5 inches wide, in Arial Narrow 8 point; a
// landscape definition spreads the same columns.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintComplete(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> completeBody();

}  // namespace vltjc
