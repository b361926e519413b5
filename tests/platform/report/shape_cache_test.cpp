// The shaped lines a font engine keeps or puts together: a line found again,
// or made of its letters and letter pairs, gives exactly the glyphs pango
// gives, lines pango shapes in any other way are shaped afresh, and the
// memory kept stays within its bound while lines in use stay.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/report/font_engine.h"
#include "platform/report/pair_shaper.h"
#include "platform/report/shape_cache.h"

namespace vlt::report::detail {
namespace {

struct GlyphCopy {
  std::vector<PangoGlyph> glyphs;
  std::vector<int> widths, xOffsets, yOffsets, clusters;
  std::vector<unsigned> clusterStarts, colors;
  bool operator==(const GlyphCopy&) const = default;
};

GlyphCopy copyOf(const PangoGlyphString* glyphs) {
  GlyphCopy out;
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    const PangoGlyphInfo& glyph = glyphs->glyphs[i];
    out.glyphs.push_back(glyph.glyph);
    out.widths.push_back(glyph.geometry.width);
    out.xOffsets.push_back(glyph.geometry.x_offset);
    out.yOffsets.push_back(glyph.geometry.y_offset);
    out.clusters.push_back(glyphs->log_clusters[i]);
    out.clusterStarts.push_back(glyph.attr.is_cluster_start);
    out.colors.push_back(glyph.attr.is_color);
  }
  return out;
}

// A plain shaping of `line` as pango would give it: glyph i for byte i.
PangoGlyphString* plainGlyphs(std::string_view line, int advance) {
  PangoGlyphString* glyphs = pango_glyph_string_new();
  pango_glyph_string_set_size(glyphs, static_cast<int>(line.size()));
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    glyphs->glyphs[i] = PangoGlyphInfo{};
    glyphs->glyphs[i].glyph = static_cast<unsigned char>(line[i]);
    glyphs->glyphs[i].geometry.width = advance + i;
    glyphs->glyphs[i].attr.is_cluster_start = 1;
    glyphs->log_clusters[i] = i;
  }
  return glyphs;
}

// Kerned pairs, accents (two bytes, one glyph), a character the fonts lack,
// a lone blank: the first shaping, the one found again and pango's own
// agree glyph for glyph, advance for advance.
TEST(ShapeCacheTest, ALineFoundAgainIsTheOnePangoShapes) {
  FontEngine engine;
  const Font fonts[] = {Font{"Liberation Sans", 10}, Font{"Liberation Serif", 8, kWeightBold, true}};
  const char* lines[] = {"AVAWAY To Ty 1,234.50", "Total for job  ", " ", "Éléments préfabriqués", "漢字 box",
                         "office ffi fl"};
  for (const Font& font : fonts)
    for (const char* text : lines) {
      const std::string_view line = text;
      FontEngine::Shaped first = engine.shape(font, line);
      const GlyphCopy shaped = copyOf(first.glyphs);
      const int width = first.width;
      PangoGlyphString* fresh = pango_glyph_string_new();
      pango_shape_with_flags(line.data(), static_cast<int>(line.size()), line.data(), static_cast<int>(line.size()),
                             first.analysis, fresh, PANGO_SHAPE_NONE);
      EXPECT_EQ(shaped, copyOf(fresh)) << text;
      pango_glyph_string_free(fresh);
      FontEngine::Shaped again = engine.shape(font, line);
      EXPECT_EQ(copyOf(again.glyphs), shaped) << text;
      EXPECT_EQ(again.width, width) << text;
      EXPECT_EQ(again.font, first.font) << text;
    }
  // The same text in another font is another line.
  EXPECT_NE(engine.shape(fonts[0], "Budget").width, engine.shape(fonts[1], "Budget").width);
}

