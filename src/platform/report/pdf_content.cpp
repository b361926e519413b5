/*
 * Turns a page's display list into one compressed content stream, item by item, and collects the
 * faces and pictures it names. Text goes into a BT … ET block that stays open across consecutive
 * runs and is closed before a path or picture. The writer remembers the colours, line width, face
 * and size last set and leaves out operators that would repeat them, so anything that changes this
 * state must go through the same members.
 */
#include "platform/report/pdf_content.h"

#include <cmath>
#include <optional>

#include "platform/report/pdf_syntax.h"
#include "platform/report/placed_run.h"

namespace vlt::report::detail {

namespace {

double points(int mils) { return toPoints(mils); }

class ContentWriter {
 public:
  // The operators gather in a buffer the thread keeps, so its capacity serves page after page. Two
  // writers at work on one thread would overwrite each other's content.
  explicit ContentWriter(const Page& page) : page_(page), height_(points(page.size.height)), ops_(buffer()) {
    ops_.clear();
  }

  Result<PageContent> finish() {
    for (const Item& item : page_.items) {
      if (const auto* run = std::get_if<TextRun>(&item)) {
        if (run->font < 0 || run->font >= static_cast<int>(page_.fonts.size()))
          return fail("page " + std::to_string(page_.number) + ": a text refers to a font it does not have");
        text(*run);
        continue;
      }
      // PDF allows no path or picture operators between BT and ET.
      endText();
      if (const auto* line = std::get_if<LineItem>(&item))
        this->line(*line);
      else if (const auto* box = std::get_if<BoxItem>(&item))
        this->box(*box);
      else
        image(std::get<ImageItem>(item));
    }
    endText();
    PageContent content;
    content.size = page_.size;
    content.stream = flateStream(ops_);
    content.faces.reserve(faces_.size());
    for (PageFace& face : faces_) {
      face.use.fit();
      content.faces.push_back(std::move(face.use));
    }
    // Faces and pictures are moved out, so a writer finishes one page and is then spent.
    content.images = std::move(images_);
    return content;
  }

 private:
  struct PageFace {
    const PdfFace* face;
    FaceUse use;
    std::vector<bool> seen;
  };

  static std::string& buffer() {
    thread_local std::string ops;
    return ops;
  }

  void number(double value, int decimals = 3) {
    appendNumber(ops_, value, decimals);
    ops_ += ' ';
  }
  // The layout measures y down from the top, PDF up from the bottom: on a sheet 792 points high, a
  // y of 72 is written as 720.
  void point(double x, double y) {
    number(x);
    number(height_ - y);
  }
  void color(const Rgb& rgb, const char* op) {
    number(rgb.red / 255.0);
    number(rgb.green / 255.0);
    number(rgb.blue / 255.0);
    ops_ += op;
    ops_ += '\n';
  }
  void fill(const Rgb& rgb) {
    if (fill_ && *fill_ == rgb) return;
    color(rgb, "rg");
    fill_ = rgb;
  }
  void stroke(const Rgb& rgb, double width) {
    if (!stroke_ || !(*stroke_ == rgb)) color(rgb, "RG");
    stroke_ = rgb;
    if (width != lineWidth_) {
      number(width);
      ops_ += "w\n";
      lineWidth_ = width;
    }
  }
  // A byte of a glyph's code in a literal string: the content is
  // compressed, so bytes go as they are, but for the few a string must
  // escape (a bare end of line would be read as another one).
  void code(unsigned byte) {
    switch (byte) {
      case '(': ops_ += "\\("; break;
      case ')': ops_ += "\\)"; break;
      case '\\': ops_ += "\\\\"; break;
      case '\r': ops_ += "\\r"; break;
      case '\n': ops_ += "\\n"; break;
      default: ops_ += static_cast<char>(byte);
    }
  }
  void endText() {
    if (!inText_) return;
    ops_ += "ET\n";
    inText_ = false;
  }

  // The position in faces_ is the number in the /F name, so entries are never reordered. Faces are
  // compared by address, which works because faceOf gives the same object for the same font on a
  // thread.
  int faceIndex(const PdfFace& face) {
    for (std::size_t i = 0; i < faces_.size(); ++i)
      if (faces_[i].face == &face) return static_cast<int>(i);
    FaceUse use;
    use.file = face.file;
    use.index = face.index;
    faces_.push_back({&face, std::move(use), std::vector<bool>(face.widths.size())});
    return static_cast<int>(faces_.size() - 1);
  }

