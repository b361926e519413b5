/*
 * Turns a saved definition into the sorted list of change orders to print. chooseChangeOrders
 * collects the definition's job list, narrows the JCCOH view to the wanted jobs, tests each order
 * read by date, status and job, and passes the rows kept to sortListed. The table buffers are
 * shared, so the helpers hand back values copied out of them. The view must stay in job order,
 * because the job test is worked out once for each run of orders with the same job.
 */
#include "changeorders/co_listing_selection.h"

#include <algorithm>
#include <compare>
#include <set>

#include "changeorders/co_listing_definition.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/view.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_limits.h"
#include "reports/analysis/job_selection.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// The phase's sort number; nothing when the phase cannot be read.
std::optional<std::uint32_t> phaseSortOf(std::uint32_t phase) {
  // Phase 0 stands for no phase and is answered without touching the table.
  if (phase == 0 || JCPhase.ensureOpen() != 0) return std::nullopt;
  JCPhase.clear();
  JCP.RecordID = phase;
  if (JCPhase.fetch(JCPhase.KEYRECORDID) != 0) return std::nullopt;
  return JCP.SortID;
}

bool jobOfOrder(std::string_view jobId, JCHeaderRecord& job) {
  if (JCHeader.ensureOpen() != 0) return false;
  JCHeader.clear();
  JCH.JobID = jobId;
  if (JCHeader.fetch(JCHeader.KEYJOBID) != 0) return false;
  job = JCH;
  return true;
}

// The chosen key's order between two rows of one job and phase.
std::strong_ordering byChosenKey(std::uint8_t order, const ListedChangeOrder& a, const ListedChangeOrder& b) {
  // Change-order ID order falls to the default: equal here leaves the decision to the ID
  // comparison that ends sortListed.
  switch (order) {
    case co_listing_order::OriginationDate: return a.QDATE <=> b.QDATE;
    case co_listing_order::Description: return vlt::compareText(a.QDESCRIPTION, b.QDESCRIPTION);
    case co_listing_order::Status: return vlt::compareText(a.QSTATUS, b.QSTATUS);
    default: return std::strong_ordering::equal;
  }
}

void sortListed(std::vector<ListedChangeOrder>& rows, const JCLimitsRecord& definition) {
  const bool byPhase = byBillingPhase(definition) == 1;
  const std::uint8_t order = definition.PRINTORDER;
  // Phases are compared by sort number alone, so orders whose phases cannot be read share
  // kUnphasedSort and mix by the chosen key. Rows equal in everything keep their reading order.
  std::stable_sort(rows.begin(), rows.end(), [&](const ListedChangeOrder& a, const ListedChangeOrder& b) {
    if (const auto job = vlt::compareText(a.QJOBID, b.QJOBID); job != 0) return job < 0;
    if (byPhase && a.QPHASESORT != b.QPHASESORT) return a.QPHASESORT < b.QPHASESORT;
    if (const auto key = byChosenKey(order, a, b); key != 0) return key < 0;
    return vlt::compareText(a.QCONUMBER, b.QCONUMBER) < 0;
  });
}

}  // namespace

bool statusChosen(const JCLimitsRecord& definition, std::string_view status) {
  const std::string name = vlt::clip(status);
  if (name == "Internal") return internalStatus(definition) != 0;
  if (name == "Approved") return approvedStatus(definition) != 0;
  if (name == "Pending") return pendingStatus(definition) != 0;
  if (name == "Rejected") return rejectedStatus(definition) != 0;
  return true;
}

std::vector<ListedChangeOrder> chooseChangeOrders(const JCLimitsRecord& definition, std::int32_t forcedManager) {
  std::vector<ListedChangeOrder> rows;
  vlt::Queue<JobListEntry> jobList;
  std::set<std::string> listed;
  if (definition.SELECTEDJOBS == kSelectList) {
    forEachListRow(definition.LimitID, list_type::Jobs, [&](const LIMLISTRecord& row) {
      jobList.append(JobListEntry{row.StringValue.str()});
      listed.insert(vlt::clip(row.StringValue.str()));
    });
    // An empty job list chooses nothing; it does not mean all jobs.
    if (listed.empty()) return rows;
  }
  const JobSelection jobs(definition, jobList, forcedManager, JobRules::ChangeOrderListing);
  const std::optional<DayRange> dates = transactionDates(definition);
  const bool byPhase = byBillingPhase(definition) == 1;

  if (Access_JCCOH.ensureOpen() != 0) return rows;
  vlt::data::View orders(Access_JCCOH);
  orders.order(Access_JCCOH.KEYJOBID);
  if (definition.SELECTEDJOBS == kSelectRange) {
    const TextRange range = jobRange(definition);
    orders.where(vlt::data::ge(&JCCOHRecord::JobID, range.from));
    if (range.to) orders.where(vlt::data::le(&JCCOHRecord::JobID, *range.to));
  } else if (definition.SELECTEDJOBS == kSelectList) {
    orders.where(vlt::data::in(&JCCOHRecord::JobID, std::vector<std::string>(listed.begin(), listed.end())));
  }
  if (StopIfUnreadable(orders.set()) != 0) return rows;

  // The job of the last order read and whether it passed: a job's orders
  // follow one another.
  std::string lastJob;
  bool lastJobPasses = false;
  bool first = true;
  while (StopIfUnreadable(orders.next()) == 0) {
    // The job tests and the phase lookup below read other tables, so the order is held in a copy
    // of its own.
    const JCCOHRecord order = JCCOH;
    if (dates && !dates->contains(order.OriginationDate)) continue;
    if (!statusChosen(definition, order.Status.str())) continue;
    const std::string jobId = vlt::clip(order.JobID.str());
    // The cheaper date and status tests come first, so a job is looked up only when one of its
    // orders passes them. The first flag matters for a blank job ID, which would otherwise match
    // the empty lastJob and be dropped without a lookup.
    if (first || jobId != lastJob) {
      first = false;
      lastJob = jobId;
      JCHeaderRecord job{};
      lastJobPasses = jobOfOrder(jobId, job) && jobs.selects(job);
    }
    if (!lastJobPasses) continue;

    ListedChangeOrder row;
    row.QCOID = order.COID;
    row.QCONUMBER = vlt::clip(order.ChangeOrderID.str());
    row.QDATE = order.OriginationDate;
    // Sorting by description sees only these 30 characters; orders that differ later on fall back
    // to their change-order ID.
    row.QDESCRIPTION = vlt::clip(vlt::cut(order.Description.str(), 30));
    row.QSTATUS = vlt::clip(order.Status.str());
    row.QJOBID = jobId;
    if (byPhase) {
      row.QPHASEID = order.PhaseID;
      // Sort numbers 10 and 20 and an unphased order give 10, 20, 2000000000, which puts the
      // unphased one last in its job.
      row.QPHASESORT = phaseSortOf(order.PhaseID).value_or(kUnphasedSort);
    }
    rows.push_back(std::move(row));
  }
  sortListed(rows, definition);
  return rows;
}

}  // namespace vltjc
