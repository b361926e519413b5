/*
 * Converts the twelve percentages between numbers and their fixed-width text, where a value's
 * position alone tells which column it belongs to.
 */
#include "reports/wip/overhead_percentages.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace vltjc {

OverheadPercentages readOverheadPercentages(std::string_view stored) {
  OverheadPercentages out{};
  for (std::size_t n = 0; n < kOverheadColumns; ++n) {
    const std::size_t at = 3 * n;
    // A text of 35 characters still yields eleven values; the incomplete twelfth slot stays 0.
    if (at + 3 > stored.size()) break;
    const std::string_view slot = stored.substr(at, 3);
    // A slot that is not all digits is skipped without disturbing the later ones: "015", blanks,
    // "100" reads as 15, 0, 100.
    if (!std::all_of(slot.begin(), slot.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    out[n] = (slot[0] - '0') * 100 + (slot[1] - '0') * 10 + (slot[2] - '0');
  }
  return out;
}

std::string storedOverheadPercentages(const OverheadPercentages& percentages) {
  std::string out;
  for (const int value : percentages) {
    if (value < 0 || value > kLargestOverheadPercent)
      throw std::out_of_range(fmt::format("an overhead percentage of {} does not fit its three digits", value));
    out += fmt::format("{:03}", value);
  }
  return out;
}

}  // namespace vltjc
