/*
 * Measures, cuts, pads, searches, compares and converts UTF-8 text, keeping no state between
 * calls. validSequence decides what a character is, and characterAt turns its 0 for a bad byte
 * into a step of one, so walks through damaged text still advance. characterCount and
 * characterBytes rest on that step; left, right and center pad through fitted, and cutting takes
 * its byte offsets from characterBytes. Both orderings share comparePadded and differ in the fold
 * they pass. File text goes through the Windows-1252 table only when it fails the UTF-8 check.
 */
#include "platform/runtime/text.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace vlt {

namespace {

// Length of the UTF-8 sequence at text[at] when it is valid, else 0.
std::size_t validSequence(std::string_view text, std::size_t at, char32_t* codePoint = nullptr) {
  // The lead byte is read unchecked, so `at` must be below text.size().
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    if (codePoint) *codePoint = lead;
    return 1;
  }
  std::size_t length;
  char32_t value;
  // The lowest code point that needs this length. A lower result is an overlong form: C0 80
  // decodes to 0, below 0x80, and is refused.
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    // Bytes 80 to BF only continue a sequence, and F8 and above never start one.
    return 0;
  }
  // A sequence broken off by the end of the text is invalid, and must be caught before its missing
  // bytes are read.
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: for C3 A9, value starts as 3 and becomes (3 << 6) |
    // 0x29 = 0xE9.
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  // Written only after every check has passed, so a caller's variable is untouched on failure.
  if (codePoint) *codePoint = value;
  return length;
}

// Bytes of the character at text[at]: a stray byte is a character of its own.
std::size_t characterAt(std::string_view text, std::size_t at) {
  const std::size_t length = validSequence(text, at);
  return length ? length : 1;
}

bool isBlank(char c) { return c == ' '; }

std::string_view trimLeading(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && isBlank(text[first])) ++first;
  return text.substr(first);
}

std::string_view trimTrailing(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && isBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

// text cut to `width` characters, then padded with blanks on the right to it.
std::string fitted(std::string_view text, std::size_t blanksBefore, std::size_t width) {
  std::string out(blanksBefore, ' ');
  // Needs blanksBefore <= width, or the unsigned subtraction wraps. The callers pass 0 or a share
  // of width minus the content's count.
  const std::size_t room = width - blanksBefore;
  const std::size_t bytes = characterBytes(text, room);
  out.append(text.substr(0, bytes));
  out.append(room - characterCount(text.substr(0, bytes)), ' ');
  return out;
}

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

template <class Fold>
std::strong_ordering comparePadded(std::string_view a, std::string_view b, Fold fold) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Compared as unsigned bytes, so that bytes from 0x80 up sort after ASCII and the order
    // follows code points even where char is signed.
    const auto x = static_cast<unsigned char>(fold(a[i]));
    const auto y = static_cast<unsigned char>(fold(b[i]));
    if (x != y) return x <=> y;
  }
  // The longer text meets the shorter one's padding blanks.
  const bool aLonger = a.size() > b.size();
  const std::string_view rest = aLonger ? a.substr(common) : b.substr(common);
  for (char c : rest) {
    const auto x = static_cast<unsigned char>(c);
    if (x != ' ') {
      const bool restGreater = x > ' ';
      // A byte above the blank makes the longer text greater, a control byte makes it less: "ab"
      // is greater than "ab" plus a tab. The rest needs no folding, as letters of either case are
      // above the blank.
      return (restGreater == aLonger) ? std::strong_ordering::greater : std::strong_ordering::less;
    }
  }
  return std::strong_ordering::equal;
}

// Unicode values of bytes 0x80 to 0x9F; the five bytes Windows-1252 leaves
// undefined keep their C1 control value, as Windows itself decodes them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += characterAt(text, at)) ++count;
  return count;
}

std::size_t characterBytes(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (; count > 0 && at < text.size(); --count) at += characterAt(text, at);
  return at;
}

