// Reading the host's command-line words.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace vltjc::app {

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
