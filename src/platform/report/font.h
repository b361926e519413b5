// Report fonts: the face a report names, its size, weight, style and colour.
//
// Reports name Windows faces. They are printed with the metric twins shipped
// by fonts-liberation, so every column lines up as the report's author laid it
// out: Arial → Liberation Sans, Arial Narrow → Liberation Sans Narrow, Times
// New Roman → Liberation Serif, Courier New → Liberation Mono; any other face
// (window fonts such as Segoe UI or MS Sans Serif included) → Liberation Sans.
// A Liberation family name is kept as it is, so mapping twice changes nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/report/color.h"

namespace vlt::report {

inline constexpr int kWeightNormal = 400;
inline constexpr int kWeightBold = 700;

struct Font {
  std::string face = "Arial";
  int size = 10;  // points
  int weight = kWeightNormal;
  bool italic = false;
  bool underline = false;
  Rgb color = colors::Black;

  bool bold() const { return weight >= 600; }
  friend bool operator==(const Font&, const Font&) = default;
};

// The family a face prints with (matched without regard to ASCII case).
std::string familyFor(std::string_view face);
// The same, naming a family that lives as long as the program.
std::string_view familyName(std::string_view face);

}  // namespace vlt::report
