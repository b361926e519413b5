// The demo company's saved report definitions, which `make demo` prints,
// each showing other options of its report. Cost vs Budget analyses:
//   - every job at detail level, with readability bars;
//   - the first ten jobs with extended job headings and footers, change-order
//     detail, a page for each job and colour coding by status;
//   - a list of three jobs, limited to the second year's transaction dates
//     (change orders of the first year are backed out), in group-code order;
//   - every job at summary level on landscape pages, the grand totals on a
//     page of their own.
// Change-order listings:
//   - every job in detail, portrait, with the orders' descriptions, notes
//     and cost-detail descriptions;
//   - the first twenty jobs in summary by billing phase, landscape.
// A complete analysis of every job with extended job headings and footers,
// a summary by cost type and readability bars; a job manager analysis of
// the first ten jobs in group-code order with a summary by cost type.
// Work in progress by project manager:
//   - every job, with readability bars and colour coding by status;
//   - the second year's transaction dates, with unposted time sheets (every
//     batch), payables invoices (non-repeating batches) and receivables
//     billings (every batch).
// Job Position analyses: every job at detail level with extended job
// headings and footers, notes and readability bars; a group-code summary on
// landscape pages. A job status report of every job with its notes and
// readability bars. Comparison analyses: every job at detail level with
// extended job headings and footers, a summary by cost type and readability
// bars; every job at summary level on landscape pages.
// A budget revision worksheet of the first ten jobs with change-order detail
// and a summary by cost type; a job budget listing of every job with
// extended job headings and footers, change-order detail and readability
// bars; a list of every job's budgeted cost codes with the jobs' notes, a
// page for each job and colour coding by status.
// Blended job summaries:
//   - every job in job-name order, with unposted time sheets (every batch),
//     payables invoices (non-repeating batches) and committed costs,
//     readability bars and colour coding by status;
//   - the second year's transaction dates (costs and billing from the
//     ledger, change orders up to the year's end).
// Open jobs costs and incomes, every job, with twelve overhead percentages
// (15, 20, 25, 10, 12, 14, 18, 22, 26, 5, 7 and 9) and colour coding by
// status. The demo's cost codes match none of that report's, so its cost
// columns print zeros beside the real invoice amounts and net incomes.
// Work-in-progress listings: by classification with change orders, notes,
// readability bars and colour coding; month and year to date with unposted
// costs and billings, landscape; the custom short listing by classification.
// Job cost detail listings: the first three jobs in detail with their
// receipts, billing and profit, budgets, cost-code set totals, transaction
// notes, unposted time sheets and invoices, open purchase orders and
// readability bars; every job in summary. Listings by employee: the first
// three jobs in detail with amounts, transaction notes, receipts and
// billing and profit; every job in summary.
// The contract totals by classification is locked by its owner: other users
// print it but neither change nor delete it.
// They belong to the administrator ("ADM") and are numbered 1, 2, ... in
// this order; a check finds one by its kind and letter (`vltjc report DIR
// --list`), never by its number.
#pragma once

#include <vector>

#include <string>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_limits.h"

namespace vltjc::demo {

struct SavedDefinitions {
  std::vector<vlt::tables::JCLimitsRecord> definitions;
  std::vector<vlt::tables::LIMLISTRecord> listRows;
};

// The definitions of a company of `jobs` jobs; the dated schedule chart
// starts at `chartStart`.
SavedDefinitions savedDefinitions(int jobs, std::int32_t chartStart);

// The demo's universal report definitions (APLimits, numbered 1 and 2), both
// with PDF output, owned by the administrator:
//   1 "Month-End Package": the complete analysis, cost vs. budget, the job
//     budget listing, the job manager analysis and the budget revision
//     worksheet, for a list of three active jobs (`activeJobs`), separately
//     for each job;
//   2 "Company Package": cost vs. budget and the complete analysis of every
//     job together.
struct UniversalDefinitions {
  std::vector<vlt::tables::APLimitsRecord> definitions;
  std::vector<vlt::tables::LIMLISTRecord> listRows;  // numbered after `firstRow`
};
UniversalDefinitions universalDefinitions(const std::vector<std::string>& activeJobs, std::uint32_t firstRow);

}  // namespace vltjc::demo
