/*
 * Sums stored change orders into a job's contract and budget lines, and takes one order's amounts
 * back out when it is deleted. An order's status decides which totals it touches, and the same two
 * status tests serve both the summing and the removal. The rebuild and the removal each collect
 * row positions, change the rows one by one inside a transaction and commit at the end; an earlier
 * return leaves the guard to roll everything back.
 */
#include "jobs/change_order_totals.h"

#include <chrono>
#include <vector>

#include "changeorders/bookkeeping.h"
#include "frame/frame.h"
#include "jobs/job_rows.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;

namespace {

constexpr std::chrono::seconds kChangeOrderWait{5};

// Adds the separating space itself, so callers pass text without a leading one.
void reportChangeOrderWriteFailure(const char* what) {
  vlt::ui::Message(vlt::errorText() + " " + what, "", vlt::ui::Icon::Exclamation);
}

// The status of order `coid`, or nothing when it is missing.
std::optional<std::string> orderStatus(std::uint32_t coid) {
  // Reads through the alias, which leaves the order in the JCCOH buffer untouched. The caller must
  // have opened the alias already.
  JCCOHAlias.clear();
  JCCOH1.COID = coid;
  if (JCCOHAlias.fetch(JCCOHFile::KEYCOID) != 0) return std::nullopt;
  return JCCOH1.Status.str();
}

}  // namespace

// The comparison is exact, so callers trim the stored status first.
bool countsInContract(const std::string& status) { return status == "Approved"; }
// An "Internal" order changes budgets but not the contract, which is why the two tests stay
// separate.
bool countsInBudget(const std::string& status) { return status == "Approved" || status == "Internal"; }

Decimal recalculatedContract(const std::string& jobId, const Decimal& originalContract) {
  const std::string job = clip(jobId);
  // Starts from the original and adds approved amounts only: 100,000 with approved orders of 5,000
  // and -1,200 and an internal one of 900 gives 103,800. A blank job or a job without orders gives
  // the original back.
  Decimal contract = originalContract;
  if (job.empty() || Access_JCCOH.ensureOpen() != 0) return contract;
  Access_JCCOH.clear();
  JCCOH.JobID = job;
  if (Access_JCCOH.setFrom(JCCOHFile::KEYJOBID) != 0) return contract;
  while (Access_JCCOH.next() == 0 && clip(JCCOH.JobID.str()) == job)
    if (countsInContract(clip(JCCOH.Status.str()))) contract += JCCOH.ApprovedAmt.value();
  return contract;
}

CountedChangeOrders countedChangeOrders(const std::string& jobId, const std::string& budgetLine) {
  const std::string job = clip(jobId);
  const std::string mask = clip(budgetLine);
  CountedChangeOrders counted;
  if (Access_JCCOD.ensureOpen() != 0 || JCCOHAlias.ensureOpen() != 0) return counted;
  Access_JCCOD.clear();
  JCCOD.JobID = job;
  JCCOD.CostCode = mask;
  if (Access_JCCOD.setFrom(JCCODFile::KEYJOBCOSTCODE) == 0)
    while (Access_JCCOD.next() == 0 && clip(JCCOD.JobID.str()) == job && clip(JCCOD.CostCode.str()) == mask) {
      const std::optional<std::string> status = orderStatus(JCCOD.COID);
      // A detail line whose order is missing is skipped, just like one whose status does not
      // count.
      if (!status || !countsInBudget(clip(*status))) continue;
      counted.amount += JCCOD.BudgetRevisionAmt.value();
      counted.units += JCCOD.QuantityRevisionAmt.value();
    }
  return counted;
}

bool rebuildChangeOrderBudgets(const std::string& jobId) {
  const std::string job = clip(jobId);
  // The casts give the braced list a single element type, which the range loop needs to deduce it.
  for (vlt::data::FileBase* file : {static_cast<vlt::data::FileBase*>(&JCCost), static_cast<vlt::data::FileBase*>(&Access_JCCOD),
                                    static_cast<vlt::data::FileBase*>(&JCCOHAlias)})
    if (file->ensureOpen() != 0) {
      reportChangeOrderWriteFailure(("Opening " + file->name()).c_str());
      return false;
    }
  // Only JCCost is listed because the change order files are merely read here.
  vlt::data::Transaction transaction(kChangeOrderWait, {&JCCost});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Update", "JCCost");
    return false;
  }
  // The positions are complete before the first update, so rewriting rows cannot affect the walk
  // over the job's key.
  std::vector<std::int64_t> lines;
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCostFile::KEYJOBID) == 0)
    while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job) lines.push_back(JCCost.position());
  for (const std::int64_t line : lines) {
    if (JCCost.reget(line) != 0) {
      reportChangeOrderWriteFailure("Saving JCCost");
      return false;
    }
    // Detail lines name their budget line by code, type and group joined together: code "100",
    // type "L" and group "A" are looked up as "100LA".
    const std::string mask = clip(JCC.CostCode.str()) + JCC.CostType.str() + clip(JCC.GroupCode.str());
    const CountedChangeOrders counted = countedChangeOrders(job, mask);
    JCC.ChangeOrders = counted.amount;
    JCC.ChangeOrderUnits = counted.units;
    // The value is computed afresh instead of being added to the stored one, so a second run gives
    // the same result. An original budget of 10,000 with counted revisions of 1,500 gives 11,500.
    JCC.CurrentBudget =
        counted.amount + (JCC.CostType.str() == "S" ? JCC.OriginalContract.value() : JCC.OriginalBudget.value());
    if (JCCost.update() != 0) {
      reportChangeOrderWriteFailure("Saving JCCost");
      return false;  // the guard rolls back every line
    }
  }
  if (transaction.commit() != 0) {
    reportChangeOrderWriteFailure("Saving JCCost");
    return false;
  }
  return true;
}

