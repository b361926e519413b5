// A logo is any file a user attached. Decoding it must never crash, read past
// its bytes or hang; a picture it gives has pixels for its whole size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/report/picture_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const vlt::Result<vlt::report::Pixels> decoded =
      vlt::report::decodePicture(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!decoded) return 0;
  if (decoded->width <= 0 || decoded->height <= 0 ||
      decoded->argb.size() != static_cast<std::size_t>(decoded->width) * static_cast<std::size_t>(decoded->height))
    std::abort();
  return 0;
}
