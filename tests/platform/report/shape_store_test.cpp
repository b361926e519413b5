// The store of shaped lines: what it gives is what shaping the line afresh
// gives, in every font, on every thread, and after lines were let go to keep
// its memory bounded.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/report/font_engine.h"
#include "platform/report/shape_store.h"

namespace vlt::report::detail {
namespace {

// A line shaped by the engine, and the same line shaped afresh with pango in
// the engine's font: every glyph, its place and its cluster agree.
void expectShapedAsAfresh(const Font& font, const std::string& line) {
  FontEngine::Shaped shaped = FontEngine::local().shape(font, line);
  PangoGlyphString* fresh = pango_glyph_string_new();
  pango_shape_with_flags(line.data(), static_cast<int>(line.size()), line.data(), static_cast<int>(line.size()),
                         shaped.analysis, fresh, PANGO_SHAPE_NONE);
  const std::string what = fmt::format("\"{}\" in {} {}pt weight {}{}", line, font.face, font.size, font.weight,
                                       font.italic ? " italic" : "");
  ASSERT_EQ(shaped.glyphs->num_glyphs, fresh->num_glyphs) << what;
  EXPECT_EQ(shaped.width, pango_glyph_string_get_width(fresh)) << what;
  for (int i = 0; i < fresh->num_glyphs; ++i) {
    const PangoGlyphInfo& kept = shaped.glyphs->glyphs[i];
    const PangoGlyphInfo& made = fresh->glyphs[i];
    EXPECT_EQ(kept.glyph, made.glyph) << what << ", glyph " << i;
    EXPECT_EQ(kept.geometry.width, made.geometry.width) << what << ", glyph " << i;
    EXPECT_EQ(kept.geometry.x_offset, made.geometry.x_offset) << what << ", glyph " << i;
    EXPECT_EQ(kept.geometry.y_offset, made.geometry.y_offset) << what << ", glyph " << i;
    EXPECT_EQ(shaped.glyphs->log_clusters[i], fresh->log_clusters[i]) << what << ", glyph " << i;
  }
  pango_glyph_string_free(fresh);
}

const std::vector<Font>& fonts() {
  static const std::vector<Font> made{
      {"Arial", 10},
      {"Arial", 10, kWeightBold},
      {"Arial Narrow", 8},
      {"Times New Roman", 12, kWeightNormal, true},
      {"Courier New", 9},
  };
  return made;
}

const std::vector<std::string>& lines() {
  static const std::vector<std::string> made{
      "Total for job 100001", "1,234,567.89", "-617.25", "AV WAVE fi ffl", "Café à la carte", "x", "Page 3 of 12"};
  return made;
}

TEST(ShapeStoreTest, GivesTheGlyphsOfShapingAfreshInEveryFontFirstAndSecondTime) {
  for (int time = 0; time < 2; ++time)
    for (const Font& font : fonts())
      for (const std::string& line : lines()) expectShapedAsAfresh(font, line);
}

TEST(ShapeStoreTest, AnotherThreadTakesTheLineThisOneShapedAndGetsTheSameGlyphs) {
  const Font font{"Arial", 11};
  const std::string line = "Shaped on the first thread only";
  FontEngine::local().shape(font, line);
  const ShapedText* here = FontEngine::local().lastShaped().get();
  ASSERT_NE(here, nullptr);
  const ShapedText* there = nullptr;
  std::thread other([&] {
    FontEngine::local().shape(font, line);
    there = FontEngine::local().lastShaped().get();
    expectShapedAsAfresh(font, line);
  });
  other.join();
  EXPECT_EQ(there, here) << "the other thread shaped the line again";
}

TEST(ShapeStoreTest, LinesLetGoToKeepWithinItsBoundShapeAgainAsAfresh) {
  // A bound a few hundred lines fill, so the older generations go many times.
  resetShapeStore(64 << 10);
  const Font font{"Arial", 10};
  for (int i = 0; i < 3000; ++i) FontEngine::local().shape(font, fmt::format("Line number {}", i));
  for (int i = 0; i < 3000; i += 250) expectShapedAsAfresh(font, fmt::format("Line number {}", i));
  for (const std::string& line : lines()) expectShapedAsAfresh(font, line);
  resetShapeStore();
}

}  // namespace
}  // namespace vlt::report::detail
