/*
 * Brings a typed cost code to entry-mask form and keeps one change-order line's schedule delay
 * rows in step with the activities linked to its code. The functions work through shared record
 * buffers (JCA, JCAL, JCAC, JCC), so a search clears the buffer, sets its key fields, positions
 * the file and reads until the key changes. Activity numbers and row positions go into vectors
 * first, so later reads and deletes cannot disturb a running scan. Linking and removal use the
 * same activity search, and a failed insert or delete is reported while the remaining rows are
 * still handled.
 */
#include "changeorders/detail_line.h"

#include <algorithm>
#include <vector>

#include "changeorders/bookkeeping.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

void reportDelayFailure(const char* what) {
  vlt::ui::Message(vlt::errorText() + " " + what, "", vlt::ui::Icon::Exclamation);
}

// The job's activities linked to the code, in activity order.
std::vector<std::uint32_t> activitiesLinkedTo(std::string_view jobId, std::string_view entryMask) {
  std::vector<std::uint32_t> linked;
  const std::string job = clip(jobId);
  const std::string code = clip(entryMask);
  // RemoveActivityDelays relies on the blank case: an empty list makes every delay row count as
  // unlinked.
  if (job.empty() || code.empty() || JCAct.ensureOpen() != 0 || JCActLnk.ensureOpen() != 0) return linked;
  std::vector<std::uint32_t> activities;
  JCAct.clear();
  JCA.JobID = job;
  if (JCAct.setFrom(JCActFile::KEYJOBID) == 0)
    while (JCAct.next() == 0 && clip(JCA.JobID.str()) == job) activities.push_back(JCA.ActivityID);
  for (const std::uint32_t activity : activities) {
    JCActLnk.clear();
    JCAL.ActivityID = activity;
    if (JCActLnk.setFrom(JCActLnkFile::KEYACTIVITYID) != 0) continue;
    // An activity with two link rows for the code is listed twice; the row check in
    // LinkDetailActivities still gives it one delay row.
    while (JCActLnk.next() == 0 && JCAL.ActivityID == activity)
      if (clip(JCAL.CostCode.str()) == code) linked.push_back(activity);
  }
  return linked;
}

// The fetch uses the JCAC buffer itself, so a caller that goes on to insert must fill the buffer
// afresh.
bool hasDelayRow(std::uint32_t codid, std::uint32_t activity) {
  JCActCO.clear();
  JCAC.CODID = codid;
  JCAC.ActivityID = activity;
  return JCActCO.fetch(JCActCOFile::KEYCOACT) == 0;
}

// The positions of the line's delay rows.
std::vector<std::int64_t> delayRowsOf(std::uint32_t codid) {
  std::vector<std::int64_t> rows;
  JCActCO.clear();
  JCAC.CODID = codid;
  if (JCActCO.setFrom(JCActCOFile::KEYCODID) != 0) return rows;
  while (JCActCO.next() == 0 && JCAC.CODID == codid) rows.push_back(JCActCO.position());
  return rows;
}

}  // namespace

// With a length of 7, "1234" becomes "1234000S", "1234567" becomes "1234567S", "12345672" becomes
// "1234567M", and "12345674" stays as it is.
std::string NormaliseDetailCode(std::string_view typed, int codeLength) {
  const std::string code = clip(typed);
  // A length below 1 counts as 1, so the cast to an unsigned size cannot turn a negative number
  // into a huge one.
  const auto length = static_cast<std::size_t>(codeLength < 1 ? 1 : codeLength);
  if (code.empty() || code.size() > length + 1) return code;
  if (code.size() < length) return code + std::string(length - code.size(), '0') + "S";
  if (code.size() == length) return code + "S";
  char type = 0;
  switch (code.back()) {
    case '1': type = 'L'; break;
    case '2': type = 'M'; break;
    case '3': type = 'S'; break;
    case '.': type = 'E'; break;
    case '6': type = 'G'; break;
    case '9': type = 'B'; break;
    default: return code;
  }
  return code.substr(0, length) + type;
}

// Relies on FetchBudgetLineOf leaving the budget line it found in JCC.
std::string LoadCodeDescription(JCCODRecord& detail) {
  if (FetchBudgetLineOf(detail.JobID.str(), detail.CostCode.str()) != 0) return "";
  if (clip(detail.UnitName.str()).empty()) detail.UnitName = JCC.UnitName.str();
  return vlt::cut(JCC.Description.str(), 50);
}

ActivityLinks LinkDetailActivities(const JCCODRecord& detail) {
  ActivityLinks links;
  const std::vector<std::uint32_t> linked = activitiesLinkedTo(detail.JobID.str(), detail.CostCode.str());
  links.linked = static_cast<int>(linked.size());
  if (linked.empty()) return links;
  if (JCActCO.ensureOpen() != 0) {
    reportDelayFailure("Opening JCActCO");
    links.written = false;
    return links;
  }
  for (const std::uint32_t activity : linked) {
    // An existing row is left alone, so a delay already entered survives when the code is accepted
    // again.
    if (hasDelayRow(detail.CODID, activity)) continue;
    JCActCO.clear();
    JCAC.CODID = detail.CODID;
    JCAC.ActivityID = activity;
    JCAC.Delay = 0;
    if (JCActCO.insert() != 0) {
      reportDelayFailure("Inserting JCActCO");
      links.written = false;
    }
  }
  return links;
}

bool RemoveUnlinkedActivityDelays(std::uint32_t codid, std::string_view job, std::string_view code) {
  if (JCActCO.ensureOpen() != 0) return true;  // no table, no rows
  const std::vector<std::uint32_t> linked = activitiesLinkedTo(job, code);
  bool removed = true;
  for (const std::int64_t row : delayRowsOf(codid)) {
    // A row that can no longer be read is skipped and does not count as a failure.
    if (JCActCO.reget(row) != 0) continue;
    if (std::find(linked.begin(), linked.end(), JCAC.ActivityID) != linked.end()) continue;
    if (JCActCO.remove() != 0) {
      reportDelayFailure("Deleting JCActCO");
      removed = false;
    }
  }
  return removed;
}

bool RemoveActivityDelays(std::uint32_t codid) { return RemoveUnlinkedActivityDelays(codid, "", ""); }

std::string ActivityDescriptionOf(std::uint32_t activityId) {
  if (JCAct.ensureOpen() != 0) return "";
  JCAct.clear();
  JCA.ActivityID = activityId;
  if (JCAct.fetch(JCActFile::KEYACTIVITYID) != 0) return "";
  return vlt::cut(JCA.Description.str(), 40);
}

}  // namespace vltjc