// The size test is needed because compareNoCase ignores trailing blanks: "Ann" and "ann " compare
// equal there but differ here.
bool equalNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && compareNoCase(a, b) == 0; }

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string clip(std::string_view text) { return std::string(trimTrailing(text)); }

std::string cut(std::string_view text, std::size_t width) {
  std::string kept(text);
  detail::storeFixedWidth(kept, width);
  return kept;
}

std::string left(std::string_view text, std::size_t width) { return fitted(trimLeading(text), 0, width); }
std::string left(std::string_view text) { return left(text, characterCount(text)); }

std::string right(std::string_view text, std::size_t width) {
  const std::string_view content = trimTrailing(text);
  const std::size_t count = characterCount(content);
  // The test keeps width - count from wrapping when the content is wider than the field; fitted
  // then cuts it.
  return fitted(content, count < width ? width - count : 0, width);
}
std::string right(std::string_view text) { return right(text, characterCount(text)); }

std::string center(std::string_view text, std::size_t width) {
  const std::string_view content = trimTrailing(trimLeading(text));
  const std::size_t count = characterCount(content);
  // Two characters in a width of 5 get (5 - 2) / 2 = 1 blank before them, and fitted adds the
  // other 2 after.
  return fitted(content, count < width ? (width - count) / 2 : 0, width);
}
std::string center(std::string_view text) { return center(text, characterCount(text)); }

std::string sub(std::string_view text, std::ptrdiff_t start, std::ptrdiff_t length) {
  if (length <= 0) return {};
  // Wide arithmetic: no start and length can overflow the range.
  const __int128 first = std::max<__int128>(start, 1);
  // A start before the text uses up part of the length: start -1 with length 4 covers -1 to 2, so
  // "hello" gives "he".
  const __int128 last = static_cast<__int128>(start) + length - 1;  // inclusive
  // The byte size is an upper bound on the characters. A start between the two passes this test,
  // but then `from` reaches the end and the result is empty.
  if (last < first || first > static_cast<__int128>(text.size())) return {};
  const std::size_t from = characterBytes(text, static_cast<std::size_t>(first - 1));
  const std::string_view rest = text.substr(from);
  // Capped at the remaining bytes, so the count fits std::size_t in the cast below.
  const __int128 count = std::min<__int128>(last - first + 1, rest.size());
  return std::string(rest.substr(0, characterBytes(rest, static_cast<std::size_t>(count))));
}

