// Base64 (RFC 4648, with padding): how pictures and PDFs travel to the page
// inside JSON messages, and files dropped on the page travel back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vltjc::serve {

std::string base64(std::string_view bytes);
// The bytes the text stands for; nothing when it is not padded base64 of
// the standard alphabet (no blanks, no line breaks).
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace vltjc::serve
