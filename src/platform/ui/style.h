// Colours and fonts of windows, controls and list cells.
//
// A colour is the run time's RGB value; "no colour" (std::nullopt) means the
// control's default.
//
// A font names its face, size in points, weight (400 normal, 700 bold) and
// style; a zero or empty member means "the default".
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/color.h"

namespace vlt::ui {

using Rgb = vlt::Rgb;
namespace colors = vlt::colors;

using Color = std::optional<Rgb>;

// Text and background, normal and selected: the four colours of a list cell
// and the colours a control may set.
struct Colors {
  Color text;
  Color background;
  Color selectedText;
  Color selectedBackground;
  friend bool operator==(const Colors&, const Colors&) = default;
};

struct Font {
  std::string face;
  int size = 0;
  int weight = 0;
  bool italic = false;
  Color color;
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace vlt::ui
