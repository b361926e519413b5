// The suite's posting programs as the job closing calls them: the backup
// taken before a posting (PREPOSTBACKUP) and the posting control
// (POSTINGCONTROL), which posts the kind of posting POSTTYPE names (8 close
// jobs, 15 re-open jobs) over the jobs in TAGQUE and leaves POSTTYPE at 99
// exactly when the posting was done.
//
// Neither program is part of this installation. PREPOSTBACKUP keeps a count
// of its calls for the calling user session and does nothing else.
// POSTINGCONTROL runs the poster that the host (or a test) installed, on the
// caller's thread; with none installed it does nothing, so POSTTYPE stays as
// requested and the caller changes no job. The installed poster belongs to
// the whole program and is guarded, for sessions run on threads of their own.
#pragma once

#include <functional>

namespace vlt::suite {

void PREPOSTBACKUP();
// Calls of PREPOSTBACKUP in the calling user session so far.
int prePostBackups();

void POSTINGCONTROL();
// Installs the poster (an empty function removes it).
void installPostingControl(std::function<void()> poster);
// A poster is installed: POSTINGCONTROL can post at all.
bool postingControlInstalled();

}  // namespace vlt::suite
