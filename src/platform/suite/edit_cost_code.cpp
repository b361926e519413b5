/*
 * Normalises a typed cost code in a fixed order: trim, upper-case, pad, then cut.
 */
#include "platform/suite/edit_cost_code.h"

#include <algorithm>
#include <cctype>

#include "platform/suite/data_globals.h"

namespace vlt::suite {

namespace {

constexpr std::size_t kCostCodeWidth = 10;

}  // namespace

std::string EDITCOSTCODE(std::string_view code) {
  const std::size_t first = code.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::string out(code.substr(first, code.find_last_not_of(' ') - first + 1));
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  // Clamped because callers can assign COSTCODELEN; a negative value would turn into a huge size
  // here.
  const auto length = static_cast<std::size_t>(std::clamp(COSTCODELEN(), 0, static_cast<int>(kCostCodeWidth)));
  // With a length of 6, " 12a " becomes "12A000"; a longer code is not shortened to 6.
  if (out.size() < length) out.resize(length, '0');
  if (out.size() > kCostCodeWidth) out.resize(kCostCodeWidth);
  return out;
}

}  // namespace vlt::suite
