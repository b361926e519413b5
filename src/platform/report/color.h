// Colours of report text, lines and fills.
//
// Report definitions state colours the Windows way, 0x00BBGGRR (red 255,
// green 32768); fromWindows turns them into RGB. A system colour (high bit
// set, index in the low byte) maps to a fixed palette, so a printed page never
// depends on a desktop theme.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vlt::report {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  static Rgb fromWindows(std::uint32_t value);
  // "#rrggbb", the form page files store.
  std::string hex() const;
  // Reads "#rrggbb"; false when the text is not one.
  static bool fromHex(std::string_view text, Rgb& out);

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colors {
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb LightGray{211, 211, 211};  // the grey of shaded form boxes
}  // namespace colors

}  // namespace vlt::report
