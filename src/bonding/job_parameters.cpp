/*
 * Changes and sums the bonding values of jobs, using the thread's JCHeader and JCCost buffers as
 * the current record. Two walkers, one over a job's budget lines and one over all jobs, call a
 * function for each record; the public functions supply the work and wrap writes in a transaction.
 * A callback that stops a walk leaves the code at 0, so write failures travel separately in a
 * captured string. A return before commit lets the transaction guard roll back.
 */
#include "bonding/job_parameters.h"

#include <chrono>
#include <functional>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

// Takes the current error text at the moment of the call, so call it straight after the failed
// operation. In a return statement the text is built before the transaction guard is destroyed.
vlt::Error bondingTableError(std::string_view what) { return vlt::fail(vlt::errorText() + " " + std::string(what)); }

// True only when all four amounts are zero and the status is "E"; one differing value makes the
// job count as changed.
bool valuesAreReset(const JCHeaderRecord& job) {
  return job.EstimatedTotalCost.value().isZero() && job.PriorYearsCost.value().isZero() &&
         job.PriorYearsProfit.value().isZero() && job.PriorYearsBillings.value().isZero() &&
         job.CompletionStatus == "E";
}

// Walks the job's budget lines (the thread's JCCost buffer); false from
// `each` stops. 0, or the code of a failed read.
int forEachBudgetLine(std::string_view jobId, const std::function<bool()>& each) {
  if (JCCost.ensureOpen() != 0) return vlt::errorCode();
  JCCost.clear();
  // The key is set on a cleared record and the walk starts from there. For lines of A100, A100 and
  // A101, the third read finds another job and ends the walk with 0.
  JCC.JobID = vlt::clip(jobId);
  int code = JCCost.setFrom(JCCost.KEYJOBID);
  while (code == 0 && (code = JCCost.next()) == 0) {
    if (JCC.JobID != vlt::clip(jobId)) return 0;
    if (!each()) return 0;
  }
  // Running out of records is the normal end, for instance after the last job's lines, and is not
  // reported as an error.
  return code == vlt::err::RecordNotAvailable ? 0 : code;
}

// Walks every job (the thread's JCHeader buffer) in job order.
int forEachJob(const std::function<bool()>& each) {
  // Does not open JCHeader itself, so callers must have done so.
  int code = JCHeader.set(JCHeader.KEYJOBID);
  while (code == 0 && (code = JCHeader.next()) == 0)
    if (!each()) return 0;
  return code == vlt::err::RecordNotAvailable ? 0 : code;
}

}  // namespace

bool resetBondingValues(JCHeaderRecord& job) {
  if (valuesAreReset(job)) return false;
  job.EstimatedTotalCost = Decimal();
  job.PriorYearsBillings = Decimal();
  job.PriorYearsProfit = Decimal();
  job.PriorYearsCost = Decimal();
  job.CompletionStatus = "E";
  return true;
}

vlt::Result<void> snapshotJob(JCHeaderRecord& job) {
  if (JCCost.ensureOpen() != 0) return bondingTableError("Opening JCCost");
  vlt::data::Transaction transaction(std::chrono::seconds(5), {&JCCost});
  if (transaction.begin() != 0) return bondingTableError("Writing JCCost");
  std::string failure;
  const int code = forEachBudgetLine(job.JobID.str(), [&failure] {
    JCC.PriorMonthBudget = JCC.CurrentBudget.value();
    if (JCCost.update() != 0) failure = vlt::errorText() + " Writing JCCost";
    return failure.empty();
  });
  if (code != 0) return bondingTableError("Reading JCCost");
  if (!failure.empty()) return vlt::fail(failure);  // the guard rolls the lines back
  if (transaction.commit() != 0) return bondingTableError("Writing JCCost");
  // Set only after the commit, so a failed snapshot leaves the caller's record unchanged.
  job.PriorMonthContract = job.CurrentContract.value();
  return {};
}

// A job without budget lines gives zero for both sums and is not an error.
vlt::Result<JobBudgetTotals> jobBudgetTotals(std::string_view jobId) {
  JobBudgetTotals totals;
  const int code = forEachBudgetLine(jobId, [&totals] {
    totals.costToDate += JCC.CostToDate.value();
    totals.budget += JCC.CurrentBudget.value();
    return true;
  });
  if (code != 0) return bondingTableError("Reading JCCost");
  return totals;
}

vlt::Result<void> updateMonthEndFigures() {
  if (JCHeader.ensureOpen() != 0 || JCCost.ensureOpen() != 0) return bondingTableError("Opening JCHeader");
  vlt::data::Transaction transaction(std::chrono::seconds(5), {&JCHeader, &JCCost});
  if (transaction.begin() != 0) return bondingTableError("Writing JCHeader");
  std::string failure;
  const int code = forEachJob([&failure] {
    // The inner walk moves through JCCost only, so the job in the JCH buffer is still the current
    // one when its contract is copied below.
    const int lines = forEachBudgetLine(JCH.JobID.str(), [&failure] {
      JCC.PriorMonthBudget = JCC.CurrentBudget.value();
      if (JCCost.update() != 0) failure = vlt::errorText() + " Writing JCCost";
      return failure.empty();
    });
    if (lines != 0) failure = vlt::errorText() + " Reading JCCost";
    // Stops before the job is written when one of its lines failed; the commit is then never
    // reached, and jobs already done are undone as well.
    if (!failure.empty()) return false;
    JCH.PriorMonthContract = JCH.CurrentContract.value();
    if (JCHeader.update() != 0) failure = vlt::errorText() + " Writing JCHeader";
    return failure.empty();
  });
  if (code != 0) return bondingTableError("Reading JCHeader");
  if (!failure.empty()) return vlt::fail(failure);  // the guard rolls every record back
  if (transaction.commit() != 0) return bondingTableError("Writing JCHeader");
  return {};
}

// Unlike the month-end update, one job that cannot be saved does not end the walk: its ID is noted
// and the others are still committed. With 10 jobs, 4 of them already reset and 1 failing, written
// is 5 and failed holds 1 ID.
vlt::Result<ResetAllOutcome> resetAllBondingValues() {
  if (JCHeader.ensureOpen() != 0) return bondingTableError("Opening JCHeader");
  vlt::data::Transaction transaction(std::chrono::seconds(5), {&JCHeader});
  if (transaction.begin() != 0) return bondingTableError("Saving JCHeader");
  ResetAllOutcome outcome;
  const int code = forEachJob([&outcome] {
    if (!resetBondingValues(JCH)) return true;
    if (JCHeader.update() == 0)
      ++outcome.written;
    else
      outcome.failed.push_back(vlt::clip(JCH.JobID.str()));
    return true;
  });
  if (code != 0) return bondingTableError("Reading JCHeader");
  if (transaction.commit() != 0) return bondingTableError("Saving JCHeader");
  return outcome;
}

// With 5 written and A100 and B200 failed, the text is "Process Complete, 5 Jobs Modified.||These
// jobs could not be saved:|A100, B200".
std::string resetAllClosingText(const ResetAllOutcome& outcome) {
  std::string text = "Process Complete, " + std::to_string(outcome.written) + " Jobs Modified.";
  if (outcome.failed.empty()) return text;
  text += "||These jobs could not be saved:|";
  for (std::size_t i = 0; i < outcome.failed.size(); ++i) text += (i == 0 ? "" : ", ") + outcome.failed[i];
  return text;
}

}  // namespace vltjc
