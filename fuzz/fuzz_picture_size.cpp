// Attached pictures come from anywhere. Reading a header must never crash
// or read past the bytes given, and a size it answers is never 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/runtime/picture_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::optional<vlt::PictureSize> found =
      vlt::pictureSize(std::string_view(reinterpret_cast<const char*>(data), size));
  if (found && (found->width == 0 || found->height == 0)) std::abort();
  return 0;
}
