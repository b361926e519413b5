// Removing jobs for good, and marking them inactive.
//
// A job may be deleted only when nothing outside job cost still refers to
// it. An open job must have no row in the ledger, receivables, payables or
// payroll (it has to go through job closing first); a closed job must have
// no open receivable billing (a billing of type "P" does not count; one is
// open while its amount is not fully paid or its retention not fully paid
// or reconciled). A closed job's ledger rows stay where closing put them.
// testJobDeletion answers for the job in the record it is given and, for a
// closed job, puts the open billings into the module's OpenBillingsQ.
//
// deleteJob removes the job record, every row the job owns (job_rows.h) and
// writes the audit row "Deleted job (<ID>) <name>", all in one write
// transaction: a failure anywhere leaves job and rows whole. The files the
// job's attachments name are the user's own and stay; the copies the
// company's attachment store keeps of them go once the deletion is
// committed. The job list's
// Delete, its "Delete Tagged" and the job form's delete all come here.
//
// deleteTaggedJobs and markTaggedInactive act on the job list's tags
// (TAGQUE, record IDs), from the last to the first, with the list's
// questions and messages; the access check is the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/tables/jc_job.h"

namespace vltjc {

enum class DeletionTest { Deletable, OpenBillings, LedgerRows };
DeletionTest testJobDeletion(const vlt::tables::JCHeaderRecord& job);

// The deletion test with the single delete's answers: a closed job with open
// billings beeps and shows them (BrowseOpenBillings), an open job with
// ledger rows beeps and says it must be closed first.
bool jobMayBeDeleted(const vlt::tables::JCHeaderRecord& job);

enum class JobDeletion { Deleted, Gone, Failed };
struct JobDeletionResult {
  JobDeletion outcome = JobDeletion::Failed;
  // The run time's code when the job record itself could not be removed, 0
  // when a message already said what failed.
  int errorCode = 0;
};
// The message for a failure has been shown unless errorCode is set.
JobDeletionResult deleteJob(const std::string& jobId);
// The same removal inside the caller's write transaction (the closing's, one
// per job): the caller commits, or rolls back on anything but Deleted, and
// once committed removes the stored copies of `attachments`
// (removeStoredCopies of job_rows.h).
JobDeletionResult deleteJobWithin(const std::string& jobId, std::vector<std::uint32_t>& attachments);

// The job form's delete: the test, then deleteJob; true when the job is gone.
bool deleteJobFromForm(const vlt::tables::JCHeaderRecord& job);

// "Delete Tagged": asks, deletes what passes the test, reports the count.
void deleteTaggedJobs();
// "Mark Tagged Inactive": asks, inactivates the open active jobs and untags
// every job dealt with; a job that could not be written (another user holds
// it) keeps its tag and is named in the closing message, which then never
// reports success.
void markTaggedInactive();

// "Job <ID> cannot be deleted at this time. ..." for an open job with ledger rows.
std::string ledgerRowsText(const std::string& jobId, bool singleDelete);
std::string cannotDeleteCaption(const std::string& jobId);

}  // namespace vltjc
