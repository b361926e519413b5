/*
 * Ties a job's change orders to its cost lines and takes those outside a range of dates back out
 * of a line's budget. jobChangeOrderDetails reads the details once for the job, lineChangeOrders
 * picks a line's own and marks whether each falls in the dates, and backOutChangeOrders acts on
 * that mark.
 */
#include "reports/analysis/line_change_orders.h"
#include "frame/frame.h"
#include "jobs/change_order_totals.h"

#include <algorithm>

namespace vltjc {

using namespace vlt::tables;

std::vector<JCCODRecord> jobChangeOrderDetails(const JCHeaderRecord& job) {
  std::vector<JCCODRecord> details;
  Access_JCCOD.clear();
  JCCOD.JobID = job.JobID;
  if (StopIfUnreadable(Access_JCCOD.setFrom(Access_JCCOD.KEYJOBCOSTCODE)) != 0) return details;
  while (StopIfUnreadable(Access_JCCOD.next()) == 0 && JCCOD.JobID == job.JobID) details.push_back(JCCOD);
  return details;
}

std::vector<LineChangeOrder> lineChangeOrders(const JCCostRecord& line, const std::vector<JCCODRecord>& details,
                                              const std::vector<JCCOHRecord>& orders,
                                              const std::optional<DayRange>& dates) {
  std::vector<LineChangeOrder> out;
  for (const JCCODRecord& detail : details) {
    if (detail.CostCode != line.EntryMask) continue;
    const auto order = std::find_if(orders.begin(), orders.end(),
                                    [&detail](const JCCOHRecord& o) { return o.COID == detail.COID; });
    // A detail whose order isn't in the list is dropped, so it is never backed out.
    if (order == orders.end()) continue;
    // Without dates every order counts as inside.
    out.push_back({detail, *order, !dates || dates->contains(order->OriginationDate)});
  }
  return out;
}

// Changes the line in place, so run it once per line: a 500 revision takes a budget of 10,000 to
// 9,500, and a second run would take it to 9,000.
void backOutChangeOrders(JCCostRecord& line, const std::vector<LineChangeOrder>& changeOrders) {
  for (const LineChangeOrder& change : changeOrders) {
    // Only the statuses whose revisions the line's budget holds come off
    // it: a pending or rejected order never added anything.
    if (change.inDates || !countsInBudget(change.order.Status.str())) continue;
    line.CurrentBudget -= change.detail.BudgetRevisionAmt;
    line.ChangeOrders -= change.detail.BudgetRevisionAmt;
    line.CurrentUnitBudget -= change.detail.QuantityRevisionAmt;
    line.ChangeOrderUnits -= change.detail.QuantityRevisionAmt;
  }
}

}  // namespace vltjc
