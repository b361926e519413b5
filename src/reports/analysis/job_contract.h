// The contract side of a job in an analysis run, and its sums over the run.
//
// The job's approved change orders are counted and totalled; when the run
// limits transaction dates, an approved order dated outside them is left
// out of the count and taken off the job's current contract instead, for
// this run only (nothing is written). Orders of any other status are passed
// over. Beside them: the contract as stored less what was billed (the
// unbilled balance a job's heading shows), the retention not yet reconciled
// and the billed amount not yet received.
//
// A report that keeps them in whole units (ContractUnits::Whole) rounds
// each counted order's approved amount to a whole unit, half away from zero,
// before it joins the total, and the heading's unbilled balance likewise;
// its run sums each job's original and current contract and billed amount
// rounded the same way. The job's own contract figures keep their cents.
//
// The figures are worked out for every printed job, whichever heading it
// prints, so a run's extended footers always total what its jobs show.
//
// A run reads the job's JCCOH rows once (jobChangeOrders, the table open)
// and hands them to the contract and to the change orders of each line.
#pragma once

#include <optional>
#include <vector>

#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_job.h"
#include "reports/analysis/analysis_limits.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

struct JobContract {
  Money original;  // JCH.OriginalContract
  Money stored;    // JCH.CurrentContract as stored
  Money current;   // the current contract less approved orders outside the dates
  Money billed;
  Money received;
  Money retained;
  Money retentionRemaining;  // retained less what was reconciled
  Money unpaid;              // billed less received
  Money headingUnbilled;     // what the heading shows unbilled: the stored contract less billed
  int changeOrders = 0;      // approved orders counted
  Money changeOrderTotal;
};

// The job's change orders in JCCOH key order; none when they cannot be read.
std::vector<vlt::tables::JCCOHRecord> jobChangeOrders(const vlt::tables::JCHeaderRecord& job);

// `orders` are the job's (jobChangeOrders).
JobContract jobContract(const vlt::tables::JCHeaderRecord& job, const std::vector<vlt::tables::JCCOHRecord>& orders,
                        const std::optional<DayRange>& dates, ContractUnits units = ContractUnits::Cents);

// A job's change orders by status, counted and totalled: approved at their
// approved amount; pending and rejected at the approved amount, or at the
// requested one while nothing is approved yet; internal at their budget
// amount. With dates, only orders originated within them count. Orders of
// any other status count nowhere.
struct ChangeOrderStatusTotals {
  struct Status {
    int count = 0;
    Money total;
  };
  Status approved;
  Status pending;
  Status rejected;
  Status internal;

  bool anyAmount() const;
};

// `orders` are the job's (jobChangeOrders).
ChangeOrderStatusTotals changeOrdersByStatus(const std::vector<vlt::tables::JCCOHRecord>& orders,
                                             const std::optional<DayRange>& dates);

struct ContractTotals {
  int jobs = 0;
  Money original;
  Money current;
  Money billed;
  int changeOrders = 0;
  Money changeOrderTotal;

  void add(const JobContract& job, ContractUnits units = ContractUnits::Cents);
};

}  // namespace vltjc
