/*
 * Turns one job's records into the figures of a work-in-progress listing line. The constructor
 * settles from the definition which sources count, budget lines or ledger rows, with or without
 * unposted batches, and loads those batches. gather then runs per job: one ListingFigures passes
 * through the budget walk, at most one ledger walk and the unposted amounts, and is stored last.
 * The walks move the shared table records JCC and GLT, so a caller must not rely on the row that
 * was current there.
 */
#include "reports/wip/listing_gathering.h"

#include "calc/walk.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/summary_definition.h"
#include "reports/wip/wip_gathering.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

constexpr std::string_view kListingIncomeCode = "0000000000";
// These are positions in the by-type figures, the same numbering listingCostType returns. Whole
// payables invoices and time sheets are booked under them directly, whatever type letter their
// mask holds.
constexpr std::size_t kListingSubcontract = 2;
constexpr std::size_t kListingLabor = 0;

// The type letter of an entry mask: right after the cost code.
std::optional<std::size_t> entryMaskType(const std::string& mask) {
  // If the cost code is 10 characters long, the type letter is at index 10, the eleventh
  // character. The length test comes first because a mask that ends with the code has no letter,
  // and substr throws when it starts past the end.
  const std::size_t at = static_cast<std::size_t>(vlt::suite::COSTCODELEN());
  if (at >= mask.size()) return std::nullopt;
  return listingCostType(std::string_view(mask).substr(at, 1));
}

}  // namespace

ListingGathering::ListingGathering(const JCLimitsRecord& d, ListingKind kind, const ListingPeriods& periods,
                                   bool includeMonthAndYear)
    : kind_(kind), periods_(periods) {
  const bool dates = summary::selectDates(d) != 0;
  const bool fiscal = summary::selectFiscalPeriods(d) != 0;
  ledger_ = dates || fiscal || (kind == ListingKind::Standard && includeMonthAndYear);
  committed_ = kind == ListingKind::Standard && summary::includeCommittedCosts(d) != 0;
  if (summary::selectDates(d) == 1) dates_ = transactionDates(d);
  // Only the custom listing keeps a period range; the standard one is bounded by periods_. A "To"
  // of 0 means open, so 5 to 0 becomes a range from 5 with no upper value.
  if (kind == ListingKind::Custom && summary::selectFiscalPeriods(d) == 1) {
    const std::int64_t to = d.FPTO.value().toInt64();
    selectedPeriods_ =
        NumberRange{d.FPFROM.value().toInt64(), to == 0 ? std::nullopt : std::optional<std::int64_t>(to)};
  }
  unposted_ = kind == ListingKind::Standard && !fiscal;
  // Returning here leaves the three batch maps empty, which is harmless because gather tests
  // unposted_ before it looks at them.
  if (!unposted_) return;
  charges_ = unpostedCharges(d);
  billings_ = unpostedBillings(summary::incomeFromUnpostedBillings(d));
  receipts_ = unpostedReceipts(summary::incomeFromUnpostedBillings(d));
}

ListingFigures ListingGathering::gather(const JCHeaderRecord& job) const {
  ListingFigures f;
  // Clipped because unpostedAmounts matches the ID with plain string equality, where a trailing
  // blank would count as a difference.
  const std::string jobId = vlt::clip(job.JobID.str());
  f.contract = job.CurrentContract;
  f.billed = job.Billed;
  f.received = job.Received;
  budgetLines(jobId, f);
  if (ledger_ && kind_ == ListingKind::Standard) {
    // Billings and receipts then come from the ledger alone.
    f.billed = 0;
    f.received = 0;
    standardLedger(jobId, f);
  }
  if (ledger_ && kind_ == ListingKind::Custom) customLedger(jobId, f);
  if (unposted_) unpostedAmounts(jobId, f);
  // Storing waits until every source has been added, so the two-place figures come from the
  // complete sums and not from parts rounded one by one.
  f.store();
  return f;
}

void ListingGathering::budgetLines(const std::string& jobId, ListingFigures& f) const {
  // Clearing before the job ID is set keeps key parts of an earlier row from shifting the place
  // where the walk starts.
  JCCost.clear();
  JCC.JobID = jobId;
  walkFrom(
      JCCost, JCCost.KEYJOBID, [&] { return vlt::compareText(JCC.JobID.str(), jobId) == 0; },
      [&] {
        const std::optional<std::size_t> type = listingCostType(JCC.CostType.str());
        if (type) f.budget[*type] += JCC.CurrentBudget;
        // An empty optional equals no value, so a line with an unknown type letter is not taken
        // for labour even though labour is index 0.
        if (type == kListingLabor) f.hoursBudget += JCC.CurrentUnitBudget;
        // In ledger mode a budget line gives budgets only; its cost to date would count the
        // ledger's costs a second time.
        if (ledger_) return;
        Decimal cost = JCC.CostToDate;
        if (committed_) cost += JCC.CommittedCosts;
        // A line of 100 cost and 20 committed with an unknown letter adds 120 to the standard
        // total but to no type, and adds nothing in the custom listing.
        if (kind_ == ListingKind::Standard || type) f.totalCost += cost;
        if (!type) return;
        f.cost[*type] += cost;
        if (*type == kListingLabor) f.hours += JCC.UnitsToDate;
      });
}

