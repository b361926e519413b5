/*
 * Finds, deletes and switches budget lines in JCCost, working through the shared record buffer JCC
 * that a successful read fills. A deletion looks the line up, refuses a posted one, removes its
 * notes and billing links, writes the audit text and removes the line last, with a single commit
 * after all of it. The bulk switch gathers row positions first and updates them afterwards,
 * counting each line as changed or failed.
 */
#include "jobs/budget_lines.h"

#include <chrono>
#include <vector>

#include "budget/budget_line.h"
#include "frame/frame.h"
#include "jobs/audit_log.h"
#include "jobs/job_rows.h"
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

namespace {

constexpr std::chrono::seconds kBudgetLineWait{5};

void reportBudgetLineFailure(const char* action) {
  // The pieces are joined directly, so callers pass an action that starts with its own space.
  vlt::ui::Message(vlt::errorText() + action, "", vlt::ui::Icon::Exclamation);
}

// Removes the billing-phase links of the line (job, entry mask).
bool removeBudgetLineLinks(const std::string& job, const std::string& entryMask) {
  if (JCBillCode.ensureOpen() != 0) return false;
  // Positions are gathered first because removing rows while stepping through the key could
  // disturb the walk.
  std::vector<std::int64_t> links;
  JCBillCode.clear();
  JCB.JobID = job;
  JCB.CostCode = entryMask;
  // The walk follows the key and ends at the first row with another job or code; no match leaves
  // the list empty and the result true.
  if (JCBillCode.setFrom(JCBillCodeFile::KEYJOBCODE) == 0)
    while (JCBillCode.next() == 0 && clip(JCB.JobID.str()) == job && clip(JCB.CostCode.str()) == entryMask)
      links.push_back(JCBillCode.position());
  for (const std::int64_t link : links)
    if (JCBillCode.reget(link) != 0 || JCBillCode.remove() != 0) return false;
  return true;
}

}  // namespace

// Comparing the trimmed values after the fetch confirms that the buffer holds the requested line;
// callers may rely on JCC only when this returns true.
bool findBudgetLine(const std::string& jobId, const std::string& entryMask) {
  if (JCCost.ensureOpen() != 0) return false;
  const std::string job = clip(jobId);
  const std::string mask = clip(entryMask);
  JCCost.clear();
  JCC.JobID = job;
  JCC.EntryMask = mask;
  return JCCost.fetch(JCCostFile::KEYJOBCODETYPE) == 0 && clip(JCC.JobID.str()) == job &&
         clip(JCC.EntryMask.str()) == mask;
}

// Judges whatever row JCC holds, so it belongs directly after a successful findBudgetLine.
bool budgetLinePosted() { return !budgetLineMayBeDeleted(JCC); }

std::string deletedBudgetLineText(const std::string& job, const std::string& entryMask) {
  return "Deleted Budget Line Item: Job " + clip(job) + ", Cost Code " + clip(entryMask);
}

BudgetLineDelete removeBudgetLineInTransaction(const std::string& jobId, const std::string& entryMask) {
  const std::string job = clip(jobId);
  const std::string mask = clip(entryMask);
  if (!findBudgetLine(job, mask)) return BudgetLineDelete::Missing;
  if (budgetLinePosted()) return BudgetLineDelete::Posted;
  // Kept so that the line can be read again just before its removal, wherever the steps in between
  // leave the file.
  const std::int64_t line = JCCost.position();
  if (!removeEntityNotes("JCCost", budgetLineNoteOwner(job, mask))) return BudgetLineDelete::Failed;
  if (!removeBudgetLineLinks(job, mask)) {
    reportBudgetLineFailure(" Deleting JCBillCode");
    return BudgetLineDelete::Failed;
  }
  // A refused audit row has raised its warning; the line then stays.
  if (AuditLog(kAuditAreaJobSetup).write(deletedBudgetLineText(job, mask)) != 0) return BudgetLineDelete::Failed;
  if (JCCost.reget(line) != 0 || JCCost.remove() != 0) {
    reportBudgetLineFailure(" Deleting JCCost");
    return BudgetLineDelete::Failed;
  }
  return BudgetLineDelete::Deleted;
}

BudgetLineDelete deleteBudgetLine(const std::string& jobId, const std::string& entryMask) {
  vlt::data::Transaction transaction(kBudgetLineWait, {&JCCost, &Notes, &JCBillCode});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Delete", "JCCost");
    return BudgetLineDelete::Failed;
  }
  const BudgetLineDelete removed = removeBudgetLineInTransaction(jobId, entryMask);
  // Leaving without a commit makes the transaction guard undo whatever the steps had written.
  if (removed != BudgetLineDelete::Deleted) return removed;
  if (transaction.commit() != 0) {
    reportBudgetLineFailure(" Deleting JCCost");
    return BudgetLineDelete::Failed;
  }
  return BudgetLineDelete::Deleted;
}

// Each probe clears the buffer first, so it searches for blank or zero key values. Finding nothing
// is normal and stays silent, and a failed removal does not stop the next probe.
void removeStrayBudgetLines() {
  if (JCCost.ensureOpen() != 0) return;
  JCCost.clear();
  JCC.PrimaryRecordID = 0;
  if (JCCost.fetch(JCCostFile::KEYPRIMARYRECORDID) == 0 && JCCost.remove() != 0)
    reportBudgetLineFailure(" Deleting JCCost");
  JCCost.clear();
  if (JCCost.fetch(JCCostFile::KEYRECORDID) == 0 && JCCost.remove() != 0) reportBudgetLineFailure(" Deleting JCCost");
  JCCost.clear();
  if (JCCost.fetch(JCCostFile::KEYJOBCODETYPE) == 0 && JCCost.remove() != 0)
    reportBudgetLineFailure(" Deleting JCCost");
}

BudgetLinesSwitched setBudgetLinesInactive(const std::string& jobId, std::uint8_t inactive) {
  BudgetLinesSwitched result;
  const std::string job = clip(jobId);
  // A blank job returns zero counts with started still true, just like a job that has nothing to
  // switch.
  if (job.empty() || JCCost.ensureOpen() != 0) return result;
  vlt::data::Transaction transaction(kBudgetLineWait, {&JCCost});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Update", "JCCost");
    result.started = false;
    return result;
  }
  std::vector<std::int64_t> lines;
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCostFile::KEYJOBID) == 0)
    while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job)
      if (JCC.Inactive != inactive) lines.push_back(JCCost.position());
  for (const std::int64_t line : lines) {
    if (JCCost.reget(line) == 0) {
      JCC.Inactive = inactive;
      if (JCCost.update() == 0) {
        ++result.changed;
        continue;
      }
    }
    // One failing line does not stop the rest; the lines already stored still go to the commit.
    ++result.failed;
    reportBudgetLineFailure(" Saving JCCost");
  }
  if (transaction.commit() != 0) {
    reportBudgetLineFailure(" Saving JCCost");
    // A failed commit keeps none of the updates, so 5 changed and 1 failed become 0 changed and 6
    // failed.
    result.failed += result.changed;
    result.changed = 0;
  }
  return result;
}

}  // namespace vltjc
