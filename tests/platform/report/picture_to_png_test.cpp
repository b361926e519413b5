// Pictures turned into PNG: JPEG, GIF and BMP decoded to their pixels, a PNG
// copied, and damaged or oversized files refused without a file left behind.
#include "platform/report/picture_to_png.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <jpeglib.h>

#include "support/temp_folder.h"

namespace vlt::report {
namespace {

// Pixels are 0xAARRGGBB: alpha in the top byte, so these four are opaque, and a plain 0 is fully
// transparent.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// Low byte first, as both BMP and GIF store their numbers: 0x0102 becomes 02 01.
void put16(std::string& b, std::uint32_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A BMP with a 40-byte header; `rows` top to bottom (stored bottom-up),
// each row's bytes without padding; `palette` as B, G, R, 0.
std::string bmp(int width, int height, int bits, const std::vector<std::string>& rows,
                const std::vector<std::uint32_t>& palette = {}) {
  // BMP rows are padded to a multiple of 4 bytes. Two pixels of 24 bits are 48 bits, (48 + 31) /
  // 32 = 2 words, so 8 bytes; three pixels of 1 bit still take 4. A row given in `rows` must not
  // be longer than this, or the padding length would wrap around.
  const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
  std::string pixels;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) pixels += *row + std::string(stride - row->size(), '\0');
  // Where the pixels start: the file header of 14 bytes, the 40-byte header and 4 bytes for each
  // palette colour.
  const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size() * 4);
  std::string b = "BM";
  put32(b, offset + static_cast<std::uint32_t>(pixels.size()));
  put32(b, 0);
  put32(b, offset);
  put32(b, 40);
  put32(b, static_cast<std::uint32_t>(width));
  // A positive height tells the reader that the bottom row comes first, which is why the rows were
  // appended in reverse.
  put32(b, static_cast<std::uint32_t>(height));
  put16(b, 1);
  put16(b, static_cast<std::uint32_t>(bits));
  for (int i = 0; i < 4; ++i) put32(b, 0);  // no compression, sizes and resolutions left out
  put32(b, static_cast<std::uint32_t>(palette.size()));
  put32(b, 0);
  // Written low byte first, 0xFF0000 becomes 00 00 FF 00, which is B, G, R, 0 for red, so the
  // tests can name palette colours as RRGGBB.
  for (std::uint32_t colour : palette) put32(b, colour & 0xFFFFFF);
  return b + pixels;
}

// A GIF of one image whose LZW stream clears before every pixel: valid, if
// not small. Colours 0 red, 1 green, 2 blue, 3 white.
std::string gif(int width, int height, const std::vector<int>& indices, int transparent = -1, bool interlaced = false) {
  std::string b = "GIF89a";
  put16(b, static_cast<std::uint32_t>(width));
  put16(b, static_cast<std::uint32_t>(height));
  b += '\x81';  // a global table of 4 colours
  b += '\0';
  b += '\0';
  b += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF", 12);
  // The graphic control block that names the transparent colour; it has to stand before the image
  // it applies to.
  if (transparent >= 0) b += std::string("\x21\xF9\x04\x01\x00\x00", 6) + static_cast<char>(transparent) + '\0';
  b += ',';
  put16(b, 0);
  put16(b, 0);
  put16(b, static_cast<std::uint32_t>(width));
  put16(b, static_cast<std::uint32_t>(height));
  b += interlaced ? '\x40' : '\0';
  b += '\x02';  // minimum code size: clear is 4, end 5, codes of 3 bits
  std::string data;
  std::uint32_t bits = 0;
  int held = 0;
  // Packs 3-bit codes from the low end of each byte. For the single index 0 the codes are 4, 0 and
  // 5: 4 | 0 << 3 | 5 << 6 = 0x144, so 0x44 goes out and the one bit left over is flushed later as
  // 0x01.
  auto code = [&](int c) {
    bits |= static_cast<std::uint32_t>(c) << held;
    held += 3;
    while (held >= 8) {
      data += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      held -= 8;
    }
  };
  for (int index : indices) {
    // Clearing before each index keeps the code table from growing, so every code stays 3 bits
    // wide and the packing needs no change of width.
    code(4);
    code(index);
  }
  code(5);
  // The end code rarely finishes on a byte boundary; without this its last bits would be lost.
  if (held > 0) data += static_cast<char>(bits & 0xFF);
  // GIF data comes in blocks that start with a length byte, so a block holds at most 255 bytes.
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::string part = data.substr(at, 255);
    b += static_cast<char>(part.size());
    b += part;
  }
  // A block of length zero ends the image data, and the semicolon ends the file.
  return b + '\0' + ';';
}

