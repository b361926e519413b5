/*
 * Reads the whole source into memory, then takes one of two paths: bytes that begin as a PNG go
 * straight to replaceFile, others pass through decodePicture and a cairo surface, whose PNG form
 * is gathered in a string. The target is touched only once all its bytes are ready.
 */
#include "platform/report/picture_to_png.h"

#include <cairo.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/report/draw.h"
#include "platform/runtime/file.h"

namespace vlt::report {

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// No byte of the signature is zero, so the view made from the literal covers all eight.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

Result<std::string> readPicture(const std::filesystem::path& source) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(source, error);
  if (error) return fail("cannot read the picture " + source.string() + ": " + error.message());
  if (size > kMaxFileBytes) return fail("the picture " + source.string() + " is too large");
  std::ifstream in(source, std::ios::binary);
  // The extra parentheses round the first iterator keep this from being read as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return fail("cannot read the picture " + source.string());
  return bytes;
}

}  // namespace

Result<void> writePictureAsPng(const std::filesystem::path& source, const std::filesystem::path& target) {
  Result<std::string> bytes = readPicture(source);
  if (!bytes) return bytes.error();
  if (std::string_view(*bytes).starts_with(kPngSignature)) return vlt::replaceFile(target, *bytes);
  Result<Pixels> pixels = decodePicture(*bytes);
  if (!pixels) return pixels.error();
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels->width, pixels->height), cairo_surface_destroy);
  // Cairo reports a failed creation through the surface's status, not a null pointer, so this
  // comes before its pixels are touched.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return fail("cannot hold the picture to convert");
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < pixels->height; ++y) {
    // Surface rows lie `stride` bytes apart, while argb has no gaps: in a picture 5 wide, x 2 of
    // row 1 is argb[7].
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < pixels->width; ++x)
      row[x] = pixels->argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels->width) +
                            static_cast<std::size_t>(x)];
  }
  // Cairo must be told that its pixels were changed directly.
  cairo_surface_mark_dirty(surface.get());
  std::string png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), detail::appendToString, &png);
  if (status != CAIRO_STATUS_SUCCESS)
    return fail(std::string("cannot write the picture as PNG: ") + cairo_status_to_string(status));
  return vlt::replaceFile(target, png);
}

}  // namespace vlt::report
