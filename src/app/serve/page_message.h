// The text of a WebSocket message from the page, read into JSON before any
// of it reaches a session.
//
// The page's messages are small and shallow: its deepest is a dropped file
// in an action of a message, five levels, and its largest a drop of files,
// a few hundred values. Anything far beyond that comes from no page of ours,
// and JSON nested without end would exhaust the stack of whatever walks it
// (copying, comparing or destroying a value all recurse). So the text is
// measured first, without building anything, and only then parsed.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/result.h"

namespace vltjc::serve {

inline constexpr std::size_t kMaxMessageDepth = 16;
inline constexpr std::size_t kMaxMessageValues = 4096;

// The message, or why it is refused: nested deeper than kMaxMessageDepth,
// more than kMaxMessageValues arrays, objects and members or elements,
// or not JSON at all.
vlt::Result<nlohmann::json> readPageMessage(std::string_view text);

}  // namespace vltjc::serve
