// The job cost sheet of payables costs (report format "N", "Job Cost Sheet
// (A/P Costs)", printed as "Job Cost Sheet"): for each selected job, cost
// code by cost code and budget line by budget line, what was charged to the
// line with the part of it paid, under the line's budget columns (original
// estimate, original contract, approved revisions, revised contract), its
// cost to date, projected cost to complete, paid to date and balance to pay.
//
// What a line is charged, by the engine's payables paths:
//   - a labour line: its posted job-cost ledger lines, one row per employee
//     and day carrying their sum (a credit lowers it); payroll is paid when
//     it posts, so the row counts as paid; with "Costs from Unposted
//     Timesheets" the unposted time sheets add to its cost only;
//   - any other line: the distribution lines of posted invoices distributed
//     by lines ("R" and "T"), one row per invoice, paid by the payments with
//     a check applied to each line; invoices charged whole on their header
//     ("S"), a row each, their amount less the early-payment discount, paid
//     by their payments with a check; with "Costs from Unposted A/P
//     Invoices" the invoices waiting in batches likewise, nothing paid.
// Unposted costs come from the engine's batch gatherer: "all batches", or
// only batches that do not repeat. Vendor and employee numbers are kept
// whole (32 bits): vendor 70000 is never taken for vendor 4464.
//
// Figures: projected = revised contract less cost to date, 0 and "Overpaid"
// when negative; balance to pay = cost less paid. A code's projected cost
// is worked out from its sums, the job's is the sum of its lines'. With
// "Unfinished" a line whose cost to date has reached its projected cost is
// left out (its code still prints). Each job ends with its totals, cost per
// gross and rentable square foot, contract, receipts, profits and profit
// percentages (0 for a zero base), then a new page.
//
// Jobs and budget lines are selected as every analysis selects them, but
// with no group test; lines are walked by job and group code. The export
// has 12 columns (code, vendor, invoice, date, then the eight figures).
#pragma once

#include <memory>

#include "reports/analysis/cost_sheet_frame.h"

namespace vltjc {

inline constexpr std::string_view kCostSheetPayablesTitle = "Job Cost Sheet";

// The report procedure its analysis server calls.
void PrintJobCostSheetAP(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<CostSheetBody> costSheetPayablesBody();

}  // namespace vltjc
