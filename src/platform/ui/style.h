// Colours and fonts of windows, controls and list cells.
//
// A colour is an RGB value; "no colour" (std::nullopt) means the control's
// default. Colours stored the Windows way (0x00BBGGRR) convert through
// fromWindows, and the system colours the module names map to a fixed palette
// so what a test sees never depends on a desktop theme.
//
// A font names its face, size in points, weight (400 normal, 700 bold) and
// style; a zero or empty member means "the default".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vlt::ui {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  static constexpr Rgb fromWindows(std::uint32_t bgr) {
    return {static_cast<std::uint8_t>(bgr & 0xFF), static_cast<std::uint8_t>((bgr >> 8) & 0xFF),
            static_cast<std::uint8_t>((bgr >> 16) & 0xFF)};
  }
  // "#RRGGBB"
  std::string hex() const;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

using Color = std::optional<Rgb>;

namespace colors {
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Green{0, 128, 0};
// The system's button-face colour (15), which lists use for every other row.
inline constexpr Rgb ButtonFace{240, 240, 240};
}  // namespace colors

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