// A JPEG of one colour, made by libjpeg.
std::string jpeg(int width, int height, unsigned char r, unsigned char g, unsigned char bl) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error handler must be in place before the compressor is created, since creating it can
  // already report an error.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, libjpeg allocates the memory itself and enlarges it as needed;
  // the caller then has to free it.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set before this call, and the
  // quality after it, because the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row;
  for (int x = 0; x < width; ++x) row.insert(row.end(), {r, g, bl});
  // libjpeg advances next_scanline itself. The same row is handed over each time, as the picture
  // has one colour.
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // The buffer and its size are final only after jpeg_finish_compress, and the bytes are copied
  // before the buffer is freed. jpeg_destroy_compress does not free it.
  std::string bytes(reinterpret_cast<const char*>(out), size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

// A picture that fails to decode records a failure and gives no pixels, so a loop over cases goes
// on to the next one.
std::vector<std::uint32_t> pixelsOf(const std::string& bytes) {
  const Result<Pixels> decoded = decodePicture(bytes);
  EXPECT_TRUE(decoded.ok()) << (decoded.ok() ? "" : decoded.error().message);
  return decoded.ok() ? decoded->argb : std::vector<std::uint32_t>{};
}

TEST(PictureToPng, BmpAndGifGiveTheirPixelsInReadingOrder) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::uint32_t> pixels;
  };
  // The bit and row orders worth tracing: 0xA0 is 1010 0000, so the 1-bit picture reads white,
  // black, white from the high bit down. The interlaced GIF stores rows 0, 2, 1 with colours 0, 2,
  // 1, so from the top it shows 0, 1, 2: red, green, blue.
  const Case cases[] = {
      {"24-bit BMP, stored bottom-up", bmp(2, 2, 24, {std::string("\x00\x00\xFF\x00\xFF\x00", 6),
                                                      std::string("\xFF\x00\x00\xFF\xFF\xFF", 6)}),
       {kRed, kGreen, kBlue, kWhite}},
      {"8-bit BMP with a palette", bmp(3, 1, 8, {std::string("\x01\x00\x02", 3)}, {0xFF0000, 0x00FF00, 0x0000FF}),
       {kGreen, kRed, kBlue}},
      {"1-bit BMP", bmp(3, 1, 1, {std::string("\xA0", 1)}, {0x000000, 0xFFFFFF}), {kWhite, 0xFF000000, kWhite}},
      {"8-bit BMP whose palette count is left out", [] {
         std::string b = bmp(2, 1, 8, {std::string("\x01\x00", 2)}, {0x0000FF, 0xFF0000});
         // Byte 46 is the low byte of the palette count: 14 for the file header and 32 into the
         // next one. The count is 2, so clearing this byte clears all of it.
         b[46] = 0;  // the palette then ends where the pixels begin
         return b;
       }(),
       {kRed, kBlue}},
      {"GIF", gif(2, 2, {0, 1, 2, 3}), {kRed, kGreen, kBlue, kWhite}},
      {"GIF with a transparent colour", gif(2, 1, {3, 0}, 3), {0, kRed}},
      {"interlaced GIF: rows 0, 2, then 1", gif(1, 3, {0, 2, 1}, -1, true), {kRed, kGreen, kBlue}},
  };
  for (const Case& c : cases) EXPECT_EQ(pixelsOf(c.bytes), c.pixels) << c.name;
}

TEST(PictureToPng, AJpegIsDecodedToItsColours) {
  const Result<Pixels> decoded = decodePicture(jpeg(16, 8, 200, 40, 30));
  ASSERT_TRUE(decoded.ok()) << decoded.error().message;
  EXPECT_EQ(decoded->width, 16);
  EXPECT_EQ(decoded->height, 8);
  // The pixel in column 7 of row 4, at index 71. All pixels were written alike, so any place would
  // do.
  const std::uint32_t pixel = decoded->argb[4 * 16 + 7];  // lossy: close to the colour written
  EXPECT_EQ(pixel >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 200, 6);
  EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 40, 6);
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 30, 6);
}

