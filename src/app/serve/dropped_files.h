// Files a person drops on the page from their own machine, kept on the
// server so the window they were dropped on takes them as it takes files
// dropped from the desktop: by full path.
//
// The page sends each file's name, bytes and modification time. The name is
// only the browser's word for it: droppedFileName() keeps its last part (no
// folder, "/" or "\" ending a part), without control characters, blanks at
// either end or leading dots (so never "." or ".."), at most kMaxNameBytes
// bytes (the extension kept), "Dropped file" when nothing is left.
// keepDroppedFile() writes the bytes under that name into `folder` (made
// when missing), never over a file that is there: a taken name becomes
// "plan (2).pdf", "plan (3).pdf" and so on. The file gets the modification
// time the browser gave, so it keeps the date the person's copy has.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/result.h"

namespace vltjc::serve {

inline constexpr std::size_t kMaxNameBytes = 100;

std::string droppedFileName(std::string_view given);

// The full path of the file written.
vlt::Result<std::filesystem::path> keepDroppedFile(const std::filesystem::path& folder, std::string_view given,
                                                   std::string_view bytes,
                                                   std::optional<std::chrono::system_clock::time_point> modified);

}  // namespace vltjc::serve
