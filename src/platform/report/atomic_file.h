// Replacing a file so that readers see the old content or the new, never
// half of it: the new content goes to a temporary file beside the target
// (same folder, so the rename cannot cross file systems), which is renamed
// over the target once complete. When writing fails, the temporary file is
// removed and the target is left as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/runtime/result.h"

namespace vlt::report {

// `write` fills the temporary file it is given (which exists, empty).
Result<void> replaceFile(const std::filesystem::path& target,
                         const std::function<Result<void>(const std::filesystem::path& temporary)>& write);
Result<void> replaceFile(const std::filesystem::path& target, std::string_view content);

}  // namespace vlt::report
