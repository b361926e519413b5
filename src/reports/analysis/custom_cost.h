// The complete job cost analysis in whole units (report format "P",
// "Complete Job Cost Analysis"): for each selected job and budget line its
// cost to date against its projected expense (the current budget) and its
// estimate (the original budget), each with what remains and the overrun,
// and its percent complete, all from the line's stored figures in whole
// units (custom_cost_figures.h). Lines are subtotalled by two levels of
// cost-code series and, when asked, by cost type; each job ends with its
// totals and, when asked, its contract and profit block; the run ends with
// grand totals (flat, or on two rows when a figure outgrows the columns).
//
// Built on the analysis frame (analysis_frame.h), which reads the
// definition by the run's JCLIMITID (a limit ID naming no definition prints
// nothing) and selects jobs and lines by the definition's typed tests, the
// user's manager restriction included; the caller's rendering of the filter
// in REPORTFILTER is never read. Lines are in cost-code order and pages
// portrait whatever the definition says. At detail level a blank band
// follows every five printed lines (change orders counting) since the last
// subtotal. With "Unfinished" a line whose cost to date has reached its
// projected expense is passed over; with an activity date, a line without
// activity since it. Transaction dates limit only the change orders the job
// heading counts and the lines list: a line's projected expense stays its
// current budget. The job's and the run's change-order totals, unbilled
// balance, contract and billed sums and estimated and actual gross profits
// are whole units too, each change order rounded as it is counted. The
// export has ten columns (cost-type rows nine).
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

void PrintCustomJobCostReport(AnalysisModule& module);

std::unique_ptr<AnalysisReportBody> customCostBody();

}  // namespace vltjc
