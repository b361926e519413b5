// The user-defined analysis (report letter "U"): the budget-line analysis
// whose columns the definition's column designer picks and orders
// (user_defined_columns.h), from the cost code and description through
// quantities, percents, budgets, costs, variances and commitments to the
// line's account and vendor. The page header carries the definition's
// heading line (JCL:NameTo) in place of a title.
//
// Lines print in one of three bands: a subcontract line whose calculated
// percent is exactly 100 and whose current variance is above 0 shows
// "OVER PAID" and its vendor; any other subcontract line, or a line with a
// vendor, shows no quantities; every other line shows its units. Every
// level sums the amounts and the labour hours (user_defined_figures.h);
// the summary by cost type shows the labour row's hourly rate. In portrait
// the grand totals print on one line while their figures fit it, else on
// two.
//
// Built on the analysis frame (analysis_frame.h). A line whose calculation
// failed prints with zero figures and adds nothing. The vendor column holds
// "(" the vendor number ") " and the vendor's name.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintUserDefinedAnalysis(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> userDefinedAnalysisBody();

}  // namespace vltjc
