// Reading the host's command-line words.
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>

namespace vltjc::app {

// A budget line's record ID (JCC:RecordID), as a command names one.
inline constexpr std::size_t kRecordIdWidth = 24;

// The whole word as a number of the type; nothing when it is not one (or
// not all of it is).
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace vltjc::app
