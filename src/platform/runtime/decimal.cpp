/*
 * Does exact decimal arithmetic on a signed 128-bit count of units plus a number of places, and
 * converts it to and from text, doubles and integers. Adding, multiplying and dividing first try
 * 128-bit steps that report overflow. When a step does not fit, the work starts again from the
 * operands in 256 or 512 bits and goes to fitted, which gives up places until the units fit. Both
 * routes end in fromUnits, which checks the limits on digits and places, so a new result path
 * should end there too.
 */
#include "platform/runtime/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <boost/multiprecision/cpp_int.hpp>
#include <fmt/format.h>

#include "platform/runtime/digits.h"

namespace vlt {
namespace {

// Products of two 38-digit values need 76 digits; quotients scale a 38-digit
// dividend by up to 10^60, hence the wider type for division.
using Wide = boost::multiprecision::checked_int256_t;
using Wider = boost::multiprecision::checked_int512_t;

// The 39 entries run from 10^0 to 10^38, the largest power of ten an __int128 can hold. An index
// above 38 is out of range, so callers must bound the exponent first.
constexpr std::array<__int128, 39> makePowers() {
  std::array<__int128, 39> powers{};
  powers[0] = 1;
  for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}
constexpr std::array<__int128, 39> kPow10 = makePowers();
constexpr __int128 kUnitLimit = kPow10[Decimal::kMaxDigits];  // |units| stays below 10^38

// For the wide types, whose powers pass the end of kPow10. Int must be able to hold 10^n.
template <class Int>
Int pow10(int n) {
  Int p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

__int128 absUnits(__int128 u) { return u < 0 ? -u : u; }

// Gives 0 for zero and stops at 39, so the table is never read past its end. Plain __int128
// arguments pick this overload over the template below, whose running power would overflow on a
// 39-digit value.
int digitCount(__int128 magnitude) {
  int digits = 0;
  while (digits <= Decimal::kMaxDigits && magnitude >= kPow10[digits]) ++digits;
  return digits;
}

template <class Int>
int digitCount(Int magnitude) {
  int digits = 0;
  for (Int p = 1; magnitude >= p; p *= 10) ++digits;
  return digits;
}

// n / d rounded half away from zero; d > 0.
template <class Int>
Int divideRounded(const Int& n, const Int& d) {
  // Integer division cuts toward zero, so the remainder carries the sign of n. For -25 / 10, q is
  // -2 and r is -5, made 5 below; 5 >= 10 - 5 then moves q to -3.
  Int q = n / d;
  Int r = n - q * d;
  if (r < 0) r = -r;
  // Comparing r with d - r asks whether 2r >= d without doubling r, which could overflow when d is
  // close to the type's limit.
  if (r >= d - r) q += (n < 0 ? -1 : 1);
  return q;
}

[[noreturn]] void overflow(const std::string& what) { throw DecimalOverflow("decimal overflow: " + what); }

// Builds the Decimal nearest to an exact units x 10^-places, keeping as many
// places as fit; used by every path whose exact result may be too wide.
template <class Int>
Decimal fitted(Int units, int places, const char* operation) {
  Int magnitude = units < 0 ? Int(-units) : units;
  // Takes the larger of two needs: places beyond 30 and digits beyond 38. Both are met by one
  // division, because rounding twice could push a value just below a half upward.
  int drop = std::max({0, places - Decimal::kMaxPlaces, digitCount(magnitude) - Decimal::kMaxDigits});
  // Only digits after the point may be given up; dropping more than `places` would cut into the
  // integer part.
  if (drop > places) overflow(fmt::format("the result of {} has too many integer digits", operation));
  if (drop > 0) {
    units = divideRounded(units, pow10<Int>(drop));
    places -= drop;
    magnitude = units < 0 ? Int(-units) : units;
  }
  // For example, 39 nines with 2 places lose one digit and round up to 10^38 with 1 place, which
  // becomes 10^37 with 0 places here.
  if (magnitude >= Int(kUnitLimit)) {
    // Rounding carried into a 39th digit; the value is now a power of ten, so
    // giving up one more place is exact.
    if (places == 0) overflow(fmt::format("the result of {} has too many integer digits", operation));
    units /= 10;
    --places;
  }
  return Decimal::fromUnits(static_cast<__int128>(units), places);
}

}  // namespace

// Throws invalid_argument for negative places, a caller's mistake, but DecimalOverflow for a value
// that is too large or too fine.
Decimal Decimal::fromUnits(__int128 units, int places) {
  if (places < 0) throw std::invalid_argument("decimal places cannot be negative");
  if (places > kMaxPlaces) overflow(fmt::format("{} places is more than {}", places, kMaxPlaces));
  // The minimum is tested first because its negation does not exist in 128 bits, so absUnits must
  // not see it.
  if (units == std::numeric_limits<__int128>::min() || absUnits(units) >= kUnitLimit)
    overflow(fmt::format("more than {} digits", kMaxDigits));
  Decimal d;
  d.units_ = units;
  d.places_ = places;
  return d;
}

Result<Decimal> Decimal::parse(std::string_view text) {
  auto bad = [&](const char* why) { return fail(fmt::format("\"{}\" is not a number: {}", text, why)); };
  std::string_view s = text;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);

  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // `digits` counts every digit read, `significant` those from the first nonzero one on, and
  // `places` those after the point. "0.050" gives 4, 2 and 3, with 50 units. Trailing zeros
  // therefore stay part of the value's places.
  __int128 units = 0;
  int significant = 0;
  int places = 0;
  int digits = 0;
  bool point = false;
  for (char c : s) {
    if (c == '.') {
      if (point) return bad("more than one decimal point");
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return bad("unexpected character");
    ++digits;
    // Counted before the leading-zero skip below, since the zeros in 0.05 add places although they
    // add no units.
    if (point && ++places > kMaxPlaces) return bad("too many decimal places");
    if (significant == 0 && c == '0') continue;  // leading zeros take no room
    if (++significant > kMaxDigits) return bad("too many digits");
    units = units * 10 + (c - '0');
  }
  if (digits == 0) return bad("no digits");
  // Cannot throw here: the loop has held the units to 38 digits and the places to 30, so bad text
  // comes back as a failed Result and not as an exception.
  return fromUnits(negative ? -units : units, places);
}

Decimal Decimal::fromDouble(double value, int places) {
  if (!std::isfinite(value)) overflow("a REAL that is not a finite number");
  places = std::clamp(places, 0, kMaxPlaces);
  // The shortest text that reads back as the same double is what the REAL
  // "means": 0.1 is 0.1, not 0.1000000000000000055...
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (ec != std::errc()) throw std::logic_error("cannot write a double as text");
  std::string_view text(buffer, end - buffer);  // "-2.675e+00"
  bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  auto e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  std::string_view power = text.substr(e + 1);
  // from_chars accepts a minus sign but not a plus, so "+03" would leave the exponent at 0.
  if (power.front() == '+') power.remove_prefix(1);
  std::from_chars(power.data(), power.data() + power.size(), exponent);

  // digits[i] is worth 10^(exponent - i); the point sits after `pointAt` digits.
  int pointAt = exponent + 1;
  // Zero is written "0e+00", which would otherwise count as one whole digit and take a place away.
  int wholeDigits = value == 0 ? 0 : std::max(0, pointAt);
  if (wholeDigits > kMaxDigits) overflow(fmt::format("the REAL {} has too many integer digits", value));
  auto digitAt = [&](int i) { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] - '0' : 0; };

