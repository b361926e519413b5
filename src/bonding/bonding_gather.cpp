/*
 * Turns a bonding definition into one figures entry per job: the cost engine runs once over a job
 * filter, and the entries are built from the rows it leaves in JCCALCQUEUE. Gather::run settles
 * the cut-off, runs the engine, has selectedJobs pick the jobs and passes each to fill, which
 * takes job-level figures from the job's own row and sums the rows behind it. The queue and the
 * table buffers are shared, so the queue is freed only after the last fill and job records are
 * copied out of their buffer.
 */
#include "bonding/bonding_gather.h"

#include <algorithm>
#include <initializer_list>
#include <map>

#include "bonding/bonding_definition.h"
#include "bonding/bonding_filter.h"
#include "calc/calc.h"
#include "calc/calc_queue.h"
#include "calc/calc_view.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/sys.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"
#include "reports/analysis/job_contract.h"
#include "reports/analysis/job_selection.h"
#include "reports/analysis/line_change_orders.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

// The end of the definition's last fiscal period; a period the calendar
// lacks (or none) ends at the latest period's end.
std::int32_t lastPeriodEnd(std::int64_t lastPeriod) {
  if (GLFISCAL.ensureOpen() != 0) return 0;
  GLFISCAL.clear();
  GLF.FISCALPERIOD = Decimal(lastPeriod);
  // A period of 0 skips the lookup. An unknown one falls through to the descending view, whose
  // first row is the latest period. With no calendar row at all the answer is 0, which the cut-off
  // tests below read as an open end.
  if (lastPeriod > 0 && GLFISCAL.fetch(GLFISCAL.KEYFISCALPERIODUP) == 0) return GLF.ENDDATE;
  vlt::data::View latest(GLFISCAL);
  latest.order(GLFISCAL.KEYFISCALPERIODDOWN);
  if (latest.set() == 0 && latest.next() == 0) return GLF.ENDDATE;
  return 0;
}

// Only tells whether the job has a row for the role; the name printed in the heading comes from
// the job record. A table that will not open counts as no manager.
bool hasManagerOfRole(std::string_view jobId, std::string_view role) {
  if (JCManager.ensureOpen() != 0) return false;
  vlt::data::View rows(JCManager);
  rows.where(vlt::data::eq(&JCManagerRecord::JobID, vlt::clip(jobId)));
  rows.where(vlt::data::eq(&JCManagerRecord::Type, std::string(role)));
  return rows.set() == 0 && rows.next() == 0;
}

// Jobs with the same returned text share a group. A sort code other than M, S or C puts every job
// under the one heading "Job".
std::string sortHeading(const JCLimitsRecord& definition, const JCHeaderRecord& job, const ManagerTitles& titles) {
  const std::string method = vlt::clip(definition.BONDINGSORT.str());
  if (method == "M")
    return vlt::clip(titles.projectManager) +
           (hasManagerOfRole(job.JobID.str(), "Project Manager") ? ": " + vlt::clip(job.ProjectManager.str())
                                                                 : std::string(": Not Assighed"));
  if (method == "S")
    return vlt::clip(titles.superintendent) +
           (hasManagerOfRole(job.JobID.str(), "Superintendent") ? ": " + vlt::clip(job.Superintendent.str())
                                                                : std::string(": Not Assigned"));
  if (method == "C") return StateSortHeading(job.State.str());
  return "Job";
}

// Customer 1042 gives "(1042) " and the name. Customer 0 and one that cannot be read give an empty
// text, so fill stores the result without testing it.
std::string customerText(std::uint32_t customer) {
  if (customer == 0 || ARCust.ensureOpen() != 0) return {};
  ARCust.clear();
  ARC.CustomerID = customer;
  if (ARCust.fetch(ARCust.KEYCUSTOMERID) != 0) return {};
  return "(" + std::to_string(customer) + ") " + ARC.CustomerName.padded();
}

bool readJob(std::string_view jobId, JCHeaderRecord& job) {
  JCHeader.clear();
  JCH.JobID = vlt::clip(jobId);
  if (JCHeader.fetch(JCHeader.KEYJOBID) != 0) return false;
  // The copy is needed because JCH is the table's shared buffer and the next fetch overwrites it.
  job = JCH;
  return true;
}

