// The trade analysis (report format "M", "Job Cost Trade Analysis"): for
// each selected job its budget lines in three sections, trades, general
// requirements (cost type "G") and, when the definition separates them,
// insurance and fees (a range of cost codes), each line with its estimate
// (original, revisions, total), its committed cost (job cost, anticipated
// cost to complete, total) and its savings or overrun (trade_figures.h).
// Trades and general requirements close with section totals, each job
// with its totals and its profit as a percent of its final contract; a job
// whose every line is 100 % complete is marked "Job has been marked as
// complete" and anticipates nothing.
//
// Run from a saved definition (definition_report.h, the analyses' frame
// row): jobs and lines by the definition's typed tests (job_selection.h,
// line_selection.h, the user's manager restriction included); unposted
// time sheets and payables invoices by the engine's batch gatherer
// (unpostedCharges), whose "non-repeating batches" choice is honoured.
// Within a job the lines are in section, then code order. With change-order
// detail each line lists the job's change orders of its cost code (the
// first SYS.CostCodeLength characters), whatever their type and status.
// A definition that keeps no line prints nothing (the nothing-to-print
// notice). The page is portrait letter, or landscape when the definition
// asks, which spreads the same columns.
#pragma once

#include "reportdefs/analysis_module.h"

namespace vltjc {

inline constexpr const char* kTradeTitle = "Job Cost Trade Analysis";
inline constexpr const char* kJobCompletePrompt = "Job has been marked as complete";

void PrintTradeAnalysis(AnalysisModule& module);

}  // namespace vltjc
