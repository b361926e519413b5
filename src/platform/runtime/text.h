// Fixed-width text and the text helpers of the run time.
//
// Text is UTF-8 inside. Wherever a helper counts characters (widths,
// positions, lengths) it counts code points, never bytes: "Café" is four
// characters wide. A byte that is not part of a valid UTF-8 sequence counts as
// one character, so no helper ever splits a valid sequence or loops on bad input.
//
// Blanks are the space character. Comparisons follow the run time: the shorter
// text is compared as if padded with blanks, so trailing blanks never matter.
// Upper and lower casing touch ASCII letters only.
//
// Text<N> is the value of a STRING(N) field: it holds at most N characters,
// assigning a longer text cuts it at a character boundary, and it is stored
// without its trailing blanks (padded() gives the full blank-padded width).
//
// Files we read are UTF-8 when they are valid UTF-8 and Windows-1252 otherwise;
// decodeFileText turns either into UTF-8.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace vlt {

// Characters (code points) in text.
std::size_t characterCount(std::string_view text);
// Bytes taken by the first `count` characters (all of text when it is shorter).
std::size_t characterBytes(std::string_view text, std::size_t count);

// Without trailing blanks.
std::string clip(std::string_view text);
// What a field of `width` characters keeps of the text: at most that many
// characters, without trailing blanks.
std::string cut(std::string_view text, std::size_t width);
// Leading blanks moved to the end; the result is exactly `width` characters,
// blank-padded or cut at its end. Without a width, the text's own width.
std::string left(std::string_view text, std::size_t width);
std::string left(std::string_view text);
// Trailing blanks moved to the front; exactly `width` characters. A text that
// is wider than `width` once clipped is cut at its end, as a field would cut it.
std::string right(std::string_view text, std::size_t width);
std::string right(std::string_view text);
// Blanks around the text removed, then centred in `width` characters; an odd
// blank goes to the right. A text wider than `width` is cut at its end.
std::string center(std::string_view text, std::size_t width);
std::string center(std::string_view text);

// The `length` characters from 1-based position `start`; only the part of that
// range that lies inside the text is returned (possibly nothing).
std::string sub(std::string_view text, std::ptrdiff_t start, std::ptrdiff_t length);

// 1-based position of needle in haystack, or 0. The positions tried are start,
// start + step, start + 2 * step, ... so a step equal to the needle's length
// finds only matches aligned on it; a negative step searches towards the front.
// An empty needle is never found. A step of 0 is a programmer error and throws.
std::size_t instring(std::string_view needle, std::string_view haystack, std::ptrdiff_t step = 1,
                     std::ptrdiff_t start = 1);

std::string upper(std::string_view text);  // ASCII letters only
std::string lower(std::string_view text);

// A plain number: blanks, an optional sign, digits with at most one decimal
// point (at least one digit), blanks.
bool numeric(std::string_view text);

// text repeated until it is `length` characters long; an empty text gives blanks.
std::string all(std::string_view text, std::size_t length);

// Byte-wise (code point) order, the shorter text padded with blanks.
std::strong_ordering compareText(std::string_view a, std::string_view b);
// The same with ASCII letters folded to one case.
std::strong_ordering compareNoCase(std::string_view a, std::string_view b);
// The same text but for letter case (ASCII letters), blanks included: for
// names, not fixed-width values.
bool equalNoCase(std::string_view a, std::string_view b);
// Without leading and trailing blanks and tabs.
std::string_view trimmed(std::string_view text);

bool isValidUtf8(std::string_view bytes);
// Bytes of the well-formed UTF-8 sequence at text[at], else 0: overlong
// forms, surrogates and values past Unicode are not characters.
std::size_t utf8SequenceAt(std::string_view text, std::size_t at);
// The UTF-8 form of a Unicode scalar value, appended.
void appendUtf8(std::string& out, char32_t value);
std::string fromWindows1252(std::string_view bytes);
// UTF-8 to Windows-1252; nothing when a character has no Windows-1252 form.
std::optional<std::string> toWindows1252(std::string_view utf8);
// The content of a file we read, as UTF-8.
std::string decodeFileText(std::string_view bytes);

namespace detail {
// Cuts value to at most `width` characters and drops its trailing blanks.
void storeFixedWidth(std::string& value, std::size_t width);
}  // namespace detail

template <std::size_t N>
class Text {
  static_assert(N >= 1, "a STRING field holds at least one character");

 public:
  static constexpr std::size_t width = N;

  Text() = default;
  Text(std::string_view value) : value_(value) { detail::storeFixedWidth(value_, N); }
  Text(const char* value) : Text(std::string_view(value)) {}
  Text(const std::string& value) : Text(std::string_view(value)) {}
  Text(std::string&& value) : value_(std::move(value)) { detail::storeFixedWidth(value_, N); }
  template <std::size_t M>
  Text(const Text<M>& other) : value_(other.str()) {
    if constexpr (M > N) detail::storeFixedWidth(value_, N);
  }

  Text& operator=(std::string_view value) {
    value_.assign(value.data(), value.size());
    detail::storeFixedWidth(value_, N);
    return *this;
  }
  Text& operator=(const char* value) { return *this = std::string_view(value); }
  Text& operator=(const std::string& value) { return *this = std::string_view(value); }
  Text& operator=(std::string&& value) {
    value_ = std::move(value);
    detail::storeFixedWidth(value_, N);
    return *this;
  }
  template <std::size_t M>
  Text& operator=(const Text<M>& other) {
    value_ = other.str();
    if constexpr (M > N) detail::storeFixedWidth(value_, N);
    return *this;
  }

  // The value without trailing blanks.
  const std::string& str() const { return value_; }
  operator const std::string&() const { return value_; }
  operator std::string_view() const { return value_; }

  // Exactly N characters, blank-padded: the field as the run time holds it.
  std::string padded() const {
    std::string out = value_;
    out.append(N - characterCount(value_), ' ');
    return out;
  }
  // Characters without trailing blanks.
  std::size_t length() const { return characterCount(value_); }
  bool empty() const { return value_.empty(); }
  void clear() { value_.clear(); }

 private:
  std::string value_;
};

template <std::size_t N, std::size_t M>
bool operator==(const Text<N>& a, const Text<M>& b) {
  return a.str() == b.str();
}
template <std::size_t N, std::size_t M>
std::strong_ordering operator<=>(const Text<N>& a, const Text<M>& b) {
  return compareText(a.str(), b.str());
}
template <std::size_t N>
bool operator==(const Text<N>& a, std::string_view b) {
  return compareText(a.str(), b) == 0;
}
template <std::size_t N>
std::strong_ordering operator<=>(const Text<N>& a, std::string_view b) {
  return compareText(a.str(), b);
}

template <std::size_t N>
std::ostream& operator<<(std::ostream& out, const Text<N>& text) {
  return out << text.str();
}

// Whether T is one of the fixed-width text types.
template <class T>
struct IsText : std::false_type {};
template <std::size_t N>
struct IsText<Text<N>> : std::true_type {};

}  // namespace vlt

template <std::size_t N>
struct fmt::formatter<vlt::Text<N>> : fmt::formatter<std::string_view> {
  template <class Context>
  auto format(const vlt::Text<N>& text, Context& context) const {
    return fmt::formatter<std::string_view>::format(std::string_view(text.str()), context);
  }
};
