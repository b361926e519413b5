// The job cost sheet by cost code (report format "O", "Job Cost Sheet by
// Cost Code"): for each selected job, a budget summary (one line per cost
// code with its current budget in six cost-type columns and a total, then
// the job's budget totals, current contract, cost to date and remaining
// budget), and then a sheet for each code that has costs: every job-cost
// ledger transaction of the job and code, whatever its date, cost type or
// group, in the column of its cost type, followed by the code's budget,
// costs, differences and percent complete.
//
// The columns: labour (L), owned equipment (E), rented equipment (B),
// material (M), subcontracts (S), general (G), total; a cost type outside
// the six adds to the total only. A code's costs are its budget lines'
// stored cost to date plus, as the definition asks, what unposted time
// sheets and payables invoices charge to them (the engine's batch
// gatherer: "all batches" or only batches that do not repeat); they need not
// equal the sum of the transactions listed. A ledger line's amount and
// quantity are negative for a credit; its unit cost is amount over
// quantity, 0 for a quantity of 0.
//
// Jobs and budget lines are selected as every analysis selects them, but
// with no cost-to-date test. The report has no export. With "New Page for
// Each Job" a page break follows every job but the last. Readability bars
// shade the transactions, starting again for each code; colour coding
// shows a closed job's ID and name in red, an inactive one's in green.
#pragma once

#include <memory>

#include "reports/analysis/cost_sheet_frame.h"

namespace vltjc {

inline constexpr std::string_view kCostSheetByCodeTitle = "Job Cost Sheet by Cost Code";

// The report procedure its analysis server calls.
void PrintJobCostSheet(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<CostSheetBody> costSheetByCodeBody();

}  // namespace vltjc
