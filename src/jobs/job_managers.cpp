#include "jobs/job_managers.h"

#include <cstdint>
#include <vector>

#include "jobs/job_rules.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

std::string employeeFullName(std::uint32_t employee) {
  if (PREmp.ensureOpen() != 0) return {};
  PREmp.clear();
  PRE.EMPLOYEEID = static_cast<std::uint16_t>(employee);
  return PREmp.fetch(PREmpFile::KEYEMPLOYEEID) == 0 ? PRE.FULLNAME.str() : std::string();
}

}  // namespace

bool handOverMainRole(const std::string& jobId, JCHeaderRecord& header) {
  JobsModule& module = jobsModule();
  const std::uint32_t manager = module.PendingMainManager;
  const std::uint32_t super = module.PendingMainSuper;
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
  std::vector<std::int64_t> rows;
  JCManager.clear();
  JCM.JobID = job;
  if (JCManager.setFrom(JCManagerFile::KEYJOBID) == 0)
    while (JCManager.next() == 0 && clip(JCM.JobID.str()) == job) rows.push_back(JCManager.position());
  for (const std::int64_t row : rows) {
    if (JCManager.reget(row) != 0) continue;
    if (JCM.RecordID == chosen) {
      const std::string name = employeeFullName(JCM.EmployeeID);
      (projectManager ? header.ProjectManager : header.Superintendent) = name;
      continue;
    }
    std::uint8_t& flag = projectManager ? JCM.MainManager : JCM.MainSuper;
    if (flag != 1) continue;
    flag = 0;
    if (JCManager.update() != 0)
      vlt::ui::Message(vlt::errorText() + " Saving JCManager", "", vlt::ui::Icon::Exclamation);
  }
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

}  // namespace vltjc
