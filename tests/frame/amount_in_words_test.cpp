// Amounts in words: hand-checked cases, and a differently written speller as
// an oracle over amounts of every length.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include <fmt/format.h>

#include "frame/frame.h"
#include "platform/runtime/decimal.h"

namespace vltjc {
namespace {

using vlt::Decimal;

// Amounts are given as text because a double could not hold 21 digits and the cents exactly.
Decimal amount(std::string_view text) { return Decimal::parse(text).value(); }

// One amount, whether the word "Dollars" is to follow, and the complete text expected, spaces
// included.
struct Case {
  std::string amount;
  bool dollars;
  std::string words;
};

class AmountInWordsCase : public ::testing::TestWithParam<Case> {};

TEST_P(AmountInWordsCase, ReadsAsOnACheque) {
  EXPECT_EQ(AmountInWords(amount(GetParam().amount), GetParam().dollars), GetParam().words);
}

// Three rules are easy to miss. Cents below ten are padded with a space, not a zero, so 7.05 ends
// in " 5/100". Amounts are rounded to the cent before they are spelled, so 1.995 reads as two and
// 0.004 as no cents. A whole part of zero gives no words and no "and", unless there is more to say
// before it, as in 0.50 with "50/100" alone.
INSTANTIATE_TEST_SUITE_P(
    HandChecked, AmountInWordsCase,
    ::testing::Values(
        // The three examples every reader of cheques knows.
        Case{"1234.56", true, "One Thousand Two Hundred Thirty Four and 56/100 Dollars"},
        Case{"100.00", false, "One Hundred and No/100"}, Case{"0.50", true, "50/100 Dollars"},
        // Cents.
        Case{"0", false, "No/100"}, Case{"7.05", false, "Seven and  5/100"}, Case{"3.50", false, "Three and 50/100"},
        Case{"3.99", true, "Three and 99/100 Dollars"}, Case{"0.05", false, " 5/100"},
        Case{"1.995", false, "Two and No/100"}, Case{"0.004", false, "No/100"},
        // Teens and tens.
        Case{"10", false, "Ten and No/100"}, Case{"11", false, "Eleven and No/100"},
        Case{"19", false, "Nineteen and No/100"}, Case{"20", false, "Twenty and No/100"},
        Case{"21", false, "Twenty One and No/100"}, Case{"40", false, "Forty and No/100"},
        Case{"99", false, "Ninety Nine and No/100"}, Case{"101", false, "One Hundred One and No/100"},
        Case{"110", false, "One Hundred Ten and No/100"}, Case{"213", false, "Two Hundred Thirteen and No/100"},
        Case{"999", false, "Nine Hundred Ninety Nine and No/100"},
        // Group boundaries: an all-zero group adds nothing.
        Case{"1000", false, "One Thousand and No/100"}, Case{"1001", false, "One Thousand One and No/100"},
        Case{"999999", false, "Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine and No/100"},
        Case{"1000000", false, "One Million and No/100"},
        Case{"1001000", false, "One Million One Thousand and No/100"},
        Case{"1000000000", false, "One Billion and No/100"}, Case{"1000000000000", false, "One Trillion and No/100"},
        Case{"1000000000000000", false, "One Quadrillion and No/100"},
        Case{"1000000000000000000", false, "One Quintillion and No/100"},
        Case{"100000000000000000000", false, "One Hundred Quintillion and No/100"},
        Case{"2000000000000000017.00", true, "Two Quintillion Seventeen and No/100 Dollars"},
        // Twenty-one digits are the most; twenty-two are too many.
        Case{"999999999999999999999.99", true,
             "Nine Hundred Ninety Nine Quintillion Nine Hundred Ninety Nine Quadrillion Nine Hundred Ninety Nine "
             "Trillion Nine Hundred Ninety Nine Billion Nine Hundred Ninety Nine Million Nine Hundred Ninety Nine "
             "Thousand Nine Hundred Ninety Nine and 99/100 Dollars"},
        Case{"1000000000000000000000", true, "Too Many Digits (22) The limit is Decimal(23,2)."},
        Case{"12345678901234567890123.45", false, "Too Many Digits (23) The limit is Decimal(23,2)."},
        // A credit reads plainly.
        Case{"-12.50", false, "Minus Twelve and 50/100"}));

// The cents come last, so a text cut short would lose them first. Checking the ending is enough to
// notice that.
TEST(AmountInWords, KeepsTheCentsOfATextLongerThanAHundredCharacters) {
  const std::string words = AmountInWords(amount("777777777777777777777.77"), true);
  EXPECT_GT(words.size(), 100u);  // more than the callers used to keep
  EXPECT_TRUE(words.ends_with(" and 77/100 Dollars")) << words;
}

// An independent speller: recursive over the scale words, built on division
// rather than on padded digit groups.
std::string spell(unsigned __int128 n) {
  // Zero is an empty text, so that a remainder of zero adds nothing to the words.
  static const std::array<const char*, 20> small = {
      "",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
      "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
      "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};
  // The first two entries are never used: numbers below 20 are taken from the list above before
  // the tens are looked at.
  static const std::array<const char*, 10> tens = {"", "", "Twenty", "Thirty", "Forty",
                                                   "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
  // Seven groups of three digits make 21 digits, the longest whole part the test produces. A
  // larger number would index past the end.
  static const std::array<const char*, 7> scale = {"", "Thousand", "Million", "Billion",
                                                   "Trillion", "Quadrillion", "Quintillion"};
  // Puts a space only between two parts that both have text, so 20 gives "Twenty" and 1000 gives
  // "One Thousand" with nothing trailing.
  auto join = [](std::string a, const std::string& b) { return b.empty() ? a : (a.empty() ? b : a + " " + b); };
  if (n < 20) return small[static_cast<int>(n)];
  if (n < 100) return join(tens[static_cast<int>(n / 10)], small[static_cast<int>(n % 10)]);
  if (n < 1000) return join(std::string(small[static_cast<int>(n / 100)]) + " Hundred", spell(n % 100));
  unsigned __int128 power = 1000;
  int level = 1;
  // Finds the highest group, the one where at most three digits are left in front. For 1,234,567
  // the first division gives 1234, so the power goes up to a million and level to 2; then 1 is in
  // front and 234,567 remains.
  while (n / power >= 1000) {
    power *= 1000;
    ++level;
  }
  // The part in front is below 1000 and the remainder is smaller than n, so both calls come to an
  // end.
  return join(spell(n / power) + " " + scale[level], spell(n % power));
}

// For 7 and 5 cents this gives "Seven and  5/100", since the format pads the number to two places
// with a space. A whole part of 0 spells as empty and drops the "and" as well.
std::string expected(unsigned __int128 whole, int cents, bool dollars) {
  const std::string words = spell(whole);
  return (words.empty() ? "" : words + " and ") + (cents == 0 ? std::string("No") : fmt::format("{:2}", cents)) +
         "/100" + (dollars ? " Dollars" : "");
}

TEST(AmountInWords, AgreesWithAnIndependentSpellerAtEveryLength) {
  // The starting value is fixed, so each run tests the same amounts and a failure can be repeated.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    // A linear congruential step that relies on unsigned arithmetic wrapping at 64 bits. The shift
    // then drops the low bits, which are the least random ones in such a generator.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state >> 11;
  };
  // Forty amounts for each length from 1 to 21 digits, 840 in all.
  for (int digits = 1; digits <= 21; ++digits) {
    for (int round = 0; round < 40; ++round) {
      unsigned __int128 whole = 0;
      for (int d = 0; d < digits; ++d) {
        // Zeros are likely, so whole groups and tens come out empty often.
        const int digit = next() % 3 == 0 ? 0 : static_cast<int>(next() % 10);
        // A leading zero is turned into 1, so the number really has the length being tested.
        whole = whole * 10 + static_cast<unsigned>(d == 0 && digit == 0 ? 1 : digit);
      }
      const int cents = static_cast<int>(next() % 100);
      const bool dollars = next() % 2 == 0;
      // The amount is built as a count of cents with two decimals: 1234 and 56 become 123456,
      // which is 1234.56. At most 23 digits are needed, well within a signed 128-bit integer.
      const Decimal value = Decimal::fromUnits(static_cast<__int128>(whole * 100 + static_cast<unsigned>(cents)), 2);
      EXPECT_EQ(AmountInWords(value, dollars), expected(whole, cents, dollars)) << value.toString();
    }
  }
}

}  // namespace
}  // namespace vltjc
