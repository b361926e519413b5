/*
 * Sets up pango over the report's own font files and answers three questions for a font: a layout
 * for breaking text, the shaped glyphs of one line, and the line metrics. Each of them goes
 * through entry(), which loads a font on first use and keeps it for the engine's life. The glyph
 * string and the analysis are single objects refilled by each shape() call, so a caller must
 * finish with one result before asking for the next.
 */
#include "platform/report/font_engine.h"

#include <array>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

namespace vlt::report::detail {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/liberation";

// Each family is combined with each style, as in "LiberationSans-Bold.ttf", and all sixteen files
// must be present.
constexpr std::array<const char*, 4> kFamilies{"LiberationSans", "LiberationSansNarrow", "LiberationSerif",
                                               "LiberationMono"};
constexpr std::array<const char*, 4> kStyles{"Regular", "Bold", "Italic", "BoldItalic"};

// The process's one configuration: our font files and no rules, so no alias
// or substitution from the machine's own configuration applies.
FcConfig* reportFontConfig() {
  // A static local is initialized once even when several threads arrive together. If the
  // initializer throws, the next call tries again.
  static FcConfig* config = [] {
    FcConfig* made = FcConfigCreate();
    for (const char* family : kFamilies)
      for (const char* style : kStyles) {
        std::string file = std::string(kFontFolder) + "/" + family + "-" + style + ".ttf";
        if (!std::filesystem::exists(file) ||
            !FcConfigAppFontAddFile(made, reinterpret_cast<const FcChar8*>(file.c_str()))) {
          FcConfigDestroy(made);
          throw std::runtime_error("report font " + file + " is missing (package fonts-liberation)");
        }
      }
    return made;
  }();
  return config;
}

}  // namespace

FontEngine& FontEngine::local() {
  thread_local FontEngine engine;
  return engine;
}

FontEngine::FontEngine() {
  // Fetched first, so a missing font file throws before the engine holds any pango object: the
  // destructor doesn't run for a constructor that throws.
  FcConfig* config = reportFontConfig();
  // The FreeType kind of map is built on fontconfig, which the cast below relies on. Null means
  // cairo was built without that backend.
  fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (!fontMap_) throw std::runtime_error("pango has no FreeType font map");
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config);
  context_ = pango_font_map_create_context(fontMap_);
  pango_cairo_context_set_resolution(context_, 72.0);
  // Rounding would move glyphs to whole device units, here whole points, and the widths of a line
  // would drift from the font's own.
  pango_context_set_round_glyph_positions(context_, FALSE);
  pango_context_set_language(context_, pango_language_from_string("en-us"));
  pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  glyphs_ = pango_glyph_string_new();
  analysis_.level = 0;
  analysis_.gravity = PANGO_GRAVITY_SOUTH;
  analysis_.script = PANGO_SCRIPT_LATIN;
  analysis_.language = pango_language_from_string("en-us");
}

// The entries hold plain pointers, so clearing the map alone would release neither layouts nor
// fonts.
FontEngine::~FontEngine() {
  for (auto& [key, entry] : fonts_) {
    g_object_unref(entry.layout);
    if (entry.font) g_object_unref(entry.font);
  }
  if (glyphs_) pango_glyph_string_free(glyphs_);
  if (context_) g_object_unref(context_);
  if (fontMap_) g_object_unref(fontMap_);
}

FontEngine::Entry& FontEngine::entry(const Font& font) {
  // Runs mostly follow runs in the same font.
  if (last_ && lastFont_.face == font.face && lastFont_.size == font.size && lastFont_.weight == font.weight &&
      lastFont_.italic == font.italic)
    return *last_;
  // The key takes the mapped family, so "Arial" and "Liberation Sans" share one entry. Colour and
  // underline are left out because they don't change the shapes.
  Key key{std::string(familyName(font.face)), font.size, font.weight, font.italic};
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    // load() runs before the insertion, so a font that fails to load leaves no half-made entry
    // behind.
    found = fonts_.emplace(key, load(key)).first;
    // Entries are never removed, so the size after each insertion is a new number: 1, then 2, and
    // so on. It keeps equal texts in different fonts apart in the shape cache.
    found->second.id = static_cast<int>(fonts_.size());
  }
  lastFont_ = font;
  last_ = &found->second;
  return found->second;
}

FontEngine::Entry FontEngine::load(const Key& key) {
  const auto& [family, size, weight, italic] = key;
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, family.c_str());
  // Pango takes sizes in its own units: 10 points become 10240.
  pango_font_description_set_size(description, size * PANGO_SCALE);
  pango_font_description_set_weight(description, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(description, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  Entry made;
  made.font = pango_context_load_font(context_, description);
  if (!made.font) {
    pango_font_description_free(description);
    throw std::runtime_error("no report font for " + family);
  }
  made.layout = pango_layout_new(context_);
  pango_layout_set_font_description(made.layout, description);
  pango_font_description_free(description);

  // The logical height and the baseline come from the font, not from the letter, so one sample
  // character is enough.
  pango_layout_set_text(made.layout, "X", 1);
  PangoRectangle logical;
  pango_layout_get_extents(made.layout, nullptr, &logical);
  made.metrics.height = logical.height;
  made.metrics.baseline = pango_layout_get_baseline(made.layout);
  PangoFontMetrics* metrics = pango_font_get_metrics(made.font, analysis_.language);
  made.metrics.underlinePosition = pango_font_metrics_get_underline_position(metrics);
  made.metrics.underlineThickness = pango_font_metrics_get_underline_thickness(metrics);
  pango_font_metrics_unref(metrics);
  made.pairs = PairShaper::forFont(made.font, analysis_);
  return made;
}

PangoLayout* FontEngine::layout(const Font& font, std::string_view text) {
  PangoLayout* layout = entry(font).layout;
  // The layout is shared by all callers using this font, so a width set by an earlier one is
  // removed here.
  pango_layout_set_width(layout, -1);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  return layout;
}

// Tries the cheapest way first: nothing to shape, then the pair shaper, then the cache, and pango
// itself last.
FontEngine::Shaped FontEngine::shape(const Font& font, std::string_view line, ShapeCache::Keep keep) {
  Entry& found = entry(font);
  // The analysis still points at the font of the previous call, so it is set before any path
  // returns it.
  analysis_.font = found.font;
  // Shaping nothing gives no glyphs, which pango reports as a shaping failure.
  if (line.empty()) {
    setGlyphCount(glyphs_, 0);
    return {found.font, glyphs_, &analysis_, 0};
  }
  if (found.pairs) {
    const int width = found.pairs->shape(line, glyphs_);
    // A negative width means the pair shaper did not take this line, and the general path below
    // shapes it instead.
    if (width >= 0) return {found.font, glyphs_, &analysis_, width};
  }
  if (!shaped_.find(found.id, line, glyphs_, keep)) {
    pango_shape_with_flags(line.data(), static_cast<int>(line.size()), line.data(), static_cast<int>(line.size()),
                           &analysis_, glyphs_, PANGO_SHAPE_NONE);
    shaped_.keep(found.id, line, glyphs_, keep);
  }
  return {found.font, glyphs_, &analysis_, pango_glyph_string_get_width(glyphs_)};
}

// The reference stays valid for the engine's life, since entries neither move nor go away.
const FontEngine::Metrics& FontEngine::metrics(const Font& font) { return entry(font).metrics; }

}  // namespace vlt::report::detail