std::size_t instring(std::string_view needle, std::string_view haystack, std::ptrdiff_t step, std::ptrdiff_t start) {
  if (step == 0) throw std::invalid_argument("instring: a step of 0 never moves");
  if (needle.empty() || needle.size() > haystack.size()) return 0;

  // Byte offset of each character position; ASCII text maps one to one.
  const bool ascii = std::all_of(haystack.begin(), haystack.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::vector<std::size_t> offsets;
  if (!ascii) {
    for (std::size_t at = 0; at < haystack.size(); at += characterAt(haystack, at)) offsets.push_back(at);
  }
  const __int128 characters = ascii ? haystack.size() : offsets.size();

  // Wide arithmetic: extreme starts and steps cannot overflow.
  __int128 position = start;
  // Widened before negating, because the most negative ptrdiff_t has no positive counterpart.
  const __int128 stride = step < 0 ? -static_cast<__int128>(step) : step;
  // Jumps to the first position inside the text that the steps would reach, rounding up to whole
  // strides: start -4 with step 3 moves by 6 to 2, as -4, -1, 2 would.
  if (step > 0 && position < 1) position += ((1 - position + stride - 1) / stride) * stride;
  // The mirror case, searching backwards: with 5 characters, start 9 and step -3 moves by 6 to 3.
  if (step < 0 && position > characters) position -= ((position - characters + stride - 1) / stride) * stride;
  for (; position >= 1 && position <= characters; position += step) {
    const std::size_t at = ascii ? static_cast<std::size_t>(position - 1) : offsets[static_cast<std::size_t>(position - 1)];
    if (haystack.substr(at).starts_with(needle)) return static_cast<std::size_t>(position);
  }
  return 0;
}

std::string upper(std::string_view text) {
  std::string out(text);
  // Byte by byte is enough for UTF-8, since every byte of a multi-byte sequence is 0x80 or above
  // and upperAscii leaves those alone.
  std::transform(out.begin(), out.end(), out.begin(), upperAscii);
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
  return out;
}

bool numeric(std::string_view text) {
  std::string_view body = trimTrailing(trimLeading(text));
  // Only the outer blanks are gone by now, so a blank between sign and digits, as in "- 5", is
  // refused by the loop.
  if (!body.empty() && (body.front() == '-' || body.front() == '+')) body.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Without this an empty text, a lone sign or a lone "." would pass.
  return digit;
}

std::string all(std::string_view text, std::size_t length) {
  if (text.empty()) return std::string(length, ' ');
  std::string out;
  std::size_t count = 0;
  for (std::size_t at = 0; count < length; ++count) {
    // Starts the text over at its end: "ab" to length 5 gives "ababa".
    if (at == text.size()) at = 0;
    const std::size_t bytes = characterAt(text, at);
    out.append(text.substr(at, bytes));
    at += bytes;
  }
  return out;
}

std::strong_ordering compareText(std::string_view a, std::string_view b) {
  return comparePadded(a, b, [](char c) { return c; });
}

std::strong_ordering compareNoCase(std::string_view a, std::string_view b) {
  return comparePadded(a, b, upperAscii);
}

std::size_t utf8SequenceAt(std::string_view text, std::size_t at) { return validSequence(text, at); }

// The value is not checked, so the caller must pass a real scalar value, neither a surrogate nor
// anything above 0x10FFFF.
void appendUtf8(std::string& out, char32_t value) {
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | (value >> 6));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | (value >> 12));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (value >> 18));
    out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
}

bool isValidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = validSequence(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string fromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Outside this range a Windows-1252 byte equals its code point: E9 becomes U+00E9, while 80 is
    // looked up as U+20AC.
    if (byte >= 0x80 && byte < 0xA0) {
      appendUtf8(out, kWindows1252High[byte - 0x80]);
    } else {
      appendUtf8(out, byte);
    }
  }
  return out;
}

std::optional<std::string> toWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t value = 0;
    const std::size_t length = validSequence(utf8, at, &value);
    if (length == 0) return std::nullopt;
    at += length;
    // Values 0x80 to 0x9F are left to the table, which holds just the five undefined ones: U+0081
    // converts to byte 81, but U+0080 has no form.
    if (value < 0x80 || (value >= 0xA0 && value <= 0xFF)) {
      out += static_cast<char>(value);
      continue;
    }
    const auto high = std::find(kWindows1252High.begin(), kWindows1252High.end(), value);
    if (high == kWindows1252High.end()) return std::nullopt;
    // The index in the table gives the byte back: U+2122 is at index 25, so it becomes 0x99.
    out += static_cast<char>(0x80 + (high - kWindows1252High.begin()));
  }
  return out;
}

std::string decodeFileText(std::string_view bytes) {
  // The choice is made for the whole text: one invalid byte sends all of it through Windows-1252,
  // and a valid two-byte sequence elsewhere then comes out as two characters.
  return isValidUtf8(bytes) ? std::string(bytes) : fromWindows1252(bytes);
}

namespace detail {
void storeFixedWidth(std::string& value, std::size_t width) {
  // Fewer bytes than the width means fewer characters: nothing to count.
  if (value.size() > width) value.resize(characterBytes(value, width));
  // Trimmed after the cut, because cutting can expose new trailing blanks: "ab cd" at width 3 is
  // first "ab " and then "ab".
  value.resize(trimTrailing(value).size());
}
}  // namespace detail

}  // namespace vlt
