// The job list "Job Setup" (BrowseJCHeader) and the job picker "Select a
// Job" (BrowseJCHeaderAlias).
//
// The job list shows JCHeader with its customer's name, limited by three
// status boxes ("Show Active Jobs", "Show Inactive Jobs", "Show Closed
// Jobs", kept as the entry "Jobs" of "Veltrane.ini" in the settings folder)
// and, for a user whose employee is a project manager or superintendent, to
// the jobs that employee manages (the box may be switched off only when the
// user's option 12 is "1"). Both conditions are code over the row, never a
// filter text. Closed jobs show red, inactive ones green.
//
// GLOBALREQUEST 4 opens it to pick a job (Select hands it back in the JCHeader
// buffer, GLOBALRESPONSE 1; Close answers 2), 6 to look only; anything else
// maintains jobs: Insert and Change open the job form, Delete removes the
// highlighted job after the deletion test and one question (job_deletion.h),
// "Delete Tagged" and "Mark Tagged Inactive" act on the tags (TAGQUE, which
// the list empties when it opens and closes). A user whose JobCostAccess is
// 0 is refused every change with "Access Denied". Opening the list also
// fills the module's project-manager and superintendent queues
// (job_managers.h), in employee-number order.
//
// The picker lists every job (active, inactive and closed) in the second
// buffer (JCHEADERALIAS), so the caller's JCHeader buffer stays as it was.
// Typing on it moves to the first job whose ID begins with the text (shown
// in ?JobLocator); the send-to button and the popup's "SendTo" send it as
// "Jobs". Select answers 1 with the job in JCH1, Close answers 2 in select
// mode and 1 otherwise.
#pragma once

namespace vltjc {

void BrowseJCHeader();
void BrowseJCHeaderAlias();

}  // namespace vltjc
