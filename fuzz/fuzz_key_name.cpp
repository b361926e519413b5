// Key names come from the driver and the browser. Reading one never crashes;
// a name it accepts is valid UTF-8 and its own spelling, and the case of what
// was written never changes whether or how it is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/runtime/key_name.h"
#include "platform/runtime/text.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool sameReading(const vlt::Result<std::string>& a, const vlt::Result<std::string>& b) {
  return a.ok() == b.ok() && (!a.ok() || *a == *b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vlt::Result<std::string> name = vlt::keyName(text);
  check(sameReading(vlt::keyName(vlt::upper(text)), name));
  check(sameReading(vlt::keyName(vlt::lower(text)), name));
  if (!name) {
    check(vlt::isValidUtf8(name.error().message));
    return 0;
  }
  check(!name->empty() && vlt::isValidUtf8(*name));
  const vlt::Result<std::string> again = vlt::keyName(*name);
  check(again.ok() && *again == *name);
  return 0;
}
