#include "platform/report/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

#include "platform/report/draw.h"
#include "platform/runtime/file.h"

namespace vlt::report {

namespace {

// Pages are drawn a few at a time in the process: each drawing holds a
// strip of its pixels, and the drawing is bound by the processors anyway.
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

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// At most this many bytes of pixels are drawn at a time (but one row at least).
constexpr int kStripBytes = 2 << 20;

// A PNG of 8-bit RGB rows written one at a time into memory. libpng reports
// a fault by a long jump, so each call into it sets its landing place here,
// where no object with a destructor lives.
class PngStream {
 public:
  explicit PngStream(Size size) {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, onError, onWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) {
      failed_ = true;
      error_ = "no memory for the image's writer";
      return;
    }
    if (setjmp(png_jmpbuf(png_))) return;
    png_set_write_fn(png_, this, onWrite, nullptr);
    png_set_IHDR(png_, info_, static_cast<png_uint_32>(size.width), static_cast<png_uint_32>(size.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png_, info_);
  }
  ~PngStream() { png_destroy_write_struct(&png_, &info_); }
  PngStream(const PngStream&) = delete;
  PngStream& operator=(const PngStream&) = delete;

  bool writeRow(const unsigned char* row) {
    if (failed_) return false;
    if (setjmp(png_jmpbuf(png_))) return false;
    png_write_row(png_, row);
    return true;
  }
  bool finish() {
    if (failed_) return false;
    if (setjmp(png_jmpbuf(png_))) return false;
    png_write_end(png_, info_);
    return true;
  }
  const std::string& error() const { return error_; }
  std::string take() { return std::move(bytes_); }

 private:
  static PngStream& of(png_structp png) { return *static_cast<PngStream*>(png_get_error_ptr(png)); }
  static void onWrite(png_structp png, png_bytep data, png_size_t length) {
    static_cast<PngStream*>(png_get_io_ptr(png))->bytes_.append(reinterpret_cast<const char*>(data), length);
  }
  [[noreturn]] static void onError(png_structp png, png_const_charp message) {
    PngStream& stream = of(png);
    stream.failed_ = true;
    stream.error_ = message;
    png_longjmp(png, 1);
  }
  // A warning changes nothing in the image written.
  static void onWarning(png_structp, png_const_charp) {}

  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  std::string bytes_;
  std::string error_;
  bool failed_ = false;
};

int pixels(int mils, int zoomPercent) {
  return static_cast<int>(std::lround(mils / 1000.0 * kScreenDpi * zoomPercent / 100.0));
}

}  // namespace

Size pngSize(const Page& page, int zoomPercent) {
  return {pixels(page.size.width, zoomPercent), pixels(page.size.height, zoomPercent)};
}

Result<std::string> renderPng(const Page& page, int zoomPercent) {
  const Size size = pngSize(page, zoomPercent);
  if (zoomPercent <= 0 || size.width <= 0 || size.height <= 0 || size.width > 32767 || size.height > 32767)
    return fail("cannot show page " + std::to_string(page.number) + " at zoom " + std::to_string(zoomPercent));
  const DrawingTurn turn;
  // The page is drawn into a strip of pixel rows at a time, each strip
  // written to the image before the next is drawn: two megabytes at most a
  // drawing, where the whole page's pixels are several megabytes.
  const int stripRows = std::clamp(kStripBytes / (size.width * 4), 1, size.height);
  const SurfacePtr strip(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, stripRows), cairo_surface_destroy);
  if (cairo_status_t status = cairo_surface_status(strip.get()); status != CAIRO_STATUS_SUCCESS)
    return fail(std::string("cannot make a page image: ") + cairo_status_to_string(status));

  const double scale = kScreenDpi / 72.0 * zoomPercent / 100.0;
  detail::ImageCache images;
  PngStream png(size);
  std::vector<unsigned char> row(static_cast<std::size_t>(size.width) * 3);
  for (int top = 0; top < size.height; top += stripRows) {
    {
      const ContextPtr cr(cairo_create(strip.get()), cairo_destroy);
      cairo_set_source_rgb(cr.get(), 1, 1, 1);
      cairo_paint(cr.get());
      cairo_translate(cr.get(), 0, -top);
      cairo_scale(cr.get(), scale, scale);
      if (Result<void> drawn = detail::drawPage(cr.get(), page, images); !drawn) return drawn.error();
    }
    cairo_surface_flush(strip.get());
    const unsigned char* pixels = cairo_image_surface_get_data(strip.get());
    const int stride = cairo_image_surface_get_stride(strip.get());
    for (int y = 0; y < std::min(stripRows, size.height - top); ++y) {
      // RGB24 keeps a pixel as one 32-bit word, red in bits 16-23.
      const auto* words = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < size.width; ++x) {
        row[x * 3] = static_cast<unsigned char>(words[x] >> 16);
        row[x * 3 + 1] = static_cast<unsigned char>(words[x] >> 8);
        row[x * 3 + 2] = static_cast<unsigned char>(words[x]);
      }
      if (!png.writeRow(row.data())) return fail("cannot make a page image: " + png.error());
    }
  }
  if (!png.finish()) return fail("cannot make a page image: " + png.error());
  return png.take();
}

Result<void> writePng(const Page& page, int zoomPercent, const std::filesystem::path& file) {
  Result<std::string> bytes = renderPng(page, zoomPercent);
  if (!bytes) return bytes.error();
  return vlt::replaceFile(file, *bytes, vlt::personsFileMode());
}

}  // namespace vlt::report
