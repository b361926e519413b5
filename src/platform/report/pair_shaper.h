// Printable ASCII lines shaped from their letters and letter pairs.
//
// Most report texts are short lines of printable ASCII, and most of them are
// printed once (amounts, references, descriptions), so keeping their shapings
// saves little: shaping them is the cost. For a font whose shaping of such
// text is no more than each letter's own glyph and advance, the advance of
// each letter adjusted by the kerning of the pair it starts, a line is put
// together from those pieces, each shaped by pango once: the letter alone and
// the pair of two letters. The result is the glyph string pango gives for the
// whole line, glyph for glyph and advance for advance.
//
// Whether a font is such a font is read from its tables once (forFont): no
// substitution, no positioning of these letters but pair kerning that moves
// the first letter of a pair only, no letter classed as a mark. A letter or a
// pair whose own shaping says more (an offset, a glyph the font lacks, a
// second letter moved) makes every line holding it go to pango whole.
//
// Not shared between threads: each font engine has its own, one per font.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <pango/pango.h>

namespace vlt::report::detail {

class PairShaper {
 public:
  // A shaper for `font` (whose analysis is `analysis`, copied), or nullptr
  // when the font's shaping of ASCII is more than letters and kerned pairs.
  static std::unique_ptr<PairShaper> forFont(PangoFont* font, const PangoAnalysis& analysis);

  PairShaper(const PairShaper&) = delete;
  PairShaper& operator=(const PairShaper&) = delete;
  ~PairShaper();

  // Fills `glyphs` with pango's shaping of `line` and gives its width in
  // pango units; -1 (and `glyphs` unspecified) when the line is empty, holds
  // anything but printable ASCII, or a letter or pair that must go to pango.
  int shape(std::string_view line, PangoGlyphString* glyphs);

 private:
  PairShaper(PangoFont* font, const PangoAnalysis& analysis);

  static constexpr int kFirst = 0x20, kLetters = 0x7F - 0x20;
  // A pair's kerning not worked out yet, and a pair that must go to pango.
  static constexpr std::int32_t kUnknown = INT32_MIN, kNotPlain = INT32_MIN + 1;

  enum class State : std::uint8_t { Unknown, Plain, NotPlain };
  struct Letter {
    State state = State::Unknown;
    PangoGlyphInfo glyph{};
  };

  const Letter& letter(int index) {
    if (letters_[index].state == State::Unknown) learnLetter(index);
    return letters_[index];
  }
  void learnLetter(int index);
  std::int32_t learnKerning(int first, int second);
  // pango's shaping of `text` into the scratch string.
  void shapeAlone(std::string_view text);

  PangoAnalysis analysis_;
  PangoGlyphString* scratch_ = nullptr;
  std::array<Letter, kLetters> letters_{};
  std::vector<std::int32_t> kerning_;  // kLetters × kLetters, first letter major
};

}  // namespace vlt::report::detail