  // Choose the places before rounding, so the value is rounded only once.
  places = std::min(places, kMaxDigits - wholeDigits);
  // Worked case: 2.675 with 2 places has digits 2675 and pointAt 1, so three digits give 267. The
  // next digit, 5, raises it to 268, that is 2.68. For 0.006 the loop takes no digit and the 6
  // alone rounds up to 0.01.
  __int128 units = 0;
  for (int i = 0; i < pointAt + places; ++i) units = units * 10 + digitAt(i);
  if (digitAt(pointAt + places) >= 5) ++units;
  // Rounding up 38 nines gives 10^38, one more than fromUnits takes; fitted turns that carry into
  // one place fewer, or an overflow when there is none left.
  return fitted(negative ? -units : units, places, "reading a REAL");
}

double Decimal::toDouble() const {
  // Going through the text rounds once. Converting the units to a double and then dividing by a
  // power of ten could round twice.
  std::string text = toString();
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);  // nearest double to the exact text
  return value;
}

std::string Decimal::toString() const {
  char buffer[80];
  char* const end = buffer + sizeof buffer;
  // Asking for places_ + 1 digits guarantees one before the point: 5 units with 2 places come back
  // as "005" and print as "0.05".
  const char* first = digitsBefore(end, static_cast<unsigned __int128>(absUnits(units_)), places_ + 1);
  const std::size_t whole = static_cast<std::size_t>(end - first - places_);
  std::string text;
  text.reserve(static_cast<std::size_t>(end - first) + 2);
  if (units_ < 0) text += '-';
  text.append(first, whole);
  if (places_ > 0) {
    text += '.';
    text.append(first + whole, static_cast<std::size_t>(places_));
  }
  return text;
}

