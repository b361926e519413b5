// Reading typed texts and patterns never crashes, and the digits read from a
// pattern format and read back to the same text.
#include <array>

#include "fuzz_deformat_input.h"

namespace {
constexpr std::array<std::string_view, 6> kPictures = {"@P(###) ###-####P", "@pPage: <<<#p", "P<<#PB",
                                                       "@P1-###P",          "s10",           "@P<<<.##P"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto entry = vlt::fuzzing::split(data, size, kPictures);
  auto picture = vlt::Picture::parse(entry.picture);
  if (!picture) return 0;
  auto typed = picture->deformatText(entry.text);
  if (!typed || picture->kind() != vlt::Picture::Kind::Pattern) return 0;
  (void)picture->deformat(entry.text);
  auto written = picture->format(std::string_view(*typed));
  vlt::fuzzing::require(written.ok());
  auto again = picture->deformatText(*written);
  vlt::fuzzing::require(again.ok());
  auto rewritten = picture->format(std::string_view(*again));
  vlt::fuzzing::require(rewritten.ok() && *rewritten == *written);
  return 0;
}
