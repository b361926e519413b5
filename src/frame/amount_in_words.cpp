// Amounts in words, as cheques and contracts write them.
#include <array>
#include <string>

#include <fmt/format.h>

#include "frame/frame.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

namespace {

constexpr std::size_t kGroups = 7;
constexpr std::size_t kDigits = kGroups * 3;

// Each word with its leading blank, so words join by plain concatenation.
constexpr std::array<std::string_view, 10> kOnes = {"",       " One",   " Two",   " Three", " Four",
                                                    " Five",  " Six",   " Seven", " Eight", " Nine"};
constexpr std::array<std::string_view, 10> kTeens = {" Ten",      " Eleven",    " Twelve",  " Thirteen", " Fourteen",
                                                     " Fifteen",  " Sixteen",   " Seventeen", " Eighteen", " Nineteen"};
constexpr std::array<std::string_view, 10> kTens = {"",       "",        " Twenty", " Thirty", " Forty",
                                                    " Fifty", " Sixty",  " Seventy", " Eighty", " Ninety"};
// By group, counted from the right: group 1 has no scale word.
constexpr std::array<std::string_view, kGroups + 1> kScales = {"",          "",          " Thousand",    " Million",
                                                               " Billion",  " Trillion", " Quadrillion", " Quintillion"};

std::string digitsOf(unsigned __int128 value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value > 0);
  return digits;
}

// One group of three digits with its scale word, ending in one blank.
std::string groupWords(std::string_view group, std::size_t scale) {
  const int hundreds = group[0] - '0';
  const int tens = group[1] - '0';
  const int ones = group[2] - '0';
  std::string words;
  if (hundreds != 0) words = std::string(kOnes[hundreds]) + " Hundred";
  if (tens == 1) words += kTeens[ones];
  else words += std::string(kTens[tens]) + std::string(kOnes[ones]);
  if (words.empty()) return words;
  words += kScales[scale];
  return words.substr(1) + " ";
}

}  // namespace

std::string AmountInWords(const vlt::Decimal& amount, bool dollars) {
  // The amount as a 2-place field holds it.
  const __int128 units = amount.round(2).rescaled(2).units();
  const bool negative = units < 0;
  const unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(units) : units;
  const std::string digits = digitsOf(magnitude / 100);
  const int cents = static_cast<int>(magnitude % 100);
  if (digits.size() > kDigits)
    return fmt::format("Too Many Digits ({}) The limit is Decimal(23,2).", digits.size());

  const std::string padded = std::string(kDigits - digits.size(), '0') + digits;
  std::string words;
  for (std::size_t group = kGroups; group >= 1; --group)
    words += groupWords(std::string_view(padded).substr((kGroups - group) * 3, 3), group);
  if (!words.empty()) words += "and ";
  words += cents == 0 ? std::string("No") : fmt::format("{:>2}", cents);
  words += "/100";
  if (dollars) words += " Dollars";
  // No cheque is written for less than nothing; a credit still reads plainly.
  return negative ? "Minus " + words : words;
}

}  // namespace vltjc
