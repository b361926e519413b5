/*
 * Rewrites the billing figures held on a job's phases, either phase by phase or inside one
 * transaction. The phases' positions are collected first through jobPhasePositions; each record is
 * then fetched again into the shared JCP buffer, changed there and updated. Both transactional
 * tools go through rewriteJobPhases and differ only in the change they hand it, which must work on
 * the JCP record just loaded.
 */
#include "jobs/phase_draw_tools.h"

#include <chrono>
#include <functional>

#include "frame/frame.h"
#include "jobs/job_rules.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;

namespace {

constexpr std::chrono::seconds kDrawToolWait{5};

void reportDrawToolFailure() {
  vlt::ui::Message(vlt::errorText() + " Saving JCPhase", "", vlt::ui::Icon::Exclamation);
}

// Rewrites every phase of the job with `change` in one transaction.
PhaseWrite rewriteJobPhases(const std::string& job, const std::function<void()>& change) {
  vlt::data::Transaction transaction(kDrawToolWait, {&JCPhase});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Update", "JCPhase");
    return PhaseWrite::Failed;
  }
  const std::vector<std::int64_t> phases = jobPhasePositions(job);
  for (const std::int64_t phase : phases) {
    if (JCPhase.reget(phase) != 0) return reportDrawToolFailure(), PhaseWrite::Failed;
    // The callback takes no argument: it edits the record that reget has just put into the JCP
    // buffer, so it must not load another phase.
    change();
    if (JCPhase.update() != 0) return reportDrawToolFailure(), PhaseWrite::Failed;
  }
  // With no phases nothing was written, so the commit is skipped.
  if (phases.empty()) return PhaseWrite::Unchanged;
  if (transaction.commit() != 0) return reportDrawToolFailure(), PhaseWrite::Failed;
  return PhaseWrite::Stored;
}

// The approved amounts of the change orders booked to the phase.
Decimal approvedOfPhase(std::uint32_t phase) {
  Decimal total;
  if (Access_JCCOH.ensureOpen() != 0) return total;
  Access_JCCOH.clear();
  JCCOH.PhaseID = phase;
  if (Access_JCCOH.setFrom(JCCOHFile::KEYPHASEID) != 0) return total;
  // The walk follows the phase key and stops at the first change order of another phase.
  while (Access_JCCOH.next() == 0 && JCCOH.PhaseID == phase)
    if (clip(JCCOH.Status.str()) == "Approved") total = total + JCCOH.ApprovedAmt.value();
  return total;
}

}  // namespace

RetainageForced forceDefaultRetainage(const std::string& job, double retainage) {
  RetainageForced result;
  for (const std::int64_t phase : jobPhasePositions(job)) {
    if (JCPhase.reget(phase) != 0) {
      ++result.failed;
      reportDrawToolFailure();
      continue;
    }
    // A phase that already has the rate is not written and counts neither as stored nor as failed.
    if (JCP.AIARetainage == retainage) continue;
    JCP.AIARetainage = retainage;
    if (JCPhase.update() == 0) {
      ++result.stored;
    } else {
      ++result.failed;
      reportDrawToolFailure();
    }
  }
  return result;
}

PhaseWrite resetDrawFigures(const std::string& job) {
  return rewriteJobPhases(job, [] { clearDrawAmounts(JCP); });
}

PhaseWrite rebuildPhaseChangeOrders(const std::string& job, bool tracked) {
  return rewriteJobPhases(job, [tracked] {
    if (tracked) {
      JCP.ChangeOrderAmount = approvedOfPhase(JCP.RecordID);
      // The original is derived from the contract, which stays: a contract of 1000 with 200
      // approved gives 800.
      JCP.OriginalContractAmount = JCP.ContractAmount.value() - JCP.ChangeOrderAmount.value();
    } else {
      JCP.ChangeOrderAmount = Decimal(0);
      JCP.OriginalContractAmount = Decimal(0);
    }
  });
}

}  // namespace vltjc
