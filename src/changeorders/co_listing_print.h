// The change-order listing's walk: the chosen orders printed job by job,
// with their export rows.
//
// For each order in the listing's order: a new job prints the previous job's
// totals, then a page break ("New Page for Each New Job") or two blank lines,
// then the job's heading; sorting by billing phase, a new phase prints its
// heading ("Change Orders Not Assigned to Any Billing Phase" for one that
// cannot be read; none for unphased orders that open a job). Then:
//   - the order's amount: the requested amount of a "Pending" or "Rejected"
//     order, the approved amount of any other;
//   - detail format: the order line, its memo and notes when asked, "Cost
//     Detail:" and a line per detail line, the totals and the estimated
//     profit; summary format: the descriptions asked for, then one line
//     with the approved amount and the type totals, the estimated profit, the
//     memo and notes;
//   - each detail line's revision goes into the column of its budget line's
//     cost type (L M S E G B; none for another type, nor for a detail line
//     whose budget line is gone, which shows its code alone);
//   - estimated profit = the order's amount - its detail lines' revisions,
//     "(Rejected)" beside a rejected order's;
//   - the job's totals by status add the amount, the costs and the profit.
// A job's totals print after its last order, and after the last job; a run
// without orders prints only the totals' heading. Running totals: Internal
// starts from the job's original contract, Approved adds to Internal and
// Pending to both; Rejected has none.
//
// Export rows are tab-separated: amounts "n-15.2" without leading blanks,
// dates "d1b", texts clipped; a memo, work text or note goes on one row
// with its tabs, line breaks and no-break spaces as blanks.
//
// `goOn` is asked before each order; false cancels the run (the result). A
// table the walk reads that cannot be opened halts the run
// (OpenFileRequired).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "changeorders/co_listing_bands.h"
#include "changeorders/co_listing_selection.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/report.h"

namespace vltjc {

// "Detail Change Order Listing" or "Summary Change Order Listing".
std::string listingTitle(const vlt::tables::JCLimitsRecord& definition);

// The export's opening rows: the company, the title, a blank row and the
// two rows of column headings.
void addListingHeadingRows(const ListingState& state, std::vector<std::string>& rows);

bool printListedChangeOrders(vlt::report::Report& report, ListingState& state,
                             const vlt::tables::JCLimitsRecord& definition,
                             const std::vector<ListedChangeOrder>& orders, std::vector<std::string>& rows,
                             const std::function<bool()>& goOn);

}  // namespace vltjc
