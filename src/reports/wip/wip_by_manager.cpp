/*
 * Collects one row of figures per job during the walk, then arranges the rows into manager lines
 * and puts each line on both the page and the export. The frame calls addJob for the jobs takesJob
 * lets through and print after the last of them, since the grouping needs the whole set. The bands
 * reach the line being printed through view_, which print moves along.
 */
#include "reports/wip/wip_by_manager.h"

#include <optional>

#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "reportdefs/summary_definition.h"
#include "reports/analysis/analysis_limits.h"
#include "reports/analysis/readability_bars.h"
#include "reports/wip/manager_bands.h"
#include "reports/wip/wip_frame.h"

namespace vltjc {

using namespace vlt::tables;

vlt::report::ReportSetup WipByManager::setup() const { return managerReportSetup(); }

void WipByManager::addBands(vlt::report::Report& report, const WipRunState& state) {
  addManagerBands(report, state, view_);
}

void WipByManager::exportHeading(const WipRunState& state, std::vector<std::string>& rows) const {
  addManagerExportHeading(state, rows);
}

// A job entered after the end of the transaction dates had no part in them.
bool WipByManager::takesJob(const JCHeaderRecord& job, const JCLimitsRecord& definition) const {
  // Only a date selection of exactly 1 tests the entry date. The To day itself counts: with a To
  // date of 500, a job created on 500 is taken and one on 501 is not.
  if (summary::selectDates(definition) != 1) return true;
  const std::optional<DayRange> dates = transactionDates(definition);
  return !dates || !dates->to || job.CreationDate <= *dates->to;
}

void WipByManager::addJob(const JCHeaderRecord& job, const JobAmounts& amounts) {
  if (!departmentsRead_) {
    // The flag goes up before the read, so a failed read is not tried again and departments stay
    // off for the run.
    departmentsRead_ = true;
    Systems.clear();
    usesDepartments_ = Systems.setFileOrder() == 0 && Systems.next() == 0 && SYS.UseDepartments != 0;
  }
  ManagedJob row;
  row.jobId = vlt::clip(job.JobID.str());
  row.jobName = vlt::clip(job.JobName.str());
  row.figures = WipFigures::ofJob(amounts.cost, amounts.budget, job.CurrentContract, amounts.billed);
  row.closed = job.Closed == 1;
  row.active = job.Active != 0;
  nameManagerAndDepartment(job, usesDepartments_, row);
  jobs_.push_back(std::move(row));
}

bool WipByManager::print(vlt::report::Report& report, const JCLimitsRecord& definition, std::vector<std::string>& rows,
                         const std::function<bool()>& goOn) {
  const std::vector<ManagerLine> lines = managerSchedule(jobs_, usesDepartments_);
  ReadabilityBars bars(summary::readabilityBars(definition) != 0, summary::barColor(definition));
  const bool colorCoding = summary::colorCodingByStatus(definition) != 0;
  for (const ManagerLine& line : lines) {
    // goOn comes before the line because its first call opens the report output.
    if (!goOn()) return false;
    view_.line = &line;
    printManagerLine(report, line, bars.next(), colorCoding);
    exportManagerLine(line, rows);
  }
  return true;
}

void PrintJCWorkInProgress2() {
  WipByManager body;
  runWipReport(body, {.start = {}, .walk = "Generating Cost by Type Report"});
}

}  // namespace vltjc
