// Colours of windows, list cells and printed pages.
//
// Colours are stated the Windows way, 0x00BBGGRR (red 255, green 32768);
// fromWindows turns them into RGB. A system colour (high bit set, index in
// the low byte) maps to a fixed palette, so neither a window nor a printed
// page ever depends on a desktop theme; an index past the palette is black.
//
// The text form is "#rrggbb" in lower case, the form page files store;
// reading takes either case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vlt {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  static Rgb fromWindows(std::uint32_t value);
  std::string hex() const;
  // Reads "#rrggbb"; false (out untouched) when the text is not one.
  [[nodiscard]] static bool fromHex(std::string_view text, Rgb& out);

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colors {
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Green{0, 128, 0};
inline constexpr Rgb LightGray{211, 211, 211};  // the grey of shaded form boxes
// System colour 15, which lists use for every other row.
inline constexpr Rgb ButtonFace{240, 240, 240};
}  // namespace colors

}  // namespace vlt
