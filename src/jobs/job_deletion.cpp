/*
 * Decides whether a job may be deleted, deletes it together with its rows, and marks tagged jobs
 * inactive. The form and the tagged command both go through testJobDeletion before deleteJob,
 * which makes no such test itself, so a new caller has to do the same. Job headers are read and
 * written through JCHEADERALIAS and its one buffer JCH1, which later calls overwrite; what is
 * needed afterwards is copied out first. The tagged commands share TAGQUE and take a tag off once
 * its job is dealt with.
 */
#include "jobs/job_deletion.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "closing/open_billings.h"
#include "frame/frame.h"
#include "jobs/audit_log.h"
#include "jobs/job_rows.h"
#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// How long deleteJob's transaction may wait to begin before the user gets the standard warning.
constexpr std::chrono::seconds kDeletionWait{5};

// Whether the table holds a row whose job field is `job`, found by its job key.
template <class T, class Field>
bool jobHasRowIn(vlt::data::File<T>& file, vlt::data::KeyRef<T> key, Field& jobField, const std::string& job) {
  if (file.ensureOpen() != 0) return false;
  file.clear();
  // `jobField` has to be the key field in this file's own buffer: it carries the search value in
  // and the found row's job out.
  jobField = job;
  // setFrom positions by key and next reads the row there, which may belong to a following job.
  // Looking for "100" when only "1001" has rows reads "1001", and the comparison turns it down.
  // `job` must come in already clipped for that comparison to hold.
  return file.setFrom(key) == 0 && file.next() == 0 && clip(jobField.str()) == job;
}

// Fills OpenBillingsQ with the job's open billings; true when there are any.
bool openBillingsOf(const std::string& job) {
  auto& queue = jobsModule().OpenBillingsQ;
  // Emptied first, so the queue holds this job's billings alone and no rows of a job tested
  // earlier.
  queue.free();
  for (const OpenBilling& billing : openBillings(job)) queue.append(billing);
  return queue.records() > 0;
}

std::string tagCountText(std::size_t tags) {
  // One tag gives "the tagged job", three give "the 3 tagged jobs".
  return tags == 1 ? std::string("the tagged job") : "the " + std::to_string(tags) + " tagged jobs";
}

}  // namespace

std::string cannotDeleteCaption(const std::string& jobId) { return "Cannot Delete Job " + clip(jobId) + "!"; }

std::string ledgerRowsText(const std::string& jobId, bool singleDelete) {
  // Both texts say the same; they differ only in the blanks around the full stop and the "|" line
  // breaks.
  if (singleDelete)
    return "Job " + clip(jobId) + " cannot be deleted at this time.  Before |" +
           "a job can be deleted, it must first be closed using |" +
           "the 'Close Jobs' option from the Job Costing menu.";
  return "Job " + clip(jobId) + " cannot be deleted at this time. Before|" +
         "a job can be deleted, it must first be closed using|" + "the 'Close Jobs' option from the Job Costing menu.";
}

DeletionTest testJobDeletion(const JCHeaderRecord& record) {
  const std::string job = clip(record.JobID.str());
  // Once a job is closed only its open billings can block it; its ledger rows no longer count.
  // OpenBillingsQ is refilled on this path alone.
  if (record.Closed != 0) return openBillingsOf(job) ? DeletionTest::OpenBillings : DeletionTest::Deletable;
  // The search stops at the first table that has a row for the job. It moves the buffers of the
  // tables it reads, so callers should not rely on a position they held there.
  const bool used = jobHasRowIn(GLTrans, GLTransFile::KEYJOBID, GLT.JobID, job) ||
                    jobHasRowIn(ARInv, ARInvFile::KEYJOBID, ARI.JobID, job) ||
                    jobHasRowIn(ARRCPT, ARRCPTFile::KEYJOBID, ARR.JobID, job) ||
                    jobHasRowIn(APInv, APInvFile::KEYJOBID, API.JobID, job) ||
                    jobHasRowIn(APDETAIL, APDETAILFile::KEYJOBID, APD.JobID, job) ||
                    jobHasRowIn(PRDETAIL, PRDETAILFile::KEYJOBID, PRDET.JobID, job);
  return used ? DeletionTest::LedgerRows : DeletionTest::Deletable;
}

bool jobMayBeDeleted(const JCHeaderRecord& job) {
  const std::string id = clip(job.JobID.str());
  switch (testJobDeletion(job)) {
    case DeletionTest::OpenBillings:
      ui::beep();
      // testJobDeletion has just filled OpenBillingsQ with this job's billings, so the reason for
      // the refusal is shown as a list and not as a message.
      openProcedure("BrowseOpenBillings");
      return false;
    case DeletionTest::LedgerRows:
      ui::beep();
      ui::Message(ledgerRowsText(id, true), cannotDeleteCaption(id), ui::Icon::Warning);
      return false;
    case DeletionTest::Deletable:
      break;
  }
  return true;
}

