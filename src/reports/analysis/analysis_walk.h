// Printing one analysis definition into its report: the start of the
// definition, then its jobs and budget lines, then the grand totals.
//
// The start: the run date and time; a landscape definition (of a body that
// follows the orientation) fits the report
// to the landscape page (fitLandscape, the analyses' factor 1.3333); a
// definition that includes special
// costs (unposted time sheets or invoices, committed costs) marks the
// cost-to-date heading "*"; the export starts afresh with the body's heading
// rows.
//
// Each selected job (job_selection.h; inactive ones whatever the definition
// says when the body keeps them), in job-ID order:
//   - each budget line is calculated once (JCCALC mode "D" under the
//     definition), unless the body's figures are the stored ones (no line
//     is then calculated): every line of the job before it prints when the body
//     needs the job's total cost to date over all its lines, otherwise
//     each line the definition selects as it comes. A line whose
//     calculation fails is shown with JCERROR's message, carries zeros,
//     adds nothing and is marked on its row; the unpaid amount the engine
//     leaves in the line's buffer goes with the line to the body;
//   - its contract figures (job_contract.h) join the run's sums, its
//     retention the server's retention totals;
//   - its notes first when the body wants them before its heading;
//   - its heading: the extended heading with its own column headings (when
//     the body offers one), or the job title (with a readability bar unless
//     the body prints it plain), then
//     its notes when asked (at the job's end instead when the body wants
//     them there);
//   - its lines in group-code or cost-code order (cost-code order always
//     for a body that does not follow "Print Order"): those the definition
//     selects (line_selection.h), with activity since the definition's
//     activity date when the body limits lines by it (the server's activity
//     queue), and the body takes; a line the body passes
//     over (for instance an unfinished-lines test) closes nothing. Before a
//     kept line the series subtotals close (cost_code_series.h), then, in
//     group-code order, the subtotal of the group code that changes between
//     two kept lines of the job (at summary level only when the body wants
//     them). With a date range the line's change orders
//     dated outside it are backed out of its budget before it is added. At
//     detail level the line prints in the band the body picks for it, and
//     its change orders within the dates when the definition asks and the
//     body lists them;
//   - at its end, when it kept a line: the last series subtotals and, in
//     group-code order, the last group-code subtotal; then, when the body
//     summarises cost types and the definition asks, a row for each cost
//     type its kept lines met (L M S E G B, a readability bar each); then
//     the job totals and the extended job footer when asked (or, for a body
//     that prints its job's end itself, its own bands); its notes when they
//     come at the end; and a page break (when the definition asks and
//     another job may follow) or a blank band; then, for a body that asks,
//     a page break after every job (when the definition asks for pages) or
//     blank bands with readability bars (when it does not).
// At detail level every subtotal stands between a rule (unless the body
// prints its subtotals without one) and a blank band; at summary level the
// subtotal band alone prints (with a blank band after it when the body
// asks), and group codes are subtotalled only when the body wants them
// there. The body's own bands that go before a subtotal, the job totals or
// the grand band (bandsBefore) print right before it, after its rule.
//
// After the last job, when jobs printed: the extended grand footer when the
// definition asks for extended footers, otherwise the body's grand band when
// more than one job printed; before them a page break (when asked) or, when
// the body wants one, a blank band with or without a readability bar. A body may keep
// the extended grand footer off a page of its own.
//
// A listing body (listsOnly) has each job's title (never the extended
// heading) and notes, then every selected line at any detail level, and
// between jobs the same page break or blank band; nothing is calculated,
// gathered or totalled.
//
// Readability bars shade the job title, lines, change orders, rules,
// subtotals, the blank bands after subtotals, the job totals and the blank
// band before the grand totals; a page break between jobs starts them
// again. Colour coding shows a closed job's ID and name in red, an inactive
// job's in green.
//
// Runs on the calling thread's tables (opened when closed). The progress is
// shown for every budget line read; between jobs the run may be cancelled.
#pragma once

#include <string>
#include <vector>

#include "platform/data/tables/jc.h"
#include "platform/report/report.h"
#include "reports/analysis/analysis_report.h"

namespace vltjc {

// A job's budget lines in cost-code order, or by group code when asked.
std::vector<vlt::tables::JCCostRecord> jobBudgetLines(const vlt::tables::JCHeaderRecord& job, bool byGroup = false);

// False when the run was cancelled before its end.
bool printDefinition(vlt::report::Report& report, AnalysisState& state, AnalysisReportBody& body,
                     const AnalysisInputs& inputs, std::vector<std::string>& exportRows, WalkProgress& progress);

}  // namespace vltjc
