/*
 * Builds PDF syntax as plain strings: numbers, text strings and compressed stream bodies. Numbers
 * are worked out in scaled integers, so neither the locale nor floating-point formatting shapes
 * the output.
 */
#include "platform/report/pdf_syntax.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>

namespace vlt::report::detail {

void appendInteger(std::string& out, long long value) {
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

// `decimals` indexes kScales, so it must be 0 to 6. With 3 decimals 1.05 becomes 1050: whole part
// 1, fraction 50, stripped to 5 with two digits left, which gives "1.05".
void appendNumber(std::string& out, double value, int decimals) {
  static constexpr long long kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  const long long scale = kScales[decimals];
  const long long scaled = std::llround(value * static_cast<double>(scale));
  // The sign comes from the rounded value, so -0.0001 at 3 decimals is written as 0.
  if (scaled < 0) out += '-';
  const unsigned long long magnitude = scaled < 0 ? static_cast<unsigned long long>(-scaled) : scaled;
  appendInteger(out, static_cast<long long>(magnitude / scale));
  unsigned long long fraction = magnitude % scale;
  if (fraction == 0) return;
  char digits[8];
  int count = decimals;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --count;
  }
  // Filling from the right for `count` digits keeps the fraction's leading zeros, as in the 05 of
  // 1.05.
  for (int i = count - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  out += '.';
  out.append(digits, static_cast<std::size_t>(count));
}

std::string textString(std::string_view utf8) {
  bool plain = true;
  for (unsigned char c : utf8) plain = plain && c >= 0x20 && c < 0x7f;
  if (plain) {
    std::string literal = "(";
    for (char c : utf8) {
      if (c == '(' || c == ')' || c == '\\') literal += '\\';
      literal += c;
    }
    return literal + ")";
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex = "<FEFF";
  auto unit = [&](std::uint32_t u) {
    for (int shift = 12; shift >= 0; shift -= 4) hex += kHex[(u >> shift) & 0xf];
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    // A character cut off by the end of the text is taken byte by byte, so the loop below never
    // reads past the end.
    if (i + static_cast<std::size_t>(length) > utf8.size()) length = 1;
    // The mask keeps the lead byte's payload bits: for C3 A9 it is 1F, leaving 3, and (3 << 6) |
    // 29 gives E9, written as 00E9.
    std::uint32_t code = length == 1 ? lead : lead & (0x3f >> (length - 1));
    for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
    // A byte that starts no character stands for itself, as Latin-1.
    i += static_cast<std::size_t>(length);
    if (code >= 0x10000) {
      // Characters beyond 16 bits take a surrogate pair: 1F600 less 10000 is F600, which gives
      // D83D and DE00.
      code -= 0x10000;
      unit(0xd800 + (code >> 10));
      unit(0xdc00 + (code & 0x3ff));
    } else {
      unit(code);
    }
  }
  return hex + ">";
}

std::string flateStream(std::string_view data, std::string_view keys) {
  // Room for the worst case, so compress2 cannot run out of output space; it then sets `size` to
  // the bytes really used.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), Z_BEST_SPEED) != Z_OK)
    throw std::bad_alloc();
  std::string body = "<< /Length ";
  appendInteger(body, static_cast<long long>(size));
  body += " /Filter /FlateDecode";
  if (!keys.empty()) {
    body += ' ';
    body += keys;
  }
  body += " >>\nstream\n";
  // Exactly the room it needs: the streams of the pages made ahead of a
  // long report wait together until its PDF is written.
  constexpr std::string_view kEnd = "\nendstream";
  body.reserve(body.size() + size + kEnd.size());
  body.append(packed, 0, size);
  body += kEnd;
  return body;
}

}  // namespace vlt::report::detail
