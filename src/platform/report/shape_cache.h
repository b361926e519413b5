// The lines a font engine shaped lately, kept compact.
//
// Reports print the same texts again and again (captions on every page,
// dates, codes, names), and a run's PDF is drawn after its pages are laid
// out, so the drawing finds the lines the layout shaped when they are still
// here. A line is kept as its text and, per glyph, the glyph and its advance,
// in arenas of a few large blocks: no allocation per line, and a few bytes
// per character where a pango glyph string takes tens plus its own blocks.
//
// Only plainly shaped lines are kept: one glyph per byte, each glyph its own
// cluster in text order, no offsets, no glyph the font lacks. Those are the
// whole of what such a glyph string says, so one refilled from the compact
// form is the one pango made. Anything else is shaped afresh each time.
//
// Lines live in two generations bounded in bytes across all fonts: when the
// newer fills, the older is dropped whole and the newer takes its place, so
// memory stays bounded while the lines in steady use stay (a line found in
// the older generation moves to the newer).
//
// Not shared between threads: each font engine has its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <pango/pango.h>

namespace vlt::report::detail {

class ShapeCache {
 public:
  // Which lines shaped afresh are kept: none (probes), any, or only while the
  // newer generation has room, so that lines shaped to draw pages do not
  // push out the lines their layout kept for the pages still to draw.
  enum class Keep { No, IfRoom, Yes };

  // Bytes one generation may take (blocks and table).
  static constexpr std::size_t kGenerationBytes = 12u << 20;

  explicit ShapeCache(std::size_t generationBytes = kGenerationBytes);

  // Refills `glyphs` with the line kept for `line` in font `font`; false
  // (and `glyphs` untouched) when none is kept. A line found in the older
  // generation moves to the newer as `keep` allows.
  bool find(int font, std::string_view line, PangoGlyphString* glyphs, Keep keep = Keep::Yes);
  // Keeps `glyphs`, pango's shaping of `line` in font `font`, when they are
  // plain and `keep` allows; find() must not have the line already.
  void keep(int font, std::string_view line, const PangoGlyphString* glyphs, Keep keep = Keep::Yes);

  // The bytes held now, blocks and tables of both generations.
  std::size_t bytes() const;

 private:
  struct Record;
  struct Slot {
    std::uint64_t hash = 0;
    const Record* record = nullptr;
  };
  class Generation {
   public:
    const Record* find(std::uint64_t hash, int font, std::string_view line) const;
    // Room for a record of `size` bytes, put in the table under `hash`.
    Record* add(std::uint64_t hash, std::size_t size);
    void clear();
    // The bytes add() would allocate for a record of `size` bytes.
    std::size_t growth(std::size_t size) const;
    std::size_t bytes() const { return blocks_.size() * kBlockBytes + slots_.size() * sizeof(Slot); }

   private:
    static constexpr std::size_t kBlockBytes = 256u << 10;
    void grow();
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t blocksUsed_ = 0;  // blocks_ past this are empty, kept for reuse
    std::size_t blockAt_ = kBlockBytes;  // bytes used of the current block
    std::vector<Slot> slots_;  // a power of two, at most half full
    std::size_t used_ = 0;
  };

  // Whether the newer generation holds a record of `size` bytes more.
  bool hasRoom(std::size_t size) const;
  // Makes room for a record of `size` bytes in the newer generation,
  // dropping the older when the newer is full.
  void makeRoom(std::size_t size);
  void store(std::uint64_t hash, int font, std::string_view line, const PangoGlyphString* glyphs);

  std::size_t limit_;
  Generation generations_[2];
  int newer_ = 0;
};

// Sets the number of glyphs of `glyphs`: pango's own setter reallocates the
// arrays on every call, even when they already have room.
inline void setGlyphCount(PangoGlyphString* glyphs, int count) {
  if (count <= glyphs->space)
    glyphs->num_glyphs = count;
  else
    pango_glyph_string_set_size(glyphs, count);
}

}  // namespace vlt::report::detail
