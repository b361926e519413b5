/*
 * Adds up what one job has cost and been billed. The constructor turns the definition into date
 * and period ranges and loads the unposted charges and billings once. gather then runs per job:
 * the budget comes from the cost lines, cost and billings come either from those lines and the job
 * record or from the general ledger, and unposted amounts go on top.
 */
#include "reports/wip/wip_gathering.h"

#include "calc/walk.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/text.h"
#include "reportdefs/summary_definition.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::string_view kWipIncomeCode = "0000000000";

}  // namespace

bool voidedReceivablesInvoice(std::uint32_t invoice) {
  if (invoice == 0) return false;
  ARInv.clear();
  ARI.InvoiceID = invoice;
  return ARInv.fetch(ARInv.KEYINVOICEID) == 0 && ARI.Status == 3;
}

WipGathering::WipGathering(const JCLimitsRecord& d, bool receivables)
    : committed_(summary::includeCommittedCosts(d) != 0) {
  if (summary::selectDates(d) == 1) dates_ = transactionDates(d);
  if (summary::selectFiscalPeriods(d) == 1) {
    const std::int64_t to = d.FPTO.value().toInt64();
    // A zero end period leaves the range open: from 5 to 0 has 5 as its start and no end.
    periods_ = NumberRange{d.FPFROM.value().toInt64(), to == 0 ? std::nullopt : std::optional<std::int64_t>(to)};
  }
  // A range other than 1 still takes cost and billings from the ledger, as
  // the stored option says, but tests no date or period.
  if (!dates_ && summary::selectDates(d) != 0) dates_ = DayRange{};
  if (!periods_ && summary::selectFiscalPeriods(d) != 0) periods_ = NumberRange{};
  if (unpostedGathered()) {
    charges_ = unpostedCharges(d);
    if (receivables) billings_ = unpostedBillings(summary::incomeFromUnpostedBillings(d));
  }
}

JobAmounts WipGathering::gather(const JCHeaderRecord& job) const {
  JobAmounts amounts;
  const std::string jobId = vlt::clip(job.JobID.str());
  budgetLines(jobId, amounts);
  if (fromLedger())
    ledgerRows(jobId, amounts);
  else
    amounts.billed = job.Billed;
  if (unpostedGathered()) unposted(jobId, amounts);
  return amounts;
}

void WipGathering::budgetLines(const std::string& jobId, JobAmounts& amounts) const {
  JCCost.clear();
  JCC.JobID = jobId;
  walkFrom(
      JCCost, JCCost.KEYJOBID, [&] { return vlt::compareText(JCC.JobID.str(), jobId) == 0; },
      [&] {
        amounts.budget += JCC.CurrentBudget;
        // Budget counts in both cases, so it is added before this exit; adding cost from these
        // lines as well would double what the ledger gives.
        if (fromLedger()) return;
        amounts.cost += JCC.CostToDate;
        if (committed_) amounts.cost += JCC.CommittedCosts;
      });
}

void WipGathering::ledgerRows(const std::string& jobId, JobAmounts& amounts) const {
  GLTrans.clear();
  GLT.JobID = jobId;
  walkFrom(
      GLTrans, GLTrans.KEYJOBID, [&] { return vlt::compareText(GLT.JobID.str(), jobId) == 0; },
      [&] {
        if (GLT.JournalID == "J/C") return;
        if (dates_ && !dates_->contains(GLT.TransDate)) return;
        if (periods_ && !periods_->contains(GLT.FiscalPeriod.value().toInt64())) return;
        if (GLT.Posted == 0 || GLT.SubsidiaryID != "J" || GLT.JobBilling != 0) return;
        const bool credit = GLT.CreditDebit == "C";
        const vlt::Decimal amount = GLT.Amount;
        const bool income = vlt::clip(GLT.CostCode.str()) == kWipIncomeCode;
        // Rows on the income code count only from this journal, and the rest drop out here rather
        // than fall through to cost.
        if (income && GLT.JournalID != "S/J") return;
        if (voidedReceivablesInvoice(GLT.ARInvoiceID)) return;
        // Billings grow on credits and cost on debits: a credit of 100 adds 100 to billed on the
        // income code but takes 100 off cost on another code.
        if (income)
          amounts.billed += credit ? amount : -amount;
        else
          amounts.cost += credit ? -amount : amount;
      });
}

void WipGathering::unposted(const std::string& jobId, JobAmounts& amounts) const {
  // The keys sort by job first, so starting from the job with an empty second part finds its first
  // entry, and the loop stops at the next job.
  for (auto it = charges_.lower_bound({jobId, std::string()}); it != charges_.end() && it->first.first == jobId; ++it)
    for (const UnpostedCharge& charge : it->second)
      if (inDates(charge.date)) amounts.cost += charge.amount;
  const auto billed = billings_.find(jobId);
  // billings_ stays empty when the report gathers no receivables, so such a run leaves here with
  // only the charges added.
  if (billed == billings_.end()) return;
  for (const UnpostedBilling& billing : billed->second)
    if (inDates(billing.date)) amounts.billed += billing.amount;
}

}  // namespace vltjc
