/*
 * Keeps a job's manager rows, the employee records and the jobs module's session state in step.
 * One path takes a pending main-role choice out of the module, clears that role's flag on the
 * job's other rows in one transaction and puts the chosen employee's name into the caller's job
 * buffer. The other paths only read tables, to build list texts or refill the session's queues.
 * Everything goes through the shared buffers JCM and PRE, so a call can leave another row in them.
 */
#include "jobs/job_managers.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "jobs/job_rules.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/pr.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

// Nothing when the employee cannot be read: the header keeps its name.
std::optional<std::string> employeeFullName(std::uint32_t employee) {
  if (PREmp.ensureOpen() != 0) return std::nullopt;
  PREmp.clear();
  PRE.EMPLOYEEID = static_cast<std::uint16_t>(employee);
  if (PREmp.fetch(PREmpFile::KEYEMPLOYEEID) != 0) return std::nullopt;
  return PRE.FULLNAME.str();
}

void reportManagerWrite() {
  vlt::ui::Message(vlt::errorText() + " Saving JCManager", "", vlt::ui::Icon::Exclamation);
}

}  // namespace

bool handOverMainRole(const std::string& jobId, JCHeaderRecord& header) {
  JobsModule& module = jobsModule();
  const std::uint32_t manager = module.PendingMainManager;
  const std::uint32_t super = module.PendingMainSuper;
  // Cleared before the first return, so a hand-over that fails is not tried again by the next
  // call.
  module.PendingMainManager = 0;
  module.PendingMainSuper = 0;
  if (manager == 0 && super == 0) return false;
  const bool projectManager = manager != 0;
  const std::uint32_t chosen = projectManager ? manager : super;
  const std::string job = clip(jobId);
  if (JCManager.ensureOpen() != 0) {
    vlt::ui::Message(vlt::errorText() + " Opening JCManager", "", vlt::ui::Icon::Exclamation);
    return true;
  }
  // Positions are gathered first and the rows read again later, so no row is updated while the key
  // walk is still running.
  std::vector<std::int64_t> rows;
  JCManager.clear();
  JCM.JobID = job;
  if (JCManager.setFrom(JCManagerFile::KEYJOBID) == 0)
    while (JCManager.next() == 0 && clip(JCM.JobID.str()) == job) rows.push_back(JCManager.position());
  vlt::data::Transaction transaction(std::chrono::seconds(5), {&JCManager});
  if (transaction.begin() != 0) {
    reportManagerWrite();
    return true;
  }
  std::optional<std::string> name;
  for (const std::int64_t row : rows) {
    // A row that can no longer be read is skipped. If it is the chosen one, name stays empty and
    // the header is left alone.
    if (JCManager.reget(row) != 0) continue;
    if (JCM.RecordID == chosen) {
      name = employeeFullName(JCM.EmployeeID);
      continue;
    }
    // A reference into the JCM buffer, so update() writes the cleared value. Only the flag of the
    // role being handed over changes.
    std::uint8_t& flag = projectManager ? JCM.MainManager : JCM.MainSuper;
    if (flag != 1) continue;
    flag = 0;
    if (JCManager.update() != 0) {
      reportManagerWrite();
      return true;  // the guard rolls back the flags already cleared
    }
  }
  if (transaction.commit() != 0) {
    reportManagerWrite();
    return true;
  }
  // Assigned after the commit, so a failed write never leaves a new name in the job buffer.
  if (name) (projectManager ? header.ProjectManager : header.Superintendent) = *name;
  return true;
}

ManagerLists readManagerLists(const std::string& jobId) {
  const std::string job = clip(jobId);
  std::vector<std::uint32_t> managers, supers;
  if (!job.empty() && JCManager.ensureOpen() == 0) {
    JCManager.clear();
    JCM.JobID = job;
    if (JCManager.setFrom(JCManagerFile::KEYJOBID) == 0)
      while (JCManager.next() == 0 && clip(JCM.JobID.str()) == job)
        (clip(JCM.Type.str()) == "Project Manager" ? managers : supers).push_back(JCM.EmployeeID);
  }
  return {managerListText(managers), managerListText(supers)};
}

void fillManagerQueues(ManagerOrder order) {
  JobsModule& module = jobsModule();
  module.ProjectManagerQ.free();
  module.SuperintendentQ.free();
  // The blank rows go in before the employee table is opened, so both queues hold one even when
  // that fails.
  module.ProjectManagerQ.append({});
  module.SuperintendentQ.append({});
  if (PREmp.ensureOpen() != 0) return;
  // The walk overwrites PRE; this copy lets the caller's current employee be put back at the end.
  const PREmpRecord own = PRE;
  PREmp.clear();
  const int start = order == ManagerOrder::ByName ? PREmp.setFrom(PREmpFile::KEYEMPLOYEENAME)
                                                  : PREmp.setFrom(PREmpFile::KEYEMPLOYEEID);
  if (start == 0) {
    while (PREmp.next() == 0) {
      if (PRE.STATUS == 0) continue;
      if (PRE.SUPERINTENDENT != 0)
        module.SuperintendentQ.append({PRE.FULLNAME.str(), PRE.EMPLOYEEID, PRE.FirstName.str(), PRE.LastName.str(),
                                       PRE.Middle.str()});
      if (PRE.PROJECTMANAGER != 0)
        module.ProjectManagerQ.append({PRE.FULLNAME.str(), PRE.EMPLOYEEID, PRE.FirstName.str(), PRE.LastName.str(),
                                       PRE.Middle.str()});
    }
  }
  PRE = own;
}

}  // namespace vltjc
