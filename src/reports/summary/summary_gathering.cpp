/*
 * Works out billing and cost-to-date figures for one job at a time, from stored totals or from the
 * calculation engine. The constructor fixes the choices taken from the definition and loads the
 * unposted invoices and receipts into maps by job ID. billing then picks its source by ranged_ and
 * lets addUnposted add from those maps, while costToDate asks the engine about one budget line
 * after another. Both are const and can be called for job after job.
 */
#include "reports/summary/summary_gathering.h"

#include <vector>

#include "calc/walk.h"
#include "platform/runtime/text.h"
#include "reportdefs/summary_definition.h"

namespace vltjc {

using namespace vlt::tables;

// FIELDREPORTSCURRENT values other than 1 are passed to the engine as "0". An unposted option
// other than 1 or 2 leaves both maps empty, so addUnposted finds nothing to add.
SummaryGathering::SummaryGathering(const JCLimitsRecord& d, UnpostedReceivables unposted)
    : limitId_(d.LimitID),
      fieldReports_(d.FIELDREPORTSCURRENT == 1 ? "1" : "0"),
      ranged_(summary::selectDates(d) != 0 || summary::selectFiscalPeriods(d) != 0),
      unposted_(unposted),
      dates_(transactionDates(d)) {
  const int option = summary::incomeFromUnpostedBillings(d);
  if (option != 1 && option != 2) return;
  invoices_ = unpostedBillings(option);
  if (unposted_ == UnpostedReceivables::WithinDatesWithReceipts) receipts_ = unpostedReceipts(option);
}

SummaryBilling SummaryGathering::billing(const JCHeaderRecord& job) const {
  SummaryBilling out;
  if (ranged_) {
    out.fromEngine = true;
    CalcResults slots{};
    if (JCCALC("H", vlt::clip(job.JobID.str()), slots, std::nullopt, limitId_)) {
      out.billed = vlt::Decimal::fromDouble(slots[job_slot::Billed], 2);
      out.received = vlt::Decimal::fromDouble(slots[job_slot::Received], 2);
      out.retained = vlt::Decimal::fromDouble(slots[job_slot::Retained], 2);
      out.released = vlt::Decimal::fromDouble(slots[job_slot::Released], 2);
    } else {
      // The failure is reported and the method goes on: unposted amounts are still added to the
      // zero figures below.
      JCERROR(slots[failure_slot::Table], slots[failure_slot::ErrorCode]);
    }
  } else {
    out.billed = job.Billed;
    out.received = job.Received;
    out.retained = job.Retained;
    out.released = job.RetentionReconciled;
  }
  addUnposted(vlt::clip(job.JobID.str()), out);
  return out;
}

void SummaryGathering::addUnposted(const std::string& jobId, SummaryBilling& billing) const {
  const bool dated = unposted_ == UnpostedReceivables::WithinDatesWithReceipts;
  // A day passes at once under EveryInvoice or when no date range is set; otherwise it must lie
  // inside dates_. Invoices and receipts share this test.
  const auto within = [&](std::int32_t day) { return !dated || !dates_ || dates_->contains(day); };
  if (const auto found = invoices_.find(jobId); found != invoices_.end())
    for (const UnpostedBilling& invoice : found->second)
      if (within(invoice.date)) billing.billed += invoice.amount;
  if (const auto found = receipts_.find(jobId); found != receipts_.end())
    for (const UnpostedBilling& receipt : found->second)
      if (within(receipt.date)) billing.received += receipt.amount;
}

vlt::Decimal SummaryGathering::costToDate(
    const JCHeaderRecord& job, const std::function<void(const JCCostRecord&, const CalcResults&)>& each) const {
  // The engine fetches each line into the buffer the walk reads: the lines
  // are taken first.
  const std::string jobId = vlt::clip(job.JobID.str());
  std::vector<JCCostRecord> lines;
  JCCost.clear();
  // The walk starts from this job's ID and ends at the first record whose job ID differs.
  JCC.JobID = jobId;
  walkFrom(
      JCCost, JCCost.KEYJOBID, [&] { return vlt::compareText(JCC.JobID.str(), jobId) == 0; },
      [&] { lines.push_back(JCC); });
  vlt::Decimal cost;
  for (const JCCostRecord& line : lines) {
    CalcResults slots{};
    if (!JCCALC("D", line.RecordID.str(), slots, fieldReports_, limitId_)) {
      JCERROR(slots[failure_slot::Table], slots[failure_slot::ErrorCode]);
      continue;
    }
    // The engine's double becomes a two-place decimal before it is added, so the total is built
    // from cents and gathers no binary fractions.
    cost = (cost + vlt::Decimal::fromDouble(slots[line_slot::Cost], 2)).round(2);
    // The default callback is an empty std::function, and calling that would throw.
    if (each) each(line, slots);
  }
  return cost;
}

}  // namespace vltjc
