/*
 * Gives each job its manager and department, builds the grouped schedule with its totals, and
 * turns schedule lines into export rows. nameManagerAndDepartment has to run for each job before
 * managerSchedule, which sorts and breaks on the fields it fills. The job lines point into the
 * sorted vector, so it must stay unchanged until they have been printed or exported.
 */
#include "reports/wip/manager_groups.h"

#include <algorithm>
#include <tuple>

#include "platform/data/tables/gl.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/text.h"
#include "reportdefs/manager_restriction.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

constexpr std::string_view kWipNoDepartment = "No Department";
// In plain string order a lower-case z comes after capitals and digits, so unassigned jobs follow
// the ordinarily written names within their department.
constexpr std::string_view kUnassignedSortName = "zzzzzzzzzzzz";

std::string cutWipText(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// The first "Project Manager" row's employee, when PREmp has it.
bool findWipManager(const std::string& jobId, ManagedJob& row) {
  JCManager.clear();
  JCM.JobID = jobId;
  // Each false return happens before row is touched, which lets the caller fill in the unassigned
  // names without undoing anything.
  if (JCManager.setFrom(JCManager.KEYJOBID) != 0) return false;
  while (JCManager.next() == 0 && vlt::compareText(JCM.JobID.str(), jobId) == 0) {
    if (clip(JCM.Type.str()) != "Project Manager") continue;
    // A missing employee ends the search; a later "Project Manager" row of the same job is not
    // tried.
    if (fetchEmployee(JCM.EmployeeID) != 0) return false;
    row.manager = clip(PRE.FULLNAME.str());
    row.sortLast = clip(PRE.LastName.str());
    row.sortFirst = clip(PRE.FirstName.str());
    return true;
  }
  return false;
}

std::string wipDepartmentHeading(const ManagedJob& job) {
  // Without this case a blank department would read "Department  ()".
  if (job.departmentText == kWipNoDepartment) return std::string(kWipNoDepartment);
  return cutWipText("Department " + clip(job.department) + " (" + clip(job.departmentText) + ")", 50);
}

std::string wipDepartmentTotals(const ManagedJob& job) {
  if (job.departmentText == kWipNoDepartment) return "Totals for No Department";
  return cutWipText("Totals for Department " + clip(job.department) + " (" + clip(job.departmentText) + ")", 50);
}

}  // namespace

void nameManagerAndDepartment(const JCHeaderRecord& job, bool usesDepartments, ManagedJob& row) {
  if (!findWipManager(clip(job.JobID.str()), row)) {
    row.manager = std::string(kUnassignedManager);
    row.sortLast = std::string(kUnassignedSortName);
    row.sortFirst.clear();
  }
  // The department fields stay as they came, and the manager's name gets no suffix.
  if (!usesDepartments) return;
  row.department = clip(job.DepartmentID.str());
  if (row.department.empty()) {
    row.departmentText = std::string(kWipNoDepartment);
    // The suffix becomes part of the manager's caption, so the same person's groups can be told
    // apart between departments. The cut to 50 takes from the end, so a long name shortens the
    // suffix first.
    row.manager = cutWipText(row.manager + " (No Department)", 50);
    return;
  }
  GLDep.clear();
  GLD.DepartmentID = row.department;
  if (GLDep.fetch(GLDep.KeyDepartmentID) != 0) {
    row.departmentText = "Not Defined";
    // A department ID with no record still shows: 20 gives the suffix " (Department 20)".
    row.manager = cutWipText(row.manager + " (Department " + row.department + ")", 50);
    return;
  }
  row.departmentText = clip(GLD.Description.str());
  row.manager = cutWipText(row.manager + " (" + row.departmentText + ")", 50);
}

