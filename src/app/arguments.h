// Reading the host's command-line words.
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

// The options a command line has given so far: one given again is refused,
// never taken over the first.
class GivenOptions {
 public:
  // The sentence refusing `option` when it was given before; else it is
  // noted and nothing is said.
  std::optional<std::string> again(std::string_view option) {
    for (const std::string_view given : given_)
      if (given == option) return std::string(option) + " given twice";
    given_.push_back(option);
    return std::nullopt;
  }

 private:
  std::vector<std::string_view> given_;
};

}  // namespace vltjc::app
