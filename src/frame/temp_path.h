// GLO:TEMPPATH: the user session's own temporary folder, where the merged
// files of a universal run are written and opened from.
//
// The folder is made on first use, private to the user (mode 0700, a fresh
// name, so no other user can read it or plant a file in it), and kept for the
// whole user session, so a file opened from it stays readable while the
// user works; it is removed with everything in it when the session ends.
#pragma once

#include <filesystem>

#include "platform/runtime/result.h"

namespace vltjc {

vlt::Result<std::filesystem::path> sessionTempPath();

}  // namespace vltjc
