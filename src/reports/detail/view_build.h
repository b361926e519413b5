// PrintJCDetailBuildViews: the second gatherer of the job cost detail
// listing. A caller uses it as it uses PRINTJCDETAILBUILD (REPORTFILTER holds
// the limit ID; the queues go to the printer of the format letter), but it
// reads the ledger once through a view of the lines with their records,
// chosen by the definition's line filter, and counts the job sums
// afterwards.
//
// The run: as PRINTJCDETAILBUILD up to the code queue, without the notice to
// a user restricted to his jobs; then the filter's text in a message box
// (closing it in any way goes on), the main pass under "Sorting Records" in
// slices (progress counts the ledger lines read), the income and receipts
// pass, the unposted costs and open purchase orders of the listed jobs, the
// job finishing, and the printer, called before the window closes.
#pragma once

namespace vltjc {

void PrintJCDetailBuildViews();

}  // namespace vltjc
