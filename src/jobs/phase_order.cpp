/*
 * Keeps the order and numbering of a job's phases and deletes phases together with their cost-code
 * links. A phase is identified by its record number, while its SortID gives its place and its
 * PhaseNumber is a separate value. The writing functions begin a transaction, read the phases or
 * links into a list, then fetch each record again before changing it, and commit last. All of them
 * work through the shared JCP and JCB buffers, so a caller's record in these is replaced.
 */
#include "jobs/phase_order.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "frame/frame.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

constexpr std::chrono::seconds kPhaseOrderWait{5};

// The position fetches the record again for writing; the record number tells phases apart while
// the list is rearranged.
struct StoredPhase {
  std::int64_t position;
  std::uint32_t recordId;
};

// The job's phases in list order (job, then SortID).
std::vector<StoredPhase> phasesInListOrder(const std::string& job) {
  // Collected in full before anything is written, because changing SortID during the walk would
  // change the very key it follows. The job must come without trailing blanks, as it is compared
  // with the clipped field.
  std::vector<StoredPhase> found;
  if (job.empty() || JCPhase.ensureOpen() != 0) return found;
  JCPhase.clear();
  JCP.JobID = job;
  if (JCPhase.setFrom(JCPhaseFile::KEYJOBID) != 0) return found;
  while (JCPhase.next() == 0 && clip(JCP.JobID.str()) == job) found.push_back({JCPhase.position(), JCP.RecordID});
  return found;
}

void reportPhaseFailure(const char* action) {
  vlt::ui::Message(vlt::errorText() + action, "", vlt::ui::Icon::Exclamation);
}

// The links of a phase by its record number, whatever number they repeat.
std::vector<std::int64_t> linksOfPhase(std::uint32_t phase) {
  // A finished list lets the caller update or remove links without disturbing this walk.
  std::vector<std::int64_t> found;
  if (JCBillCode.ensureOpen() != 0) return found;
  JCBillCode.clear();
  JCB.JCPRecordID = phase;
  if (JCBillCode.setFrom(JCBillCodeFile::KEYJCPRECORD) != 0) return found;
  while (JCBillCode.next() == 0 && JCB.JCPRecordID == phase) found.push_back(JCBillCode.position());
  return found;
}

bool beginPhaseWrite(vlt::data::Transaction& transaction) {
  if (transaction.begin() == 0) return true;
  (void)ShowStandardWarning(34, "Update", "JCPhase");
  return false;
}

PhaseWrite commitPhaseWrite(vlt::data::Transaction& transaction) {
  if (transaction.commit() == 0) return PhaseWrite::Stored;
  reportPhaseFailure(" Saving JCPhase");
  return PhaseWrite::Failed;
}

// The job of the phase with this record number; empty when it is not stored.
std::string jobOfPhase(std::uint32_t phase) {
  // Besides returning the job, this leaves the phase as the current JCPhase record, which
  // removePhase relies on.
  if (JCPhase.ensureOpen() != 0) return {};
  JCPhase.clear();
  JCP.RecordID = phase;
  if (JCPhase.fetch(JCPhaseFile::KEYRECORDID) != 0) return {};
  return clip(JCP.JobID.str());
}

}  // namespace

// Rearranges the list in memory, then writes the places that differ. A phase already at the end it
// is moved towards gives Unchanged with no write.
PhaseWrite movePhase(std::uint32_t phase, PhaseMove move) {
  const std::string job = jobOfPhase(phase);
  if (job.empty()) return PhaseWrite::Unchanged;
  vlt::data::Transaction transaction(kPhaseOrderWait, {&JCPhase});
  if (!beginPhaseWrite(transaction)) return PhaseWrite::Failed;
  // Read inside the transaction: the order is the one the move rewrites.
  std::vector<StoredPhase> order = phasesInListOrder(job);
  const auto at = std::find_if(order.begin(), order.end(), [phase](const StoredPhase& p) { return p.recordId == phase; });
  if (at == order.end()) return PhaseWrite::Unchanged;
  // Kept to tell afterwards whether the move changed anything.
  const std::vector<StoredPhase> before = order;
  switch (move) {
    case PhaseMove::Up:
      if (at != order.begin()) std::iter_swap(at, at - 1);
      break;
    case PhaseMove::Down:
      if (at + 1 != order.end()) std::iter_swap(at, at + 1);
      break;
    // Moving C to the top of A B C D gives C A B D; the others keep their relative order.
    case PhaseMove::ToTop: std::rotate(order.begin(), at, at + 1); break;
    // Moving B to the bottom of A B C D gives A C D B.
    case PhaseMove::ToBottom: std::rotate(at, at + 1, order.end()); break;
  }
  PhaseWrite result = PhaseWrite::Unchanged;
  if (!std::equal(order.begin(), order.end(), before.begin(),
                  [](const StoredPhase& a, const StoredPhase& b) { return a.recordId == b.recordId; })) {
    for (std::size_t i = 0; i < order.size(); ++i) {
      // Places are rewritten as 1, 2, 3 and so on, which also closes gaps: with SortIDs 2, 5 and
      // 9, moving the last one up stores 1, 3 and 2 on those same records.
      const auto sort = static_cast<std::uint16_t>(i + 1);
      if (JCPhase.reget(order[i].position) != 0) return reportPhaseFailure(" Saving JCPhase"), PhaseWrite::Failed;
      if (JCP.SortID == sort) continue;
      JCP.SortID = sort;
      if (JCPhase.update() != 0) return reportPhaseFailure(" Saving JCPhase"), PhaseWrite::Failed;
    }
    result = commitPhaseWrite(transaction);
    if (result == PhaseWrite::Failed) return result;
  }
  // The loop above leaves another phase in the buffer, so the moved one is loaded again for the
  // caller.
  JCPhase.clear();
  JCP.RecordID = phase;
  (void)JCPhase.fetch(JCPhaseFile::KEYRECORDID);
  return result;
}

