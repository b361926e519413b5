#include "reports/analysis/job_contract.h"
#include "frame/frame.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::string_view kApproved = "Approved";

}  // namespace

std::vector<JCCOHRecord> jobChangeOrders(const JCHeaderRecord& job) {
  std::vector<JCCOHRecord> orders;
  Access_JCCOH.clear();
  JCCOH.JobID = job.JobID;
  if (StopIfUnreadable(Access_JCCOH.setFrom(Access_JCCOH.KEYJOBID)) != 0) return orders;
  while (StopIfUnreadable(Access_JCCOH.next()) == 0 && JCCOH.JobID == job.JobID) orders.push_back(JCCOH);
  return orders;
}

JobContract jobContract(const JCHeaderRecord& job, const std::vector<JCCOHRecord>& orders,
                        const std::optional<DayRange>& dates) {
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

  for (const JCCOHRecord& order : orders) {
    if (order.Status != kApproved) continue;
    if (!dates || dates->contains(order.OriginationDate)) {
      ++c.changeOrders;
      c.changeOrderTotal += order.ApprovedAmt;
    } else {
      c.current -= order.ApprovedAmt;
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
