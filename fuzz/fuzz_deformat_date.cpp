// Reading typed dates never crashes, and a date read formats and reads back
// to the same text.
#include <array>

#include "fuzz_deformat_input.h"

namespace {
constexpr std::array<std::string_view, 21> kPictures = {
    "d1",  "d2",  "d3",  "d4",  "d5",  "d6",  "d7",   "d8",  "d9",    "d10", "d11",
    "d12", "d13", "d14", "d15", "d16", "d17", "d18b", "d01", "d6_", "d010-"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto entry = vlt::fuzzing::split(data, size, kPictures);
  auto picture = vlt::Picture::parse(entry.picture);
  if (!picture || picture->kind() != vlt::Picture::Kind::Date) return 0;
  auto day = picture->deformat(entry.text);
  if (!day) return 0;
  vlt::fuzzing::require(day->isZero() || (*day >= vlt::kFirstDate && *day <= vlt::kLastDate));
  auto written = picture->format(*day);
  vlt::fuzzing::require(written.ok());
  vlt::fuzzing::roundTrip(*picture, *written);
  return 0;
}
