// A job's managers as the job record keeps them.
//
// handOverMainRole: the manager form saved a manager as the job's main
// project manager or main superintendent (JobsModule::PendingMainManager or
// PendingMainSuper, the manager row's record ID). The job's other managers
// lose that flag (each written back; a failed write shows the run time's
// error text and " Saving JCManager" and the walk goes on) and the chosen
// employee's full name goes to the job buffer's ProjectManager or
// Superintendent (30 characters). When both are pending only the project
// manager is handed over; both are cleared whatever happens. Returns true
// when something was pending (the manager list then reads again). The job
// form and the managers window use this one function.
//
// readManagerLists: the job's managers in JCManager's job order, "Project
// Manager" rows into the PM list and every other row into the
// superintendents' list ("*12*40*", blank for none).
#pragma once

#include <string>

#include "platform/data/tables/jc_job.h"

namespace vltjc {

bool handOverMainRole(const std::string& job, vlt::tables::JCHeaderRecord& header);

struct ManagerLists {
  std::string projectManagers;
  std::string superintendents;
};
ManagerLists readManagerLists(const std::string& job);

}  // namespace vltjc
