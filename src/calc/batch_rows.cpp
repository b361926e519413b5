// The batch calculation's rows: set-up, the cut-off, and the rows of the
// jobs of the filter with their budget lines.
#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "calc/batch_run.h"
#include "calc/calc_tables.h"
#include "calc/line_sources.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/view.h"
#include "frame/frame.h"

namespace vltjc {

using namespace vlt::tables;
namespace data = vlt::data;

namespace {

// The last closed fiscal period at or below `highest` (0: no upper end).
std::optional<std::int64_t> lastClosedPeriod(std::int64_t highest) {
  GLFISCAL.clear();
  int code = 0;
  if (highest == 0) {
    code = StopIfUnreadable(GLFISCAL.set(GLFISCAL.KEYFISCALPERIODDOWN));
  } else {
    GLF.FISCALPERIOD = vlt::Decimal(highest);
    code = StopIfUnreadable(GLFISCAL.setFrom(GLFISCAL.KEYFISCALPERIODDOWN));
  }
  if (code != 0) return std::nullopt;
  while (StopIfUnreadable(GLFISCAL.next()) == 0)
    if (GLF.CLOSED == 1) return GLF.FISCALPERIOD.value().toInt64();
  return std::nullopt;
}

}  // namespace

Cutoff::Cutoff(const JCLimitsRecord& definition) {
  if (definition.SELECTEDFP == 1) {
    // Nothing is up to the cut-off when no period is closed.
    if (const std::optional<std::int64_t> period = lastClosedPeriod(definition.FPTO.value().toInt64())) {
      by_ = By::Period;
      period_ = *period;
    }
  } else if (definition.SELECTEDDATES == 1) {
    by_ = By::Date;
    date_ = definition.DATETO;
  }
}

bool Cutoff::covers(std::int64_t date, std::int64_t period) const {
  switch (by_) {
    case By::Period: return period <= period_;
    case By::Date: return date_ == 0 || date <= date_;
    case By::Nothing: return false;
  }
  return false;
}

BatchRun::BatchRun(JobFilter filter, bool fieldReportsCurrent, bool withDefinition)
    : filter_(std::move(filter)),
      fieldReportsCurrent_(fieldReportsCurrent),
      withDefinition_(withDefinition),
      definition_(JCL),
      range_(definition_),
      ledgerMode_(withDefinition && range_.any()),
      cutoff_(ledgerMode_ ? Cutoff(definition_) : Cutoff(JCLimitsRecord{})),
      settings_(readCompanySettings()) {}

JCCalcRow BatchRun::jobRow(const JCHeaderRecord& job) const {
  JCCalcRow row;
  row.JobID = job.JobID;
  if (!ledgerMode_) {
    row.Billed = job.Billed;
    row.Received = job.Received;
    row.Retained = job.Retained;
  }
  return row;
}

JCCalcRow BatchRun::lineRow(const JCCostRecord& line) const {
  JCCalcRow row;
  row.JobID = line.JobID;
  row.RecordID = line.RecordID;
  row.CostCode = line.CostCode;
  row.CostType = line.CostType;
  row.EntryMask = line.EntryMask;
  row.CurrentBudget = line.CurrentBudget;
  row.StoredPercent = line.PercentComplete;
  row.StoredCostToDate = line.CostToDate;
  row.StoredUnitsToDate = line.UnitsToDate;
  row.CurrentUnitBudget = line.CurrentUnitBudget;
  row.CostToCompleteReported = line.CostToCompleteReported;
  row.AddlCostToCompleteReported = line.AddlCostToCompleteReported;
  row.InstalledUnits = line.InstalledUnits;
  if (!ledgerMode_) {
    const LineFigures stored = storedLineFigures(line, settings_);
    row.Cost = stored.cost;
    row.Units = stored.units;
    row.Committed = stored.committed;
    row.LaborCost = stored.labour;
    row.BurdenCost = stored.burden;
  }
  return row;
}

// A job without budget lines still has its job row. The lines of all the
// selected jobs are read in one pass in job order, not in one read per job,
// and each job's row goes in just before its first line, so the rows come
// out in the queue's order.
void BatchRun::buildRows() {
  rows_.clear();
  jobs_.clear();
  std::vector<JCCalcRow> jobRows;
  std::unordered_map<std::string, std::size_t> selected;  // job ID: its place in jobRows
  data::View jobs(JCHeader);
  jobs.order(JCHeader.KEYJOBID).filter([this] { return filter_.matches(JCH); });
  if (StopIfUnreadable(jobs.set()) != 0) return;
  while (StopIfUnreadable(jobs.next()) == 0) {
    selected.emplace(JCH.JobID.str(), jobRows.size());
    jobRows.push_back(jobRow(JCH));
    jobs_.push_back({JCH.JobID.str(), 0, 0});
  }
  std::size_t placed = 0;
  data::View lines(JCCost);
  lines.order(JCCost.KEYJOBCODETYPE);
  // Only the columns a row takes from its budget line come from the store.
  lines.project(&JCCostRecord::RecordID, &JCCostRecord::CostCode, &JCCostRecord::CostType, &JCCostRecord::EntryMask,
                &JCCostRecord::CurrentBudget, &JCCostRecord::PercentComplete, &JCCostRecord::CostToDate,
                &JCCostRecord::UnitsToDate, &JCCostRecord::CurrentUnitBudget, &JCCostRecord::CostToCompleteReported,
                &JCCostRecord::AddlCostToCompleteReported, &JCCostRecord::InstalledUnits,
                &JCCostRecord::CommittedCosts);
  if (StopIfUnreadable(lines.set()) == 0) {
    while (StopIfUnreadable(lines.next()) == 0) {
      const auto job = selected.find(JCC.JobID.str());
      if (job == selected.end()) continue;
      while (placed <= job->second) rows_.push_back(std::move(jobRows[placed++]));
      rows_.push_back(lineRow(JCC));
    }
  }
  while (placed < jobRows.size()) rows_.push_back(std::move(jobRows[placed++]));
  std::sort(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) { return vlt::compareText(a.id, b.id) < 0; });
  sortRows();
}

// Rows are moved once, after their order is worked out on their positions.
// The ledger pass may add rows at the end; the per-row pass sorts again.
void BatchRun::sortRows() {
  const vlt::SortOrder<JCCalcRow>& order = calcQueueOrder();
  const auto less = [&order](const JCCalcRow& a, const JCCalcRow& b) { return order.less(a, b); };
  if (!std::is_sorted(rows_.begin(), rows_.end(), less)) {
    std::vector<std::size_t> positions(rows_.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::size_t a, std::size_t b) { return less(rows_[a], rows_[b]); });
    std::vector<JCCalcRow> sorted;
    sorted.reserve(rows_.size());
    for (std::size_t at : positions) sorted.push_back(std::move(rows_[at]));
    rows_ = std::move(sorted);
  }
  // jobs_ is in the same order: each job's rows follow one another.
  std::size_t at = 0;
  for (Job& job : jobs_) {
    while (at < rows_.size() && rows_[at].JobID != job.id) ++at;
    job.first = at;
    while (at < rows_.size() && rows_[at].JobID == job.id) ++at;
    job.end = at;
  }
}

std::vector<JCCalcRow> BatchRun::takeRows() {
  jobs_.clear();
  return std::move(rows_);
}

}  // namespace vltjc
