/*
 * Shapes lines of printable ASCII from remembered letters and pair kernings instead of having
 * pango shape each line. forFont() accepts a font only when its layout rules do nothing to these
 * letters beyond kerning neighbours; single letters and pairs are then shaped once through pango,
 * and shape() adds up the results. A line that cannot be built this way gets -1. Learning writes
 * to the tables and scratch_ without a lock, so one shaper must not be used by two threads at
 * once.
 */
#include "platform/report/pair_shaper.h"

#include <hb-aat.h>
#include <hb-ot.h>
#include <hb.h>

#include "platform/report/shape_cache.h"

namespace vlt::report::detail {

namespace {

constexpr unsigned kPairPos = 2, kExtensionPos = 9;
constexpr unsigned kIgnoreBaseGlyphs = 0x2;

// Big-endian fields of an OpenType table, each read only within the table.
class TableReader {
 public:
  // Keeps a pointer into the blob without a reference, so the blob must be released only after the
  // last read. An empty blob makes every read fail.
  explicit TableReader(hb_blob_t* blob) {
    unsigned length = 0;
    data_ = reinterpret_cast<const std::uint8_t*>(hb_blob_get_data(blob, &length));
    length_ = length;
  }
  bool u16(std::size_t at, unsigned& out) const {
    if (!data_ || at + 2 > length_) return false;
    out = static_cast<unsigned>(data_[at] << 8 | data_[at + 1]);
    return true;
  }
  bool u32(std::size_t at, std::size_t& out) const {
    unsigned high = 0, low = 0;
    if (!u16(at, high) || !u16(at + 2, low)) return false;
    out = static_cast<std::size_t>(high) << 16 | low;
    return true;
  }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t length_ = 0;
};

// Whether GPOS lookup `index` is pair kerning that moves only the first glyph
// of a pair: then every pair of a line is kerned on its own, as the pair alone
// is. A pair that also moves its second glyph makes the shaper skip the next
// pair, so the lookup would not be pairwise.
bool firstGlyphKerning(const TableReader& gpos, unsigned index) {
  unsigned lookupList = 0, lookupCount = 0, lookupAt = 0, type = 0, flags = 0, subtables = 0;
  // Byte 8 of the table holds the offset of the lookup list, which is a count followed by two-byte
  // offsets from the list's own start. The offset of lookup 3 is therefore at lookupList + 8.
  if (!gpos.u16(8, lookupList) || !gpos.u16(lookupList, lookupCount) || index >= lookupCount ||
      !gpos.u16(lookupList + 2 + 2 * std::size_t{index}, lookupAt))
    return false;
  const std::size_t lookup = std::size_t{lookupList} + lookupAt;
  if (!gpos.u16(lookup, type) || !gpos.u16(lookup + 2, flags) || !gpos.u16(lookup + 4, subtables)) return false;
  // A lookup that ignores base glyphs would pass over letters, so the pairs it kerns need not be
  // neighbours.
  if ((type != kPairPos && type != kExtensionPos) || (flags & kIgnoreBaseGlyphs)) return false;
  for (unsigned i = 0; i < subtables; ++i) {
    unsigned offset = 0;
    if (!gpos.u16(lookup + 6 + 2 * std::size_t{i}, offset)) return false;
    std::size_t subtable = lookup + offset;
    // An extension subtable only points to the real one: its type is at byte 2 and a 32-bit
    // offset, counted from the extension subtable itself, at byte 4.
    if (type == kExtensionPos) {
      unsigned extensionType = 0;
      std::size_t extension = 0;
      if (!gpos.u16(subtable + 2, extensionType) || extensionType != kPairPos || !gpos.u32(subtable + 4, extension))
        return false;
      subtable += extension;
    }
    unsigned secondFormat = 1;
    // Both formats of pair subtable keep the value format of the second glyph at byte 6; zero
    // means that glyph is not adjusted.
    if (!gpos.u16(subtable + 6, secondFormat) || secondFormat != 0) return false;
  }
  return true;
}

// Whether the font's shaping of printable ASCII is letters and kerned pairs:
// no lookup of the plan pango's shaping uses touches those letters but first
// glyph pair kerning, and none of them is a mark that lookups would skip.
bool lettersAndPairs(PangoFont* font, const PangoAnalysis& analysis) {
  hb_font_t* hbFont = pango_font_get_hb_font(font);
  if (!hbFont) return false;
  hb_face_t* face = hb_font_get_face(hbFont);
  // Apple's layout tables act outside the GSUB and GPOS lookups examined below, so a font that has
  // them is refused.
  if (hb_aat_layout_has_substitution(face) || hb_aat_layout_has_positioning(face) || hb_aat_layout_has_tracking(face))
    return false;

  hb_set_t* letters = hb_set_create();
  bool plain = true;
  for (hb_codepoint_t c = 0x20; c < 0x7F && plain; ++c) {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(hbFont, c, &glyph)) continue;  // such a letter shapes as not plain
    const hb_ot_layout_glyph_class_t kind = hb_ot_layout_get_glyph_class(face, glyph);
    // Unclassified glyphs are accepted because a font need not assign classes; marks, ligatures
    // and components are not.
    plain = kind == HB_OT_LAYOUT_GLYPH_CLASS_UNCLASSIFIED || kind == HB_OT_LAYOUT_GLYPH_CLASS_BASE_GLYPH;
    hb_set_add(letters, glyph);
  }

