#include "platform/runtime/color.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace vlt {
namespace {

TEST(Colors, WindowsValuesBecomeRgb) {
  const std::pair<std::uint32_t, Rgb> cases[] = {
      {0x000000FF, colors::Red},
      {0x00008000, colors::Green},
      {0x00D3D3D3, colors::LightGray},
      {0x00563412, Rgb{0x12, 0x34, 0x56}},
      {0x00000000, colors::Black},
      {0x010000FF, colors::Red},  // a top byte without the system bit is ignored
      // System colours come from the fixed palette, whatever the desktop.
      {0x8000000F, colors::ButtonFace},
      {0x80000005, colors::White},
      {0x8000000D, Rgb{0, 120, 215}},  // highlight
      {0x80000018, Rgb{255, 255, 225}},  // the last one: tool-tip background
      {0x80000019, colors::Black},       // past the palette
      {0x800000FF, colors::Black},
  };
  for (const auto& [windows, rgb] : cases) EXPECT_EQ(Rgb::fromWindows(windows), rgb) << std::hex << windows;
}

TEST(Colors, HexTextRoundTripsAndRefusesAnythingElse) {
  EXPECT_EQ(Rgb::fromWindows(0x000000FF).hex(), "#ff0000");
  EXPECT_EQ((Rgb{0x0a, 0xb0, 0x01}).hex(), "#0ab001");

  Rgb read;
  EXPECT_TRUE(Rgb::fromHex("#1a2B3c", read));
  EXPECT_EQ(read, (Rgb{0x1a, 0x2b, 0x3c}));
  EXPECT_TRUE(Rgb::fromHex(colors::ButtonFace.hex(), read));
  EXPECT_EQ(read, colors::ButtonFace);

  for (const char* bad : {"1a2b3c", "#1a2b3g", "#1a2b3", "#1a2b3c4", "", "#", "# 1a2b3"}) {
    Rgb kept = colors::Green;
    EXPECT_FALSE(Rgb::fromHex(bad, kept)) << bad;
    EXPECT_EQ(kept, colors::Green) << bad;
  }
}

}  // namespace
}  // namespace vlt
