/*
 * Paints one page's items in list order on a cairo context, so a later item covers an earlier one.
 * Glyphs of plain text are not shown at once: they gather in a GlyphBatch until the font or colour
 * changes, something other than plain glyphs is to be drawn, or the page ends. Pictures come from
 * a cache that the caller passes in and that owns the decoded surfaces. A text with a font index
 * out of range, or an image that can't be read, ends the page with an error and leaves what was
 * already painted.
 */
#include "platform/report/draw.h"

#include <vector>

#include <pango/pangocairo.h>

#include "platform/report/font_engine.h"
#include "platform/report/placed_run.h"

namespace vlt::report::detail {

ImageCache::~ImageCache() {
  for (auto& [file, surface] : images_) cairo_surface_destroy(surface);
}

// The surface returned still belongs to the cache, so callers must not destroy it or use it after
// the cache is gone. A failed read is not remembered: the next call for the same file tries again.
Result<cairo_surface_t*> ImageCache::get(const std::string& file) {
  auto found = images_.find(file);
  if (found != images_.end()) return found->second;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  // Cairo reports a failed read through the status of the surface it returns, not through a null
  // pointer. The reason is copied out before that surface is destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    std::string why = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return fail("cannot read image " + file + ": " + why);
  }
  images_.emplace(file, surface);
  return surface;
}

namespace {

double pt(int mils) { return toPoints(mils); }

void setColor(cairo_t* cr, const Rgb& color) {
  cairo_set_source_rgb(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
}

// Texts in the same font and colour that follow each other on a page go to
// cairo as one glyph list: each show call costs the PDF surface a fixed
// amount of work at the end of the page, more than the glyphs themselves.
// The list's room stays with the thread for the pages drawn next.
class GlyphBatch {
 public:
  // Clearing the vector keeps its capacity. Batches on one thread share the same room, so only one
  // may be alive at a time.
  explicit GlyphBatch(cairo_t* cr) : cr_(cr), glyphs_(room()) { glyphs_.clear(); }
  // Shows the page's last texts, also when drawPage leaves early with an error. The context must
  // therefore outlive the batch.
  ~GlyphBatch() { flush(); }

  void add(const Font& font, PangoFont* pangoFont, const PangoGlyphString* glyphs, double x, double baseline) {
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(pangoFont));
    // The pending glyphs belong to the old font and colour, so they are flushed before either is
    // replaced.
    if (scaled != font_ || !(font.color == color_)) {
      flush();
      font_ = scaled;
      color_ = font.color;
    }
    // Running advance from the start of the run, in pango units. With x at 72 and a first glyph
    // 6144 units wide, the second glyph starts at 72 + 6144 / 1024 = 78 points.
    int at = 0;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo& glyph = glyphs->glyphs[i];
      // An empty glyph paints nothing, but its width below still moves the glyphs after it.
      if (glyph.glyph != PANGO_GLYPH_EMPTY) {
        double y = baseline + static_cast<double>(glyph.geometry.y_offset) / PANGO_SCALE;
        glyphs_.push_back({glyph.glyph, x + static_cast<double>(at + glyph.geometry.x_offset) / PANGO_SCALE, y});
      }
      at += glyph.geometry.width;
    }
  }
  void flush() {
    // Before the first glyph is added there is no font to set, and this return keeps the null
    // pointer from reaching cairo.
    if (glyphs_.empty()) return;
    cairo_set_scaled_font(cr_, font_);
    setColor(cr_, color_);
    cairo_show_glyphs(cr_, glyphs_.data(), static_cast<int>(glyphs_.size()));
    glyphs_.clear();
  }

 private:
  static std::vector<cairo_glyph_t>& room() {
    thread_local std::vector<cairo_glyph_t> glyphs;
    return glyphs;
  }

  cairo_t* cr_;
  cairo_scaled_font_t* font_ = nullptr;
  Rgb color_;
  std::vector<cairo_glyph_t>& glyphs_;
};

// The flag marks a character code in place of a real glyph index, so such a string can't go
// through cairo_show_glyphs.
bool hasUnknownGlyph(const PangoGlyphString* glyphs) {
  for (int i = 0; i < glyphs->num_glyphs; ++i)
    if (glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) return true;
  return false;
}

