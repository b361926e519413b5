/*
 * Keeps stored activity durations in step with their change-order delays, and deletes an activity
 * together with its dependent rows. storeCurrentDurations collects the positions of a job's
 * activities, then rereads each one, sums its delays and writes the row only if the result
 * differs. removeActivity does its deletions inside one transaction. Both work through the shared
 * record buffers JCA and JCAC, so whatever a caller held there is replaced.
 */
#include "scheduling/schedule_records.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "frame/frame.h"
#include "jobs/job_rows.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::chrono::seconds kRemovalWait{5};

// Appends the action straight to the error text, so it must start with a space. Call it right
// after the failing operation, while the last error is still that one.
void showScheduleWriteFailure(const char* action) {
  vlt::ui::Message(vlt::errorText() + action, "", vlt::ui::Icon::Exclamation);
}

}  // namespace

std::uint32_t currentDuration(std::uint32_t original, std::int32_t adjustment, std::int64_t delays) {
  // Widening to 64 bits first keeps a negative adjustment from wrapping the unsigned duration. For
  // example, 10 - 3 + 5 gives 12, while 10 - 3 - 9 gives -2 and is stored as 0.
  const std::int64_t days = std::int64_t{original} + adjustment + delays;
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(days, 0, std::numeric_limits<std::uint32_t>::max()));
}

std::optional<std::int64_t> changeOrderDelays(std::uint32_t activity) {
  if (JCActCO.ensureOpen() != 0) return std::nullopt;
  JCActCO.clear();
  JCAC.ActivityID = activity;
  std::int64_t sum = 0;
  if (JCActCO.setFrom(JCActCOFile::KEYACTIVITYID) != 0) return std::nullopt;
  // Rows come in activity order, so the first row of another activity ends the loop with code 0.
  // That and RecordNotAvailable are the normal ends, and an activity without delays sums to 0.
  int code = 0;
  while ((code = JCActCO.next()) == 0 && JCAC.ActivityID == activity) sum += JCAC.Delay;
  if (code != 0 && code != vlt::err::RecordNotAvailable) return std::nullopt;
  return sum;
}

bool storeCurrentDurations(const std::string& jobId) {
  const std::string job = vlt::clip(jobId);
  if (JCAct.ensureOpen() != 0) {
    showScheduleWriteFailure(" Saving JCAct");
    return false;
  }
  // Positions first: the delays are read between the rows, and the walk is
  // over before anything is written.
  std::vector<std::int64_t> activities;
  JCAct.clear();
  JCA.JobID = job;
  if (JCAct.setFrom(JCActFile::KEYJOBID) == 0)
    while (JCAct.next() == 0 && vlt::clip(JCA.JobID.str()) == job) activities.push_back(JCAct.position());
  bool allWritten = true;
  for (const std::int64_t position : activities) {
    // Loads the row back into JCA, which the duration rule and the update below both use. A row
    // that fails here is reported and skipped, and the result becomes false.
    if (JCAct.reget(position) != 0) {
      showScheduleWriteFailure(" Saving JCAct");
      allWritten = false;
      continue;
    }
    const std::optional<std::int64_t> delays = changeOrderDelays(JCA.ActivityID);
    if (!delays) {
      showScheduleWriteFailure(" Saving JCAct");
      allWritten = false;
      continue;
    }
    const std::uint32_t current = currentDuration(JCA.OriginalDuration, JCA.DurationAdjustment, *delays);
    if (current == JCA.CurrentDuration) continue;
    JCA.CurrentDuration = current;
    if (JCAct.update() != 0) {
      showScheduleWriteFailure(" Saving JCAct");
      allWritten = false;
    }
  }
  return allWritten;
}

bool removeActivity(std::uint32_t activity) {
  vlt::data::Transaction transaction(kRemovalWait, {&JCAct, &JCActLnk, &JCActPre, &JCActCO});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Delete", "JCAct");
    return false;
  }
  if (JCAct.ensureOpen() != 0) {
    showScheduleWriteFailure(" Deleting JCAct");
    return false;
  }
  JCAct.clear();
  JCA.ActivityID = activity;
  const int found = JCAct.fetch(JCActFile::KEYACTIVITYID);
  // A missing activity is no failure: its leftover rows are still removed below, and only the
  // removal of the record itself is skipped.
  if (found != 0 && found != vlt::err::RecordNotFound) {
    showScheduleWriteFailure(" Deleting JCAct");
    return false;
  }
  // Rows left by an activity removed earlier go too: a new activity may get
  // this number and must not inherit them.
  if (!removeActivityRows(activity)) return false;
  if (found == 0 && JCAct.remove() != 0) {
    showScheduleWriteFailure(" Deleting JCAct");
    return false;
  }
  if (transaction.commit() != 0) {
    showScheduleWriteFailure(" Deleting JCAct");
    return false;
  }
  return true;
}

}  // namespace vltjc
