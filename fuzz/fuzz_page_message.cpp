// What the page sends over the WebSocket comes from any browser, or from a
// program posing as one. Reading it never crashes nor exhausts the stack;
// a message taken is JSON no deeper than the limit, which survives what the
// server does with it (copying, comparing, writing it out); text refused as
// not JSON is not JSON; a refusal gives its reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/serve/page_message.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// How deep a value nests, walked without recursion.
std::size_t depthOf(const nlohmann::json& value) {
  std::size_t deepest = 0;
  std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&value, 0}};
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    if (!node->is_structured()) continue;
    ++depth;
    if (depth > deepest) deepest = depth;
    for (const nlohmann::json& child : *node) pending.emplace_back(&child, depth);
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vlt::Result<nlohmann::json> read = vltjc::serve::readPageMessage(text);
  if (!read) {
    check(!read.error().message.empty());
    if (read.error().message == "a message is not JSON") check(!nlohmann::json::accept(text));
    return 0;
  }
  check(nlohmann::json::accept(text));
  check(depthOf(*read) <= vltjc::serve::kMaxMessageDepth);
  const nlohmann::json copy = *read;
  const vlt::Result<nlohmann::json> again = vltjc::serve::readPageMessage(copy.dump());
  check(again.ok());
  check(*again == copy);
  return 0;
}
