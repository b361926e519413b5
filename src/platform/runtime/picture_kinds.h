// The five kinds of picture, each holding the options its text gave.
//
// Each kind parses the text that follows its letter, formats a value into
// text and reads back what a person typed. Picture (picture.h) is the door
// the rest of the system uses; these are its parts, kept apart so each kind
// can be read on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"
#include "platform/runtime/result.h"

namespace vlt {

// @N[currency][sign][fill]size[grouping][places][sign][currency][B]
struct NumberPicture {
  enum class Sign { None, Leading, Trailing, Parentheses };

  std::string currency;         // "$" or the text between tildes; empty for none
  bool currencyBefore = false;  // before the number it floats inside the size; after, it is appended
  Sign sign = Sign::None;
  char fill = 0;                // '0', ' ' or '*'; 0 for none
  int size = 0;                 // width of the number with its signs, marks and leading currency
  char grouping = 0;            // ',', '.', '-' or ' '; 0 when none is shown
  int places = 0;
  char decimalMark = '.';       // '.' or ','; 0 when the places are implied
  bool blankWhenZero = false;

  static Result<NumberPicture> parse(std::string_view options);
  int width() const;
  std::string format(const Decimal& value) const;
  Result<Decimal> read(std::string_view text) const;
};

// @Dn[s][B]: one of the 18 date layouts. A date of 0 is always blank, so 'B'
// adds nothing.
struct DatePicture {
  int layout = 1;
  bool zeroFill = false;
  char separator = '/';

  static Result<DatePicture> parse(std::string_view options);
  int width() const;  // 0 for the layouts with month names written out
  Result<std::string> format(int32_t date) const;
  Result<int32_t> read(std::string_view text) const;
};

// @Tn[s][B]: one of the 8 time layouts; a time of 0 is blank like a date.
struct TimePicture {
  int layout = 1;
  bool zeroFill = false;
  char separator = ':';

  static Result<TimePicture> parse(std::string_view options);
  int width() const;
  Result<std::string> format(int32_t time) const;
  Result<int32_t> read(std::string_view text) const;
};

// @Sn: a text of n characters.
struct StringPicture {
  int size = 0;
  bool blankWhenZero = false;

  static Result<StringPicture> parse(std::string_view options);
  int width() const { return size; }
  std::string format(std::string_view text) const;
  std::string read(std::string_view text) const;
};

// @P...P: '#' a digit, '<' a digit or a blank for a leading zero, any other
// character itself.
struct PatternPicture {
  std::string pattern;
  bool blankWhenZero = false;

  static Result<PatternPicture> parse(std::string_view options);
  int width() const;
  std::string format(std::string_view digits) const;
  Result<std::string> read(std::string_view text) const;  // the digits typed
};

namespace picture_text {
// Lower-case ASCII letter, for the case-blind parts of a picture.
inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The whole number written by the leading digits of `text` (at most 9 of them);
// -1 when it does not start with a digit.
int leadingNumber(std::string_view& text);
}  // namespace picture_text

}  // namespace vlt
