// Pictures: how the run time writes numbers, dates, times and texts, and how
// it reads back what a person typed in an entry that has a picture.
//
// A picture is written with or without its leading '@' and in any case
// ("n-18_.2" is "@N-18_.2"). Numbers (@N) round half away from zero to their
// places and are right-aligned in their size; a value that does not fit shows
// '#' across the width. Dates (@D) and times (@T) of 0 show as blanks. A
// trailing 'B' blanks a zero. Texts (@S) are cut or padded to their size;
// patterns (@P...P) place digits among literal characters.
//
// Reading (deformat) ignores blanks, grouping and currency, takes a leading or
// trailing minus or parentheses, reads dates in the picture's layout (month
// names too, and two-digit years in the 100 years that end 20 years after the
// current one) and reads an empty entry as 0. Anything else is an error that
// quotes the text: a typing mistake never becomes a silent 0.
//
// Parse a Picture once where many values share it (report columns); the free
// functions parse on every call.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/runtime/decimal.h"
#include "platform/runtime/picture_kinds.h"
#include "platform/runtime/result.h"

namespace vlt {

class Picture {
 public:
  enum class Kind { Number, Date, Time, String, Pattern };

  static Result<Picture> parse(std::string_view text);

  Kind kind() const { return static_cast<Kind>(options_.index()); }
  const std::string& text() const { return text_; }
  // Characters of every result; 0 when it varies (month names written out).
  int width() const;

  // A date or time picture takes the whole part of the value as a day number
  // or a time; a text picture writes the value's digits; a pattern takes the
  // digits of its whole part.
  Result<std::string> format(const Decimal& value) const;
  // A number picture reads the text as a number, a date or time picture as a
  // day number or time; a pattern takes the digits of the text.
  Result<std::string> format(std::string_view text) const;
  // Whole numbers are values, never texts (a literal 0 would otherwise also
  // read as an empty text).
  template <std::integral Whole>
  Result<std::string> format(Whole value) const {
    return format(Decimal(value));
  }

  // The value typed with a number, date (day number), time or pattern picture.
  Result<Decimal> deformat(std::string_view text) const;
  // The text typed with a text picture (cut to its size) or the digits typed
  // with a pattern picture.
  Result<std::string> deformatText(std::string_view text) const;

 private:
  using Options = std::variant<NumberPicture, DatePicture, TimePicture, StringPicture, PatternPicture>;
  Picture(std::string text, Options options) : text_(std::move(text)), options_(std::move(options)) {}

  std::string text_;
  Options options_;
};

Result<std::string> formatNumber(const Decimal& value, std::string_view picture);
Result<std::string> formatDate(int32_t date, std::string_view picture);
Result<std::string> formatTime(int32_t time, std::string_view picture);
Result<std::string> formatString(std::string_view text, std::string_view picture);  // @S and @P
Result<std::string> format(const Decimal& value, std::string_view picture);
Result<std::string> format(std::string_view text, std::string_view picture);
template <std::integral Whole>
Result<std::string> format(Whole value, std::string_view picture) {
  return format(Decimal(value), picture);
}

Result<Decimal> deformatNumber(std::string_view text, std::string_view picture);
Result<int32_t> deformatDate(std::string_view text, std::string_view picture);
Result<int32_t> deformatTime(std::string_view text, std::string_view picture);
Result<std::string> deformatString(std::string_view text, std::string_view picture);  // @S, and @P's digits
Result<Decimal> deformat(std::string_view text, std::string_view picture);

}  // namespace vlt
