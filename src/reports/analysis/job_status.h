// The job status report (report format "L", "Job Status Report"): a
// section for each selected job showing where it stands against its
// contract.
//
// Each section opens with the job's block: its address, managers, customer
// and dates beside its contract, the change orders counted and totalled by
// status ("2 Approved Changes:", "No Pending Changes"; approved orders at
// their approved amount, pending and rejected ones at the approved amount or
// the requested one while nothing is approved, internal ones at their
// budget amount), billed, unbilled, received, open retainage and unpaid
// balances. Its budget lines follow with their estimated cost (the current
// budget), cost to date, variance and percent spent, subtotalled by two
// levels of cost-code series and, at detail level in group-code order, by
// group code. The job then closes with its totals (when a line was kept),
// a summary by cost type (B, E, G, L, M, S, each named in capitals), the
// burden line when the definition sets burden cost types, the profit block
// (Estimate, Actual and Working columns, eight rows shaded by the
// readability bars), the billing schedule (when the job has phases) and its
// notes when asked. Grand totals close a run of more than one job (flat,
// with the run's contract and profit, while the run's sums fit; on one
// line otherwise). Figures: job_status_figures.h.
//
// Built on the analysis frame (analysis_frame.h), which selects the jobs
// (every job test made before anything of a job prints, the department
// included) and walks their lines. No export; extended headings and
// footers are not offered. A date range backs change orders dated outside
// it out of the contract, the status counts and the lines' budgets, before
// the lines join any total. Portrait letter in Arial Narrow 8 point; a
// landscape definition spreads the same columns.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintJobStatus(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> jobStatusBody();

}  // namespace vltjc