  hb_segment_properties_t properties = HB_SEGMENT_PROPERTIES_DEFAULT;
  // The lookups in a plan depend on direction, script and language, so these must match what the
  // lines are really shaped with, or the wrong lookups would be checked.
  properties.direction = HB_DIRECTION_LTR;
  properties.script = HB_SCRIPT_LATIN;
  properties.language = hb_language_from_string(pango_language_to_string(analysis.language), -1);
  hb_shape_plan_t* plan = hb_shape_plan_create_cached(face, &properties, nullptr, 0, nullptr);
  hb_blob_t* gposBlob = hb_face_reference_table(face, HB_OT_TAG_GPOS);
  const TableReader gpos(gposBlob);
  hb_set_t* lookups = hb_set_create();
  hb_set_t* input = hb_set_create();
  for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
    hb_set_clear(lookups);
    hb_ot_shape_plan_collect_lookups(plan, table, lookups);
    // Starting from the invalid value makes hb_set_next give the first member of the set.
    for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; plain && hb_set_next(lookups, &lookup);) {
      hb_set_clear(input);
      // Only input glyphs are collected. A lookup that has letters merely as context acts on some
      // other glyph, which a line of these letters does not contain.
      hb_ot_layout_lookup_collect_glyphs(face, table, lookup, nullptr, input, nullptr, nullptr);
      hb_set_intersect(input, letters);
      if (hb_set_is_empty(input)) continue;
      // A substitution lookup that takes any of the letters rules the font out; a positioning
      // lookup may stay if it is first glyph kerning.
      plain = table == HB_OT_TAG_GPOS && firstGlyphKerning(gpos, lookup);
    }
  }
  hb_set_destroy(input);
  hb_set_destroy(lookups);
  hb_blob_destroy(gposBlob);
  hb_shape_plan_destroy(plan);
  hb_set_destroy(letters);
  return plain;
}

// Whether the glyph says no more than its glyph and its advance.
bool plainGlyph(const PangoGlyphString* glyphs, int i) {
  const PangoGlyphInfo& glyph = glyphs->glyphs[i];
  // With one byte per letter, glyph i must come from byte i. Anything else checked here, such as
  // an offset or a missing glyph, could not be expressed by a glyph and a width alone.
  return glyphs->log_clusters[i] == i && glyph.glyph != PANGO_GLYPH_EMPTY &&
         !(glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) && glyph.geometry.x_offset == 0 && glyph.geometry.y_offset == 0 &&
         glyph.attr.is_cluster_start && !glyph.attr.is_color;
}

}  // namespace

std::unique_ptr<PairShaper> PairShaper::forFont(PangoFont* font, const PangoAnalysis& analysis) {
  if (!lettersAndPairs(font, analysis)) return nullptr;
  return std::unique_ptr<PairShaper>(new PairShaper(font, analysis));
}

