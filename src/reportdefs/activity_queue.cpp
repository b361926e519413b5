/*
 * Walks the budget lines in the JCCost buffer, looks up each one in the ledger through the GLTrans
 * buffer and notes the answer as a flag in the queue. Rows are added and found by the same
 * RecordID order, so a second note of a line meets its first row. Filling moves the current record
 * of both tables and adds to whatever rows the queue already has.
 */
#include "reportdefs/activity_queue.h"

#include "platform/data/tables/gl.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc {

namespace {

using namespace vlt::tables;

const vlt::SortOrder<ActivityRow>& byRecordId() {
  static const vlt::SortOrder<ActivityRow> order = vlt::sortBy(&ActivityRow::RecordID);
  return order;
}

// A posted or unposted ledger line of the budget line dated on or after `since`.
bool hasActivitySince(const JCCostRecord& line, std::int32_t since) {
  // One read is enough: with entries on days 5 and 20 and `since` 10, the read lands on 20. If the
  // line has nothing that late, the next entry belongs to another line, which the RecordID test
  // rejects.
  GLTrans.clear();
  GLT.SubsidiaryCode = line.RecordID;
  GLT.TransDate = since;
  if (GLTrans.setFrom(GLTransFile::KEYSUBSIDIARYDATE) != 0) return false;
  return GLTrans.next() == 0 && GLT.SubsidiaryCode == line.RecordID;
}

}  // namespace

const ActivityRow* ActivityQueue::find(std::string_view recordId) const {
  ActivityRow key;
  key.RecordID = recordId;
  return rows_.get(key, byRecordId());
}

bool ActivityQueue::keeps(const JCCostRecord& line) const {
  const ActivityRow* row = find(line.RecordID);
  return row && row->ActivityHasOccurredSince == 1;
}

void ActivityQueue::note(const JCCostRecord& line, bool active) {
  ActivityRow row;
  row.JobID = line.JobID;
  row.RecordID = line.RecordID;
  const std::size_t at = rows_.find(row, byRecordId());
  // Position 0 means no row, so real positions start at 1. A flag only goes up: a later call with
  // `active` false leaves a 1 as it is.
  if (at == 0) {
    row.ActivityHasOccurredSince = active ? 1 : 0;
    rows_.add(std::move(row), byRecordId());
  } else if (active) {
    row.ActivityHasOccurredSince = 1;
    (void)rows_.put(at, std::move(row));
  }
}

void fillActivityQueue(ActivityQueue& queue, const JCLimitsRecord& definition) {
  if (JCCost.ensureOpen() != 0) return;
  // Without the ledger the walk still runs, and new rows get flag 0.
  const bool gl = GLTrans.ensureOpen() == 0;
  const bool byRange = definition.SELECTEDJOBS == kSelectRange;
  JCCost.clear();
  if (byRange) JCC.JobID = definition.JobFrom;
  if (JCCost.setFrom(JCCostFile::KEYJOBID) != 0) return;
  while (JCCost.next() == 0) {
    // A blank last job leaves the range open at its end.
    if (byRange && !definition.JobTo.empty() && JCC.JobID > definition.JobTo) break;
    queue.note(JCC, gl && hasActivitySince(JCC, definition.ACTIVITYDATE));
  }
}

}  // namespace vltjc
