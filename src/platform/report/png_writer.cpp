#include "platform/report/png_writer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <semaphore>
#include <thread>

#include "platform/report/draw.h"
#include "platform/runtime/file.h"

namespace vlt::report {

namespace {

// Pages are drawn a few at a time in the process: each drawing holds a
// surface of several megabytes (four bytes a pixel), and a server's sessions
// that all preview at once would hold one each, while the drawing is bound
// by the processors anyway.
class DrawingTurn {
 public:
  DrawingTurn() { turns().acquire(); }
  ~DrawingTurn() { turns().release(); }
  DrawingTurn(const DrawingTurn&) = delete;
  DrawingTurn& operator=(const DrawingTurn&) = delete;

 private:
  static std::counting_semaphore<>& turns() {
    static std::counting_semaphore<> shared(std::max<std::ptrdiff_t>(2, std::thread::hardware_concurrency()));
    return shared;
  }
};

int pixels(int mils, int zoomPercent) {
  return static_cast<int>(std::lround(mils / 1000.0 * kScreenDpi * zoomPercent / 100.0));
}

}  // namespace

Size pngSize(const Page& page, int zoomPercent) {
  return {pixels(page.size.width, zoomPercent), pixels(page.size.height, zoomPercent)};
}

Result<std::string> renderPng(const Page& page, int zoomPercent) {
  Size size = pngSize(page, zoomPercent);
  if (zoomPercent <= 0 || size.width <= 0 || size.height <= 0 || size.width > 32767 || size.height > 32767)
    return fail("cannot show page " + std::to_string(page.number) + " at zoom " + std::to_string(zoomPercent));
  const DrawingTurn turn;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  double scale = kScreenDpi / 72.0 * zoomPercent / 100.0;
  cairo_scale(cr.get(), scale, scale);
  detail::ImageCache images;
  if (Result<void> drawn = detail::drawPage(cr.get(), page, images); !drawn) return drawn.error();
  cr.reset();
  std::string bytes;
  cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), detail::appendToString, &bytes);
  if (status != CAIRO_STATUS_SUCCESS) return fail(std::string("cannot make a page image: ") + cairo_status_to_string(status));
  return bytes;
}

Result<void> writePng(const Page& page, int zoomPercent, const std::filesystem::path& file) {
  Result<std::string> bytes = renderPng(page, zoomPercent);
  if (!bytes) return bytes.error();
  return vlt::replaceFile(file, *bytes, vlt::personsFileMode());
}

}  // namespace vlt::report
