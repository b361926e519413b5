// Decimal: exact fixed-point numbers for money, quantities and percentages.
//
// A Decimal is a signed integer count of units of 10^-places, held in 128
// bits (up to 38 digits). Sums, differences and products are exact. A quotient
// is computed to at least 20 places (more when an operand has more), rounded
// half away from zero; dividing by zero gives 0, as the run time does, so a
// report never stops on an empty budget. When an exact result would need more
// than 38 digits or 30 places it is rounded half away from zero to the places
// that fit; when even its integer part does not fit, DecimalOverflow is thrown:
// a true overflow is an error, never a wrap.
//
// Binary floating point never enters: there is no constructor from double.
// The seams where the suite stores REAL convert explicitly (fromDouble/toDouble),
// naming the places they round to.
//
// DecimalField<Digits, Places> is a declared-width store (DECIMAL(15,2) is
// DecimalField<15, 2>): assigning rounds half away from zero to its places and
// throws DecimalOverflow when the integer part does not fit its digits.
#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/result.h"

namespace vlt {

class DecimalOverflow : public std::overflow_error {
 public:
  explicit DecimalOverflow(const std::string& what) : std::overflow_error(what) {}
};

class Decimal {
 public:
  static constexpr int kMaxDigits = 38;
  static constexpr int kMaxPlaces = 30;
  static constexpr int kQuotientPlaces = 20;

  constexpr Decimal() = default;
  Decimal(int value) : units_(value) {}
  Decimal(long value) : units_(value) {}
  Decimal(long long value) : units_(value) {}
  Decimal(unsigned value) : units_(value) {}
  Decimal(unsigned long value) : units_(value) {}
  Decimal(unsigned long long value) : units_(value) {}
  Decimal(double) = delete;  // money never passes through binary floating point
  Decimal(float) = delete;

  // units x 10^-places; throws DecimalOverflow when it cannot be held.
  static Decimal fromUnits(__int128 units, int places);

  // Plain decimal text: optional sign, digits, optional point and digits,
  // surrounding blanks allowed ("-1234.50", "+.5", "7."). No grouping, no
  // exponent: reading what a user typed is the pictures' job.
  static Result<Decimal> parse(std::string_view text);

  // A REAL meeting a decimal: the nearest value with `places` places, halves
  // away from zero. NaN and infinities are DecimalOverflow.
  static Decimal fromDouble(double value, int places);
  double toDouble() const;

  // All of its places: 12.5 with 2 places is "12.50"; no grouping, "-" sign.
  std::string toString() const;

  __int128 units() const { return units_; }
  int places() const { return places_; }
  int sign() const { return units_ > 0 ? 1 : (units_ < 0 ? -1 : 0); }
  bool isZero() const { return units_ == 0; }
  // Number of digits before the point (0 for |value| < 1).
  int integerDigits() const;

  Decimal abs() const;
  Decimal round(int places) const;     // half away from zero
  Decimal truncate(int places) const;  // toward zero
  // Same value with more places (never loses digits); throws if it cannot fit.
  Decimal rescaled(int places) const;
  // Whole part, toward zero; throws DecimalOverflow outside int64.
  long long toInt64() const;

  Decimal& operator+=(const Decimal& other);
  Decimal& operator-=(const Decimal& other);
  Decimal& operator*=(const Decimal& other);
  Decimal& operator/=(const Decimal& other);

 private:
  __int128 units_ = 0;
  int places_ = 0;
};

// Free functions (not hidden friends) so DecimalField and integers convert.
Decimal operator+(const Decimal& a, const Decimal& b);
Decimal operator-(const Decimal& a, const Decimal& b);
Decimal operator*(const Decimal& a, const Decimal& b);
Decimal operator/(const Decimal& a, const Decimal& b);  // b == 0 gives 0
Decimal operator-(const Decimal& a);
std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
bool operator==(const Decimal& a, const Decimal& b);  // by value: 1.50 == 1.5

// 12.50_d is the exact decimal 12.50 (its text, not a double).
Decimal operator""_d(const char* text);

// A DECIMAL(Digits, Places) variable or field.
template <int Digits, int Places>
class DecimalField {
  static_assert(Digits >= 1 && Digits <= 31 && Places >= 0 && Places <= Digits);

 public:
  static constexpr int digits = Digits;
  static constexpr int places = Places;

  DecimalField() : value_(Decimal::fromUnits(0, Places)) {}
  DecimalField(const Decimal& value) : value_(stored(value)) {}
  DecimalField& operator=(const Decimal& value) {
    value_ = stored(value);
    return *this;
  }
  DecimalField& operator+=(const Decimal& other) { return *this = value_ + other; }
  DecimalField& operator-=(const Decimal& other) { return *this = value_ - other; }
  DecimalField& operator*=(const Decimal& other) { return *this = value_ * other; }
  DecimalField& operator/=(const Decimal& other) { return *this = value_ / other; }

  operator const Decimal&() const { return value_; }
  const Decimal& value() const { return value_; }

  // Whether `value`, rounded to the field's places, fits its digits.
  static bool fits(const Decimal& value) { return value.round(Places).integerDigits() <= Digits - Places; }

 private:
  // |units| at the field's places stays below 10^Digits.
  static constexpr __int128 kUnitsLimit = [] {
    __int128 limit = 1;
    for (int i = 0; i < Digits; ++i) limit *= 10;
    return limit;
  }();

  // A value already at the field's places (every read from the store) needs
  // no rounding, only the width check.
  static Decimal stored(const Decimal& value) {
    Decimal rounded = value.places() == Places ? value : value.round(Places).rescaled(Places);
    if (rounded.units() >= kUnitsLimit || rounded.units() <= -kUnitsLimit)
      throw DecimalOverflow("value " + value.toString() + " does not fit DECIMAL(" + std::to_string(Digits) +
                            "," + std::to_string(Places) + ")");
    return rounded;
  }
  Decimal value_;
};

// Whether T is one of the declared-width decimal types.
template <class T>
struct IsDecimalField : std::false_type {};
template <int D, int P>
struct IsDecimalField<DecimalField<D, P>> : std::true_type {};

}  // namespace vlt
