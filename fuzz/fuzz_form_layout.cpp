// A report form file from the shared forms folder: outside text. Whatever it
// holds, reading ends in a layout or in an error worded in valid UTF-8; a
// layout that was read writes out to a file that reads back as the same
// layout and writes out the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/kits/report_builder/layout.h"
#include "platform/runtime/text.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vlt::Result<vlt::report_builder::Layout> layout = vlt::report_builder::readLayout(text);
  if (!layout) {
    check(vlt::isValidUtf8(layout.error().message));
    return 0;
  }
  const std::string written = vlt::report_builder::writeLayout(*layout);
  vlt::Result<vlt::report_builder::Layout> again = vlt::report_builder::readLayout(written);
  check(again.ok());
  check(*again == *layout);
  check(vlt::report_builder::writeLayout(*again) == written);
  return 0;
}
