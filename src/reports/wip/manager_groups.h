// The work-in-progress schedule by project manager: each job's manager and
// department texts, the order of the jobs, and the lines that print from
// them (headings, job lines, group totals) with their export rows.
//
// A job's manager is the employee of its first "Project Manager" JCManager
// row; a job without one, or whose row names an employee PREmp lacks, is
// under "Unassigned Project Manager", sorted after the named managers of its
// department. When the company uses departments (SYS.UseDepartments) the
// manager text carries the department: " (No Department)" for a blank code,
// " (Department X)" for a code GLDep lacks, else " (" its description ")".
//
// Jobs sort by department, manager last and first name, manager text and
// job ID, comparing character codes, so two managers whose names sort alike
// never interleave. A new manager text, or a new department, closes the
// manager's group with its totals; a new department also closes the
// department's. The grand totals close the schedule. No job, no lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "reports/wip/wip_figures.h"

namespace vltjc {

inline constexpr std::string_view kUnassignedManager = "Unassigned Project Manager";

struct ManagedJob {
  std::string jobId;
  std::string jobName;
  WipFigures figures;
  std::string manager;         // the group heading
  std::string department;      // the code; blank when departments are not in use
  std::string departmentText;  // "No Department", "Not Defined" or the description
  std::string sortLast;
  std::string sortFirst;
  bool closed = false;  // the job's status, for the colour coding
  bool active = false;
};

// The job's manager and department texts; reads JCManager, PREmp and GLDep
// (open). usesDepartments: the company's setting.
void nameManagerAndDepartment(const vlt::tables::JCHeaderRecord& job, bool usesDepartments, ManagedJob& row);

enum class ManagerLineKind { DepartmentHeading, ManagerHeading, Job, ManagerTotals, DepartmentTotals, Space, GrandTotals };

struct ManagerLine {
  ManagerLineKind kind;
  std::string caption;        // a heading's or a total's text
  WipFigures figures;         // a job's or a total's
  const ManagedJob* job = nullptr;
};

// Sorts `jobs` and lays out the schedule's lines; the lines point into `jobs`.
std::vector<ManagerLine> managerSchedule(std::vector<ManagedJob>& jobs, bool usesDepartments);

// The export rows of a line (a total's is followed by an empty row).
void exportManagerLine(const ManagerLine& line, std::vector<std::string>& rows);

}  // namespace vltjc
