// Pictures decoded to their pixels: JPEG through libjpeg (grey, colour and
// CMYK), a GIF's first image on its logical screen (the transparent colour
// stays transparent, an interlaced image is put in order), a BMP read
// uncompressed at 1, 4, 8, 24 or 32 bits per pixel.
//
// The bytes are outside input (a logo the user attached): every length and
// index is checked against them, and a picture may have at most 16384
// pixels a side and 40 million in all. An error says what could not be read.
// This file needs nothing of the report engine but libjpeg, so the fuzz
// build compiles it on its own.
#pragma once

#include <cstdint>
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

}  // namespace vlt::report