int Decimal::integerDigits() const { return digitCount(absUnits(units_) / kPow10[places_]); }

Decimal Decimal::abs() const { return units_ < 0 ? -*this : *this; }

// Never adds places: 1.5 rounded to 3 places stays 1.5, and rescaled is the way to pad. Negative
// places count as 0.
Decimal Decimal::round(int places) const {
  places = std::max(places, 0);
  if (places >= places_) return *this;
  return fromUnits(divideRounded(units_, kPow10[places_ - places]), places);
}

Decimal Decimal::truncate(int places) const {
  places = std::max(places, 0);
  if (places >= places_) return *this;
  // Integer division drops the remainder whatever the sign, so -1.29 to one place is -1.2.
  return fromUnits(units_ / kPow10[places_ - places], places);
}

Decimal Decimal::rescaled(int places) const {
  if (places < 0) throw std::invalid_argument("decimal places cannot be negative");
  // Fewer places are accepted only when the digits dropped are zeros: 1.50 becomes 1.5, while 1.25
  // to one place throws invalid_argument.
  if (places < places_) {
    __int128 scale = kPow10[places_ - places];
    if (units_ % scale != 0) throw std::invalid_argument("rescaling " + toString() + " would lose digits; round it");
    return fromUnits(units_ / scale, places);
  }
  if (places > kMaxPlaces) overflow(fmt::format("{} places is more than {}", places, kMaxPlaces));
  __int128 units;
  // The limit test must come second, as `units` is meaningful only when the multiplication did not
  // overflow.
  if (__builtin_mul_overflow(units_, kPow10[places - places_], &units) || absUnits(units) >= kUnitLimit)
    overflow(fmt::format("{} does not fit {} places", toString(), places));
  return fromUnits(units, places);
}

long long Decimal::toInt64() const {
  __int128 whole = units_ / kPow10[places_];
  if (whole > std::numeric_limits<long long>::max() || whole < std::numeric_limits<long long>::min())
    overflow(toString() + " is outside the 64-bit integers");
  return static_cast<long long>(whole);
}

// The compound forms go through the free operators, so they round and overflow exactly as those
// do. If the operator throws, the left side keeps its value.
Decimal& Decimal::operator+=(const Decimal& other) { return *this = *this + other; }
Decimal& Decimal::operator-=(const Decimal& other) { return *this = *this - other; }
Decimal& Decimal::operator*=(const Decimal& other) { return *this = *this * other; }
Decimal& Decimal::operator/=(const Decimal& other) { return *this = *this / other; }

namespace {

// a + sign * b, exact when it fits, otherwise rounded to the places that fit.
Decimal addSigned(const Decimal& a, const Decimal& b, int sign, const char* operation) {
  int places = std::max(a.places(), b.places());
  // Amounts of one kind share their places: only the other is scaled, as a
  // 128-bit multiplication checked for overflow costs more than the sum.
  __int128 ua = a.units(), ub = b.units(), sum;
  // The chain stops at the first step that overflows. Even the sum needs the check, since two
  // values just under 10^38 add up to more than 128 bits hold.
  bool wide = (a.places() != places && __builtin_mul_overflow(ua, kPow10[places - a.places()], &ua)) ||
              (b.places() != places && __builtin_mul_overflow(ub, kPow10[places - b.places()], &ub)) ||
              (sign > 0 ? __builtin_add_overflow(ua, ub, &sum) : __builtin_sub_overflow(ua, ub, &sum)) ||
              absUnits(sum) >= kUnitLimit;
  if (!wide) return Decimal::fromUnits(sum, places);
  // Starts again from a.units() and b.units(), because ua and ub may hold overflowed products by
  // now. A 38-digit value times at most 10^30 has 68 digits, well inside 256 bits.
  Wide wa = Wide(a.units()) * pow10<Wide>(places - a.places());
  Wide wb = Wide(b.units()) * pow10<Wide>(places - b.places());
  return fitted(sign > 0 ? Wide(wa + wb) : Wide(wa - wb), places, operation);
}

}  // namespace

