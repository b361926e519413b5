// Replacing a file that a library writes by name (a finished PDF), so that
// readers see the old content or the new, never half of it: the library
// writes a temporary file beside the target (same folder, so the rename
// cannot cross file systems), which is renamed over the target once complete.
// When writing fails, the temporary file is removed and the target is left as
// it was. Content already in memory goes through vlt::replaceFile
// (platform/runtime/file.h).
#pragma once

#include <filesystem>
#include <functional>

#include "platform/runtime/result.h"

namespace vlt::report {

// `write` fills the temporary file it is given (which exists, empty).
Result<void> replaceFile(const std::filesystem::path& target,
                         const std::function<Result<void>(const std::filesystem::path& temporary)>& write);

}  // namespace vlt::report
