// A job's managers as the job record keeps them, and the company's managers
// the job windows offer.
//
// handOverMainRole: the manager form saved a manager as the job's main
// project manager or main superintendent (JobsModule::PendingMainManager or
// PendingMainSuper, the manager row's record ID). The job's other managers
// lose that flag and the chosen employee's full name goes to the job
// buffer's ProjectManager or Superintendent (30 characters; an employee that
// cannot be found leaves the name as it was). The flags are written back in
// one transaction: when one cannot be written none is, the name stays, and
// the message says why (the run time's error text and " Saving JCManager").
// When both are pending only the project manager is handed over; both are
// cleared whatever happens. Returns true when something was pending (the
// manager list then reads again). The job form and the managers window use
// this one function.
//
// readManagerLists: the job's managers in JCManager's job order, "Project
// Manager" rows into the PM list and every other row into the
// superintendents' list ("*12*40*", blank for none).
//
// fillManagerQueues: the session's ProjectManagerQ and SuperintendentQ, each
// led by one blank row, then every employee with a non-zero status and the
// flag (an employee with both flags is in both), in employee-number order
// (the job list as it opens) or name order (the managers list as it closes).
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

enum class ManagerOrder { ByNumber, ByName };
void fillManagerQueues(ManagerOrder order = ManagerOrder::ByNumber);

}  // namespace vltjc
