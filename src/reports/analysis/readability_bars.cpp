/*
 * Chooses each band's fill from a counter that next() moves and current() only reads.
 */
#include "reports/analysis/readability_bars.h"

namespace vltjc {

// The floor of 2 keeps the remainder in next() off zero and leaves at least one shaded band.
ReadabilityBars::ReadabilityBars(bool wanted, std::int32_t color, int cycle) : cycle_(cycle < 2 ? 2 : cycle) {
  if (wanted && color > 0) color_ = vlt::report::Rgb::fromWindows(static_cast<std::uint32_t>(color));
}

std::optional<vlt::report::Rgb> ReadabilityBars::next() {
  counter_ = counter_ % cycle_ + 1;
  if (counter_ <= cycle_ / 2) return color_;
  return std::nullopt;
}

std::optional<vlt::report::Rgb> ReadabilityBars::current() const {
  if (counter_ >= 1 && counter_ <= cycle_ / 2) return color_;
  return std::nullopt;
}

}  // namespace vltjc
