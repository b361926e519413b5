// The window "Job Closing" (CloseJobBrowse): choose whether jobs are closed
// or re-opened, tag them, test them and start the run.
//
// Close mode lists the open jobs (inactive ones too), ReOpen mode the
// closed ones, each with its contract, billed and received amounts and the
// sums of its budget lines' current budget and cost to date. Tags are the
// job list's TAGQUE; those set in Close mode when the window closes are kept
// as JCH:TagForClose marks and become tags again at the next opening for the
// jobs that are still open (every mark is cleared then). Switching the mode
// with tags set asks first and drops the tags. "Tag &All", "Tag All
// &Inactive Jobs" and "rev tags" replace the tags from every job of the
// mode; "show tags" cycles the list through all, tagged and untagged jobs.
//
// The test and the run belong to closing (the named procedures CloseJobTest
// and CloseJobs, which read CloseType and TAGQUE); after a run
// (MOD:ClosingDone) or a granted posting (POSTTYPE 99) the list refreshes.
// A user who may not change jobs may tag and test but the run is refused
// with "Access Denied".
#pragma once

namespace vltjc {

void CloseJobBrowse();

}  // namespace vltjc
