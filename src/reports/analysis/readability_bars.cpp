#include "reports/analysis/readability_bars.h"

namespace vltjc {

namespace {

constexpr int kCycle = 6;
constexpr int kShaded = 3;

}  // namespace

ReadabilityBars::ReadabilityBars(bool wanted, std::int32_t color) {
  if (wanted && color > 0) color_ = vlt::report::Rgb::fromWindows(static_cast<std::uint32_t>(color));
}

std::optional<vlt::report::Rgb> ReadabilityBars::next() {
  counter_ = counter_ % kCycle + 1;
  if (counter_ <= kShaded) return color_;
  return std::nullopt;
}

}  // namespace vltjc
