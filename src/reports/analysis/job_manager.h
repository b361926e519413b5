// The job manager analysis (report format "C", "Job Manager Job Cost
// Analysis"): for each selected job and budget line its estimated and
// to-date quantity, field-reported and calculated percent complete, current
// variance and projected overrun, without budget or cost columns. Labour
// hours, variance and overrun are totalled by the two levels of cost-code
// series, in group-code order by group code, when asked by cost type, by
// job and for the run; the extended heading and footers carry the family's
// contract figures. It lists no change orders whatever the definition asks
// and marks no special costs.
//
// Built on the analysis frame (analysis_frame.h) with the complete
// analysis' line figures and sums (complete_figures.h); export rows have
// nine columns. The page is portrait letter in Arial Narrow 8 point; a
// landscape definition spreads the same columns.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintJobManager(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> jobManagerBody();

}  // namespace vltjc