// Starts no transaction of its own: the caller must hold one and roll it back unless the outcome
// is Deleted, since the header may already be gone when a later step fails. `attachments` is
// passed on to removeJobRows, and the caller removes those stored copies after its commit.
JobDeletionResult deleteJobWithin(const std::string& jobId, std::vector<std::uint32_t>& attachments) {
  const std::string job = clip(jobId);
  JobDeletionResult result;
  if (JCHEADERALIAS.ensureOpen() != 0) {
    result.errorCode = vlt::errorCode();
    return result;
  }
  JCHEADERALIAS.clear();
  JCH1.JobID = job;
  // A blank ID is answered as Gone without a read.
  if (job.empty() || JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID) != 0) {
    result.outcome = JobDeletion::Gone;
    return result;
  }
  // The audit line needs the ID and name after the header has been removed, so the record is
  // copied now.
  const JCHeaderRecord deleted = JCH1;
  if (JCHEADERALIAS.remove() != 0) {
    result.errorCode = vlt::errorCode();
    return result;
  }
  // No error code is set here. Callers add a message of their own only for a failure with a
  // nonzero code, so the user is not told twice.
  if (!removeJobRows(job, attachments)) return result;  // said which table
  // Comes last, when the header and its rows are out. The result of the write is dropped, so a
  // failed log entry does not stop the deletion.
  AuditLog log(kAuditAreaJobSetup);
  (void)log.write("Deleted job (" + clip(deleted.JobID.str()) + ") " + deleted.JobName.str());
  result.outcome = JobDeletion::Deleted;
  return result;
}

// Runs one job's deletion as a single transaction and touches the stored attachment copies only
// after it has been committed.
JobDeletionResult deleteJob(const std::string& jobId) {
  JobDeletionResult result;
  vlt::data::Transaction transaction(kDeletionWait, {&JCHEADERALIAS, &JCCost, &Access_JCCOH, &Notes, &USERLOG});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Delete", "JCHeader");
    return result;
  }
  std::vector<std::uint32_t> attachments;
  result = deleteJobWithin(jobId, attachments);
  if (result.outcome != JobDeletion::Deleted) return result;  // the guard rolls back
  if (transaction.commit() != 0) {
    // deleteJobWithin has already set Deleted, which is no longer true once the commit fails.
    result.outcome = JobDeletion::Failed;
    result.errorCode = vlt::errorCode();
    return result;
  }
  // Stored copies would not come back with a rollback, so they are removed only when the rows are
  // gone for good.
  removeStoredCopies(attachments);
  return result;
}

bool deleteJobFromForm(const JCHeaderRecord& job) {
  if (!jobMayBeDeleted(job)) return false;
  const JobDeletionResult result = deleteJob(job.JobID.str());
  // A Gone outcome also returns false, but without a message.
  if (result.outcome == JobDeletion::Failed && result.errorCode != 0)
    ui::Message(std::string(vlt::errorTextFor(result.errorCode)) + " Deleting JCHeader", "", ui::Icon::Exclamation);
  return result.outcome == JobDeletion::Deleted;
}

void deleteTaggedJobs() {
  ui::Tags& tags = vlt::suite::TAGQUE();
  if (tags.count() == 0) {
    ui::Message("Please first tag one or more jobs for deletion.", "No Jobs Tagged", ui::Icon::Information);
    return;
  }
  // No is listed first here, so Yes is answer 2, unlike the "&Yes|&No" questions on attachments.
  if (ui::Message("Are you sure you want to delete " + tagCountText(tags.count()) + "|from the system?",
                  "Confirm Multiple Job Deletion", ui::Icon::Question, "&No|&Yes", 1) != 2)
    return;
  int deleted = 0;
  // A copy of the IDs, so taking tags off inside the loop does not disturb it. The loop runs from
  // the last tag to the first.
  const std::vector<std::int64_t> tagged = tags.ids();
  for (auto at = tagged.rbegin(); at != tagged.rend(); ++at) {
    if (JCHEADERALIAS.ensureOpen() != 0) break;
    JCHEADERALIAS.clear();
    JCH1.RecordID = static_cast<std::uint32_t>(*at);
    // A record that cannot be read is passed over: it is not counted and keeps its tag.
    if (JCHEADERALIAS.fetch(JCHeaderFile::KEYRECORDID) != 0) continue;
    // The test and the deletion below both work through shared buffers, and deleteJob reloads
    // JCH1, so the loop keeps its own record.
    const JCHeaderRecord job = JCH1;
    const std::string id = clip(job.JobID.str());
    switch (testJobDeletion(job)) {
      case DeletionTest::OpenBillings:
        ui::Message("It has been determined that open and/or unposted |A/R billings still exist for Job " + id +
                        ".  The job|cannot be deleted until all outstanding receivable|amounts and retention are "
                        "fully reconciled.",
                    cannotDeleteCaption(id), ui::Icon::Warning);
        // Inside the switch, continue moves on to the next tagged job, while the break under
        // Deletable only leaves the switch and goes on to delete.
        continue;
      case DeletionTest::LedgerRows:
        ui::Message(ledgerRowsText(id, false), cannotDeleteCaption(id), ui::Icon::Warning);
        continue;
      case DeletionTest::Deletable:
        break;
    }
    // Each job has its own transaction, so jobs already deleted stay deleted when a later one
    // fails.
    const JobDeletionResult result = deleteJob(id);
    if (result.outcome == JobDeletion::Failed && result.errorCode != 0)
      ui::Message("Job " + id + " cannot be deleted at this time.  Error " + std::to_string(result.errorCode) + ".",
                  cannotDeleteCaption(id), ui::Icon::Warning);
    if (result.outcome != JobDeletion::Deleted) continue;
    ++deleted;
    // Only a deleted job loses its tag; refused and failed ones stay tagged for another try.
    tags.remove(*at);
  }
  if (deleted == 1)
    ui::Message("Job successfully deleted.", "Process Complete", ui::Icon::Tick);
  else if (deleted == 0)
    ui::Message("No jobs were successfully deleted.", "Process Unsuccessful", ui::Icon::Cross);
  else
    ui::Message("Jobs successfully deleted.", "Process Complete", ui::Icon::Tick);
}

