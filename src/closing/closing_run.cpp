/*
 * Treats the tagged jobs one after another, each in a transaction of its own, and sorts the
 * outcomes into a result the window can show. closeTaggedJobs() walks the tags and calls
 * treatJob(), which finds and holds the job, reconciles its orders if asked, then deletes or marks
 * it and commits. The outcome decides whether the tag goes or stays. closingProblemsText() turns
 * what was left over into one message.
 */
#include "closing/closing_run.h"

#include <optional>

#include "closing/open_billings.h"
#include "closing/order_reconciliation.h"
#include "jobs/job_deletion.h"
#include "jobs/job_rows.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/po.h"
#include "platform/data/transaction.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

// The code from hold() that means the record is in another session's hands; other non-zero codes
// count as failures.
constexpr int kHeldByAnother = 43;
constexpr std::chrono::seconds kJobWait{5};

// The date of the job's last "J/C" ledger line, in record order.
std::optional<std::int32_t> lastJobCostDate(const std::string& job) {
  if (GLTrans.ensureOpen() != 0) return std::nullopt;
  GLTrans.clear();
  GLT.JobID = job;
  if (GLTrans.setFrom(GLTransFile::KEYJOBID) != 0) return std::nullopt;
  std::optional<std::int32_t> date;
  // Reading starts at the job's first line by key and stops at the first line of another job.
  // Later matches overwrite earlier ones, so lines dated 100, 120 and 110 in that order give 110,
  // not the latest date.
  while (GLTrans.next() == 0 && clip(GLT.JobID.str()) == job)
    if (clip(GLT.JournalID.str()) == "J/C") date = static_cast<std::int32_t>(GLT.TransDate);
  return date;
}

// Changes the record buffer alone; treatJob() writes it with update().
void markJob(const ClosingRun& run, JCHeaderRecord& job) {
  if (run.reopen) {
    job.Closed = 0;
    job.PrintBonding = 1;
    job.Active = 1;
    job.ClosedPeriod = 0;
    job.DateClosed = 0;
    return;
  }
  job.Closed = 1;
  job.PrintBonding = 0;
  job.Active = 0;
  // Going through the unsigned type keeps the low 16 bits: period 40000 is stored as -25536, and
  // reading it back as unsigned gives 40000 again.
  job.ClosedPeriod = static_cast<std::int16_t>(static_cast<std::uint16_t>(run.period));
  if (!run.ledgerDates) {
    job.DateClosed = run.date;
  } else if (const std::optional<std::int32_t> date = lastJobCostDate(clip(job.JobID.str()))) {
    // A stored date survives here, while re-opening sets it to 0; a job re-opened and then closed
    // without "J/C" lines therefore gets today's date.
    job.DateClosed = *date;
  } else if (static_cast<std::int32_t>(job.DateClosed) == 0) {
    job.DateClosed = vlt::today();
  }
}

// Treated and NotDeleted follow a commit; the other three leave treatJob() before one, so nothing
// of that job is saved.
enum class JobOutcome { Treated, Gone, Held, Failed, NotDeleted };

struct JobTreatment {
  JobOutcome outcome = JobOutcome::Failed;
  std::string jobId;
  std::string failure;
  std::vector<OpenBilling> billings;
  std::vector<std::uint32_t> attachments;
};

// Works on a copy that keeps the job ID found so far, so the message can name the job.
JobTreatment failedWith(JobTreatment treatment, std::string failure) {
  treatment.outcome = JobOutcome::Failed;
  treatment.failure = std::move(failure);
  return treatment;
}