// Every face and style the reports print with, at a small, a usual and a
// large size: lines of printable ASCII put together from letters and pairs
// are pango's own shaping of the whole line, kerned pairs and all.
TEST(ShapeCacheTest, ALineOfLettersAndPairsIsTheOnePangoShapes) {
  FontEngine engine;
  std::mt19937 random(20261217);
  std::vector<std::string> lines = {"AVAWAY To Ty 1,234.50", "LT P. F, r. y. Yo We", "(12,345.67)", "-85 929.00",
                                    "Job: 100001 - Englewood Apartments", "~`!@#$%^&*()_+{}|:\"<>?", "  ", "A"};
  for (int i = 0; i < 150; ++i) {
    std::string line(1 + random() % 40, ' ');
    for (char& c : line) c = static_cast<char>(0x20 + random() % 95);
    lines.push_back(line);
  }
  PangoGlyphString* pangos = pango_glyph_string_new();
  PangoGlyphString* made = pango_glyph_string_new();
  for (const char* face : {"Liberation Sans", "Liberation Sans Narrow", "Liberation Serif", "Liberation Mono"})
    for (int weight : {kWeightNormal, kWeightBold})
      for (bool italic : {false, true})
        for (int size : {6, 10, 23}) {
          const Font font{face, size, weight, italic};
          const FontEngine::Shaped shaped = engine.shape(font, "x");
          std::unique_ptr<PairShaper> pairs = PairShaper::forFont(shaped.font, *shaped.analysis);
          ASSERT_TRUE(pairs) << face << " shapes ASCII as letters and kerned pairs";
          for (const std::string& line : lines) {
            pango_shape_with_flags(line.data(), static_cast<int>(line.size()), line.data(),
                                   static_cast<int>(line.size()), shaped.analysis, pangos, PANGO_SHAPE_NONE);
            const int width = pairs->shape(line, made);
            ASSERT_EQ(width, pango_glyph_string_get_width(pangos)) << face << " " << size << ": " << line;
            ASSERT_EQ(copyOf(made), copyOf(pangos)) << face << " " << size << ": " << line;
          }
          // Anything but printable ASCII goes to pango whole.
          for (std::string_view other : {"", "Caf\xC3\xA9", "tab\there", "del\x7F"})
            EXPECT_EQ(pairs->shape(other, made), -1) << other;
        }
  pango_glyph_string_free(made);
  pango_glyph_string_free(pangos);
}

TEST(ShapeCacheTest, KeepsPlainShapingsOnly) {
  ShapeCache cache;
  PangoGlyphString* found = pango_glyph_string_new();
  PangoGlyphString* plain = plainGlyphs("Job 100", 500);
  cache.keep(1, "Job 100", plain);
  ASSERT_TRUE(cache.find(1, "Job 100", found));
  EXPECT_EQ(copyOf(found), copyOf(plain));
  EXPECT_FALSE(cache.find(2, "Job 100", found)) << "another font";
  EXPECT_FALSE(cache.find(1, "Job 10", found));

  // Each of these says more than a glyph and an advance per byte.
  struct Case {
    const char* why;
    void (*spoil)(PangoGlyphString*);
  };
  const Case cases[] = {
      {"an offset", [](PangoGlyphString* g) { g->glyphs[2].geometry.y_offset = 100; }},
      {"a cluster of two", [](PangoGlyphString* g) { g->log_clusters[3] = 2, g->glyphs[3].attr.is_cluster_start = 0; }},
      {"a glyph the font lacks", [](PangoGlyphString* g) { g->glyphs[1].glyph = 'a' | PANGO_GLYPH_UNKNOWN_FLAG; }},
      {"no glyph", [](PangoGlyphString* g) { g->glyphs[0].glyph = PANGO_GLYPH_EMPTY; }},
      {"a letter of 64 points", [](PangoGlyphString* g) { g->glyphs[5].geometry.width = 70000; }},
      {"a colour glyph", [](PangoGlyphString* g) { g->glyphs[4].attr.is_color = 1; }},
      {"fewer glyphs than bytes", [](PangoGlyphString* g) { pango_glyph_string_set_size(g, 5); }},
  };
  for (const Case& c : cases) {
    PangoGlyphString* spoilt = plainGlyphs("Phase 2", 400);
    c.spoil(spoilt);
    cache.keep(1, "Phase 2", spoilt);
    EXPECT_FALSE(cache.find(1, "Phase 2", found)) << c.why;
    pango_glyph_string_free(spoilt);
  }
  pango_glyph_string_free(plain);
  pango_glyph_string_free(found);
}