  // The characters glyph `i` stands for: its cluster's, held by the
  // cluster's first glyph.
  static std::string_view clusterText(const PangoGlyphString* glyphs, int i, std::string_view line) {
    // When "office" is shaped with one glyph for "ffi", the clusters start at 0, 1, 4 and 5, and
    // the second glyph gets bytes 1 to 3. Later glyphs of a cluster get nothing, so copied text
    // does not repeat.
    const int start = glyphs->log_clusters[i];
    if (i > 0 && glyphs->log_clusters[i - 1] == start) return {};
    int end = static_cast<int>(line.size());
    for (int j = i + 1; j < glyphs->num_glyphs; ++j)
      if (glyphs->log_clusters[j] != start) {
        if (glyphs->log_clusters[j] > start) end = glyphs->log_clusters[j];
        break;
      }
    if (start < 0 || start > end) return {};
    return line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  }

  void text(const TextRun& run) {
    std::string cleaned;
    const PlacedRun placed = placeRun(page_, run, cleaned);
    const Font& font = *placed.font;
    const std::string_view line = placed.line;
    const double x = placed.x, baseline = placed.baseline, width = placed.width;
    const PdfFace& face = faceOf(placed.shaped.font);
    const int index = faceIndex(face);
    PageFace& used = faces_[static_cast<std::size_t>(index)];
    const double size = font.size;

    std::vector<std::pair<double, double>>& unknown = unknownGlyphs();
    unknown.clear();
    const PangoGlyphString* glyphs = placed.shaped.glyphs;
    bool open = false;  // a TJ array is open
    double penX = 0, penY = 0;
    int at = 0;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo& glyph = glyphs->glyphs[i];
      const double gx = x + static_cast<double>(at + glyph.geometry.x_offset) / PANGO_SCALE;
      const double gy = baseline + static_cast<double>(glyph.geometry.y_offset) / PANGO_SCALE;
      // Advanced before the checks below, so a glyph that is not written still takes up its space.
      // The sum stays in whole pango units and gathers no rounding.
      at += glyph.geometry.width;
      if (glyph.glyph == PANGO_GLYPH_EMPTY) continue;
      // Such a glyph has no entry in widths or seen, so it must not reach the code that indexes
      // them.
      if ((glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) || glyph.glyph >= face.widths.size()) {
        unknown.emplace_back(gx, static_cast<double>(glyph.geometry.width) / PANGO_SCALE);
        continue;
      }
      // Shifts inside a TJ array move the pen only sideways, so a glyph at another height needs a
      // new one.
      if (!open || gy != penY) {
        if (open) ops_ += ")] TJ\n";
        if (!inText_) {
          ops_ += "BT\n";
          inText_ = true;
          // BT puts the line origin back at 0, 0. Face, size and colour outlive ET, so they are
          // not forgotten here.
          lineX_ = lineY_ = 0;
        }
        if (index != textFace_ || size != textSize_) {
          ops_ += "/F";
          appendInteger(ops_, index);
          ops_ += ' ';
          number(size);
          ops_ += "Tf\n";
          textFace_ = index;
          textSize_ = size;
        }
        fill(font.color);
        // Each line starts where the one before started, moved: shorter than
        // placing it whole, and exact, as positions are whole thousandths.
        const long long at = std::llround(gx * 1000), down = std::llround((height_ - gy) * 1000);
        number(static_cast<double>(at - lineX_) / 1000);
        number(static_cast<double>(down - lineY_) / 1000);
        ops_ += "Td\n[(";
        lineX_ = at;
        lineY_ = down;
        open = true;
        penX = gx;
        penY = gy;
      } else {
        // Where the reader's pen stands after the last glyph and where the
        // layout put this one differ by kerning and rounding: a shift in
        // thousandths of the em closes the gap.
        const double shift = std::round((penX - gx) * 10000.0 / size) / 10.0;
        // TJ subtracts its numbers, so a positive shift moves left: at size 10, a glyph 0.2 points
        // left of the pen gives 20.
        if (shift != 0) {
          ops_ += ')';
          appendNumber(ops_, shift, 1);
          ops_ += '(';
          // The pen follows the rounded shift as written; what rounding left over shows up in the
          // next glyph's gap instead of piling up.
          penX -= shift * size / 1000.0;
        }
      }
      // Two bytes a glyph, high byte first, as Identity-H reads them. Glyph 0x0128 ends in the
      // byte of an opening parenthesis, which is why each byte is escaped on its own.
      code(glyph.glyph >> 8);
      code(glyph.glyph & 0xff);
      penX += face.widths[glyph.glyph] * size / 1000.0;
      if (!used.seen[glyph.glyph]) {
        used.seen[glyph.glyph] = true;
        used.use.add(glyph.glyph, clusterText(glyphs, i, line));
      }
    }
    if (open) ops_ += ")] TJ\n";
    if (!unknown.empty() || font.underline) endText();
    // A character our fonts lack shows as an empty box where it stands.
    for (const auto& [left, advance] : unknown) {
      stroke(font.color, size / 20);
      const double inset = size / 20;
      // At size 10 a glyph 6 points wide gets a box 5 wide and 7 high, leaving room for the stroke
      // at both sides.
      number(left + inset);
      number(height_ - baseline);
      number(advance - 2 * inset);
      number(size * 0.7);
      ops_ += "re S\n";
    }
    if (font.underline) {
      const double thickness = static_cast<double>(placed.metrics->underlineThickness) / PANGO_SCALE;
      // The position counts upwards to the stroke's top edge, and a stroke spreads evenly about
      // its path, hence the half thickness. With the baseline at 100, a position of -1 and a
      // thickness of 0.5, y is 101.25.
      const double y = baseline - static_cast<double>(placed.metrics->underlinePosition) / PANGO_SCALE + thickness / 2;
      stroke(font.color, thickness);
      point(x, y);
      ops_ += "m ";
      point(x + width, y);
      ops_ += "l S\n";
    }
  }