// One job in its own transaction; the guard rolls back every path but the
// commit.
JobTreatment treatJob(const ClosingRun& run, std::uint32_t recordId, std::vector<std::string>& unconverted) {
  JobTreatment treatment;
  // The files are named up front: the job header and those that reconciling or deleting may touch.
  // GLTrans, which is just read for the date, is not among them.
  vlt::data::Transaction transaction(kJobWait, {&JCHEADERALIAS, &POMaster, &PODetail, &INMaster, &JCCost});
  if (transaction.begin() != 0) return failedWith(treatment, clip(vlt::errorText()) + " Saving JCHeader");
  if (JCHEADERALIAS.ensureOpen() != 0) return failedWith(treatment, clip(vlt::errorText()) + " Saving JCHeader");
  JCHEADERALIAS.clear();
  JCH1.RecordID = recordId;
  if (JCHEADERALIAS.fetch(JCHeaderFile::KEYRECORDID) != 0) {
    treatment.outcome = JobOutcome::Gone;
    return treatment;
  }
  treatment.jobId = clip(JCH1.JobID.str());
  // The hold comes before the first change, so a job in use elsewhere is skipped with its orders
  // untouched.
  if (const int held = JCHEADERALIAS.hold()) {
    if (held == kHeldByAnother) {
      treatment.outcome = JobOutcome::Held;
      return treatment;
    }
    return failedWith(treatment, clip(vlt::errorText()) + " Saving JCHeader");
  }
  const bool deleting = run.deleteJobs && !run.reopen;
  // Looked up before the delete is decided: a single open billing sends the job down the marking
  // branch instead.
  if (deleting) treatment.billings = openBillings(treatment.jobId);
  if (run.reconcileOrders) {
    OrderReconciliation orders = reconcileJobOrders(treatment.jobId);
    // Returning here rolls back the order lines already changed for this job.
    if (!orders.failure.empty()) return failedWith(treatment, orders.failure);
    // The list is shared by all jobs of the run, so each line gets its job ID in front.
    for (std::string& line : orders.unconverted) unconverted.push_back(treatment.jobId + ", " + line);
  }
  if (deleting && treatment.billings.empty()) {
    const JobDeletionResult deleted = deleteJobWithin(treatment.jobId, treatment.attachments);
    // The deletion's own error code is preferred; 0 means it gave none, and the current error text
    // is used.
    if (deleted.outcome != JobDeletion::Deleted)
      return failedWith(treatment, (deleted.errorCode != 0 ? clip(std::string(vlt::errorTextFor(deleted.errorCode)))
                                                            : clip(vlt::errorText())) +
                                       " Deleting JCHeader");
  } else {
    markJob(run, JCH1);
    if (JCHEADERALIAS.update() != 0) return failedWith(treatment, clip(vlt::errorText()) + " Saving JCHeader");
  }
  if (transaction.commit() != 0) return failedWith(treatment, clip(vlt::errorText()) + " Saving JCHeader");
  treatment.outcome = deleting && !treatment.billings.empty() ? JobOutcome::NotDeleted : JobOutcome::Treated;
  return treatment;
}

}  // namespace

ClosingResult closeTaggedJobs(const ClosingRun& run) {
  ClosingResult result;
  vlt::ui::Tags& tags = vlt::suite::TAGQUE();
  // The IDs are copied first because the loop removes tags as it goes.
  const std::vector<std::int64_t> tagged = tags.ids();
  for (const std::int64_t id : tagged) {
    JobTreatment job = treatJob(run, static_cast<std::uint32_t>(id), result.unconverted);
    switch (job.outcome) {
      case JobOutcome::Treated:
        ++result.treated;
        // Runs after the commit, since removed copies could not be brought back by a rollback. The
        // list is empty for a job that was marked, not deleted.
        removeStoredCopies(job.attachments);
        tags.remove(id);
        break;
      case JobOutcome::Gone:
        tags.remove(id);
        break;
      case JobOutcome::Held:
        result.held.push_back(job.jobId);
        break;
      case JobOutcome::Failed:
        // A failure before the job was read has no ID, so the prefix is left out.
        result.failed.push_back((job.jobId.empty() ? std::string() : job.jobId + ": ") + job.failure);
        break;
      case JobOutcome::NotDeleted:
        // Counted as treated because the closing was saved, yet its tag stays.
        ++result.treated;
        result.notDeleted.push_back({job.jobId, std::move(job.billings)});
        break;
    }
  }
  return result;
}

// Sections without lines add nothing, so a smooth run gives an empty text. Held jobs A1 and A2
// give the heading followed by "|    A1|    A2", and a further section is set off by "||".
std::string closingProblemsText(const ClosingResult& result) {
  std::string text;
  auto section = [&text](const std::string& heading, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    if (!text.empty()) text += "||";
    text += heading;
    for (const std::string& line : lines) text += "|    " + line;
  };
  section("These jobs are in use by another user and stay tagged:", result.held);
  section("These jobs could not be saved and stay tagged, unchanged:", result.failed);
  std::vector<std::string> kept;
  for (const JobWithOpenBillings& job : result.notDeleted) kept.push_back(job.jobId);
  section("These jobs have open billings: they were closed but not deleted and stay tagged:", kept);
  section("These purchase-order lines have no conversion to their item's stock unit; the item's quantity on order "
          "was left as it was:",
          result.unconverted);
  return text;
}

}  // namespace vltjc
