/*
 * Parses two kinds of display picture and converts values through them: StringPicture fits text to
 * a fixed number of characters, and PatternPicture lays a string of digits into a pattern such as
 * "<<#.##". In both, parse() checks the picture's text and builds the object, format() produces
 * the shown text, and read() turns typed text back into a value. Failures in parsing or in reading
 * a pattern come back as messages, while format() shows digits that don't fit as a row of '#'.
 */
#include <algorithm>

#include <fmt/format.h>

#include "platform/runtime/picture_kinds.h"
#include "platform/runtime/text.h"

namespace vlt {
namespace picture_text {

// Consumes the digits from the caller's view, so parsing goes on right after them. Returns -1,
// with the view untouched, when no digit leads.
int leadingNumber(std::string_view& text) {
  if (text.empty() || !isDigit(text.front())) return -1;
  constexpr int kCap = 1'000'000'000;  // larger than any size a picture may give
  int value = 0;
  while (!text.empty() && isDigit(text.front())) {
    // Tests before multiplying, so the int can't overflow. Once the cap is reached it stays there,
    // while the remaining digits are still consumed.
    value = value >= kCap / 10 ? kCap : value * 10 + (text.front() - '0');
    text.remove_prefix(1);
  }
  return value;
}

}  // namespace picture_text

namespace {
using picture_text::isDigit;
using picture_text::lower;

constexpr int kMaxTextSize = 65535;

bool isDigitPlace(char c) { return c == '#' || c == '<'; }

bool allZero(std::string_view digits) { return digits.find_first_not_of('0') == std::string_view::npos; }

}  // namespace

Result<StringPicture> StringPicture::parse(std::string_view s) {
  StringPicture picture;
  picture.size = picture_text::leadingNumber(s);
  if (picture.size < 0) return fail("it gives no size");
  if (picture.size < 1 || picture.size > kMaxTextSize) return fail(fmt::format("the size must be 1 to {}", kMaxTextSize));
  // "20b" gives size 20 with blankWhenZero set and nothing left over; in "20x" the "x" remains and
  // is reported.
  if (!s.empty() && lower(s.front()) == 'b') {
    picture.blankWhenZero = true;
    s.remove_prefix(1);
  }
  if (!s.empty()) return fail(fmt::format("\"{}\" is not understood", s));
  return picture;
}

std::string StringPicture::format(std::string_view text) const {
  std::string out = read(text);
  // read() keeps at most `size` characters, so the padding is never negative.
  out.append(static_cast<std::size_t>(size) - characterCount(out), ' ');
  return out;
}

std::string StringPicture::read(std::string_view text) const {
  // Cut after `size` characters, never inside one.
  return std::string(text.substr(0, characterBytes(text, static_cast<std::size_t>(size))));
}

Result<PatternPicture> PatternPicture::parse(std::string_view s) {
  PatternPicture picture;
  // The B counts only directly after a P, so it must be taken off before the P is checked: "##pb"
  // leaves "##p", then "##".
  if (s.size() >= 2 && lower(s.back()) == 'b' && lower(s[s.size() - 2]) == 'p') {
    picture.blankWhenZero = true;
    s.remove_suffix(1);
  }
  if (s.empty() || lower(s.back()) != 'p') return fail("a pattern ends with P");
  s.remove_suffix(1);
  if (std::none_of(s.begin(), s.end(), isDigitPlace)) return fail("a pattern needs a digit place ('#' or '<')");
  picture.pattern = std::string(s);
  return picture;
}

int PatternPicture::width() const { return static_cast<int>(characterCount(pattern)); }

std::string PatternPicture::format(std::string_view digits) const {
  const auto places = static_cast<size_t>(std::count_if(pattern.begin(), pattern.end(), isDigitPlace));
  // When all digits are zero the search finds nothing, and min() turns that into digits.size(), so
  // no digit counts as significant.
  auto significant = std::min(digits.find_first_not_of('0'), digits.size());
  if (digits.size() - significant > places) return std::string(width(), '#');
  if (blankWhenZero && allZero(digits)) return std::string(width(), ' ');
  // Only leading zeros are dropped here, as the significant digits were just shown to fit.
  if (digits.size() > places) digits.remove_prefix(digits.size() - places);

  // Digits fill the places from the right; the places left of them hold
  // zeros, which a '<' place shows as a blank while no other digit precedes.
  std::string placed(places - digits.size(), '0');
  placed.append(digits);
  std::string out;
  size_t next = 0;
  bool leading = true;
  // With "<<#.##" and "150", placed is "00150" and the result is "  1.50".
  for (char c : pattern) {
    if (!isDigitPlace(c)) {
      out.push_back(c);
      continue;
    }
    char digit = placed[next++];
    if (leading && digit == '0' && c == '<') {
      out.push_back(' ');
      continue;
    }
    out.push_back(digit);
    // A zero shown by a '#' place doesn't end the leading run, so a later '<' may still turn
    // blank.
    if (digit != '0') leading = false;
  }
  return out;
}

Result<std::string> PatternPicture::read(std::string_view text) const {
  // Typed in the pattern's own shape, position by position.
  if (text.size() == pattern.size()) {
    std::string digits;
    bool fits = true;
    for (size_t i = 0; i < text.size() && fits; ++i) {
      char p = pattern[i], c = text[i];
      // Matching by position lets a pattern hold digits of its own: "1-##" with "1-23" gives "23".
      // A blank at a '<' place adds no digit.
      if (isDigitPlace(p) && isDigit(c)) digits.push_back(c);
      else fits = (p == '<' && c == ' ') || (!isDigitPlace(p) && c == p);
    }
    if (fits) return digits;
  }
  // Otherwise the digits, among blanks and the pattern's own characters.
  const auto places = static_cast<size_t>(std::count_if(pattern.begin(), pattern.end(), isDigitPlace));
  std::string digits;
  for (char c : text) {
    if (isDigit(c)) digits.push_back(c);
    else if (c != ' ' && c != '\t' && (isDigitPlace(c) || pattern.find(c) == std::string::npos))
      return fail(fmt::format("\"{}\" does not fit the pattern {}", text, pattern));
  }
  // Leading zeros count here, unlike in format(): "0123" is refused by a pattern with three
  // places.
  if (digits.size() > places) return fail(fmt::format("\"{}\" has more digits than the pattern {}", text, pattern));
  return digits;
}

}  // namespace vlt
