// Base64 (RFC 4648, with padding): how pictures and PDFs travel to the page
// inside JSON messages.
#pragma once

#include <string>
#include <string_view>

namespace vltjc::serve {

std::string base64(std::string_view bytes);

}  // namespace vltjc::serve