void drawRun(cairo_t* cr, const Page& page, const TextRun& run, GlyphBatch& batch) {
  std::string cleaned;
  const PlacedRun placed = placeRun(page, run, cleaned);
  const Font& font = *placed.font;
  if (hasUnknownGlyph(placed.shaped.glyphs)) {
    // A character our fonts lack is drawn as pango draws it, a box with its code.
    batch.flush();
    setColor(cr, font.color);
    cairo_move_to(cr, placed.x, placed.baseline);
    pango_cairo_show_glyph_string(cr, placed.shaped.font, placed.shaped.glyphs);
  } else {
    batch.add(font, placed.shaped.font, placed.shaped.glyphs, placed.x, placed.baseline);
  }
  if (font.underline) {
    // Puts this run's own glyphs on the page first, so that the underline lies above them.
    batch.flush();
    setColor(cr, font.color);
    double thickness = static_cast<double>(placed.metrics->underlineThickness) / PANGO_SCALE;
    // The position is negative below the baseline while y grows downwards, hence the subtraction.
    // It names the line's top edge and a stroke is centred on its path, hence half the thickness.
    // Baseline 100, position -1024 and thickness 512 give 100 + 1 + 0.25 = 101.25.
    double y = placed.baseline - static_cast<double>(placed.metrics->underlinePosition) / PANGO_SCALE + thickness / 2;
    cairo_set_line_width(cr, thickness);
    cairo_move_to(cr, placed.x, y);
    cairo_line_to(cr, placed.x + placed.width, y);
    cairo_stroke(cr);
  }
}

void drawLine(cairo_t* cr, const LineItem& line) {
  if (line.thickness <= 0) return;
  setColor(cr, line.color);
  cairo_set_line_width(cr, pt(line.thickness));
  cairo_move_to(cr, pt(line.x1), pt(line.y1));
  cairo_line_to(cr, pt(line.x2), pt(line.y2));
  cairo_stroke(cr);
}

// The border is stroked after the fill and centred on the edge, so half its thickness lies inside
// the box, over the fill.
void drawBox(cairo_t* cr, const BoxItem& box) {
  cairo_rectangle(cr, pt(box.x), pt(box.y), pt(box.width), pt(box.height));
  if (box.fill) {
    setColor(cr, *box.fill);
    cairo_fill_preserve(cr);
  }
  if (box.border && box.thickness > 0) {
    setColor(cr, *box.border);
    cairo_set_line_width(cr, pt(box.thickness));
    cairo_stroke(cr);
  }
  // Filling keeps the path, and a box with neither fill nor border never uses it. Without this the
  // rectangle would join the next shape's path.
  cairo_new_path(cr);
}

Result<void> drawImage(cairo_t* cr, const ImageItem& image, ImageCache& images) {
  Result<cairo_surface_t*> surface = images.get(image.file);
  if (!surface) return surface.error();
  int width = cairo_image_surface_get_width(*surface), height = cairo_image_surface_get_height(*surface);
  // An empty picture or target counts as drawn. Going on would divide by zero or set a scale of
  // zero, which puts the cairo context into an error state.
  if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0) return {};
  cairo_save(cr);
  // Moving comes before scaling, so the position is in points and not in image pixels. A picture
  // 200 pixels wide shown 72 points wide is then scaled by 0.36.
  cairo_translate(cr, pt(image.x), pt(image.y));
  cairo_scale(cr, pt(image.width) / width, pt(image.height) / height);
  cairo_set_source_surface(cr, *surface, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  return {};
}

}  // namespace

Result<void> drawPage(cairo_t* cr, const Page& page, ImageCache& images) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  GlyphBatch batch(cr);
  for (const Item& item : page.items) {
    if (const auto* run = std::get_if<TextRun>(&item)) {
      // Checked here because drawRun takes the index as valid.
      if (run->font < 0 || run->font >= static_cast<int>(page.fonts.size()))
        return fail("page " + std::to_string(page.number) + ": a text refers to a font it does not have");
      drawRun(cr, page, *run, batch);
      continue;
    }
    // Whatever is drawn next lies above the texts before it.
    batch.flush();
    if (const auto* line = std::get_if<LineItem>(&item)) {
      drawLine(cr, *line);
    } else if (const auto* box = std::get_if<BoxItem>(&item)) {
      drawBox(cr, *box);
    } else if (Result<void> drawn = drawImage(cr, std::get<ImageItem>(item), images); !drawn) {
      return drawn;
    }
  }
  return {};
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace vlt::report::detail
