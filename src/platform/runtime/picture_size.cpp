/*
 * Recognises a picture format by its leading bytes and reads width and height out of the header
 * without decoding any pixels. pictureFileSize loads the front of a file and hands it to
 * pictureSize, which picks one parser by signature. The parsers read through Bytes, whose
 * multi-byte readers turn a position past the end into nullopt, and finish in sized, which turns a
 * missing or zero dimension into no answer. Nothing is kept between calls.
 */
#include "platform/runtime/picture_size.h"

#include <array>
#include <fstream>
#include <string>

namespace vlt {

namespace {

constexpr std::size_t kMostRead = 4u << 20;

// Unsigned readers that say nothing past the end.
struct Bytes {
  std::string_view data;
  // Compares by subtraction because at + count could wrap for an offset taken from the file. With
  // 10 bytes, at 8 and count 4, the test is 4 <= 2, so false.
  bool has(std::size_t at, std::size_t count) const { return at <= data.size() && count <= data.size() - at; }
  // Does no bounds check: call has() first. The cast keeps bytes from 0x80 up from being
  // sign-extended into the shifts.
  std::uint32_t u8(std::size_t at) const { return static_cast<unsigned char>(data[at]); }
  std::optional<std::uint32_t> be16(std::size_t at) const {
    if (!has(at, 2)) return std::nullopt;
    return u8(at) << 8 | u8(at + 1);
  }
  std::optional<std::uint32_t> le16(std::size_t at) const {
    if (!has(at, 2)) return std::nullopt;
    return u8(at + 1) << 8 | u8(at);
  }
  std::optional<std::uint32_t> be32(std::size_t at) const {
    if (!has(at, 4)) return std::nullopt;
    return u8(at) << 24 | u8(at + 1) << 16 | u8(at + 2) << 8 | u8(at + 3);
  }
  std::optional<std::uint32_t> le32(std::size_t at) const {
    if (!has(at, 4)) return std::nullopt;
    return u8(at + 3) << 24 | u8(at + 2) << 16 | u8(at + 1) << 8 | u8(at);
  }
};

std::optional<PictureSize> sized(std::optional<std::uint32_t> width, std::optional<std::uint32_t> height) {
  if (!width || !height || *width == 0 || *height == 0) return std::nullopt;
  return PictureSize{*width, *height};
}

std::optional<PictureSize> pngSize(const Bytes& b) {
  // The first chunk must be IHDR: width and height, big-endian.
  if (!b.has(12, 4) || b.data.substr(12, 4) != "IHDR") return std::nullopt;
  // The 8-byte signature, a 4-byte chunk length and the 4-byte type come first, so the width
  // starts at 16.
  return sized(b.be32(16), b.be32(20));
}

std::optional<PictureSize> gifSize(const Bytes& b) { return sized(b.le16(6), b.le16(8)); }

std::optional<PictureSize> bmpSize(const Bytes& b) {
  const std::optional<std::uint32_t> header = b.le32(14);
  if (!header) return std::nullopt;
  if (*header == 12) return sized(b.le16(18), b.le16(20));  // the old core header: 16-bit sizes
  const std::optional<std::uint32_t> width = b.le32(18);
  const std::optional<std::uint32_t> height = b.le32(22);
  if (!width || !height) return std::nullopt;
  const auto magnitude = [](std::uint32_t v) -> std::uint32_t {
    const auto s = static_cast<std::int32_t>(v);
    // Widened to 64 bits before negating, since the lowest 32-bit value has no positive
    // counterpart. 0xFFFFFF9C is -100 and gives 100.
    return s < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(s)) : v;
  };
  return sized(magnitude(*width), magnitude(*height));
}

std::optional<PictureSize> tiffSize(const Bytes& b, bool little) {
  const auto u16 = [&](std::size_t at) { return little ? b.le16(at) : b.be16(at); };
  const auto u32 = [&](std::size_t at) { return little ? b.le32(at) : b.be32(at); };
  const std::optional<std::uint32_t> ifd = u32(4);
  if (!ifd) return std::nullopt;
  const std::optional<std::uint32_t> entries = u16(*ifd);
  if (!entries) return std::nullopt;
  std::optional<std::uint32_t> width, height;
  for (std::uint32_t i = 0; i < *entries; ++i) {
    // Entries are 12 bytes each and follow a 2-byte count: with the directory at 8, entry 0 is at
    // 10 and entry 1 at 22.
    const std::size_t at = static_cast<std::size_t>(*ifd) + 2 + 12 * static_cast<std::size_t>(i);
    const std::optional<std::uint32_t> tag = u16(at), type = u16(at + 2);
    if (!tag || !type) return std::nullopt;
    if (*tag != 256 && *tag != 257) continue;
    // SHORT values sit in the first two bytes of the value field, LONG in all four.
    std::optional<std::uint32_t> value;
    // Any other type leaves value empty, which sized() then refuses.
    if (*type == 3) value = u16(at + 8);
    else if (*type == 4) value = u32(at + 8);
    (*tag == 256 ? width : height) = value;
  }
  return sized(width, height);
}

bool isStartOfFrame(std::uint32_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> jpegSize(const Bytes& b) {
  std::size_t at = 2;
  while (b.has(at, 2)) {
    if (b.u8(at) != 0xFF) return std::nullopt;
    const std::uint32_t marker = b.u8(at + 1);
    // Steps one byte only, as the second 0xFF may itself begin the real marker.
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length follows
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
    const std::optional<std::uint32_t> length = b.be16(at + 2);
    // The length counts its own two bytes, so anything below 2 is malformed.
    if (!length || *length < 2) return std::nullopt;
    // After marker, length and a precision byte, height comes before width, hence +7 is passed
    // first.
    if (isStartOfFrame(marker)) return sized(b.be16(at + 7), b.be16(at + 5));
    at += 2 + *length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureSize(std::string_view bytes) {
  const Bytes b{bytes};
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return pngSize(b);
  if (bytes.starts_with("\xFF\xD8")) return jpegSize(b);
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return gifSize(b);
  if (bytes.starts_with("BM")) return bmpSize(b);
  // The explicit length keeps the zero byte in the signature; a plain literal would stop at it.
  if (bytes.starts_with(std::string_view("II*\0", 4))) return tiffSize(b, true);
  if (bytes.starts_with(std::string_view("MM\0*", 4))) return tiffSize(b, false);
  return std::nullopt;
}

std::optional<PictureSize> pictureFileSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(kMostRead, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer fails the read, but gcount() still tells what arrived; trimming
  // keeps the zero filler from being parsed as header.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return pictureSize(bytes);
}

}  // namespace vlt
