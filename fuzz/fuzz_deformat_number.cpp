// Reading typed numbers never crashes, and what it reads formats and reads
// back to the same text.
#include <array>

#include "fuzz_deformat_input.h"

namespace {
constexpr std::array<std::string_view, 15> kPictures = {
    "n-18_.2", "n12.2-",  "n(12.2)", "@N$-10.3b", "n-7.1~%~b", "n12`2",  "n_9v2",  "n-09",
    "n*12.2",  "n11-.2-", "n~EUR ~-14.2", "n-14_b", "n3", "n-60.30", "n-_18.2"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto entry = vlt::fuzzing::split(data, size, kPictures);
  auto picture = vlt::Picture::parse(entry.picture);
  if (!picture || picture->kind() != vlt::Picture::Kind::Number) return 0;
  auto value = picture->deformat(entry.text);
  if (!value) return 0;
  auto written = picture->format(*value);
  vlt::fuzzing::require(written.ok());
  if (written->find('#') != std::string::npos) return 0;
  vlt::fuzzing::roundTrip(*picture, *written);
  return 0;
}
