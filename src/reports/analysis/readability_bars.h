// Readability bars: bands that take part are shaded in turn, three in the
// bar colour and three plain, so long columns of figures are easy to follow.
//
// Each band printed with a bar first advances the counter (1, 2, ... 6, then
// 1 again); 1 to 3 give the band the bar colour, 4 to 6 no fill. The bars
// are on when the definition asks for them and its colour (a Windows colour
// value) is above 0; otherwise every band is plain and the counter still
// runs, so turning them on changes no other output.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/report/color.h"

namespace vltjc {

class ReadabilityBars {
 public:
  ReadabilityBars(bool wanted, std::int32_t color);

  // Back to the start: the next band is the first of a shaded three.
  void restart() { counter_ = 0; }
  // The fill of the next band that takes part.
  std::optional<vlt::report::Rgb> next();

 private:
  std::optional<vlt::report::Rgb> color_;
  int counter_ = 0;
};

}  // namespace vltjc
