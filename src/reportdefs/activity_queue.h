// The activity-since queue of an analysis server: for each budget line of
// the definition's jobs, whether the general ledger holds a transaction of
// that line dated on or after the definition's "Activity Has Occurred Since"
// date.
//
// Rows are keyed by the line's JCC.RecordID (job, code, type and group at full
// width), so every budget line has a flag of its own: two lines whose codes
// begin alike never share one.
//
// The server empties the queue at the start of every run and fills it only
// when the definition has an activity date. The reports that limit budget
// lines by it skip a line whose row is missing or says no activity.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace vltjc {

struct ActivityRow {
  vlt::Text<10> JobID;
  vlt::Text<24> RecordID;
  std::uint8_t ActivityHasOccurredSince = 0;
};

class ActivityQueue {
 public:
  void free() { rows_.free(); }
  std::size_t records() const { return rows_.records(); }
  const vlt::Queue<ActivityRow>& rows() const { return rows_; }

  // The line's row, or nullptr.
  const ActivityRow* find(std::string_view recordId) const;
  // Whether a report that limits lines by the activity date keeps the line.
  bool keeps(const vlt::tables::JCCostRecord& line) const;

  // Adds the line's row with no activity when it has none yet; `active` sets
  // its flag.
  void note(const vlt::tables::JCCostRecord& line, bool active);

 private:
  vlt::Queue<ActivityRow> rows_;
};

// Fills the queue from the budget lines of the definition's jobs (its job
// range when it selects jobs by range, else every job) and the ledger. A
// failed read of the budget lines ends the walk; a line whose ledger lookup
// fails keeps "no activity". Opens JCCost and GLTrans when they are closed.
void fillActivityQueue(ActivityQueue& queue, const vlt::tables::JCLimitsRecord& definition);

}  // namespace vltjc
