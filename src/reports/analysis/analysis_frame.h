// The frame of an analysis report procedure: the run from its server's
// hand-off to the report output tail.
//
// runAnalysisReport runs the report on the frame of saved-definition
// reports (reportdefs/definition_report.h, the analyses' row: the server
// presets the PDF), inside one calculation run (calc.h), so a table the
// engine cannot open, or a failure message, is told once. The found
// definition prints through the family's walk (analysis_walk.h), which may
// be cancelled between jobs; the nothing-to-print notice counts the budget
// lines the limits excluded.
#pragma once

#include "reportdefs/analysis_module.h"
#include "reports/analysis/analysis_report.h"

namespace vltjc {

void runAnalysisReport(AnalysisModule& module, AnalysisReportBody& body);

}  // namespace vltjc
