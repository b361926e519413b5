// Reading typed times never crashes, and a time read formats and reads back
// to the same text.
#include <array>

#include "fuzz_deformat_input.h"

namespace {
constexpr std::array<std::string_view, 11> kPictures = {"t1", "t2", "t3",  "t4",  "t5", "t6",
                                                        "t7", "t8", "t01", "t4.", "t03_"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto entry = vlt::fuzzing::split(data, size, kPictures);
  auto picture = vlt::Picture::parse(entry.picture);
  if (!picture || picture->kind() != vlt::Picture::Kind::Time) return 0;
  auto time = picture->deformat(entry.text);
  if (!time) return 0;
  vlt::fuzzing::require(time->isZero() || (*time >= vlt::kFirstTime && *time <= vlt::kLastTime));
  auto written = picture->format(*time);
  vlt::fuzzing::require(written.ok());
  vlt::fuzzing::roundTrip(*picture, *written);
  return 0;
}