  static std::vector<std::pair<double, double>>& unknownGlyphs() {
    thread_local std::vector<std::pair<double, double>> glyphs;
    return glyphs;
  }

  void line(const LineItem& line) {
    // PDF draws a width of 0 as the thinnest line the device can make, not as nothing.
    if (line.thickness <= 0) return;
    stroke(line.color, points(line.thickness));
    point(points(line.x1), points(line.y1));
    ops_ += "m ";
    point(points(line.x2), points(line.y2));
    ops_ += "l S\n";
  }

  void box(const BoxItem& box) {
    const bool border = box.border && box.thickness > 0;
    if (!box.fill && !border) return;
    if (box.fill) fill(*box.fill);
    if (border) stroke(*box.border, points(box.thickness));
    // The operator re takes the lower left corner, which is the layout's y plus the height.
    point(points(box.x), points(box.y + box.height));
    number(points(box.width));
    number(points(box.height));
    ops_ += box.fill ? (border ? "re B\n" : "re f\n") : "re S\n";
  }

  void image(const ImageItem& image) {
    if (image.width <= 0 || image.height <= 0) return;
    std::size_t index = 0;
    while (index < images_.size() && images_[index] != image.file) ++index;
    if (index == images_.size()) images_.push_back(image.file);
    // A picture fills the unit square, so cm scales it to its size; Q then undoes the scaling for
    // later items. No colour or width is set in between, so the remembered state stays true.
    ops_ += "q ";
    number(points(image.width));
    ops_ += "0 0 ";
    number(points(image.height));
    point(points(image.x), points(image.y + image.height));
    ops_ += "cm /I";
    appendInteger(ops_, static_cast<long long>(index));
    ops_ += " Do Q\n";
  }

  const Page& page_;
  double height_;
  std::string& ops_;
  std::vector<PageFace> faces_;
  std::vector<std::string> images_;
  bool inText_ = false;
  long long lineX_ = 0, lineY_ = 0;  // where the text's last line started, in thousandths of a point
  int textFace_ = -1;
  double textSize_ = 0;
  std::optional<Rgb> fill_, stroke_;
  // No real width is negative, so the first stroke writes its own.
  double lineWidth_ = -1;
};

}  // namespace

Result<PageContent> pageContent(const Page& page) { return ContentWriter(page).finish(); }

}  // namespace vlt::report::detail
