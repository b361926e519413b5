#include "app/serve/page_message.h"

#include <fmt/format.h>

namespace vltjc::serve {

namespace {

// Walks the text as JSON's brackets and strings lay it out, counting how
// deep it nests and how many values it opens or separates. Text that is not
// JSON is measured all the same: the parser refuses it afterwards.
vlt::Result<void> measure(std::string_view text) {
  std::size_t depth = 0;
  std::size_t values = 1;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > kMaxMessageDepth)
          return vlt::fail(fmt::format("a message is nested more than {} levels deep", kMaxMessageDepth));
        [[fallthrough]];
      case ',':
        if (++values > kMaxMessageValues)
          return vlt::fail(fmt::format("a message holds more than {} values", kMaxMessageValues));
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return {};
}

}  // namespace

vlt::Result<nlohmann::json> readPageMessage(std::string_view text) {
  if (vlt::Result<void> measured = measure(text); !measured) return measured.error();
  nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
  if (message.is_discarded()) return vlt::fail("a message is not JSON");
  return message;
}

}  // namespace vltjc::serve