// The contract to the cut-off: approved orders dated after it are taken off.
// A cut-off of 0 is an open end: nothing lies after it.
Decimal contractAtCutoff(const JCHeaderRecord& job, std::int32_t cutoff) {
  Decimal contract = job.CurrentContract.value();
  if (cutoff == 0) return contract;
  for (const JCCOHRecord& order : jobChangeOrders(job))
    if (order.Status == "Approved" && order.OriginationDate > cutoff) contract = contract - order.ApprovedAmt.value();
  // With a current contract of 100,000 and an approved order of 5,000 dated the day after the
  // cut-off, the result is 95,000. An order dated on the cut-off stays in, and a negative order
  // taken off raises the contract.
  return contract;
}

// The budget revisions of a line's change-order details whose order is
// dated on or after the cut-off, whatever its status.
Decimal budgetAfterCutoff(std::string_view entryMask, const std::vector<JCCODRecord>& details,
                          const std::map<std::uint32_t, std::int32_t>& orderDates, std::int32_t cutoff) {
  Decimal backedOut;
  if (cutoff == 0) return backedOut;
  const std::string mask = vlt::clip(entryMask);
  for (const JCCODRecord& detail : details) {
    // Only the detail's cost code is upper-cased, so the line's mask has to arrive in upper case
    // to match.
    if (vlt::upper(vlt::clip(detail.CostCode.str())) != mask) continue;
    const auto order = orderDates.find(detail.COID);
    // A detail whose order is not in the map is left in the budget. Unlike in contractAtCutoff, an
    // order dated on the cut-off itself counts here.
    if (order != orderDates.end() && order->second >= cutoff) backedOut = backedOut + detail.BudgetRevisionAmt.value();
  }
  return backedOut;
}

// Serves a single run, since run() moves the figures out. It keeps references to the definition
// and the titles, so both must outlive it, and the definition is not const because run() writes
// DATETO.
class Gather {
 public:
  Gather(JCLimitsRecord& definition, std::int32_t forcedManager, const ManagerTitles& titles)
      : definition_(definition), titles_(titles), selection_(definition, {}, forcedManager) {}

  BondingFigures run();

 private:
  bool cutoffGiven() const { return definition_.SELECTEDFP != 0 || definition_.SELECTEDDATES != 0; }
  std::vector<std::string> selectedJobs(std::map<std::string, JCHeaderRecord>& records) const;
  // jobRow is 1-based, with 0 meaning the engine left no row for the job.
  bool fill(BondingJob& entry, const JCHeaderRecord& job, std::size_t jobRow);

  JCLimitsRecord& definition_;
  const ManagerTitles& titles_;
  JobSelection selection_;
  BondingFigures figures_;
};

BondingFigures Gather::run() {
  // The run's thread may not have opened them yet; a table that will not
  // open fails its reads, which leave the jobs out (the engine has said why).
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCHeader, &JCManager, &ARCust, &LIMLIST})
    (void)file->ensureOpen();
  // Dates chosen outright win over fiscal periods. This must come before the filter is built and
  // before the definition is copied to JCL, or both would work with the old DATETO.
  if (definition_.SELECTEDFP != 0 && definition_.SELECTEDDATES == 0)
    definition_.DATETO = lastPeriodEnd(definition_.FPTO.value().toInt64());
  const JobFilter filter = BuildBondingJobFilter(definition_, bondingJobList(definition_));
  JCL = definition_;
  CalcResults results{};
  JCCalcView("V", JCH.JobID.str(), results, std::string_view(), definition_.LimitID, filter);

  std::map<std::string, JCHeaderRecord> records;
  for (const std::string& id : selectedJobs(records)) {
    BondingJob entry;
    entry.JOBID = id;
    // The empty record ID asks for the job-level row, the same kind selectedJobs picks by its
    // blank RecordID.
    const std::size_t jobRow = findCalcRow(JCCALCQUEUE(), id, "");
    if (fill(entry, records.at(id), jobRow)) figures_.jobs.push_back(std::move(entry));
  }
  JCCALCQUEUE().free();
  return std::move(figures_);
}