// Far more lines than a generation holds: the memory stays within two
// generations, the lines kept last are there, the first are gone, and a
// line in steady use survives every turn of the generations.
TEST(ShapeCacheTest, StaysWithinItsBoundAndKeepsTheLinesInUse) {
  constexpr std::size_t kBound = 1u << 20;
  ShapeCache cache(kBound);
  PangoGlyphString* found = pango_glyph_string_new();
  PangoGlyphString* caption = plainGlyphs("Cost vs Budget", 700);
  cache.keep(3, "Cost vs Budget", caption);
  const int kLines = 60000;
  auto lineOf = [](int i) { return "Line " + std::to_string(i) + " of the ledger"; };
  for (int i = 0; i < kLines; ++i) {
    const std::string line = lineOf(i);
    PangoGlyphString* glyphs = plainGlyphs(line, i % 1000);
    cache.keep(3, line, glyphs);
    pango_glyph_string_free(glyphs);
    ASSERT_LE(cache.bytes(), 2 * kBound) << i;
    if (i % 100 == 0) {
      ASSERT_TRUE(cache.find(3, "Cost vs Budget", found)) << i;
    }
  }
  EXPECT_EQ(copyOf(found), copyOf(caption));
  EXPECT_FALSE(cache.find(3, lineOf(0), found));
  for (int i = kLines - 100; i < kLines; ++i) {
    const std::string line = lineOf(i);
    ASSERT_TRUE(cache.find(3, line, found)) << i;
    PangoGlyphString* glyphs = plainGlyphs(line, i % 1000);
    EXPECT_EQ(copyOf(found), copyOf(glyphs)) << i;
    pango_glyph_string_free(glyphs);
  }
  pango_glyph_string_free(caption);
  pango_glyph_string_free(found);
}

// Lines shaped to draw pages go in only while the newer generation has
// room: the lines the layout kept all stay, however many are drawn.
TEST(ShapeCacheTest, LinesShapedToDrawNeverPushOutTheLayoutsLines) {
  constexpr std::size_t kBound = 1u << 20;
  ShapeCache cache(kBound);
  PangoGlyphString* found = pango_glyph_string_new();
  auto keepLine = [&](const std::string& line, ShapeCache::Keep keep) {
    PangoGlyphString* glyphs = plainGlyphs(line, 600);
    cache.keep(7, line, glyphs, keep);
    pango_glyph_string_free(glyphs);
  };
  for (int i = 0; i < 2000; ++i) keepLine("Laid out " + std::to_string(i), ShapeCache::Keep::Yes);
  for (int i = 0; i < 60000; ++i) keepLine("Drawn " + std::to_string(i), ShapeCache::Keep::IfRoom);
  EXPECT_LE(cache.bytes(), kBound);
  for (int i = 0; i < 2000; ++i) ASSERT_TRUE(cache.find(7, "Laid out " + std::to_string(i), found)) << i;
  EXPECT_TRUE(cache.find(7, "Drawn 0", found)) << "kept while there was room";
  EXPECT_FALSE(cache.find(7, "Drawn 59999", found));
  // A probe is never kept.
  keepLine("Probe", ShapeCache::Keep::No);
  EXPECT_FALSE(cache.find(7, "Probe", found));
  pango_glyph_string_free(found);
}

}  // namespace
}  // namespace vlt::report::detail