PairShaper::PairShaper(PangoFont* font, const PangoAnalysis& analysis)
    : analysis_(analysis), scratch_(pango_glyph_string_new()), kerning_(kLetters * kLetters, kUnknown) {
  // Set in the shaper's own analysis without taking a reference here, so the font must stay alive
  // as long as the shaper is used.
  analysis_.font = font;
}

PairShaper::~PairShaper() { pango_glyph_string_free(scratch_); }

void PairShaper::shapeAlone(std::string_view text) {
  pango_shape_with_flags(text.data(), static_cast<int>(text.size()), text.data(), static_cast<int>(text.size()),
                         &analysis_, scratch_, PANGO_SHAPE_NONE);
}

void PairShaper::learnLetter(int index) {
  Letter& found = letters_[index];
  const char text = static_cast<char>(kFirst + index);
  shapeAlone(std::string_view(&text, 1));
  const bool plain = scratch_->num_glyphs == 1 && plainGlyph(scratch_, 0);
  found.state = plain ? State::Plain : State::NotPlain;
  // Copied out because the next text shaped overwrites scratch_.
  if (plain) found.glyph = scratch_->glyphs[0];
}

std::int32_t PairShaper::learnKerning(int first, int second) {
  std::int32_t& found = kerning_[first * kLetters + second];
  // Both letters are fetched before the pair is shaped: learning a letter also writes to scratch_
  // and would overwrite the pair's glyphs.
  const Letter& a = letter(first);
  const Letter& b = letter(second);
  const char text[2] = {static_cast<char>(kFirst + first), static_cast<char>(kFirst + second)};
  shapeAlone(std::string_view(text, 2));
  const PangoGlyphInfo* glyphs = scratch_->glyphs;
  const bool plain = a.state == State::Plain && b.state == State::Plain && scratch_->num_glyphs == 2 &&
                     plainGlyph(scratch_, 0) && plainGlyph(scratch_, 1) && glyphs[0].glyph == a.glyph.glyph &&
                     glyphs[1].glyph == b.glyph.glyph && glyphs[1].geometry.width == b.glyph.geometry.width;
  // The kerning is what the first glyph gains or loses beside the second: a letter 700 wide alone
  // and 650 in the pair gives -50. If the pair changes a glyph or the second width, it is marked
  // as not plain.
  found = plain ? glyphs[0].geometry.width - a.glyph.geometry.width : kNotPlain;
  return found;
}

int PairShaper::shape(std::string_view line, PangoGlyphString* glyphs) {
  const int count = static_cast<int>(line.size());
  if (count == 0) return -1;
  const auto* text = reinterpret_cast<const unsigned char*>(line.data());
  // Every letter printable ASCII (below the first, the index wraps past the
  // last) and plain alone.
  for (int i = 0; i < count; ++i) {
    const unsigned index = text[i] - unsigned{kFirst};
    // Checking the whole line first means the loop below can read letters_ directly. A line
    // refused here leaves glyphs untouched, while one refused at a pair leaves them partly filled.
    if (index >= kLetters || letter(static_cast<int>(index)).state != State::Plain) return -1;
  }
  setGlyphCount(glyphs, count);
  PangoGlyphInfo* out = glyphs->glyphs;
  int width = 0;
  int current = text[0] - kFirst;
  for (int i = 0; i + 1 < count; ++i) {
    const int next = text[i + 1] - kFirst;
    std::int32_t kern = kerning_[current * kLetters + next];
    // One comparison sorts out both markers, so kUnknown and kNotPlain must lie below every real
    // kerning value.
    if (kern <= kNotPlain) {
      if (kern == kUnknown) kern = learnKerning(current, next);
      if (kern == kNotPlain) return -1;
    }
    out[i] = letters_[current].glyph;
    out[i].geometry.width += kern;
    glyphs->log_clusters[i] = i;
    width += out[i].geometry.width;
    current = next;
  }
  // The last letter has no neighbour to kern with and keeps its own width; a line of one letter
  // skips the loop and comes straight here.
  out[count - 1] = letters_[current].glyph;
  glyphs->log_clusters[count - 1] = count - 1;
  return width + out[count - 1].geometry.width;
}

}  // namespace vlt::report::detail
