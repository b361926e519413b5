// The fonts of our PDFs: each face a page uses is embedded once, as a
// subset holding the glyphs the document shows (their numbers kept, so a
// page's text needs no renumbering), with the widths readers place glyphs
// by and a map from glyphs back to the characters they show, so text
// copied or searched in the PDF reads as printed.
//
// Pages are turned into content on several threads (faceOf, glyphWidth);
// the document gathers what they used in page order (PdfFonts), so the
// same pages give the same fonts whatever the number of threads. Only the
// report engine's own sources include this header.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <pango/pango.h>

#include "platform/report/pdf_document.h"
#include "platform/runtime/result.h"

namespace vlt::report::detail {

// A face's file, and what the PDF's widths say of each of its glyphs.
struct PdfFace {
  std::string file;
  int index = 0;  // the face within its file
  // Each glyph's advance in thousandths of the em, as the PDF writes it.
  std::vector<double> widths;
};

// The face of a font loaded by this thread's font engine (kept per thread).
const PdfFace& faceOf(PangoFont* font);

// Glyphs a page shows in one face, each with the characters it stands for
// (empty when another glyph of its cluster carries them). The pages made
// ahead of a long report wait with theirs, a few hundred glyphs a page: each
// is kept as its number and the end of its characters in one shared text.
class FaceUse {
 public:
  std::string file;
  int index = 0;

  void add(std::uint32_t glyph, std::string_view text) {
    texts_ += text;
    glyphs_.push_back({glyph, static_cast<std::uint32_t>(texts_.size())});
  }
  // Lets go of the room kept for more glyphs.
  void fit() {
    glyphs_.shrink_to_fit();
    texts_.shrink_to_fit();
  }
  // `visit(glyph, text)` for each glyph in the order added.
  template <class Visit>
  void forEach(Visit visit) const {
    std::uint32_t start = 0;
    for (const auto& [glyph, end] : glyphs_) {
      visit(glyph, std::string_view(texts_).substr(start, end - start));
      start = end;
    }
  }

 private:
  std::vector<std::pair<std::uint32_t, std::uint32_t>> glyphs_;  // glyph, end of its text
  std::string texts_;
};

class PdfFonts {
 public:
  // The face's font object (reserved in `pdf` when the face is new), with
  // the glyphs of `use` added.
  int add(PdfDocument& pdf, const FaceUse& use);
  // Writes every font added.
  Result<void> write(PdfDocument& pdf);

 private:
  struct Face {
    int object = 0;
    std::map<std::uint32_t, std::string> glyphs;
  };
  Result<void> writeFace(PdfDocument& pdf, const std::pair<std::string, int>& key, const Face& face);

  std::map<std::pair<std::string, int>, Face> faces_;
  std::vector<std::pair<std::string, int>> order_;  // faces as first used
};

}  // namespace vlt::report::detail
