// Drawing a page's display list on a cairo context whose user unit is one
// PDF point. Both the PDF writer and the preview image use it, so what the
// preview shows is what the PDF and the printer get. Only the report engine's
// own sources include this header.
//
// Drawing is done in two steps. Preparing a page shapes its texts and places
// their glyphs; it needs only the page and the fonts, so any thread may
// prepare pages, side by side. Drawing a prepared page makes the cairo calls
// and belongs to the thread that owns the context. What reaches cairo does
// not depend on the thread that prepared the page.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <cairo.h>

#include "platform/report/page.h"
#include "platform/report/shape_store.h"
#include "platform/runtime/result.h"

namespace vlt::report::detail {

// Images read once per document, however many pages show them.
class ImageCache {
 public:
  ImageCache() = default;
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;
  ~ImageCache();

  Result<cairo_surface_t*> get(const std::string& file);

 private:
  std::map<std::string, cairo_surface_t*> images_;
};

// A page with the glyphs of its texts placed, one PreparedRun per text run
// in the order of the page's items.
struct PreparedRun {
  std::size_t first = 0, count = 0;  // its glyphs, in PreparedPage::glyphs
  // Set when the text has a character our fonts lack: the run is then drawn
  // as pango draws it (a box with the code) from these glyphs, at x and baseline.
  ShapedTextPtr unknown;
  double x = 0, baseline = 0;
  double width = 0;  // points
  // The underline, when the font has one.
  double underlineY = 0, underlineThickness = 0;
};

struct PreparedPage {
  Page page;
  std::vector<PreparedRun> runs;
  std::vector<cairo_glyph_t> glyphs;
};

// Shapes with the calling thread's font engine.
Result<PreparedPage> preparePage(Page page);
Result<void> drawPrepared(cairo_t* cr, const PreparedPage& prepared, ImageCache& images);
Result<void> drawPage(cairo_t* cr, const Page& page, ImageCache& images);

// A cairo write function that appends to the std::string its closure points at.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length);

}  // namespace vlt::report::detail
