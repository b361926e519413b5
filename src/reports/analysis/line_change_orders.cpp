#include "reports/analysis/line_change_orders.h"

namespace vltjc {

using namespace vlt::tables;

std::vector<LineChangeOrder> lineChangeOrders(const JCCostRecord& line, const std::optional<DayRange>& dates) {
  std::vector<JCCODRecord> details;
  Access_JCCOD.clear();
  JCCOD.JobID = line.JobID;
  JCCOD.CostCode = line.EntryMask;
  if (Access_JCCOD.setFrom(Access_JCCOD.KEYJOBCOSTCODE) == 0)
    while (Access_JCCOD.next() == 0 && JCCOD.JobID == line.JobID && JCCOD.CostCode == line.EntryMask)
      details.push_back(JCCOD);

  std::vector<LineChangeOrder> out;
  for (const JCCODRecord& detail : details) {
    Access_JCCOH.clear();
    JCCOH.COID = detail.COID;
    if (Access_JCCOH.fetch(Access_JCCOH.KEYCOID) != 0) continue;
    out.push_back({detail, JCCOH, !dates || dates->contains(JCCOH.OriginationDate)});
  }
  return out;
}

void backOutChangeOrders(JCCostRecord& line, const std::vector<LineChangeOrder>& changeOrders) {
  for (const LineChangeOrder& change : changeOrders) {
    if (change.inDates) continue;
    line.CurrentBudget -= change.detail.BudgetRevisionAmt;
    line.ChangeOrders -= change.detail.BudgetRevisionAmt;
    line.CurrentUnitBudget -= change.detail.QuantityRevisionAmt;
    line.ChangeOrderUnits -= change.detail.QuantityRevisionAmt;
  }
}

}  // namespace vltjc