// Numbers follow the list order: phases numbered 1, 3, 4 become 1, 2, 3. Each changed number is
// repeated in the phase's links within the same transaction, so the two are stored together.
PhaseWrite renumberPhases(const std::string& jobId) {
  const std::string job = clip(jobId);
  vlt::data::Transaction transaction(kPhaseOrderWait, {&JCPhase, &JCBillCode});
  if (!beginPhaseWrite(transaction)) return PhaseWrite::Failed;
  const std::vector<StoredPhase> order = phasesInListOrder(job);
  // Checked before the first write; it also guarantees that every number fits the 16-bit fields
  // below.
  if (order.size() > kMaxPhaseNumber) {
    vlt::ui::Message("A job cannot have more than " + std::to_string(kMaxPhaseNumber) + " phases.",
                     "Renumber Phases", vlt::ui::Icon::Exclamation);
    return PhaseWrite::Failed;
  }
  bool changed = false;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto number = static_cast<std::uint32_t>(i + 1);
    if (JCPhase.reget(order[i].position) != 0) return reportPhaseFailure(" Saving JCPhase"), PhaseWrite::Failed;
    // A phase that already has its number is skipped together with its links.
    if (JCP.PhaseNumber == number) continue;
    JCP.PhaseNumber = number;
    JCP.Phase = static_cast<std::int16_t>(number);
    if (JCPhase.update() != 0) return reportPhaseFailure(" Saving JCPhase"), PhaseWrite::Failed;
    for (const std::int64_t link : linksOfPhase(order[i].recordId)) {
      if (JCBillCode.reget(link) != 0) return reportPhaseFailure(" Saving JCBillCode"), PhaseWrite::Failed;
      JCB.Phase = static_cast<std::int16_t>(number);
      if (JCBillCode.update() != 0) return reportPhaseFailure(" Saving JCBillCode"), PhaseWrite::Failed;
    }
    changed = true;
  }
  return changed ? commitPhaseWrite(transaction) : PhaseWrite::Unchanged;
}

// Links go first, then the phase, in one transaction. The remaining phases keep their numbers and
// SortIDs, so gaps may stay.
PhaseWrite removePhase(std::uint32_t phase) {
  vlt::data::Transaction transaction(kPhaseOrderWait, {&JCPhase, &JCBillCode});
  if (!beginPhaseWrite(transaction)) return PhaseWrite::Failed;
  if (jobOfPhase(phase).empty()) return PhaseWrite::Unchanged;
  for (const std::int64_t link : linksOfPhase(phase))
    if (JCBillCode.reget(link) != 0 || JCBillCode.remove() != 0)
      return reportPhaseFailure(" Deleting JCBillCode"), PhaseWrite::Failed;
  // Loads the phase again, as remove acts on the current record.
  if (jobOfPhase(phase).empty()) return reportPhaseFailure(" Deleting JCPhase"), PhaseWrite::Failed;
  if (JCPhase.remove() != 0) return reportPhaseFailure(" Deleting JCPhase"), PhaseWrite::Failed;
  return commitPhaseWrite(transaction);
}

std::vector<std::int64_t> jobPhasePositions(const std::string& job) {
  std::vector<std::int64_t> positions;
  for (const StoredPhase& phase : phasesInListOrder(clip(job))) positions.push_back(phase.position);
  return positions;
}

// The list is in SortID order, so its last phase holds the highest place; a job without phases
// gives 1. The JCP buffer is overwritten, so a caller filling a new record must save it first.
std::uint16_t nextSortPosition(const std::string& job) {
  std::uint16_t last = 0;
  const std::vector<std::int64_t> positions = jobPhasePositions(job);
  if (!positions.empty() && JCPhase.reget(positions.back()) == 0) last = JCP.SortID;
  return static_cast<std::uint16_t>(last + 1);
}

// Searches all phases because list order and numbers are independent: numbers 1, 5, 3 give 6. Gaps
// are not reused, and a job without phases gives 1.
std::uint32_t nextPhaseNumber(const std::string& jobId) {
  const std::string job = clip(jobId);
  std::uint32_t highest = 0;
  for (const StoredPhase& phase : phasesInListOrder(job)) {
    if (JCPhase.reget(phase.position) == 0) highest = std::max<std::uint32_t>(highest, JCP.PhaseNumber);
  }
  return highest + 1;
}

}  // namespace vltjc
