// Splits a fuzzer input into a picture and the text typed with it.
//
// The first byte picks one of the kind's usual pictures; 0xFF instead takes
// the picture from the input up to the first newline, so the picture parser
// gets fuzzed too. The rest is the typed text. The clock is pinned so that
// two-digit years read the same on every run.
//
// What the deformat targets then check of a value they read: the picture
// writes it, and that text reads back to a value written the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/runtime/datetime.h"
#include "platform/runtime/picture.h"

namespace vlt::fuzzing {

struct TypedEntry {
  std::string_view picture;
  std::string_view text;
};

inline TypedEntry split(const uint8_t* data, size_t size, std::span<const std::string_view> pictures) {
  static ScopedClock pinned(date(5, 14, 2026), time(9, 30, 0));
  if (size == 0) return {pictures[0], {}};
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] != 0xFF) return {pictures[data[0] % pictures.size()], rest};
  auto newline = rest.find('\n');
  if (newline == std::string_view::npos) return {rest, {}};
  return {rest.substr(0, newline), rest.substr(newline + 1)};
}

// A broken promise of the pictures: stop so the fuzzer keeps the input.
inline void require(bool holds) {
  if (!holds) __builtin_trap();
}

// Text the picture wrote reads back, and what it reads writes the same text.
inline void roundTrip(const Picture& picture, std::string_view written) {
  auto again = picture.deformat(written);
  require(again.ok());
  auto rewritten = picture.format(*again);
  require(rewritten.ok() && *rewritten == written);
}

}  // namespace vlt::fuzzing
