/*
 * Gathers a job's contract, billing, budgets, costs and change orders from the job cost, ledger
 * and receivables tables. The constructor turns the definition into a mode, ranges and a cut-off
 * day, which then hold for each gather() call. gather() walks the budget lines first, then in
 * ledger mode the ledger and the invoices, then the change orders, and derives the totals last.
 * The walks go through the tables' global record buffers, so a caller must not count on those
 * keeping their contents.
 */
#include "reports/wip/blended_gathering.h"

#include <algorithm>

#include "calc/walk.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/summary_definition.h"
#include "reports/analysis/job_contract.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

// front() must not be called on an empty text, so that case is answered first.
std::optional<std::size_t> blendedTypeOfText(std::string_view text) {
  return text.empty() ? std::nullopt : blendedTypeOf(text.front());
}

// The last day of the fiscal period, when the calendar has it.
std::optional<std::int32_t> blendedPeriodEnd(std::int64_t period) {
  // Period 0 is an open end, so there is no day to look up.
  if (period == 0) return std::nullopt;
  GLFISCAL.clear();
  GLF.FISCALPERIOD = Decimal(period);
  if (GLFISCAL.fetch(GLFISCAL.KEYFISCALPERIODUP) != 0) return std::nullopt;
  return GLF.ENDDATE;
}

}  // namespace

// Any nonzero choice selects ledger mode, but a range is read only for the value 1; the members
// left empty do not filter.
BlendedGathering::BlendedGathering(const JCLimitsRecord& d)
    : ledger_(summary::selectDates(d) != 0 || summary::selectFiscalPeriods(d) != 0),
      committed_(summary::includeCommittedCosts(d) != 0) {
  if (summary::selectDates(d) == 1) {
    dates_ = transactionDates(d);
    if (dates_ && dates_->to) orderCutOff_ = dates_->to;
  }
  if (summary::selectFiscalPeriods(d) == 1) {
    const std::int64_t to = d.FPTO.value().toInt64();
    periods_ = NumberRange{d.FPFROM.value().toInt64(), to == 0 ? std::nullopt : std::optional<std::int64_t>(to)};
    // With both ranges given the earlier end wins: dates up to 31 March and a last period ending
    // 28 February cut the orders off at 28 February.
    if (const std::optional<std::int32_t> end = blendedPeriodEnd(to))
      orderCutOff_ = orderCutOff_ ? std::min(*orderCutOff_, *end) : *end;
  }
  if (!ledger_) charges_ = unpostedCharges(d);
}

BlendedJob BlendedGathering::gather(const JCHeaderRecord& job) const {
  BlendedJob out;
  out.jobId = vlt::clip(job.JobID.str());
  out.name = job.JobName.str();
  out.title = "(" + out.jobId + ") " + out.name;
  out.closed = job.Closed == 1;
  out.active = job.Active != 0;
  BlendedFigures& f = out.figures;
  f.originalContract = job.OriginalContract;
  budgetLines(out.jobId, f);
  if (ledger_) {
    ledgerCosts(out.jobId, f);
    f.currentContract = job.OriginalContract;
    f.billed = ledgerBilled(out.jobId);
  } else {
    f.currentContract = job.CurrentContract;
    f.billed = job.Billed;
  }
  // Adjusts the budgets and the current contract already set above, so it must follow them;
  // assigning the contract later would lose the orders' amounts.
  changeOrders(job, out);
  // Taken from the job record in both modes, so a date or period range does not narrow it.
  f.openRetainage = Decimal(job.Retained) - Decimal(job.RetentionReconciled);
  f.derive();
  return out;
}

void BlendedGathering::budgetLines(const std::string& jobId, BlendedFigures& f) const {
  JCCost.clear();
  JCC.JobID = jobId;
  walkFrom(
      JCCost, JCCost.KEYJOBID, [&] { return vlt::compareText(JCC.JobID.str(), jobId) == 0; },
      [&] {
        const std::optional<std::size_t> type = blendedTypeOfText(JCC.CostType.str());
        if (type) {
          // Both budgets start from the same amount and changeOrders() parts them: a budget of
          // 1200 with 200 approved and 50 pending ends as original 1000 and current 1250.
          f.original[*type] += JCC.CurrentBudget;
          f.current[*type] += JCC.CurrentBudget;
        }
        // In ledger mode the cost comes from ledgerCosts(); going on here would count it twice.
        if (ledger_) return;
        Decimal cost = JCC.CostToDate;
        const auto charged = charges_.find({jobId, vlt::clip(JCC.EntryMask.str())});
        if (charged != charges_.end())
          for (const UnpostedCharge& charge : charged->second) cost += charge.amount;
        if (committed_) cost += JCC.CommittedCosts;
        if (type) f.cost[*type] += cost;
        // A line whose type letter has no column still counts in the total cost.
        f.totalCost += cost;
      });
}

