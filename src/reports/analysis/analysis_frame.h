// The frame of an analysis report procedure: the run from its server's
// hand-off to the report output tail.
//
// runAnalysisReport, on the user session's thread:
//   1. starts the report's run (frame/report_output_job.h: its progress
//      window, cancel questions and private page folder) and wraps it in a
//      calculation run (calc.h), so a table the engine cannot open, or a
//      failure message, is told once;
//   2. makes the report structure: the family's common bands and the body's;
//   3. scans the saved definitions (reportdefs/definition_scan.h) and
//      prints the one whose limit ID the run's REPORTFILTER holds
//      (analysis_walk.h): a batch run of the universal report requests its
//      PDF there (frame/report_batch.h), the export starts afresh;
//      the run may be cancelled between jobs;
//   4. hands the pages to the output tail, which previews, prints, makes the
//      PDF, mails and exports them, and tells the user when there was
//      nothing to print (counting the budget lines the limits excluded).
#pragma once

#include "reportdefs/analysis_module.h"
#include "reports/analysis/analysis_report.h"

namespace vltjc {

void runAnalysisReport(AnalysisModule& module, AnalysisReportBody& body);

}  // namespace vltjc