Decimal operator+(const Decimal& a, const Decimal& b) { return addSigned(a, b, 1, "an addition"); }
Decimal operator-(const Decimal& a, const Decimal& b) { return addSigned(a, b, -1, "a subtraction"); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  int places = a.places() + b.places();
  __int128 product;
  // The places are tested as well as the units: 20 places times 20 places gives 40, which must go
  // to fitted even when the product itself is small.
  if (places <= Decimal::kMaxPlaces && !__builtin_mul_overflow(a.units(), b.units(), &product) &&
      absUnits(product) < kUnitLimit)
    return Decimal::fromUnits(product, places);
  return fitted(Wide(a.units()) * Wide(b.units()), places, "a multiplication");
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.isZero()) return Decimal();  // as the run time does: a report never stops on an empty budget
  // With `places` at least a.places(), the shift below runs from 0 to 60. For 1 / 3, places and
  // shift are both 20, and 10^20 / 3 gives twenty threes after the point.
  int places = std::min(Decimal::kMaxPlaces, std::max({Decimal::kQuotientPlaces, a.places(), b.places()}));
  // units of the quotient at `places` = a.units * 10^shift / b.units
  int shift = b.places() + places - a.places();

  __int128 numerator;
  // The shift is tested first because it indexes kPow10, which ends at 10^38.
  if (shift <= Decimal::kMaxDigits && !__builtin_mul_overflow(a.units(), kPow10[shift], &numerator)) {
    // divideRounded needs a positive divisor. The sign of b goes back on afterwards, which is
    // exact because halves round away from zero on both sides.
    __int128 rounded = divideRounded(numerator, absUnits(b.units()));
    if (b.units() < 0) rounded = -rounded;
    if (absUnits(rounded) < kUnitLimit) return Decimal::fromUnits(rounded, places);
  }

  Wider n = Wider(a.units());
  Wider d = Wider(b.units());
  if (d < 0) {
    n = -n;
    d = -d;
  }
  // Give up the places the integer part needs before the single rounding.
  int drop = std::max(0, digitCount(Wider(abs(n) * pow10<Wider>(shift) / d)) - Decimal::kMaxDigits);
  // Each place dropped frees one digit for the integer part, so needing more than `places` means
  // that the integer part alone passes 38 digits.
  if (drop > places) overflow("the result of a division has too many integer digits");
  places -= drop;
  shift -= drop;
  if (shift >= 0)
    n *= pow10<Wider>(shift);
  else
    d *= pow10<Wider>(-shift);
  return fitted(divideRounded(n, d), places, "a division");
}

// The limits are the same on both sides of zero, so a held value can be negated without overflow.
Decimal operator-(const Decimal& a) { return Decimal::fromUnits(-a.units(), a.places()); }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  // Equal places need no scaling, so the unit counts compare directly. Otherwise both sides are
  // brought to the larger number of places, in 256 bits if 128 do not hold them.
  if (a.places() == b.places()) return a.units() <=> b.units();
  int places = std::max(a.places(), b.places());
  __int128 ua, ub;
  if (!__builtin_mul_overflow(a.units(), kPow10[places - a.places()], &ua) &&
      !__builtin_mul_overflow(b.units(), kPow10[places - b.places()], &ub))
    return ua <=> ub;
  Wide wa = Wide(a.units()) * pow10<Wide>(places - a.places());
  Wide wb = Wide(b.units()) * pow10<Wide>(places - b.places());
  return wa < wb ? std::strong_ordering::less : (wb < wa ? std::strong_ordering::greater : std::strong_ordering::equal);
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

// The literal arrives as its source spelling, so 12.50_d keeps two places. Hexadecimal, exponents
// and digit separators are refused by parse and throw when the expression runs.
Decimal operator""_d(const char* text) {
  Result<Decimal> parsed = Decimal::parse(text);
  if (!parsed) throw std::invalid_argument(parsed.error().message);
  return parsed.value();
}

}  // namespace vlt
