#include "reports/analysis/job_contract.h"

#include "platform/data/tables/jc_change_orders.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::string_view kApproved = "Approved";

}  // namespace

JobContract jobContract(const JCHeaderRecord& job, const std::optional<DayRange>& dates) {
  JobContract c;
  c.original = job.OriginalContract;
  c.stored = job.CurrentContract;
  c.current = job.CurrentContract;
  c.billed = job.Billed;
  c.received = job.Received;
  c.retained = job.Retained;
  c.retentionRemaining = job.Retained - job.RetentionReconciled;
  c.unpaid = job.Billed - job.Received;
  c.unbilledStored = job.CurrentContract - job.Billed;

  Access_JCCOH.clear();
  JCCOH.JobID = job.JobID;
  if (Access_JCCOH.setFrom(Access_JCCOH.KEYJOBID) != 0) return c;
  while (Access_JCCOH.next() == 0 && JCCOH.JobID == job.JobID) {
    if (JCCOH.Status != kApproved) continue;
    if (!dates || dates->contains(JCCOH.OriginationDate)) {
      ++c.changeOrders;
      c.changeOrderTotal += JCCOH.ApprovedAmt;
    } else {
      c.current -= JCCOH.ApprovedAmt;
    }
  }
  return c;
}

void ContractTotals::add(const JobContract& job) {
  ++jobs;
  original += job.original;
  current += job.current;
  billed += job.billed;
  changeOrders += job.changeOrders;
  changeOrderTotal += job.changeOrderTotal;
}

}  // namespace vltjc
