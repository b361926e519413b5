// The text machinery behind layout and rendering (pango over a private
// fontconfig configuration). Only the report engine's own sources include
// this header; everything above them measures through text_meter.h.
//
// The configuration holds the Liberation font files and nothing else, so a
// font installed later on the machine can never change a line break. Hinting
// and metric rounding are off and the resolution is 72 per inch, so one pango
// point is one PDF point and widths do not depend on the output device.
//
// pango objects are not shared between threads: each thread that lays out or
// renders pages gets its own engine (the configuration is shared; fontconfig
// is thread-safe for reading).
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <pango/pangocairo.h>

#include "platform/report/font.h"
#include "platform/report/pair_shaper.h"
#include "platform/report/shape_cache.h"

namespace vlt::report::detail {

// Pango units per thousandth of an inch (at 72 points per inch).
inline constexpr double kUnitsPerMil = 72.0 * PANGO_SCALE / 1000.0;

inline int unitsToMils(int units) { return static_cast<int>(units / kUnitsPerMil + (units >= 0 ? 0.5 : -0.5)); }
// The widest text, in pango units, that measures at most `mils` once rounded
// to thousandths of an inch: text measured as w fits a control w wide.
inline int unitsWithin(int mils) {
  if (mils < 0) return 0;
  return static_cast<int>(std::ceil((mils + 0.5) * kUnitsPerMil)) - 1;
}

class FontEngine {
 public:
  static FontEngine& local();

  FontEngine();
  ~FontEngine();
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

  // A paragraph layout in `font` holding `text` (no width),
  // for breaking lines. It belongs to the engine and is reused by the next call.
  PangoLayout* layout(const Font& font, std::string_view text);

  // One line shaped with the font's own glyphs. A line needs no
  // itemization, no bidirectional analysis and no font fallback (only our
  // Latin fonts are there to fall back to), so this is the fast path that
  // both the layout's measures and the renderers' drawing take, and the two
  // agree glyph for glyph. The result is valid until the next call.
  //
  // A line of printable ASCII is put together from its letters and letter
  // pairs where the font allows (pair_shaper.h). Other lines shaped lately
  // are kept (shape_cache.h) as `keep` says: a line shaped only to probe
  // (the prefixes tried while cutting a text) is not.
  struct Shaped {
    PangoFont* font = nullptr;
    PangoGlyphString* glyphs = nullptr;
    PangoAnalysis* analysis = nullptr;
    int width = 0;  // pango units
  };
  Shaped shape(const Font& font, std::string_view line, ShapeCache::Keep keep = ShapeCache::Keep::Yes);

  // Vertical metrics of a line in `font`, in pango units.
  struct Metrics {
    int height = 0;    // from the top of a line to the top of the next
    int baseline = 0;  // from the top of a line to its baseline
    int underlinePosition = 0;  // below the baseline (negative: below)
    int underlineThickness = 0;
  };
  const Metrics& metrics(const Font& font);

 private:
  using Key = std::tuple<std::string, int, int, bool>;  // family, size, weight, italic

  PangoFontMap* fontMap_ = nullptr;
  PangoContext* context_ = nullptr;
  struct Entry {
    PangoLayout* layout = nullptr;
    PangoFont* font = nullptr;
    Metrics metrics;
    int id = 0;  // the font's key in the shaped lines
    std::unique_ptr<PairShaper> pairs;  // none when the font shapes ASCII otherwise
  };
  Entry& entry(const Font& font);
  Entry load(const Key& key);

  std::map<Key, Entry> fonts_;
  Font lastFont_;
  Entry* last_ = nullptr;  // std::map keeps its elements in place
  ShapeCache shaped_;
  PangoGlyphString* glyphs_ = nullptr;  // every shape() result, refilled each call
  PangoAnalysis analysis_{};
};

}  // namespace vlt::report::detail
