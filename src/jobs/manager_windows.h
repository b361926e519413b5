// The windows that name a job's managers.
//
// BrowsePREmpManager ("Project Managers and Superintendents"): the active
// employees (status 1) in name order, with a step locator on the last name
// and an icon per role flag, headed by the company's role titles. "&Change"
// opens the form below for the highlighted employee. Closing the list
// rebuilds the session's manager queues in name order (job_managers.h).
// GLOBALREQUEST 6 opens it to look only ("&Change" then opens nothing), 4
// offers no choice but answers 2 when closed. A user who may not change
// employee records gets the list to look only whatever the request.
//
// UpdatePREmpManager ("Changing Job Manager Settings", "Viewing a Job" to
// look): the employee in the PREmp buffer, request 2 or 6 (a user who may
// not change employee records always looks). The two role flags and the
// manager password, typed into masked entries and kept only as a salted
// hash (platform/kits/password_hash.h). With a password stored, "New
// Password" opens only after the current one is typed correctly; OK with a
// new one stores its hash, OK with only the correct current one asks
// whether to remove the password (No keeps it and the form saves the flags
// all the same).
//
// UpdateJCManager ("Record Will Be Added" / "Record Will Be Changed" /
// "View Record"): one JCManager row in the buffer, request 1 (the caller has
// put the job's ID in JCM:JobID), 2 or 6. The role is chosen by the
// company's titles while the row stores "Project Manager" or
// "Superintendent"; the employee comes from the session's manager queues,
// whose blank first row is no choice ("No Employee Selected"). A completed
// OK on a row marked main leaves its record ID in JobsModule's
// PendingMainManager or PendingMainSuper for handOverMainRole.
#pragma once

namespace vltjc {

void BrowsePREmpManager();
void UpdatePREmpManager();
void UpdateJCManager();

}  // namespace vltjc
