#include "calc/calc_queue.h"

#include "platform/ui/session.h"

namespace vltjc {

JCCalcQueue& JCCALCQUEUE() {
  if (vlt::ui::UserSession* session = vlt::ui::currentSession()) return session->state<JCCalcQueue>();
  thread_local JCCalcQueue outsideSessions;
  return outsideSessions;
}

const vlt::SortOrder<JCCalcRow>& calcQueueOrder() {
  static const vlt::SortOrder<JCCalcRow> order = vlt::sortBy(&JCCalcRow::JobID).then(&JCCalcRow::EntryMask);
  return order;
}

std::size_t findCalcRow(const JCCalcQueue& queue, std::string_view jobId, std::string_view recordId) {
  static const vlt::SortOrder<JCCalcRow> byJob = vlt::sortBy(&JCCalcRow::JobID);
  JCCalcRow key;
  key.JobID = jobId;
  // In the queue's own order the rows of a job are together: find the
  // first, then look along them. A queue sorted otherwise is read through.
  for (std::size_t at = queue.find(key, byJob); at != 0 && at <= queue.records(); ++at) {
    const JCCalcRow& row = *queue.get(at);
    if (row.JobID != key.JobID) break;
    if (row.RecordID == recordId) return at;
  }
  std::size_t at = 0;
  for (const JCCalcRow& row : queue) {
    ++at;
    if (row.JobID == key.JobID && row.RecordID == recordId) return at;
  }
  return 0;
}

}  // namespace vltjc