void markTaggedInactive() {
  ui::Tags& tags = vlt::suite::TAGQUE();
  if (tags.count() == 0) {
    ui::Message("Please first tag one or more jobs for inactivation.", "No Jobs Tagged", ui::Icon::Information);
    return;
  }
  if (ui::Message("Are you sure you want to mark " + tagCountText(tags.count()) + "|as inactive?",
                  "Confirm Job Inactivation", ui::Icon::Question, "&No|&Yes", 1) != 2)
    return;
  if (JCHEADERALIAS.ensureOpen() != 0) {
    ui::Message(clip(vlt::errorText()) + " Opening JCHeader", "", ui::Icon::Exclamation);
    return;
  }
  // A job that could not be written (another user has it open) keeps its
  // tag, so the person can try again, and is named at the end.
  std::vector<std::string> notMarked;
  const std::vector<std::int64_t> tagged = tags.ids();
  for (auto at = tagged.rbegin(); at != tagged.rend(); ++at) {
    JCHEADERALIAS.clear();
    JCH1.RecordID = static_cast<std::uint32_t>(*at);
    if (JCHEADERALIAS.fetch(JCHeaderFile::KEYRECORDID) != 0) {
      // Only a record that no longer exists drops its tag; after other read errors the job may
      // still be there, so it stays tagged and is listed.
      if (vlt::errorCode() == vlt::err::RecordNotFound) {
        tags.remove(*at);  // the job is gone
        continue;
      }
      ui::Message(clip(vlt::errorText()) + " Getting JCHeader", "", ui::Icon::Exclamation);
      // The job ID could not be read, so the record number stands in for it, as in "(record 812)".
      notMarked.push_back("(record " + std::to_string(*at) + ")");
      continue;
    }
    const std::string id = clip(JCH1.JobID.str());
    // Only an open, active job needs writing. A closed or already inactive one is left unchanged
    // and just loses its tag below.
    if (JCH1.Closed == 0 && JCH1.Active == 1) {
      JCH1.Active = 0;
      if (JCHEADERALIAS.update() != 0) {
        ui::Message(clip(vlt::errorText()) + " Saving JCHeader", "", ui::Icon::Exclamation);
        notMarked.push_back(id);
        continue;
      }
    }
    tags.remove(*at);
  }
  if (notMarked.empty()) {
    ui::Message("Tagged jobs have been successfully marked inactive.", "Process Complete", ui::Icon::Tick);
    return;
  }
  std::reverse(notMarked.begin(), notMarked.end());  // back to record order
  std::string jobs;
  for (const std::string& id : notMarked) jobs += (jobs.empty() ? "" : ", ") + id;
  const bool one = notMarked.size() == 1;
  // With three jobs tagged and one not written, 1 < 3 gives "Process Incomplete"; with all three
  // not written the title is "Process Unsuccessful".
  const bool othersMarked = notMarked.size() < tagged.size();
  ui::Message((one ? "Job " + jobs + " was" : "Jobs " + jobs + " were") + " not marked inactive and " +
                  (one ? "stays" : "stay") + " tagged." +
                  (othersMarked ? "|The other tagged jobs have been marked inactive." : ""),
              othersMarked ? "Process Incomplete" : "Process Unsuccessful",
              othersMarked ? ui::Icon::Warning : ui::Icon::Cross);
}

}  // namespace vltjc