// The fuzz target's seeds are real pictures of every kind the readers take:
// each reads at its size. Two pixels show the GIF reader's code table
// growing past 8 bits and an image placed on a larger screen.
TEST(PictureToPng, EverySeedPictureOfTheFuzzTargetReads) {
  struct Seed {
    const char* file;
    int width;
    int height;
  };
  const Seed seeds[] = {{"rgb.jpg", 8, 8},        {"grey.jpg", 8, 4},       {"progressive.jpg", 16, 8},
                        {"cmyk.jpg", 8, 8},       {"plain.gif", 6, 4},      {"interlaced.gif", 5, 9},
                        {"transparent.gif", 6, 6}, {"colours256.gif", 16, 16}, {"rgb24.bmp", 3, 2},
                        {"argb32.bmp", 2, 2},     {"palette8.bmp", 4, 2},   {"palette4.bmp", 5, 2},
                        {"mono1.bmp", 9, 2},      {"core8.bmp", 3, 2}};
  const std::filesystem::path folder = std::filesystem::path(VLT_SOURCE_DIR) / "fuzz/seeds/fuzz_picture_decode";
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  // A seed added to the folder without a row in the table fails here, so none can go unchecked.
  EXPECT_EQ(files, std::size(seeds));
  for (const Seed& seed : seeds) {
    std::ifstream in(folder / seed.file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Result<Pixels> decoded = decodePicture(bytes);
    ASSERT_TRUE(decoded.ok()) << seed.file << ": " << decoded.error().message;
    EXPECT_EQ(decoded->width, seed.width) << seed.file;
    EXPECT_EQ(decoded->height, seed.height) << seed.file;
    if (std::string_view(seed.file) == "colours256.gif") {
      EXPECT_EQ(decoded->argb[3 * 16 + 5], 0xFF000000u | 83u << 16 | 172u << 8 | 41u);  // colour 83 at (5, 3)
    }
    if (std::string_view(seed.file) == "transparent.gif") {
      EXPECT_EQ(decoded->argb[2 * 6 + 1], kRed);  // the image starts at (1, 2)
      EXPECT_EQ(decoded->argb[2 * 6 + 2], 0u);    // its transparent colour
    }
  }
}

TEST(PictureToPng, DamagedOrOversizedPicturesAreRefused) {
  std::string gifWithUnknownCode = gif(1, 1, {0});
  // The fourth byte from the end is the first byte of codes, before 0x01, the closing zero and the
  // semicolon. 0x3F is 0011 1111, so its lowest three bits give code 7, beyond the colours 0 to 3,
  // clear (4) and end (5).
  gifWithUnknownCode[gifWithUnknownCode.size() - 4] = '\x3F';  // a first code past the colours
  // Each input is wrong in one way. The cut BMP keeps 80 of 102 bytes, so 26 of its 48 pixel
  // bytes. The wide one carries all its 60000 pixel bytes, so only its size can be the reason to
  // refuse it.
  const std::pair<const char*, std::string> cases[] = {
      {"no picture", "plain text"},
      {"BMP cut short", bmp(4, 4, 24, {std::string(12, '\x10'), std::string(12, '\x10'), std::string(12, '\x10'),
                                       std::string(12, '\x10')})
                            .substr(0, 80)},
      {"BMP too large", bmp(20000, 1, 24, {std::string(60000, '\0')})},
      {"BMP compressed", [] {
         std::string b = bmp(1, 1, 8, {std::string(1, '\0')}, {0});
         // Byte 30 is the low byte of the compression field, which bmp() leaves at 0.
         b[30] = 1;  // RLE8
         return b;
       }()},
      {"BMP naming a colour it lacks", bmp(1, 1, 8, {std::string("\x05", 1)}, {0xFF0000})},
      {"JPEG cut short", jpeg(16, 16, 1, 2, 3).substr(0, 20)},
      {"GIF without its image", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14)},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(decodePicture(bytes).ok()) << name;
  // A stream that stops making sense leaves the rest of the picture clear.
  EXPECT_EQ(pixelsOf(gifWithUnknownCode), std::vector<std::uint32_t>{0});
}

TEST(PictureToPng, TheFileWrittenIsAPngCairoReadsAndAPngIsCopiedAsItIs) {
  vlt::test::TempFolder folder;
  const std::filesystem::path source = folder.path() / "logo.bmp", target = folder.path() / "logo.png";
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before it is read.
  std::ofstream(source, std::ios::binary) << bmp(2, 1, 24, {std::string("\x00\x00\xFF\xFF\x00\x00", 6)});
  ASSERT_TRUE(writePictureAsPng(source, target).ok());
  cairo_surface_t* surface = cairo_image_surface_create_from_png(target.c_str());
  ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(surface), 2);
  EXPECT_EQ(cairo_image_surface_get_height(surface), 1);
  // The picture has one row, so the surface's stride does not matter here. The pointer is into the
  // surface and must not be used after it is destroyed.
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
  EXPECT_EQ(row[0], kRed);
  EXPECT_EQ(row[1], kBlue);
  cairo_surface_destroy(surface);

  const std::filesystem::path copy = folder.path() / "copy.png";
  ASSERT_TRUE(writePictureAsPng(target, copy).ok());
  std::ifstream a(target, std::ios::binary), b(copy, std::ios::binary);
  // Compared byte for byte: a PNG decoded and written again could show the same pixels and still
  // fail here.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));

  const std::filesystem::path damaged = folder.path() / "damaged.gif", none = folder.path() / "none.png";
  // Only the signature: enough to be recognised as a GIF, with no screen size or image after it.
  std::ofstream(damaged, std::ios::binary) << "GIF89a";
  EXPECT_FALSE(writePictureAsPng(damaged, none).ok());
  EXPECT_FALSE(std::filesystem::exists(none));
}

}  // namespace
}  // namespace vlt::report
