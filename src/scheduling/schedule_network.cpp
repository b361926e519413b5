/*
 * Reads one job's activities and prerequisite pairs into plain vectors for the schedule
 * computation. readScheduleNetwork clips the job number and opens both alias files, then runs the
 * two readers in turn. Each reader walks a view limited to that job. A failure at any step gives
 * up the whole network, so a caller gets both lists or nothing.
 */
#include "scheduling/schedule_network.h"

#include "platform/data/tables/jc_schedule.h"
#include "platform/data/view.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;

namespace {


bool readNetworkActivities(const std::string& job, std::vector<ScheduleActivity>& activities) {
  vlt::data::View rows(JCACTALIAS);
  rows.order(JCActFile::KEYJOBSORT).range(&JCActRecord::JobID, job);
  // The loop below may use only the fields projected here.
  rows.project(&JCActRecord::ActivityID, &JCActRecord::Description, &JCActRecord::CurrentDuration,
               &JCActRecord::Number, &JCActRecord::TempSort);
  if (rows.set() != 0) return false;
  int code = 0;
  while ((code = rows.next()) == 0)
    activities.push_back({.id = JCA1.ActivityID,
                          .number = JCA1.Number.str(),
                          .description = JCA1.Description.str(),
                          .duration = JCA1.CurrentDuration,
                          .sort = static_cast<std::uint32_t>(JCA1.TempSort)});
  // The walk stops on any nonzero code, and only RecordNotAvailable means the rows ran out. Any
  // other code fails the read, so a list cut short is not taken for the whole job.
  return code == vlt::err::RecordNotAvailable;
}

bool readNetworkPrerequisites(const std::string& job, std::vector<SchedulePrerequisite>& prerequisites) {
  vlt::data::View rows(JCACTALIAS);
  rows.join(JCACTPREALIAS, JCActPreFile::KEYACTIVITY, &JCActRecord::ActivityID);
  // The job range is on the activity side of the join, and prerequisite rows are reached through
  // their activity's ID.
  rows.order(JCActFile::KEYJOBID).range(&JCActRecord::JobID, job);
  rows.project(&JCActRecord::ActivityID, &JCActPreRecord::ActivityID, &JCActPreRecord::PrerequisiteID);
  if (rows.set() != 0) return false;
  int code = 0;
  while ((code = rows.next()) == 0)
    prerequisites.push_back({.activity = JCAP1.ActivityID, .prerequisite = JCAP1.PrerequisiteID});
  return code == vlt::err::RecordNotAvailable;
}

}  // namespace

std::optional<ScheduleNetwork> readScheduleNetwork(const std::string& jobId) {
  const std::string job = vlt::clip(jobId);
  if (JCACTALIAS.ensureOpen() != 0 || JCACTPREALIAS.ensureOpen() != 0) return std::nullopt;
  ScheduleNetwork network;
  if (!readNetworkActivities(job, network.activities)) return std::nullopt;
  if (!readNetworkPrerequisites(job, network.prerequisites)) return std::nullopt;
  return network;
}

}  // namespace vltjc
