// Lines shaped once for the whole process: the glyphs of each distinct text
// in each font, shared by every thread that lays out or draws pages.
//
// A report shapes its texts when it lays them out and again when its pages
// are drawn, often on other threads (the PDF writer's helpers); captions,
// dates, codes and names repeat on every page. Shaping is the same wherever
// it runs (our own font files, no hinting), so whichever thread shaped a text
// first, every other one takes its glyphs as they are.
//
// Memory is bounded: the store is split into shards by text, each holding two
// generations; when the newer one passes its share of the bound, the older is
// let go whole and the newer takes its place, so lines in steady use stay (a
// line found in the older generation moves to the newer). A line let go is
// freed once the last thread holding it lets go too.
//
// Only the report engine's own sources include this header.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include <pango/pango.h>

namespace vlt::report::detail {

// The glyphs of one line in one font; never changed once stored.
class ShapedText {
 public:
  explicit ShapedText(PangoGlyphString* glyphs);
  ~ShapedText();
  ShapedText(const ShapedText&) = delete;
  ShapedText& operator=(const ShapedText&) = delete;

  // Pango takes glyph strings as non-const even where it only reads them.
  PangoGlyphString* glyphs() const { return glyphs_; }
  int width() const { return width_; }  // pango units
  // What the line takes in memory, for the store's bound.
  std::size_t bytes(std::size_t textSize) const;

 private:
  PangoGlyphString* glyphs_;
  int width_;
};

using ShapedTextPtr = std::shared_ptr<const ShapedText>;

// What the store may hold by default, in bytes of glyphs and texts.
inline constexpr std::size_t kShapeStoreBytes = std::size_t{64} << 20;

// `font` is a number the caller gives each distinct font (face, size,
// weight, style) for the life of the process; `hash` is
// std::hash<std::string_view> of the text.
ShapedTextPtr findShaped(int font, std::string_view text, std::size_t hash);
// Keeps `shaped` for the font and text (another thread may have kept the
// same line meanwhile: the first one kept stays) and returns what is kept.
ShapedTextPtr keepShaped(int font, std::string_view text, std::size_t hash, ShapedTextPtr shaped);
// Sets the bound from now on and lets go of every line held.
void resetShapeStore(std::size_t bytes = kShapeStoreBytes);

}  // namespace vlt::report::detail
