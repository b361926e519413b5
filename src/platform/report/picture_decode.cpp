/*
 * Decodes JPEG, GIF and uncompressed BMP bytes into 32-bit ARGB pixels, top row first.
 * decodePicture() picks the decoder by the opening bytes. JPEG goes through libjpeg, whose errors
 * jump back to a setjmp point and become a failed Result; GIF and BMP are parsed here directly.
 * The picture size named in the file is held to the same limits in all three before its pixels are
 * allocated. GIF pixels that are not drawn stay transparent, while the other formats give opaque
 * ones.
 */
#include "platform/report/picture_decode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>

// libjpeg's header wants size_t and FILE declared before it.
#include <jpeglib.h>

namespace vlt::report {

namespace {

constexpr std::int64_t kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = 40'000'000;

std::uint32_t opaque(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// The sides are tested before the product, which is then at most 16384 x 16384 and cannot
// overflow. 16384 x 2441 passes, 16384 x 2442 exceeds the pixel limit. Zero fill means alpha 0, so
// a pixel never drawn is transparent.
Result<Pixels> canvas(std::int64_t width, std::int64_t height, std::string_view kind) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
    return fail("the " + std::string(kind) + " picture's size (" + std::to_string(width) + " x " +
                std::to_string(height) + ") is none or too large");
  Pixels pixels;
  pixels.width = static_cast<int>(width);
  pixels.height = static_cast<int>(height);
  pixels.argb.assign(static_cast<std::size_t>(width * height), 0);
  return pixels;
}

// Little-endian: the bytes 34 12 give 0x1234. The unsigned casts prevent sign extension of bytes
// from 0x80 up. No length is checked, so the caller must know that at + 1 is inside.
std::uint32_t le16(std::string_view b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8;
}
std::uint32_t le32(std::string_view b, std::size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }
std::uint8_t byteAt(std::string_view b, std::size_t at) { return static_cast<std::uint8_t>(b[at]); }

// ---- JPEG (libjpeg)

struct JpegFailure {
  // Must stay the first member: jpegFailed gets a pointer to it and casts that to the whole
  // JpegFailure.
  jpeg_error_mgr manager;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};

// Warnings about a damaged file are not for the terminal: what cannot be
// read at all ends as an error.
void jpegWarned(j_common_ptr) {}

void jpegFailed(j_common_ptr info) {
  auto* failure = reinterpret_cast<JpegFailure*>(info->err);
  (*info->err->format_message)(info, failure->message);
  // libjpeg requires that this handler does not return. The text is formatted before the jump
  // because it is made from state in info.
  std::longjmp(failure->back, 1);
}

// Rows decoded into `out` (RGB or CMYK samples); libjpeg's errors jump back
// here, so nothing with a destructor is made between setjmp and the jumps
// (out's pixels are sized before the first row is read).
bool decodeJpegRows(jpeg_decompress_struct& info, JpegFailure& failure, std::string_view bytes, Pixels& out,
                    std::string& why) {
  // setjmp gives 0 at first and 1 when an error jumps back. info, failure, out and why belong to
  // the caller and so outlive the jump. Destroying info works even if its creation failed, because
  // the caller zeroed it.
  if (setjmp(failure.back)) {
    why = failure.message;
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // libjpeg does not convert CMYK or YCCK to RGB, so such files are taken as CMYK and mixed below.
  // The output space must be set after the header is read, which fills in a default, and before
  // decompression starts.
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  const std::int64_t width = info.image_width, height = info.image_height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
    std::snprintf(failure.message, sizeof failure.message, "the JPEG picture's size is none or too large");
    std::longjmp(failure.back, 1);
  }
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.argb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  const std::size_t components = static_cast<std::size_t>(info.output_components);
  // libjpeg's own pool holds the row: a jump back frees it with the rest.
  JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              info.output_width * info.output_components, 1);
  const unsigned char* row = rows[0];
  while (info.output_scanline < info.output_height) {
    // Taken before the call, because jpeg_read_scanlines moves output_scanline on.
    const std::size_t y = info.output_scanline;
    jpeg_read_scanlines(&info, rows, 1);
    for (std::size_t x = 0; x < static_cast<std::size_t>(out.width); ++x) {
      const unsigned char* p = &row[x * components];
      std::uint32_t pixel;
      if (cmyk) {  // stored inverted, as Adobe writes it
        // In inverted samples 255 is no ink, so colour and black multiply: 128 and 128 give 128 *
        // 128 / 255 = 64, and a black sample of 0 gives 0 whatever the colour.
        pixel = opaque(p[0] * p[3] / 255u, p[1] * p[3] / 255u, p[2] * p[3] / 255u);
      } else {
        pixel = opaque(p[0], p[1], p[2]);
      }
      out.argb[y * static_cast<std::size_t>(out.width) + x] = pixel;
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

Result<Pixels> decodeJpeg(std::string_view bytes) {
  jpeg_decompress_struct info{};
  JpegFailure failure{};
  // The handlers must be in place before decodeJpegRows creates the decompressor, since creation
  // can fail too. libjpeg's standard error_exit would end the process.
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = jpegFailed;
  failure.manager.output_message = jpegWarned;
  Pixels out;
  std::string why;
  if (!decodeJpegRows(info, failure, bytes, out, why)) return fail("the JPEG picture cannot be read: " + why);
  return out;
}

// ---- GIF (the first image, LZW)

class GifReader {
 public:
  // Keeps a view, so the bytes must outlive the reader. The methods share at_, the next unread
  // byte, and so must run in file order.
  explicit GifReader(std::string_view bytes) : b_(bytes) {}

  Result<Pixels> read() {
    if (b_.size() < 13) return fail("the GIF picture is cut short");
    Result<Pixels> sized = canvas(le16(b_, 6), le16(b_, 8), "GIF");
    if (!sized) return sized;
    Pixels screen = std::move(sized).value();
    const std::uint8_t flags = byteAt(b_, 10);
    at_ = 13;
    std::vector<std::uint32_t> global;
    if ((flags & 0x80) != 0 && !palette(flags & 7, global)) return fail("the GIF picture's colours are cut short");
    int transparent = -1;
    while (at_ < b_.size()) {
      const std::uint8_t block = byteAt(b_, at_++);
      if (block == 0x3B) break;
      if (block == 0x21) {
        if (at_ >= b_.size()) break;
        const std::uint8_t label = byteAt(b_, at_++);
        // at_ stands on the sub-block's length byte, with the flags one byte on and the
        // transparent index four on. It is not moved here, because skipSubBlocks starts from that
        // length byte.
        if (label == 0xF9 && at_ + 5 < b_.size() && byteAt(b_, at_) >= 4 && (byteAt(b_, at_ + 1) & 1) != 0)
          transparent = byteAt(b_, at_ + 4);
        if (!skipSubBlocks()) break;
        continue;
      }
      if (block != 0x2C) return fail("the GIF picture holds an unknown block");
      return image(screen, global, transparent);
    }
    return fail("the GIF picture holds no image");
  }

 private:
  bool palette(int bits, std::vector<std::uint32_t>& colours) {
    // The 3-bit field gives 2 to 256 colours: 7 means 2 << 7 = 256, or 768 bytes.
    const std::size_t count = std::size_t{2} << bits;
    if (at_ + count * 3 > b_.size()) return false;
    for (std::size_t i = 0; i < count; ++i, at_ += 3)
      colours.push_back(opaque(byteAt(b_, at_), byteAt(b_, at_ + 1), byteAt(b_, at_ + 2)));
    return true;
  }
  bool skipSubBlocks() {
    while (at_ < b_.size()) {
      const std::size_t length = byteAt(b_, at_++);
      if (length == 0) return true;
      at_ += length;
    }
    return false;
  }
  // The image's LZW data, its sub-blocks joined.
  std::string imageData() {
    std::string data;
    while (at_ < b_.size()) {
      const std::size_t length = byteAt(b_, at_++);
      // A sub-block cut short is dropped but those before it are kept, so a damaged image still
      // shows what could be read.
      if (length == 0 || at_ + length > b_.size()) break;
      data.append(b_.substr(at_, length));
      at_ += length;
    }
    return data;
  }

  Result<Pixels> image(Pixels& screen, const std::vector<std::uint32_t>& global, int transparent) {
    if (at_ + 10 > b_.size()) return fail("the GIF picture's image is cut short");
    const std::int64_t left = le16(b_, at_), top = le16(b_, at_ + 2), width = le16(b_, at_ + 4),
                       height = le16(b_, at_ + 6);
    const std::uint8_t flags = byteAt(b_, at_ + 8);
    at_ += 9;
    std::vector<std::uint32_t> local;
    if ((flags & 0x80) != 0 && !palette(flags & 7, local)) return fail("the GIF picture's colours are cut short");
    const std::vector<std::uint32_t>& colours = local.empty() ? global : local;
    if (colours.empty()) return fail("the GIF picture has no colours");
    if (width <= 0 || height <= 0 || width * height > kMaxPixels) return fail("the GIF picture's image is empty");
    if (at_ >= b_.size()) return fail("the GIF picture's image is cut short");
    const int minimum = byteAt(b_, at_++);
    if (minimum < 2 || minimum > 8) return fail("the GIF picture's compression is unknown");
    const std::vector<std::uint8_t> indices = decompress(imageData(), minimum, static_cast<std::size_t>(width * height));
    const bool interlaced = (flags & 0x40) != 0;
    const std::vector<std::int64_t> rows = rowOrder(height, interlaced);
    for (std::size_t n = 0; n < indices.size(); ++n) {
      // With a width of 100, index 250 falls in column 50 of the third stored row, rows[2].
      // decompress() gives at most width * height indices, so rows is not overrun.
      const std::int64_t y = top + rows[n / static_cast<std::size_t>(width)];
      const std::int64_t x = left + static_cast<std::int64_t>(n % static_cast<std::size_t>(width));
      if (x >= screen.width || y >= screen.height) continue;
      const std::uint8_t index = indices[n];
      if (index == transparent || index >= colours.size()) continue;  // left clear
      screen.argb[static_cast<std::size_t>(y * screen.width + x)] = colours[index];
    }
    return std::move(screen);
  }

  // The image's rows in the order they are stored.
  static std::vector<std::int64_t> rowOrder(std::int64_t height, bool interlaced) {
    std::vector<std::int64_t> rows;
    if (!interlaced) {
      for (std::int64_t y = 0; y < height; ++y) rows.push_back(y);
      return rows;
    }
    // Start and step of the four passes: a height of 10 gives the rows 0 8, 4, 2 6, 1 3 5 7 9.
    const std::pair<int, int> passes[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (const auto& [start, step] : passes)
      for (std::int64_t y = start; y < height; y += step) rows.push_back(y);
    return rows;
  }

  // At most `wanted` colour indices; a stream that ends early gives fewer.
  static std::vector<std::uint8_t> decompress(std::string_view data, int minimum, std::size_t wanted) {
    constexpr int kCodes = 4096;
    // An entry stands for the colours of its prefix code followed by its suffix, so strings are
    // stored as chains.
    std::vector<std::uint16_t> prefix(kCodes);
    std::vector<std::uint8_t> suffix(kCodes), stack;
    std::vector<std::uint8_t> out;
    const int clear = 1 << minimum, end = clear + 1;
    // For a minimum of 2 the colours are 0 to 3, clear is 4, end is 5, the first new entry is 6
    // and codes start at 3 bits. previous is -1 until a colour follows a clear.
    int size = minimum + 1, next = clear + 2, previous = -1;
    std::uint8_t first = 0;
    for (int code = 0; code < clear; ++code) suffix[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(code);
    std::uint32_t bits = 0;
    int held = 0;
    std::size_t at = 0;
    while (out.size() < wanted) {
      while (held < size && at < data.size()) {
        bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[at++])) << held;
        held += 8;
      }
      if (held < size) break;
      const int code = static_cast<int>(bits & ((1u << size) - 1));
      bits >>= size;
      held -= size;
      // Old entries stay in the tables but cannot be reached, as codes above next are refused
      // until they are written anew.
      if (code == clear) {
        size = minimum + 1;
        next = clear + 2;
        previous = -1;
        continue;
      }
      if (code == end) break;
      if (previous < 0) {
        if (code >= clear) break;  // a stream must start with a colour
        out.push_back(static_cast<std::uint8_t>(code));
        first = static_cast<std::uint8_t>(code);
        previous = code;
        continue;
      }
      int walk = code;
      if (code >= next) {
        if (code > next) break;  // no such entry: the stream is damaged
        // This code is the entry about to be defined: the previous string with its own first
        // colour added at the end. That colour is pushed first because the stack comes out in
        // reverse.
        stack.push_back(first);
        walk = previous;
      }
      // Ends because a prefix is lower than the entry that holds it.
      while (walk >= clear) {
        stack.push_back(suffix[static_cast<std::size_t>(walk)]);
        walk = prefix[static_cast<std::size_t>(walk)];
      }
      first = static_cast<std::uint8_t>(walk);
      stack.push_back(first);
      while (!stack.empty() && out.size() < wanted) {
        out.push_back(stack.back());
        stack.pop_back();
      }
      stack.clear();
      // A full table of 4096 stays as it is, and 12-bit codes go on until a clear.
      if (next < kCodes) {
        prefix[static_cast<std::size_t>(next)] = static_cast<std::uint16_t>(previous);
        suffix[static_cast<std::size_t>(next)] = first;
        ++next;
        // Codes widen once next needs another bit: at 8 they go from 3 to 4 bits.
        if (next == (1 << size) && size < 12) ++size;
      }
      previous = code;
    }
    return out;
  }

  std::string_view b_;
  std::size_t at_ = 0;
};

// ---- BMP (uncompressed)

Result<Pixels> decodeBmp(std::string_view b) {
  if (b.size() < 26) return fail("the BMP picture is cut short");
  const std::uint32_t offset = le32(b, 10), header = le32(b, 14);
  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = 0, used = 0;
  std::size_t entry = 4;
  if (header == 12) {
    width = le16(b, 18);
    height = static_cast<std::int16_t>(le16(b, 20));
    bits = le16(b, 24);
    entry = 3;
  } else if (header >= 40 && b.size() >= 54) {
    width = static_cast<std::int32_t>(le32(b, 18));
    height = static_cast<std::int32_t>(le32(b, 22));
    bits = le16(b, 28);
    compression = le32(b, 30);
    used = le32(b, 46);
  } else {
    return fail("the BMP picture's header is unknown");
  }
  if (compression != 0) return fail("the BMP picture is compressed, which is not read");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    return fail("the BMP picture has " + std::to_string(bits) + " bits per pixel, which is not read");
  const bool bottomUp = height > 0;
  // In 64 bits even the lowest 32-bit height can be negated. A height of 0 gives 0 rows, which
  // canvas() refuses.
  const std::int64_t rows = bottomUp ? height : -height;
  Result<Pixels> sized = canvas(width, rows, "BMP");
  if (!sized) return sized;
  Pixels out = std::move(sized).value();
  std::vector<std::uint32_t> colours;
  if (bits <= 8) {
    const std::size_t start = 14 + std::size_t{header};
    // A count of 0, or beyond what the bits can name, means the full palette, 16 for 4 bits. With
    // 4-byte entries from 54 and pixels at 118, the limit below is also (118 - 54) / 4 = 16.
    std::size_t count = used != 0 && used <= (1u << bits) ? used : (1u << bits);
    // A palette without its count ends where the pixels begin.
    if (used == 0 && offset > start) count = std::min(count, (offset - start) / entry);
    if (start + count * entry > b.size()) return fail("the BMP picture's colours are cut short");
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = start + i * entry;
      colours.push_back(opaque(byteAt(b, at + 2), byteAt(b, at + 1), byteAt(b, at)));
    }
  }
  // Rows are padded to 4 bytes: 5 pixels of 24 bits take 120 bits, and (120 + 31) / 32 * 4 = 16
  // bytes.
  const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
  // offset is compared first so that the subtraction cannot wrap. This test covers the pixel reads
  // below, which check no lengths.
  if (offset > b.size() || stride * static_cast<std::size_t>(rows) > b.size() - offset)
    return fail("the BMP picture's pixels are cut short");
  for (std::int64_t row = 0; row < rows; ++row) {
    const std::size_t line = offset + static_cast<std::size_t>(row) * stride;
    const std::int64_t y = bottomUp ? rows - 1 - row : row;
    for (std::int64_t x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      if (bits >= 24) {
        // Stored as blue, green, red; the fourth byte of a 32-bit pixel is ignored.
        const std::size_t at = line + static_cast<std::size_t>(x) * (bits / 8);
        pixel = opaque(byteAt(b, at + 2), byteAt(b, at + 1), byteAt(b, at));
      } else {
        const std::size_t bit = static_cast<std::size_t>(x) * bits;
        const std::uint8_t byte = byteAt(b, line + bit / 8);
        // The leftmost pixel is in the high bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0. The
        // index can exceed a palette shorter than the bits allow.
        const std::size_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (index >= colours.size()) return fail("the BMP picture names a colour it does not have");
        pixel = colours[index];
      }
      out.argb[static_cast<std::size_t>(y * width + x)] = pixel;
    }
  }
  return out;
}

}  // namespace

// Input that is empty or shorter than a signature matches none and is refused; a match says
// nothing of the length, which the decoders check themselves.
Result<Pixels> decodePicture(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xD8")) return decodeJpeg(bytes);
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return GifReader(bytes).read();
  if (bytes.starts_with("BM")) return decodeBmp(bytes);
  return fail("the picture is no JPEG, GIF, BMP or PNG file");
}

}  // namespace vlt::report
