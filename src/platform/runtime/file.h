// Whole files read and replaced.
//
// readBytes gives a file's bytes, or nothing when it does not exist; any other
// failure is an error naming the file.
//
// replaceFile swaps in new content so that readers see the old file or the
// new one, never half of it: the content goes to a temporary file beside the
// target (same folder, so the rename cannot cross file systems), is flushed to
// disk with the given mode, and is then renamed over the target; the folder is
// synced so the rename survives a crash too. When any step fails the temporary
// file is removed and the target is left as it was. The mode is applied as
// given, not filtered by the umask; the default keeps the file to its owner.
//
// copyReplacing does the same with the bytes of another file, read as they
// are written, so a large file is never held in memory whole; a source that
// is not a plain file (a folder, a pipe, a device) is refused.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/result.h"

namespace vlt {

Result<std::optional<std::string>> readBytes(const std::filesystem::path& file);
Result<void> replaceFile(const std::filesystem::path& file, std::string_view content, mode_t mode = 0600);
Result<void> copyReplacing(const std::filesystem::path& source, const std::filesystem::path& file,
                           mode_t mode = 0600);

}  // namespace vlt
