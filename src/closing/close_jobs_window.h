// The window "Job Closing" (CloseJobs), which closes or re-opens the jobs
// tagged in the job closing list, and its settings window "Job Closing
// Settings" (GetClosingPeriod).
//
// CloseJobs reads the mode from CloseType and sets its texts by the mode and
// by whether the company has closing accounts (any of the seven of Systems
// not blank) and the general ledger's posting program is installed
// (platform/suite/posting.h); without either the ledger box is cleared and
// disabled, its prompt saying which is missing, and in re-open mode the
// delete box is hidden. Proceed:
//   1. runs the pre-posting backup when the user asks for one;
//   2. without ledger transactions, asks GetClosingPeriod for the date and
//      period (Cancel there: nothing changes, the window stays) and grants
//      the posting itself (POSTTYPE 99);
//   3. with them, claims the company's posting slot (posting_slot.h): a
//      slot busy with another user's posting says so under "Another Posting
//      In Process", a claim that cannot be written says so too, and either
//      leaves the window open with nothing changed; else requests the
//      posting (POSTTYPE 8 close, 15 re-open), runs POSTINGCONTROL and
//      releases the slot, on every path;
//   4. with POSTTYPE 99 treats the tagged jobs (closing_run.h), sets POSTTYPE
//      to 0 and lists the jobs left tagged; otherwise changes no job, keeps
//      POSTTYPE and the tags, and says that nothing was changed;
//   5. sets ClosingDone and closes.
// Cancel closes the window and changes nothing.
#pragma once

namespace vltjc {

void CloseJobs();
void GetClosingPeriod();

}  // namespace vltjc
