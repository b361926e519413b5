// Decimal::parse takes text from users and files. Whatever it accepts must
// hold exactly the digits it was given, print back to the same value, and
// multiply exactly when the product fits (checked against Boost's cpp_int).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <boost/multiprecision/cpp_int.hpp>

#include "platform/runtime/decimal.h"

namespace {

using boost::multiprecision::cpp_int;

void check(bool condition) {
  if (!condition) std::abort();
}

// The units and places the accepted text spells, read without our parser.
cpp_int spelledUnits(std::string_view text, int& places) {
  cpp_int units = 0;
  bool negative = false, point = false;
  places = 0;
  for (char c : text) {
    if (c == '-') negative = true;
    if (c == '.') point = true;
    if (c >= '0' && c <= '9') {
      units = units * 10 + (c - '0');
      if (point) ++places;
    }
  }
  return negative ? cpp_int(-units) : units;
}

cpp_int wide(__int128 value) {
  bool negative = value < 0;
  unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : value;
  cpp_int result = static_cast<uint64_t>(magnitude >> 64);
  result = (result << 64) + static_cast<uint64_t>(magnitude);
  return negative ? cpp_int(-result) : result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  vlt::Result<vlt::Decimal> parsed = vlt::Decimal::parse(text);
  if (!parsed) return 0;
  const vlt::Decimal& value = *parsed;

  int places = 0;
  check(wide(value.units()) == spelledUnits(text, places));
  check(value.places() == places);

  vlt::Result<vlt::Decimal> again = vlt::Decimal::parse(value.toString());
  check(again.ok() && *again == value && again->places() == value.places());

  cpp_int square = wide(value.units()) * wide(value.units());
  if (2 * places <= vlt::Decimal::kMaxPlaces && square < cpp_int("100000000000000000000000000000000000000")) {
    vlt::Decimal product = value * value;
    check(wide(product.units()) == square && product.places() == 2 * places);
  }
  return 0;
}
