/*
 * Turns the text of an import field into a decimal, a double or a whole number. parseImportNumber
 * and parseImportReal both go through importNumberValue, which strips the text, turns away foreign
 * characters and leaves the order of sign, digits and point to Decimal::parse; each then applies
 * its own limit. parseImportWholeNumber works alone and takes neither commas nor currency signs.
 * Errors quote the text as it was given, not as it was stripped.
 */
#include "budget/import/import_number.h"

#include <array>
#include <limits>
#include <string>

namespace vltjc {
namespace {

// The text without currency signs, thousands separators and blanks.
std::string importNumberDigits(std::string_view text) {
  // The last three signs are UTF-8 sequences of two or three bytes, so each is matched and skipped
  // as a whole.
  constexpr std::array<std::string_view, 4> kCurrencySigns{"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5"};
  std::string kept;
  kept.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    bool sign = false;
    for (std::string_view currency : kCurrencySigns)
      if (text.substr(at).starts_with(currency)) {
        at += currency.size();
        sign = true;
        break;
      }
    // Back to the loop test before a character is read, because the sign may have been the end of
    // the text.
    if (sign) continue;
    const char c = text[at++];
    if (c == ',' || c == ' ' || c == '\t') continue;
    kept += c;
  }
  return kept;
}

vlt::Error importNumberTooLarge(std::string_view text) {
  return vlt::Error{"\"" + std::string(text) + "\" is too large"};
}

vlt::Result<vlt::Decimal> importNumberValue(std::string_view text) {
  const std::string kept = importNumberDigits(text);
  if (kept.empty()) return vlt::Decimal(0);
  // Decimal::parse would take blanks the dropping has already removed; the
  // characters it accepts beyond these are not ours to accept.
  for (char c : kept)
    if (!(c >= '0' && c <= '9') && c != '.' && c != '-' && c != '+')
      return vlt::Error{"\"" + std::string(text) + "\" is not a number"};
  try {
    vlt::Result<vlt::Decimal> value = vlt::Decimal::parse(kept);
    if (!value) return vlt::Error{"\"" + std::string(text) + "\" is not a number"};
    return value;
  } catch (const vlt::DecimalOverflow&) {
    return importNumberTooLarge(text);
  }
}

}  // namespace

vlt::Result<vlt::Decimal> parseImportNumber(std::string_view text, int digits, int places) {
  vlt::Result<vlt::Decimal> value = importNumberValue(text);
  if (!value) return value;
  try {
    const vlt::Decimal rounded = value->round(places);
    // The digits are counted after rounding because rounding can carry: with 5 digits and 2
    // places, 999.995 becomes 1000.00, whose 4 whole digits exceed the 3 allowed.
    if (rounded.integerDigits() > digits - places) return importNumberTooLarge(text);
    return rounded;
  } catch (const vlt::DecimalOverflow&) {
    return importNumberTooLarge(text);
  }
}

vlt::Result<double> parseImportReal(std::string_view text, int integerDigits) {
  vlt::Result<vlt::Decimal> value = importNumberValue(text);
  if (!value) return vlt::Error{value.error()};
  if (value->integerDigits() > integerDigits) return importNumberTooLarge(text);
  return value->toDouble();
}

vlt::Result<std::uint32_t> parseImportWholeNumber(std::string_view text) {
  std::uint64_t number = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (c < '0' || c > '9') return vlt::Error{"\"" + std::string(text) + "\" is not a whole number"};
    number = number * 10 + static_cast<unsigned>(c - '0');
    // Testing after every digit keeps the sum in range: it is at most 4294967295 before the next
    // step, and ten times that plus 9 fits easily in 64 bits.
    if (number > std::numeric_limits<std::uint32_t>::max()) return importNumberTooLarge(text);
  }
  return static_cast<std::uint32_t>(number);
}

}  // namespace vltjc
