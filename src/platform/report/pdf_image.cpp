/*
 * Decodes a PNG with cairo and writes it as a PDF image object. One pass over the pixels fills a
 * buffer of RGB bytes and a buffer of opacity bytes, and flateStream compresses each into an
 * object body. The opacity goes out first, as an object of its own that the image then refers to,
 * and only when some pixel is not fully opaque.
 */
#include "platform/report/pdf_image.h"

#include <cstdint>
#include <memory>

#include <cairo.h>

#include "platform/report/pdf_syntax.h"

namespace vlt::report::detail {

Result<void> writeImage(PdfDocument& pdf, int number, const std::string& file) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
  // cairo reports a failed load through the surface's status, not by a null pointer, so this must
  // come before the pixels are touched.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return fail("cannot read image " + file + ": " + cairo_status_to_string(cairo_surface_status(surface.get())));
  cairo_surface_flush(surface.get());
  const int width = cairo_image_surface_get_width(surface.get());
  const int height = cairo_image_surface_get_height(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const cairo_format_t format = cairo_image_surface_get_format(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  std::string colors, alpha;
  colors.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  alpha.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    // Rows lie stride bytes apart, which can be more than the pixels need, so each start is
    // computed in bytes before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];
      // Only ARGB32 carries opacity; in cairo's RGB24 the top byte is undefined.
      const unsigned a = format == CAIRO_FORMAT_ARGB32 ? pixel >> 24 : 255;
      // cairo keeps colours multiplied by their opacity; PDF wants them whole.
      auto channel = [&](int shift) {
        const unsigned c = (pixel >> shift) & 0xff;
        // Adding a / 2 rounds to the nearest value: at opacity 128 a stored 64 gives (16320 + 64)
        // / 128 = 128. Opacity 0 is handled apart, as it would divide by zero.
        return static_cast<char>(a == 0 ? 0 : a == 255 ? c : (c * 255 + a / 2) / a);
      };
      colors += channel(16);
      colors += channel(8);
      colors += channel(0);
      alpha += static_cast<char>(a);
      opaque = opaque && a == 255;
    }
  }
  std::string keys = "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                     std::to_string(height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Interpolate true";
  if (!opaque) {
    const int mask = pdf.reserve();
    const std::string maskKeys = "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                                 std::to_string(height) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Interpolate true";
    if (Result<void> written = pdf.write(mask, flateStream(alpha, maskKeys)); !written) return written;
    keys += " /SMask " + std::to_string(mask) + " 0 R";
  }
  return pdf.write(number, flateStream(colors, keys));
}

}  // namespace vlt::report::detail
