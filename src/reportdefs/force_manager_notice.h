// DisplayForceManagerMessage: the notice "Jobs Filtered by Manager" that a
// restricted user sees before a report (see manager_restriction.h).
//
// It reads the user's row from the thread's USERFILE buffer and the manager
// from its PREmp buffer, as the restriction rule leaves them. When the
// window closes, by OK or otherwise, with "Don't show this message in the
// future" ticked, character 13 of the user's USR.Options becomes "0" and the
// row is written back (read again first, so the user's other options as
// stored are kept); the restriction itself stays. A failed write is not
// reported: the notice simply comes again at the next run. GLOBALRESPONSE is
// "completed" on closing.
#pragma once

namespace vltjc {

void DisplayForceManagerMessage();

}  // namespace vltjc
