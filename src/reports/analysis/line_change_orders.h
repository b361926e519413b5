// The change orders of a budget line: its JCCOD detail rows (by job and the
// line's entry mask) with the JCCOH order each belongs to.
//
// When a run limits transaction dates, a detail row whose order is dated
// outside them is taken off the line's current budget and change orders
// (its budget revision) and off its current unit budget and change-order
// units (its quantity revision), whatever the order's status, in the run's
// copy of the line only. A detail row whose order cannot be found is left
// out: its date is unknown, so it is neither backed out nor listed.
// Reads JCCOD and JCCOH (open), overwriting their buffers.
#pragma once

#include <optional>
#include <vector>

#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "reports/analysis/analysis_limits.h"

namespace vltjc {

struct LineChangeOrder {
  vlt::tables::JCCODRecord detail;
  vlt::tables::JCCOHRecord order;
  bool inDates = true;  // dated within the run's dates (always, when it has none)
};

std::vector<LineChangeOrder> lineChangeOrders(const vlt::tables::JCCostRecord& line,
                                              const std::optional<DayRange>& dates);

void backOutChangeOrders(vlt::tables::JCCostRecord& line, const std::vector<LineChangeOrder>& changeOrders);

}  // namespace vltjc