std::optional<Decimal> removeChangeOrder(std::uint32_t coid, bool tracksByScheduledValue) {
  for (vlt::data::FileBase* file :
       {static_cast<vlt::data::FileBase*>(&JCCost), static_cast<vlt::data::FileBase*>(&Access_JCCOD),
        static_cast<vlt::data::FileBase*>(&Access_JCCOH), static_cast<vlt::data::FileBase*>(&JCPhase),
        static_cast<vlt::data::FileBase*>(&Notes)})
    if (file->ensureOpen() != 0) {
      reportChangeOrderWriteFailure(("Opening " + file->name()).c_str());
      return std::nullopt;
    }
  vlt::data::Transaction transaction(kChangeOrderWait, {&Access_JCCOH, &Access_JCCOD, &JCCost, &JCPhase, &Notes});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Delete", "JCCOH");
    return std::nullopt;
  }
  Access_JCCOH.clear();
  JCCOH.COID = coid;
  if (Access_JCCOH.fetch(JCCOHFile::KEYCOID) != 0) {
    reportChangeOrderWriteFailure("Getting JCCOH");
    return std::nullopt;
  }
  // These values are copied out of the buffer because the header row is removed last and they are
  // still needed after that.
  const std::int64_t header = Access_JCCOH.position();
  const std::string status = clip(JCCOH.Status.str());
  const Decimal approved = JCCOH.ApprovedAmt.value();
  const std::uint32_t phase = JCCOH.PhaseID;
  const std::string job = clip(JCCOH.JobID.str());

  std::vector<std::int64_t> details;
  Access_JCCOD.clear();
  JCCOD.COID = coid;
  if (Access_JCCOD.setFrom(JCCODFile::KEYCOID) == 0)
    while (Access_JCCOD.next() == 0 && JCCOD.COID == coid) details.push_back(Access_JCCOD.position());
  for (const std::int64_t detail : details) {
    if (Access_JCCOD.reget(detail) != 0) {
      reportChangeOrderWriteFailure("Deleting JCCOD");
      return std::nullopt;
    }
    // A detail line whose budget line is gone has nothing to take back.
    if (countsInBudget(status) && FetchBudgetLineOf(JCCOD.JobID.str(), JCCOD.CostCode.str()) == 0) {
      // Reverses what the order contributed: a current budget of 11,500 less a revision of 1,500
      // returns to 10,000, and a negative revision raises the budget again.
      JCC.CurrentBudget = JCC.CurrentBudget.value() - JCCOD.BudgetRevisionAmt.value();
      JCC.ChangeOrders = JCC.ChangeOrders.value() - JCCOD.BudgetRevisionAmt.value();
      JCC.CurrentUnitBudget = JCC.CurrentUnitBudget.value() - JCCOD.QuantityRevisionAmt.value();
      JCC.ChangeOrderUnits = JCC.ChangeOrderUnits.value() - JCCOD.QuantityRevisionAmt.value();
      if (JCCost.update() != 0) {
        reportChangeOrderWriteFailure("Saving JCCost");
        return std::nullopt;
      }
    }
    // The detail row is read again by position so that the removal acts on this row after the
    // budget line work in between.
    if (Access_JCCOD.reget(detail) != 0 || Access_JCCOD.remove() != 0) {
      reportChangeOrderWriteFailure("Deleting JCCOD");
      return std::nullopt;
    }
  }
  // Phase 0 means the order names no phase, so there is nothing to lower.
  if (countsInContract(status) && tracksByScheduledValue && phase != 0) {
    JCPhase.clear();
    JCP.RecordID = phase;
    // A phase that no longer exists, or that belongs to another job, is left alone and does not
    // stop the removal.
    if (JCPhase.fetch(JCPhaseFile::KEYRECORDID) == 0 && clip(JCP.JobID.str()) == job) {
      JCP.ChangeOrderAmount = JCP.ChangeOrderAmount.value() - approved;
      JCP.ContractAmount = JCP.ContractAmount.value() - approved;
      if (JCPhase.update() != 0) {
        reportChangeOrderWriteFailure("Saving JCPhase");
        return std::nullopt;
      }
    }
  }
  if (!removeEntityNotes("JCCOH", changeOrderNoteID(coid))) return std::nullopt;
  // The header goes after its details and notes, and any failure up to the commit brings all of
  // them back.
  if (Access_JCCOH.reget(header) != 0 || Access_JCCOH.remove() != 0) {
    reportChangeOrderWriteFailure("Deleting JCCOH");
    return std::nullopt;
  }
  if (transaction.commit() != 0) {
    reportChangeOrderWriteFailure("Deleting JCCOH");
    return std::nullopt;
  }
  // Reached only after the commit. An "Internal" order returns zero although its budget lines were
  // lowered, since the contract never included it.
  return countsInContract(status) ? approved : Decimal();
}

}  // namespace vltjc
