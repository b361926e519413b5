// "Communicate with Planswift": a takeoff job's items shown and imported into
// the job in the JCHeader buffer (takeoff_import.h), read from the takeoff
// export folder the window names on its instruction line.
//
// The folder is remembered per user, in the suite's settings file
// "Veltrane.ini" (section "Takeoff Export Folder", the user's ID as the key);
// without one remembered it is "Takeoff Export" in the company's folder.
// A folder that does not exist, or a file that cannot be read, is said in a
// message and leaves the lists empty.
#pragma once

#include <filesystem>

#include "platform/runtime/result.h"

namespace vltjc {

std::filesystem::path takeoffExportFolder();
vlt::Result<void> rememberTakeoffExportFolder(const std::filesystem::path& folder);

void PlanSwiftCommunicate();

}  // namespace vltjc
