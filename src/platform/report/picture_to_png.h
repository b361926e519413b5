// Pictures as PNG, the one picture format the report engine draws.
//
// A company's logo is whatever file the user attached: PNG, JPEG, GIF or
// BMP. writePictureAsPng turns it into a PNG file once, when the logo is
// taken out of the attachment store, so every page that shows it reads the
// same PNG. A PNG is copied as it is; a JPEG is decoded by libjpeg (grey,
// colour and CMYK); a GIF gives its first image on its logical screen (the
// transparent colour stays transparent, an interlaced image is put in
// order); a BMP is read uncompressed at 1, 4, 8, 24 or 32 bits per pixel.
//
// The file is outside input: every length and index is checked against the
// bytes read, a picture may have at most 16384 pixels a side and 40 million
// in all, and the file at most 64 MiB. An error says what could not be read;
// no file is left at `target` then.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/runtime/result.h"

namespace vlt::report {

// The decoded picture: width x height pixels, each 0xAARRGGBB with its
// colour premultiplied by its alpha (what cairo's ARGB32 surfaces hold).
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

// The picture in `bytes` (JPEG, GIF or BMP), decoded.
Result<Pixels> decodePicture(std::string_view bytes);

Result<void> writePictureAsPng(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace vlt::report