void ListingGathering::standardLedger(const std::string& jobId, ListingFigures& f) const {
  GLTrans.clear();
  GLT.JobID = jobId;
  walkFrom(
      GLTrans, GLTrans.KEYJOBID, [&] { return vlt::compareText(GLT.JobID.str(), jobId) == 0; },
      [&] {
        if (!inDates(GLT.TransDate)) return;
        const std::int64_t period = GLT.FiscalPeriod.value().toInt64();
        if (period > periods_.current) return;
        // The invoice is read last: the other tests need no fetch.
        if (GLT.SubsidiaryID != "J" || GLT.JobBilling != 0) return;
        if (voidedReceivablesInvoice(GLT.ARInvoiceID)) return;
        const bool credit = GLT.CreditDebit == "C";
        const Decimal amount = GLT.Amount;
        const Decimal quantity = GLT.SubsidiaryQuantity;
        const std::string costType = GLT.CostType.str();
        const std::string journal = GLT.JournalID.str();
        // A credit turns both signs: 250 with 10 hours goes in as -250 and -10, so reversals
        // reduce cost and hours together.
        addLedgerRow(f, periods_,
                     {.period = period,
                      .amount = credit ? -amount : amount,
                      .quantity = credit ? -quantity : quantity,
                      .costType = costType,
                      .journal = journal,
                      .incomeCode = vlt::clip(GLT.CostCode.str()) == kListingIncomeCode});
      });
}

void ListingGathering::customLedger(const std::string& jobId, ListingFigures& f) const {
  GLTrans.clear();
  GLT.JobID = jobId;
  walkFrom(
      GLTrans, GLTrans.KEYJOBID, [&] { return vlt::compareText(GLT.JobID.str(), jobId) == 0; },
      [&] {
        if (!inDates(GLT.TransDate)) return;
        if (selectedPeriods_ && !selectedPeriods_->contains(GLT.FiscalPeriod.value().toInt64())) return;
        if (GLT.Posted == 0 || GLT.SubsidiaryID != "J") return;
        const std::optional<std::size_t> type = listingCostType(GLT.CostType.str());
        // Leaving before the total is touched keeps the custom total equal to the sum of its
        // types.
        if (!type) return;
        const Decimal amount = GLT.CreditDebit == "C" ? -Decimal(GLT.Amount) : Decimal(GLT.Amount);
        f.cost[*type] += amount;
        f.totalCost += amount;
      });
}

void ListingGathering::unpostedAmounts(const std::string& jobId, ListingFigures& f) const {
  // The empty mask sorts before every other, so lower_bound lands on the job's first entry, and
  // the loop ends at the first entry of another job.
  for (auto it = charges_.lower_bound({jobId, std::string()}); it != charges_.end() && it->first.first == jobId; ++it)
    for (const UnpostedCharge& charge : it->second) {
      if (!inDates(charge.date)) continue;
      switch (charge.source) {
        case UnpostedSource::TimeSheet:
          addUnposted(f, ListingUnposted::Cost, charge.amount, kListingLabor, charge.units);
          break;
        case UnpostedSource::PayablesInvoice:
          addUnposted(f, ListingUnposted::Cost, charge.amount, kListingSubcontract);
          break;
        case UnpostedSource::PayablesLine:
          // By the line's type letter; its quantity is no labour hours.
          addUnposted(f, ListingUnposted::Cost, charge.amount, entryMaskType(it->first.second));
          break;
      }
    }
  // The pairs hold pointers so that the batch maps are not copied for each job.
  for (const auto& [kind, batches] :
       {std::pair{ListingUnposted::Billed, &billings_}, std::pair{ListingUnposted::Received, &receipts_}}) {
    const auto found = batches->find(jobId);
    if (found == batches->end()) continue;
    for (const UnpostedBilling& entry : found->second)
      if (inDates(entry.date)) addUnposted(f, kind, entry.amount);
  }
}

}  // namespace vltjc