std::vector<ManagerLine> managerSchedule(std::vector<ManagedJob>& jobs, bool usesDepartments) {
  std::sort(jobs.begin(), jobs.end(), [](const ManagedJob& a, const ManagedJob& b) {
    // Department leads because it is the outer group. The manager text follows the sort names so
    // that two people with the same names are not interleaved, and the job ID fixes the order
    // within a manager, since std::sort does not keep equal items in place.
    return std::tie(a.department, a.sortLast, a.sortFirst, a.manager, a.jobId) <
           std::tie(b.department, b.sortLast, b.sortFirst, b.manager, b.jobId);
  });
  std::vector<ManagerLine> lines;
  if (jobs.empty()) return lines;
  WipFigures manager, department, grand;
  const auto closeManager = [&](const ManagedJob& last) {
    // Closing must come before the push, because the line takes a copy of the figures. The reset
    // afterwards starts the next manager from nothing.
    manager.close();
    lines.push_back({ManagerLineKind::ManagerTotals, cutWipText("Totals for " + last.manager, 60), manager});
    lines.push_back({ManagerLineKind::Space, {}, {}});
    manager = {};
  };
  const auto closeDepartment = [&](const ManagedJob& last) {
    department.close();
    lines.push_back({ManagerLineKind::DepartmentTotals, wipDepartmentTotals(last), department});
    lines.push_back({ManagerLineKind::Space, {}, {}});
    department = {};
  };
  const ManagedJob* previous = nullptr;
  for (const ManagedJob& job : jobs) {
    const bool newDepartment = previous && previous->department != job.department;
    // A new department also breaks the manager, even if the manager's text is unchanged. The inner
    // totals are closed first, so manager totals stand above those of their department.
    if (!previous || newDepartment || previous->manager != job.manager) {
      if (previous) closeManager(*previous);
      if (previous && newDepartment && usesDepartments) closeDepartment(*previous);
      if (usesDepartments && (!previous || newDepartment))
        lines.push_back({ManagerLineKind::DepartmentHeading, wipDepartmentHeading(job), {}});
      lines.push_back({ManagerLineKind::ManagerHeading, job.manager, {}});
    }
    lines.push_back({ManagerLineKind::Job, {}, job.figures, &job});
    manager.add(job.figures);
    department.add(job.figures);
    // The grand figures are summed from the jobs, not from the closed totals, so they hold with or
    // without departments.
    grand.add(job.figures);
    previous = &job;
  }
  // previous cannot be null here: an empty list has already returned, and the loop sets it for
  // each job.
  closeManager(*previous);
  if (usesDepartments) closeDepartment(*previous);
  grand.close();
  lines.push_back({ManagerLineKind::GrandTotals, "Grand Totals", grand});
  return lines;
}

namespace {

std::vector<std::string> wipFigureCells(const WipFigures& f) {
  // The order must follow the column headings of addManagerExportHeading.
  return {exportAmount(f.cost),     exportAmount(f.budget), exportNumber(f.percent, "n-7.1~%~"),
          exportAmount(f.contract), exportAmount(f.earned), exportAmount(f.billed),
          exportAmount(f.wip)};
}

std::string wipTotalsRow(const ManagerLine& line) {
  // The caption goes under Job ID, with blank cells on either side, so the seven figures line up
  // with those of the job rows.
  std::vector<std::string> cells{"", exportText(line.caption), ""};
  for (std::string& cell : wipFigureCells(line.figures)) cells.push_back(std::move(cell));
  return exportRow(cells);
}

}  // namespace

void exportManagerLine(const ManagerLine& line, std::vector<std::string>& rows) {
  switch (line.kind) {
    case ManagerLineKind::DepartmentHeading:
    case ManagerLineKind::ManagerHeading: rows.push_back(exportText(line.caption)); break;
    case ManagerLineKind::Job: {
      std::vector<std::string> cells{"", exportText(line.job->jobId), exportText(line.job->jobName)};
      for (std::string& cell : wipFigureCells(line.figures)) cells.push_back(std::move(cell));
      rows.push_back(exportRow(cells));
      break;
    }
    case ManagerLineKind::ManagerTotals:
    case ManagerLineKind::DepartmentTotals:
      rows.push_back(wipTotalsRow(line));
      // This empty row stands in for the Space line that follows each of these totals in the
      // schedule; that line therefore exports nothing, or the gap would double.
      rows.emplace_back();
      break;
    case ManagerLineKind::GrandTotals: rows.push_back(wipTotalsRow(line)); break;
    case ManagerLineKind::Space: break;
  }
}

}  // namespace vltjc