// The engine's jobs that pass the manager and user-defined tests, in job ID
// order, with their records.
std::vector<std::string> Gather::selectedJobs(std::map<std::string, JCHeaderRecord>& records) const {
  std::vector<std::string> ids;
  for (const JCCalcRow& row : JCCALCQUEUE()) {
    // Rows with a record ID are the job's cost lines; skipping them leaves the job-level rows.
    if (!vlt::clip(row.RecordID.str()).empty()) continue;
    const std::string id = vlt::clip(row.JobID.str());
    if (records.count(id)) continue;
    JCHeaderRecord job{};
    // The record is read first because both selection tests work on it. A job that cannot be read
    // is left out.
    if (!readJob(id, job) || !selection_.byManagers(job) || !selection_.matchesUserFields(job)) continue;
    records.emplace(id, job);
    ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) { return vlt::compareText(a, b) < 0; });
  return ids;
}

// False when the completion limit leaves the job out.
bool Gather::fill(BondingJob& entry, const JCHeaderRecord& job, std::size_t jobRow) {
  const auto queue = JCCALCQUEUE().begin();  // rows by index, 0-based
  const std::size_t rows = JCCALCQUEUE().records();
  entry.SORTID = sortHeading(definition_, job, titles_);
  figures_.headings.insert(entry.SORTID);
  if (definition_.SUPPRESSJOBNAME == 0) entry.JOBNAME = job.JobName.padded();

  const std::int32_t cutoff = definition_.DATETO;
  // Cut-off figures come from the engine's job row, so a job without one falls back to the figures
  // stored on its record.
  const bool withCutoff = cutoffGiven() && jobRow != 0;
  if (withCutoff) {
    const JCCalcRow& jobFigures = queue[jobRow - 1];
    if (priorYearsFromJobs(definition_) == 1) {
      entry.PRIORYRSBILLINGS = job.PriorYearsBillings.value();
      entry.TOTALPRIORYRSCOST = job.PriorYearsCost.value();
      entry.PRIORYRSPROFIT = job.PriorYearsProfit.value();
    } else {
      entry.PRIORYRSBILLINGS = jobFigures.BilledToCutoff.value();
      // Because jobRow is 1-based, it is also the 0-based index of the row after the job's: job
      // row 4 is queue[3] and its lines start at queue[4]. The loop relies on a job's lines
      // standing together and ends at the next job ID.
      for (std::size_t at = jobRow; at < rows && queue[at].JobID == entry.JOBID; ++at)
        entry.TOTALPRIORYRSCOST = entry.TOTALPRIORYRSCOST + queue[at].CostToCutoff.value();
      // Prior-year profit is derived here: 50,000 billed less 42,000 cost gives 8,000.
      entry.PRIORYRSPROFIT = entry.PRIORYRSBILLINGS - entry.TOTALPRIORYRSCOST;
    }
    entry.TOTALBILLEDTODATE = jobFigures.Billed.value();
    // The prior-month snapshot takes precedence; the current-contract setting is looked at only
    // without it.
    if (definition_.USEPRIORMONTHBUDGETS != 0)
      entry.CONTRACTAMOUNT = job.PriorMonthContract.value();
    else
      entry.CONTRACTAMOUNT =
          useCurrentContract(definition_) == 0 ? contractAtCutoff(job, cutoff) : job.CurrentContract.value();
  } else {
    entry.PRIORYRSBILLINGS = job.PriorYearsBillings.value();
    entry.TOTALPRIORYRSCOST = job.PriorYearsCost.value();
    entry.PRIORYRSPROFIT = job.PriorYearsProfit.value();
    entry.CONTRACTAMOUNT = job.CurrentContract.value();
    entry.TOTALBILLEDTODATE = job.Billed.value();
  }

  // A non-zero estimate on the job replaces the sum of the lines' projected costs; the two are
  // never added together.
  const bool estimated = !job.EstimatedTotalCost.value().isZero();
  if (estimated) entry.ESTTOTALCOST = job.EstimatedTotalCost.value();
  std::vector<JCCODRecord> details;
  std::map<std::uint32_t, std::int32_t> orderDates;
  // Loaded once per job, ahead of the line loop, since budgetAfterCutoff needs them for each line.
  if (withCutoff) {
    details = jobChangeOrderDetails(job);
    for (const JCCOHRecord& order : jobChangeOrders(job)) orderDates.emplace(order.COID, order.OriginationDate);
  }
  // With jobRow 0 the loop does not run, and the budget, cost and labor sums stay at zero.
  for (std::size_t at = jobRow; jobRow != 0 && at < rows && queue[at].JobID == entry.JOBID; ++at) {
    const JCCalcRow& line = queue[at];
    entry.TOTALBUDGETED = entry.TOTALBUDGETED + line.CurrentBudget.value();
    if (withCutoff) entry.TOTALBUDGETED = entry.TOTALBUDGETED - budgetAfterCutoff(line.EntryMask.str(), details, orderDates, cutoff);
    entry.TOTALCOSTTODATE = entry.TOTALCOSTTODATE + line.Cost.value();
    if (!estimated) entry.ESTTOTALCOST = entry.ESTTOTALCOST + line.Projected.value();
    entry.LABORCOST = entry.LABORCOST + line.LaborCost.value();
    entry.LABOROVERHEAD = entry.LABOROVERHEAD + line.BurdenCost.value();
    // Other cost is the remainder, so the three parts add up to the line's cost: 1,000 less 400
    // labor and 100 burden leaves 500.
    entry.OTHERCOST = entry.OTHERCOST + (line.Cost.value() - line.LaborCost.value() - line.BurdenCost.value());
  }
  entry.COMPLETIONDATE = job.CompletionDate;

  const std::string status = vlt::clip(job.CompletionStatus.str());
  if (status == "C" || status == "I")
    entry.COMPLETIONSTATUS = status;
  else
    entry.COMPLETIONSTATUS =
        entry.TOTALCOSTTODATE >= entry.ESTTOTALCOST && !entry.TOTALCOSTTODATE.isZero() ? "C" : "I";
  const std::string limit = vlt::clip(definition_.COMPLETEINPROCESS.str());
  if ((limit == "C" && entry.COMPLETIONSTATUS == "I") || (limit == "I" && entry.COMPLETIONSTATUS == "C")) return false;

  // Setting 2 lifts the contract to the billed amount: 110,000 billed on a contract of 100,000
  // gives 110,000, and with a budget of 90,000 the difference below becomes 20,000.
  if (contractOverBilled(definition_) == 2 && entry.TOTALBILLEDTODATE > entry.CONTRACTAMOUNT)
    entry.CONTRACTAMOUNT = entry.TOTALBILLEDTODATE;
  // Setting 2 keeps the estimate from falling below the cost already booked.
  if (costOverProjected(definition_) == 2 && entry.TOTALCOSTTODATE > entry.ESTTOTALCOST)
    entry.ESTTOTALCOST = entry.TOTALCOSTTODATE;
  entry.CONTRACTLESSBUDGET = entry.CONTRACTAMOUNT - entry.TOTALBUDGETED;

  if (includeCustomerName(definition_) != 0) {
    entry.CUSTOMER1 = customerText(job.CustomerID);
    entry.CUSTOMER2 = customerText(job.CustomerID2);
  }
  return true;
}

}  // namespace

// Takes the first Systems record. If it cannot be read, or a title is blank, the default in
// ManagerTitles stands.
ManagerTitles companyManagerTitles() {
  ManagerTitles titles;
  if (Systems.ensureOpen() != 0 || Systems.setFileOrder() != 0 || Systems.next() != 0) return titles;
  if (!vlt::clip(SYS.ProjectManagerTitle.str()).empty()) titles.projectManager = vlt::clip(SYS.ProjectManagerTitle.str());
  if (!vlt::clip(SYS.SuperintendentTitle.str()).empty()) titles.superintendent = vlt::clip(SYS.SuperintendentTitle.str());
  return titles;
}

// The CalcRun is a named local so that it outlives the temporary Gather and covers the whole run.
BondingFigures GatherBondingJobs(JCLimitsRecord& definition, std::int32_t forcedManager, const ManagerTitles& titles) {
  CalcRun run;
  return Gather(definition, forcedManager, titles).run();
}

}  // namespace vltjc
