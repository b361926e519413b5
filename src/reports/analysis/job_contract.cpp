/*
 * Reads a job's change orders once and derives from that one list the job's contract figures and
 * its totals by status. jobChangeOrders fills the vector through the shared JCCOH buffer;
 * jobContract and changeOrdersByStatus then work on the copies, so they touch no table.
 * ContractTotals::add folds each JobContract into the run's sums and needs the same units that
 * jobContract was given.
 */
#include "reports/analysis/job_contract.h"
#include "frame/frame.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::string_view kApproved = "Approved";
constexpr std::string_view kPending = "Pending";
constexpr std::string_view kRejected = "Rejected";
constexpr std::string_view kInternal = "Internal";

// An order not yet approved stands at what was asked for.
Money pendingAmount(const JCCOHRecord& order) {
  // With 500.00 requested and nothing approved this gives 500.00; once 450.00 is approved it gives
  // 450.00.
  return order.ApprovedAmt.value().isZero() ? order.RequestedAmt.value() : order.ApprovedAmt.value();
}

}  // namespace

std::vector<JCCOHRecord> jobChangeOrders(const JCHeaderRecord& job) {
  std::vector<JCCOHRecord> orders;
  // The buffer is cleared before the job is set, so no field left from an earlier read takes part
  // in the positioning.
  Access_JCCOH.clear();
  JCCOH.JobID = job.JobID;
  if (StopIfUnreadable(Access_JCCOH.setFrom(Access_JCCOH.KEYJOBID)) != 0) return orders;
  while (StopIfUnreadable(Access_JCCOH.next()) == 0 && JCCOH.JobID == job.JobID) orders.push_back(JCCOH);
  // A nonzero code and the first row of another job both end the walk; rows gathered before that
  // are kept.
  return orders;
}

JobContract jobContract(const JCHeaderRecord& job, const std::vector<JCCOHRecord>& orders,
                        const std::optional<DayRange>& dates, ContractUnits units) {
  JobContract c;
  c.original = job.OriginalContract;
  c.stored = job.CurrentContract;
  c.current = job.CurrentContract;
  c.billed = job.Billed;
  c.received = job.Received;
  c.retained = job.Retained;
  c.retentionRemaining = job.Retained - job.RetentionReconciled;
  c.unpaid = job.Billed - job.Received;
  // The difference is rounded, not its terms: 100.40 less 50.50 is 49.90, shown as 50 in whole
  // units, where rounding first would give 49.
  c.headingUnbilled = inUnits(job.CurrentContract - job.Billed, units);

  for (const JCCOHRecord& order : orders) {
    if (order.Status != kApproved) continue;
    if (!dates || dates->contains(order.OriginationDate)) {
      ++c.changeOrders;
      c.changeOrderTotal += inUnits(order.ApprovedAmt, units);
    } else {
      // With a stored contract of 1,000.00, an approved 100.00 inside the dates and 50.00 outside,
      // the count is 1, the total 100.00 and current 950.00.
      c.current -= order.ApprovedAmt;
    }
  }
  return c;
}

// Each status is tested by itself, so 100.00 approved and -100.00 pending still count as an
// amount. Orders whose totals are zero do not, whatever their count.
bool ChangeOrderStatusTotals::anyAmount() const {
  return !approved.total.value().isZero() || !pending.total.value().isZero() || !rejected.total.value().isZero() ||
         !internal.total.value().isZero();
}

ChangeOrderStatusTotals changeOrdersByStatus(const std::vector<JCCOHRecord>& orders,
                                             const std::optional<DayRange>& dates) {
  ChangeOrderStatusTotals t;
  for (const JCCOHRecord& order : orders) {
    if (dates && !dates->contains(order.OriginationDate)) continue;
    // Stays null for a status that matches no branch, which is how such an order is skipped below.
    ChangeOrderStatusTotals::Status* into = nullptr;
    Money amount;
    if (order.Status == kApproved) {
      into = &t.approved;
      amount = order.ApprovedAmt;
    } else if (order.Status == kPending) {
      into = &t.pending;
      amount = pendingAmount(order);
    } else if (order.Status == kRejected) {
      into = &t.rejected;
      amount = pendingAmount(order);
    } else if (order.Status == kInternal) {
      into = &t.internal;
      amount = order.BudgetAmt;
    }
    if (into == nullptr) continue;
    ++into->count;
    into->total += amount;
  }
  return t;
}

// Rounding comes before summing: two jobs of 10.50 add 22 in whole units, not 21. The change order
// total is added as it stands because jobContract has already rounded each order.
void ContractTotals::add(const JobContract& job, ContractUnits units) {
  ++jobs;
  original += inUnits(job.original, units);
  current += inUnits(job.current, units);
  billed += inUnits(job.billed, units);
  changeOrders += job.changeOrders;
  changeOrderTotal += job.changeOrderTotal;
}

}  // namespace vltjc