void BlendedGathering::ledgerCosts(const std::string& jobId, BlendedFigures& f) const {
  GLTrans.clear();
  GLT.JobID = jobId;
  walkFrom(
      GLTrans, GLTrans.KEYJOBID, [&] { return vlt::compareText(GLT.JobID.str(), jobId) == 0; },
      [&] {
        if (dates_ && !dates_->contains(GLT.TransDate)) return;
        if (periods_ && !periods_->contains(GLT.FiscalPeriod.value().toInt64())) return;
        if (GLT.Posted == 0 || GLT.SubsidiaryID != "J" || GLT.JobBilling != 0) return;
        const std::string letter = vlt::clip(GLT.CostType.str());
        if (letter.empty()) return;
        // A debit of 500 and a credit of 120 leave a cost of 380.
        const Decimal amount = GLT.CreditDebit == "C" ? -Decimal(GLT.Amount) : Decimal(GLT.Amount);
        if (const std::optional<std::size_t> type = blendedTypeOfText(letter)) f.cost[*type] += amount;
        f.totalCost += amount;
      });
}

Decimal BlendedGathering::ledgerBilled(const std::string& jobId) const {
  Decimal billed;
  ARInv.clear();
  ARI.JobID = jobId;
  walkFrom(
      ARInv, ARInv.KEYJOBID, [&] { return vlt::compareText(ARI.JobID.str(), jobId) == 0; },
      [&] {
        // A voided invoice billed nothing, as everywhere else in the module.
        if (ARI.Status == 3) return;
        // With both ranges set, an invoice has to fall within both.
        if (dates_ && !dates_->contains(ARI.InvoiceDate)) return;
        if (periods_ && !periods_->contains(ARI.FiscalPeriod)) return;
        billed += ARI.InvoiceAmount;
      });
  return billed;
}

void BlendedGathering::changeOrders(const JCHeaderRecord& job, BlendedJob& out) const {
  // A negative length would turn into a huge index when cast, so it is held at 0.
  const auto codeLength = static_cast<std::size_t>(std::max(vlt::suite::COSTCODELEN(), 0));
  BlendedFigures& f = out.figures;
  for (const JCCOHRecord& order : jobChangeOrders(job)) {
    const std::string status = vlt::clip(order.Status.str());
    const bool approved = status == "Approved";
    if (!approved && status != "Pending") continue;
    // An order originated on the cut-off day itself still counts, and there is no lower bound:
    // orders from before the start of the range are listed too.
    if (ledger_ && orderCutOff_ && order.OriginationDate > *orderCutOff_) continue;
    BlendedChangeOrder listed;
    listed.title = status + ": (" + vlt::clip(order.ChangeOrderID.str()) + ") " + order.Description.str();
    listed.contract = order.ApprovedAmt;
    const std::uint32_t coid = order.COID;
    Access_JCCOD.clear();
    JCCOD.COID = coid;
    walkFrom(
        Access_JCCOD, JCCODFile::KEYCOID, [&] { return JCCOD.COID == coid; },
        [&] {
          const std::string code = JCCOD.CostCode.str();
          const Decimal amount = JCCOD.BudgetRevisionAmt;
          // Added before the type is looked up, so that lines without a known type stay in the
          // order's total.
          listed.totalCost += amount;
          // With a cost code length of 6 the type letter is at index 6, the seventh character; a
          // code no longer than that has none.
          const std::optional<std::size_t> type =
              code.size() > codeLength ? blendedTypeOf(code[codeLength]) : std::nullopt;
          if (!type) return;
          listed.types[*type] += amount;
          if (approved)
            f.original[*type] -= amount;
          else
            f.current[*type] += amount;
        });
    listed.derive();
    // With an original contract of 1000, 200 approved and 50 pending, ledger mode adds 200 and 50
    // to 1000, while balance mode adds only 50 to a stored 1200; both reach 1250.
    if (ledger_ || !approved) f.currentContract += listed.contract;
    out.orders.push_back(std::move(listed));
  }
}

}  // namespace vltjc
