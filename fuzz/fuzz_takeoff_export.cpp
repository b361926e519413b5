// Takeoff export files come from another program on another computer and may
// hold anything. Parsing must never crash; a file it accepts must make a tree
// no deeper than four levels whose numeric properties all read as numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/kits/takeoff/takeoff_export.h"
#include "platform/runtime/decimal.h"

namespace {

void checkTakeoffTree(const vlt::takeoff::TakeoffItem& item, int level) {
  if (level > 4) std::abort();
  for (const auto& [name, value] : item.properties)
    if (vlt::takeoff::isNumericProperty(name) && !value.empty() && !vlt::Decimal::parse(value)) std::abort();
  for (const vlt::takeoff::TakeoffItem& child : item.children) checkTakeoffTree(child, level + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto parsed = vlt::takeoff::parseTakeoffExport(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed) checkTakeoffTree(parsed.value(), 0);
  else if (parsed.error().message.empty()) std::abort();  // a refusal always says why
  return 0;
}
