// The change orders of a budget line: its JCCOD detail rows (the job's rows
// naming the line's entry mask) with the job's JCCOH order each belongs to.
//
// When a run limits transaction dates, a detail row whose order is dated
// outside them is taken off the line's current budget and change orders
// (its budget revision) and off its current unit budget and change-order
// units (its quantity revision), in the run's copy of the line only, when
// the order's status is one the line's budget holds ("Approved" or
// "Internal", change_order_totals.h): a pending or rejected order added
// nothing to take off. A detail row whose order is not among the job's is
// left out: its date is unknown, so it is neither backed out nor listed.
//
// A run reads the job's detail rows once (jobChangeOrderDetails, JCCOD open,
// its buffer overwritten) and picks each line's from them.
#pragma once

#include <optional>
#include <vector>

#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "reports/analysis/analysis_limits.h"

namespace vltjc {

struct LineChangeOrder {
  vlt::tables::JCCODRecord detail;
  vlt::tables::JCCOHRecord order;
  bool inDates = true;  // dated within the run's dates (always, when it has none)
};

// The job's detail rows in JCCOD key order (entry mask); none when they
// cannot be read.
std::vector<vlt::tables::JCCODRecord> jobChangeOrderDetails(const vlt::tables::JCHeaderRecord& job);

// `details` and `orders` are the line's job's (jobChangeOrderDetails,
// jobChangeOrders); the line's rows keep their order.
std::vector<LineChangeOrder> lineChangeOrders(const vlt::tables::JCCostRecord& line,
                                              const std::vector<vlt::tables::JCCODRecord>& details,
                                              const std::vector<vlt::tables::JCCOHRecord>& orders,
                                              const std::optional<DayRange>& dates);

void backOutChangeOrders(vlt::tables::JCCostRecord& line, const std::vector<LineChangeOrder>& changeOrders);

}  // namespace vltjc
