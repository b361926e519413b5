#include "platform/runtime/color.h"

#include <array>

#include <fmt/format.h>

namespace vlt {

namespace {

// The system colours a window or report may name, as a classic Windows
// desktop shows them.
constexpr std::array<Rgb, 25> kSystemPalette{{
    {200, 200, 200},  // 0 scroll bar
    {0, 128, 128},    // 1 background
    {0, 0, 128},      // 2 active caption
    {128, 128, 128},  // 3 inactive caption
    {240, 240, 240},  // 4 menu
    {255, 255, 255},  // 5 window
    {100, 100, 100},  // 6 window frame
    {0, 0, 0},        // 7 menu text
    {0, 0, 0},        // 8 window text
    {255, 255, 255},  // 9 caption text
    {180, 180, 180},  // 10 active border
    {244, 247, 252},  // 11 inactive border
    {171, 171, 171},  // 12 application workspace
    {0, 120, 215},    // 13 highlight
    {255, 255, 255},  // 14 highlight text
    {240, 240, 240},  // 15 button face
    {160, 160, 160},  // 16 button shadow
    {109, 109, 109},  // 17 grey text
    {0, 0, 0},        // 18 button text
    {0, 0, 0},        // 19 inactive caption text
    {255, 255, 255},  // 20 button highlight
    {105, 105, 105},  // 21 3-D dark shadow
    {227, 227, 227},  // 22 3-D light
    {0, 0, 0},        // 23 tool-tip text
    {255, 255, 225},  // 24 tool-tip background
}};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Rgb Rgb::fromWindows(std::uint32_t value) {
  if (value & 0x80000000u) {
    const std::uint32_t index = value & 0xFFu;
    return index < kSystemPalette.size() ? kSystemPalette[index] : colors::Black;
  }
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
          static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

std::string Rgb::hex() const { return fmt::format("#{:02x}{:02x}{:02x}", red, green, blue); }

bool Rgb::fromHex(std::string_view text, Rgb& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    const int high = hexDigit(text[1 + 2 * i]), low = hexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return false;
    parts[i] = high * 16 + low;
  }
  out = {static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
         static_cast<std::uint8_t>(parts[2])};
  return true;
}

}  // namespace vlt
