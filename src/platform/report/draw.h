// Drawing a page's display list on a cairo context whose user unit is one
// PDF point, for the preview's images. Texts are placed
// as the PDF writer places them (placed_run.h), so the preview shows what
// the PDF holds. Only the report engine's own sources include this header.
#pragma once

#include <map>
#include <string>

#include <cairo.h>

#include "platform/report/page.h"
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

Result<void> drawPage(cairo_t* cr, const Page& page, ImageCache& images);

// A cairo write function that appends to the std::string its closure points at.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length);

}  // namespace vlt::report::detail
