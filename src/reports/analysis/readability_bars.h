// Readability bars: bands that take part are shaded in turn, the first half
// of a cycle in the bar colour and the second half plain, so long columns of
// figures are easy to follow. Most reports shade three bands and leave
// three; a report of two-line bands alternates one and one (a cycle of 2).
//
// Each band printed with a bar first advances the counter (1, 2, ... the
// cycle's length, then 1 again); the first half give the band the bar
// colour, the rest no fill. The bars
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
  static constexpr int kSixBands = 6;
  ReadabilityBars(bool wanted, std::int32_t color, int cycle = kSixBands);

  // Back to the start: the next band is the first of the shaded half.
  void restart() { counter_ = 0; }
  // The fill of the next band that takes part.
  std::optional<vlt::report::Rgb> next();
  // The fill at the counter as it stands, without advancing it: a rule
  // printed between bands takes the shade of the band before it.
  std::optional<vlt::report::Rgb> current() const;

 private:
  std::optional<vlt::report::Rgb> color_;
  int cycle_;
  int counter_ = 0;
};

}  // namespace vltjc
