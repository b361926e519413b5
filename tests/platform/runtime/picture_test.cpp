/*
 * Checks that values written through a picture string come out exactly as expected, and that typed
 * or formatted text reads back to the same value. Tables of value, picture and expected text run
 * through the free format and deformat functions or through a parsed Picture, whose format and
 * deformat share one reading of the string. Results go through shown, which turns a success or an
 * error into text, so one comparison covers both. Numbers come first, then dates, times, strings
 * and digit patterns, then malformed pictures and widths. Dates are day numbers; tests that read
 * two-digit years run under a pinned clock.
 */
#include "platform/runtime/picture.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/runtime/datetime.h"

namespace vlt {
namespace {

// Fields stand in the order date() takes its arguments, so a row such as {10, 31, 1959} is turned
// into a day number at comparison time and tables need no raw day numbers.
struct Ymd {
  int month, day, year;
};

// The text, or the error marked as such so a table shows which it was.
template <class T>
std::string shown(const Result<T>& result) {
  // The prefix keeps a failure from matching an expected value: a refused picture shows up as
  // "error: ..." in the mismatch instead of dereferencing an empty result.
  if (!result) return "error: " + result.error().message;
  // The branch is picked at compile time, since std::to_string accepts neither strings nor
  // Decimal. Day and time numbers take the last branch and are compared as decimal digits.
  if constexpr (std::is_same_v<T, std::string>) return *result;
  else if constexpr (std::is_same_v<T, Decimal>) return result->toString();
  else return std::to_string(*result);
}

// The views point at string literals in the tables, so they outlive the call that checks them.
struct Formatted {
  Decimal value;
  std::string_view picture;
  std::string_view expected;
};

// Uses EXPECT, not ASSERT, so one bad row does not hide the rows after it; the trace names the
// value and picture of the row that failed.
void expectFormats(std::initializer_list<Formatted> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value.toString() << " with " << c.picture);
    EXPECT_EQ(shown(format(c.value, c.picture)), c.expected);
  }
}

// The size counts every character of the number, separators included: "4,550,000" fills N9
// exactly. An underscore or zero before the size drops the grouping, while one after it makes the
// separator a space. With B a zero becomes as many blanks as the size, not an empty text.
TEST(NumberPictures, TheRunTimesExamples) {
  expectFormats({
      {4550000, "@N9", "4,550,000"},
      {4550000, "@N_9B", "  4550000"},
      {4550000, "@N09", "004550000"},
      {4550000, "@N9_", "4 550 000"},
      {4550000, "@N9.", "4.550.000"},
      {45000, "@N*9", "***45,000"},
      {4550.75_d, "@N9.2", " 4,550.75"},
      {4550.75_d, "@N_9.2B", "  4550.75"},
      {-2347.25_d, "@N-9.2B", "-2,347.25"},
      {0, "@N-9.2B", "         "},
      {10, "n3~%~", " 10%"},
  });
  // The percent sign follows the number's ten places.
  auto percent = format(-12.5_d, "n-10.2~%~");
  // Ten places hold four blanks and "-12.50"; the literal after the size makes the text eleven
  // characters long.
  EXPECT_EQ(shown(percent), "    -12.50%");
  EXPECT_EQ(percent->substr(percent->find_first_not_of(' ')), "-12.50%");
}

// All four spellings must give one result. In n-18_.2 the minus leads, 18 is the size, the
// underscore groups by spaces and .2 rounds -1234567.891 to two places: 13 characters behind five
// blanks.
TEST(NumberPictures, AreReadWithOrWithoutTheAtSignInAnyCase) {
  for (std::string_view picture : {"n-18_.2", "@N-18_.2", "@n-18_.2", "N-18_.2"}) {
    SCOPED_TRACE(picture);
    EXPECT_EQ(shown(format(-1234567.891_d, picture)), "     -1 234 567.89");
  }
  // The blanked zero keeps the full 18 places, so columns stay aligned.
  EXPECT_EQ(shown(format(0, "n-18_.2B")), std::string(18, ' '));
}

// A sign that trails keeps its place even when the value is positive: 1234.5 under n12.2- ends in
// a blank, and under n(12.2) a blank stands where the closing parenthesis would be, so digits line
// up across rows. With zero or star fill the minus goes to the far left, before the fill, as in
// -00000045.
TEST(NumberPictures, EachSignStyle) {
  expectFormats({
      {-1234.5_d, "n-12.2", "   -1,234.50"},
      {1234.5_d, "n-12.2", "    1,234.50"},
      {-1234.5_d, "n12.2-", "   1,234.50-"},
      {1234.5_d, "n12.2-", "   1,234.50 "},
      {-1234.5_d, "n(12.2)", "  (1,234.50)"},
      {1234.5_d, "n(12.2)", "   1,234.50 "},
      {-1234.5_d, "n12.2", "    1,234.50"},  // no sign in the picture: none shown
      {-1234.5_d, "n-_18.2", "          -1234.50"},
      {-45, "n-09", "-00000045"},
      {-45, "n-*9.2", "-***45.00"},
      {-12, "n-5~%~", "  -12%"},
      {-1234, "n-14_b", "        -1 234"},
  });
}

// The currency text counts within the size, unlike a literal after it: " EUR 12.50" is ten
// characters for size 10, while "    12.500%" is eleven. The currency floats next to the digits
// unless a fill character follows it in the picture; then it stays in the first place and the fill
// runs between, as in "$****12.50".
TEST(NumberPictures, CurrencyFloatsOrStaysAtTheLeftEdge) {
  expectFormats({
      {-12.5_d, "@N$-10.3b", "  -$12.500"},
      {12.5_d, "@N$-10.3b", "   $12.500"},
      {12.5_d, "n$_10.2", "$    12.50"},
      {12.5_d, "n$*10.2", "$****12.50"},
      {12.5_d, "n~EUR ~10.2", " EUR 12.50"},
      {12.5_d, "@N10.3~%~b", "    12.500%"},
      {12.5_d, "n6.1~ pct~", "  12.5 pct"},
  });
}

// Rounding happens once, on the full value: 2.344999 gives 2.34, where rounding digit by digit
// would reach 2.345 and then 2.35. It goes by magnitude, so -12.5 becomes -13 and not -12. A carry
// may lengthen the number, as 99.95 becoming 100.0 does, so the fit must be judged on the rounded
// digits.
TEST(NumberPictures, HalvesRoundAwayFromZero) {
  expectFormats({
      {2.345_d, "n9.2", "     2.35"},
      {-2.345_d, "n-9.2", "    -2.35"},
      {0.125_d, "n9.2", "     0.13"},
      {-0.125_d, "n-9.2", "    -0.13"},
      {2.344999_d, "n9.2", "     2.34"},
      {12.5_d, "n3", " 13"},
      {-12.5_d, "n-4", " -13"},
      {-12.49_d, "n-4", " -12"},
      {99.95_d, "n-7.1~%~", "  100.0%"},
      {0.00005_d, "n-9.4", "   0.0001"},
  });
}

// Zero is decided after rounding: 0.004 at two places counts as zero and is blanked by B, just as
// an exact 0 is. The blanks cover trailing literals too, so n-7.1~%~b gives eight of them, seven
// for the number and one for the percent sign.
TEST(NumberPictures, ZeroIsBlankOnlyWithB) {
  expectFormats({
      {0, "n9.2", "     0.00"},
      {0.5_d, "n5.2", " 0.50"},
      {-0.004_d, "n-9.2", "     0.00"},  // rounds to zero: no minus
      {0.004_d, "n9.2b", "         "},
      {0, "n9.2-b", "         "},
      {0, "n-7.1~%~b", "        "},
      {0, "n_6b", "      "},
      {0, "n_6", "     0"},
  });
}

// Grouping is never dropped to make a number fit: -1234 needs the six characters of "-1,234" and
// overflows n-5. The test is on the rounded text, so 99999.995 overflows nine places as
// "100,000.00". The hashes also replace literals, which is why n3~%~ gives four.
TEST(NumberPictures, ValuesThatDoNotFitShowHashes) {
  expectFormats({
      {12345, "n4", "####"},
      {99999.995_d, "n9.2", "#########"},
      {-1234, "n-5", "#####"},
      {-1234, "n-6", "-1,234"},
      {123456, "n3~%~", "####"},
      {-45, "n(3)", "###"},
  });
}

// A backquote makes the comma the decimal mark and the point the separator. The letter v scales
// without writing a mark: 4550.75 under v2 is 455075 and 0.05 is 5. In n11-.2- the first dash
// groups and the last is the sign. A size with .0 still rounds to whole numbers, so 1234.5 becomes
// "1,235", five characters, and overflows four places. The last row writes minus two to the power
// 120, well beyond 64 bits.
TEST(NumberPictures, GroupingPlacesAndFills) {
  expectFormats({
      {4550.75_d, "n12`2", "    4.550,75"},
      {4550.75_d, "n12.`2", "    4.550,75"},
      {4550.75_d, "n12_`2", "    4 550,75"},
      {4550.75_d, "n10-.2", "  4-550.75"},
      {-4550.75_d, "n11-.2-", "  4-550.75-"},
      {4550.75_d, "n_9v2", "   455075"},
      {0.05_d, "n_9v2", "        5"},
      {1234, "n08", "00001234"},
      {7, "n04", "0007"},
      {1234, "n_8", "    1234"},
      {1234567, "n13", "    1,234,567"},
      {1234567, "n13_", "    1 234 567"},
      {1234.5_d, "n-4.0", "####"},
      {123.5_d, "n-4.0", " 124"},
      {Decimal::fromUnits(-(static_cast<__int128>(1) << 120), 0), "n-60",
       "          -1,329,227,995,784,915,872,903,807,060,280,344,576"},
  });
}

// The overload taking text first reads it as a number, currency and commas included, then applies
// the picture. Empty text counts as zero, but words are an error and not a zero.
TEST(NumberPictures, TextIsReadAsANumber) {
  EXPECT_EQ(shown(format(std::string_view("-1234.5"), "n-12.2")), "   -1,234.50");
  EXPECT_EQ(shown(format(std::string_view("$1,234.50"), "n12.2")), "    1,234.50");
  EXPECT_EQ(shown(format(std::string_view(""), "n5")), "    0");
  EXPECT_FALSE(format(std::string_view("twelve"), "n5"));
}

// Reading is looser than writing. A minus counts even if the picture shows no sign, digits past
// the picture's places are kept rather than rounded (12.345 under n9.2), and a percent sign is
// dropped without dividing by 100.
TEST(NumberPictures, ReadWhatAPersonTyped) {
  struct Case {
    std::string_view text, picture, expected;
  };
  // Under v2 plain digits are scaled down, so 455075 reads as 4550.75, but a typed point wins and
  // 4550.75 stays as it is. Where a dash is both separator and sign, as in "4-550-000-", the
  // closing one makes the value negative.
  const Case cases[] = {
      {"4,550.75", "n9.2", "4550.75"},    {"  4550.75  ", "n9.2", "4550.75"}, {"$1,234.50", "n-15.2", "1234.50"},
      {"(45.10)", "n9.2", "-45.10"},      {"45.10-", "n9.2", "-45.10"},      {"-45", "n9", "-45"},
      {"+45", "n9", "45"},                {"- 45", "n-9", "-45"},            {"", "n9.2", "0"},
      {"   ", "n9.2", "0"},               {"12.5%", "n-7.1~%~", "12.5"},     {"-12.5 %", "n-7.1~%~", "-12.5"},
      {"4.550,75", "n12`2", "4550.75"},   {"455075", "n_9v2", "4550.75"},    {"4550.75", "n_9v2", "4550.75"},
      {"4 550 000", "n9_", "4550000"},    {"***45,000", "n*9", "45000"},     {"4-550-000-", "n11--", "-4550000"},
      {"004550000", "n09", "4550000"},    {"12.345", "n9.2", "12.345"},      {".5", "n9.2", "0.5"},
      {"EUR 12.50", "n~EUR ~10.2", "12.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" with " << c.picture);
    EXPECT_EQ(shown(deformat(c.text, c.picture)), c.expected);
  }
}

// Near misses of accepted forms: half a pair of parentheses, signs at both ends, a separator with
// no digits before it, a point with no digit on either side, an exponent, a digit from another
// script. Each must fail instead of yielding the part that could be read.
TEST(NumberPictures, TextThatIsNoNumberIsAnErrorQuotingIt) {
  const std::string_view texts[] = {"12a", "1.2.3", "--5",  "(5",   "5)",  "-",      "()",  ",123",
                                    "1,,234", "12-5", "1e5", "1,23.4,5", "12 - 3-", "٣", "1/2", ".", "-.", "(.)"};
  for (std::string_view text : texts) {
    SCOPED_TRACE(text);
    auto read = deformatNumber(text, "n-12.2");
    ASSERT_FALSE(read);
    // The message has to carry the offending text, so a caller can show it to whoever typed it.
    EXPECT_NE(read.error().message.find(std::string(text)), std::string::npos) << read.error().message;
  }
  // The picture has room for 60 characters, so the refusal comes from the value: fifty nines are
  // more digits than it can hold.
  EXPECT_FALSE(deformat(std::string(50, '9'), "n-60"));
  // Zeros closing the places do not count against the digits a value holds.
  EXPECT_EQ(shown(deformat("4,055,805,587." + std::string(30, '0'), "n-60.30")), "4055805587.0");
}

TEST(NumberPictures, FormattedValuesReadBack) {
  // The test computes its own expectation from places and signShown, so both must agree with the
  // picture beside them: places is the number of decimals it writes, and signShown is false where
  // the minus is lost.
  struct Case {
    std::string_view picture;
    int places;
    bool signShown;
  };
  const Case cases[] = {
      {"n-18_.2", 2, true}, {"n-15.2", 2, true},  {"n12.2-", 2, true},  {"n(12.2)", 2, true},
      {"n$-10.3b", 3, true}, {"n-7.1~%~", 1, true}, {"n12`2", 2, false}, {"n_9v2", 2, false},
      {"n-09", 0, true},    {"n*12.2", 2, false},  {"n11-.2-", 2, true}, {"n~EUR ~-14.2", 2, true},
      {"n-14_b", 0, true},  {"n-_18.2", 2, true},  {"n-20.4", 4, true},  {"n3", 0, false},
  };
  const Decimal values[] = {0, 1, -1, 0.5_d, -0.5_d, 12.345_d, -999.995_d, 4550.75_d, -2347.25_d, 98765};
  for (const auto& c : cases) {
    // One parsed picture serves both directions, so writing and reading cannot disagree about what
    // the string means.
    auto picture = Picture::parse(c.picture);
    ASSERT_TRUE(picture) << picture.error().message;
    for (const Decimal& value : values) {
      SCOPED_TRACE(testing::Message() << value.toString() << " with " << c.picture);
      auto written = picture->format(value);
      ASSERT_TRUE(written);
      // Hashes hold no value to read back. With n3, 4550.75 would be "4,551" and is skipped here.
      if (written->find('#') != std::string::npos) continue;  // did not fit
      // Writing loses the digits past the picture's places, so the original is rounded the same
      // way first: 12.345 at two places is expected back as 12.35.
      Decimal expected = value.round(c.places);
      // A picture without a sign writes the magnitude: -0.5 under n3 appears as 1 and must read
      // back as 1.
      if (!c.signShown) expected = expected.abs();
      auto read = picture->deformat(*written);
      ASSERT_TRUE(read) << read.error().message;
      EXPECT_TRUE(*read == expected) << '"' << *written << "\" read as " << read->toString();
    }
  }
}

// The widest whole number a value holds, typed with its grouping in odd
// places, is written with the picture's places; that text reads back too,
// though its closing zeros make more digits than a value holds.
TEST(NumberPictures, TheWidestWholeNumbersReadBackWithTheirPlaces) {
  // The size is ample on purpose. The first text has 38 digits, which with twelve commas, the
  // minus and ".00" take 54 places, so no row can end in hashes and the later steps really test
  // the reading.
  auto picture = Picture::parse("n-122.2");
  ASSERT_TRUE(picture) << picture.error().message;
  for (std::string_view typed : {"-\t  5550500550,757,2070757,0550,757,270757,75134",
                                 "99999999999999999999999999999999999999", "10000000000000000000000000000000000000.0"}) {
    SCOPED_TRACE(typed);
    auto value = picture->deformat(typed);
    ASSERT_TRUE(value) << value.error().message;
    auto written = picture->format(*value);
    ASSERT_TRUE(written);
    auto again = picture->deformat(*written);
    ASSERT_TRUE(again) << '"' << *written << "\" does not read back: " << again.error().message;
    // Compares the value read from typed text with the one read from the formatted text; the typed
    // spelling itself, with its tab and uneven commas, is not expected to return.
    EXPECT_TRUE(*again == *value) << *written;
  }
}

// One date with two digits in both month and day and one with a single digit in each, so every
// layout shows both its full form and its padding.
const int32_t kHalloween1959 = date(10, 31, 1959);
const int32_t kJanuary5th2024 = date(1, 5, 2024);

// A one-digit leading part is padded with a blank in most numeric layouts, but year-first layouts
// with a day use zeros: d1 gives " 1/05/24" and d9 gives "24/01/05". The abbreviated month in d3
// pads its day, while the full name in d4 does not, so the length of d4 varies.
TEST(DatePictures, EveryLayout) {
  struct Case {
    std::string_view picture, halloween, january;
  };
  const Case cases[] = {
      {"d1", "10/31/59", " 1/05/24"},
      {"d2", "10/31/1959", " 1/05/2024"},
      {"d3", "OCT 31,1959", "JAN  5,2024"},
      {"d4", "October 31, 1959", "January 5, 2024"},
      {"d5", "31/10/59", " 5/01/24"},
      {"d6", "31/10/1959", " 5/01/2024"},
      {"d7", "31 OCT 59", " 5 JAN 24"},
      {"d8", "31 OCT 1959", " 5 JAN 2024"},
      {"d9", "59/10/31", "24/01/05"},
      {"d10", "1959/10/31", "2024/01/05"},
      {"d11", "591031", "240105"},
      {"d12", "19591031", "20240105"},
      {"d13", "10/59", " 1/24"},
      {"d14", "10/1959", " 1/2024"},
      {"d15", "59/10", "24/01"},
      {"d16", "1959/10", "2024/01"},
      {"d17", "10/31/1959", "01/05/2024"},
      {"d18", "October 31, 1959", "January 5, 2024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(shown(formatDate(kHalloween1959, c.picture)), c.halloween);
    EXPECT_EQ(shown(formatDate(kJanuary5th2024, c.picture)), c.january);
  }
}

// A zero right after the letter is a flag and not part of the layout number: d014 is layout 14
// with zero fill, and d010- is layout 10, zero filled, with dashes. The backquote stands for a
// comma and the underscore for a space.
TEST(DatePictures, ZeroFillSeparatorsAndBlanks) {
  struct Case {
    int32_t date;
    std::string_view picture, expected;
  };
  // Day 0 means no date and is blank with or without B, at the layout's length; d4 has no fixed
  // length and gives an empty text. Day 1 is December 29, 1800.
  const Case cases[] = {
      {kJanuary5th2024, "@d01", "01/05/24"},
      {kJanuary5th2024, "d01b", "01/05/24"},
      {kJanuary5th2024, "D02", "01/05/2024"},
      {kJanuary5th2024, "d03", "JAN 05,2024"},
      {kJanuary5th2024, "d04", "January 05, 2024"},
      {kJanuary5th2024, "d05", "05/01/24"},
      {kJanuary5th2024, "d07", "05 JAN 24"},
      {kJanuary5th2024, "d014", "01/2024"},
      {kHalloween1959, "d1.", "10.31.59"},
      {kHalloween1959, "d1`", "10,31,59"},
      {kHalloween1959, "d1-", "10-31-59"},
      {kHalloween1959, "d1_", "10 31 59"},
      {kHalloween1959, "@D1-B", "10-31-59"},
      {kJanuary5th2024, "d010-", "2024-01-05"},
      {kJanuary5th2024, "d6_", " 5 01 2024"},
      {kJanuary5th2024, "d16.", "2024.01"},
      {0, "d1", "        "},
      {0, "d1b", "        "},
      {0, "d12", "        "},
      {0, "d4", ""},
      {kLastDate, "d2", "12/31/9999"},
      {1, "d02", "12/29/1800"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date << " with " << c.picture);
    EXPECT_EQ(shown(formatDate(c.date, c.picture)), c.expected);
  }
  // Both ends are refused: a negative number is not treated like the blank day 0, and the day
  // after kLastDate does not spill into a five-digit year.
  EXPECT_FALSE(formatDate(-1, "d1"));
  EXPECT_FALSE(formatDate(kLastDate + 1, "d1"));
  // A date picture given a number takes its whole part as the day number.
  EXPECT_EQ(shown(format(Decimal(kHalloween1959) + 0.75_d, "d2")), "10/31/1959");
  // Text given to format is a day number, not a typed date; turning "10/31/1959" into a day is the
  // work of deformatDate.
  EXPECT_EQ(shown(format(std::string_view("58015"), "d2")), "10/31/1959");
}

// Reading two-digit years depends on the current year: pinned to 2026, the
// window is 1947..2046.
class Reading : public testing::Test {
 protected:
  // Being a member, the pin is in place before each test body starts and goes away with the
  // fixture. Without it rows such as 1/1/47 would change century as the real year moves on.
  ScopedClock pin_{date(5, 14, 2026), time(9, 30, 0)};
};

// The layout fixes the order of the parts, and the punctuation hardly matters: "10 31 1959" reads
// under d3 and "31.10.1959" under d6. Month names work even in a numeric layout, four-digit years
// work in a two-digit one, and a run of six or eight digits is split by position. Layouts without
// a day give the first of the month.
TEST_F(Reading, DatesInThePicturesLayout) {
  struct Case {
    std::string_view text, picture;
    Ymd expected;
  };
  const Case cases[] = {
      {"10/31/59", "d1", {10, 31, 1959}},        {"10/31/25", "d1", {10, 31, 2025}},
      {"1/1/47", "d1", {1, 1, 1947}},             {"1/1/46", "d1", {1, 1, 2046}},
      {"12/31/00", "d1", {12, 31, 2000}},         {"103159", "d1", {10, 31, 1959}},
      {"10311959", "d1", {10, 31, 1959}},         {"10-31-1959", "d2", {10, 31, 1959}},
      {" 1/05/2024 ", "d2", {1, 5, 2024}},        {"Oct 31, 1959", "d3", {10, 31, 1959}},
      {"OCT 31,1959", "d3", {10, 31, 1959}},      {"10 31 1959", "d3", {10, 31, 1959}},
      {"october 31, 1959", "d4", {10, 31, 1959}}, {"Sept 3, 2024", "d4", {9, 3, 2024}},
      {"31/10/59", "d5", {10, 31, 1959}},         {"31.10.1959", "d6", {10, 31, 1959}},
      {"31 OCT 59", "d7", {10, 31, 1959}},        {"5 jan 2024", "d8", {1, 5, 2024}},
      {"59/10/31", "d9", {10, 31, 1959}},         {"1959/10/31", "d10", {10, 31, 1959}},
      {"591031", "d11", {10, 31, 1959}},          {"19591031", "d12", {10, 31, 1959}},
      {"10/59", "d13", {10, 1, 1959}},            {"10/1959", "d14", {10, 1, 1959}},
      {"59/10", "d15", {10, 1, 1959}},            {"1959/10", "d16", {10, 1, 1959}},
      {"10/31/1959", "d17", {10, 31, 1959}},      {"October 31, 1959", "d18", {10, 31, 1959}},
      {"2/29/2024", "d2", {2, 29, 2024}},         {"Oct 31 59", "d1", {10, 31, 1959}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" with " << c.picture);
    EXPECT_EQ(shown(deformatDate(c.text, c.picture)), std::to_string(date(c.expected.month, c.expected.day, c.expected.year)));
  }
  // Separators with nothing between them count as blank, which is what an entry field left empty
  // would hold; the answer is day 0 and not an error.
  for (std::string_view empty : {"", "   ", "  /  /  "}) EXPECT_EQ(shown(deformatDate(empty, "d1")), "0");
}

// Covers parts out of range, missing or extra parts, names shorter than three letters and digit
// runs of an odd length. 10/31/1800 is a real calendar day, but it falls before December 29, 1800,
// which is day 1.
TEST_F(Reading, DatesThatAreNotAreErrorsQuotingTheText) {
  struct Case {
    std::string_view text, picture;
  };
  const Case cases[] = {
      {"13/01/26", "d1"},    {"02/30/26", "d1"},    {"02/29/2023", "d2"}, {"00/10/26", "d1"},
      {"10/00/26", "d1"},    {"10/31", "d1"},       {"ab/cd/ef", "d1"},   {"10/31/1800", "d2"},
      {"Foo 31 1959", "d3"}, {"1031159", "d1"},     {"10#31#59", "d1"},   {"10/31/59/1", "d1"},
      {"10/31/12345", "d2"}, {"Oc 31 1959", "d3"},  {"100/31/59", "d1"},  {"31 OCT", "d8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" with " << c.picture);
    auto read = deformatDate(c.text, c.picture);
    ASSERT_FALSE(read) << *read;
    EXPECT_NE(read.error().message.find(std::string(c.text)), std::string::npos) << read.error().message;
  }
}

TEST_F(Reading, EveryDateLayoutReadsBackWhatItWrote) {
  // December 2046 and January 1947 are the two ends of the pinned window, so a window off by one
  // year would break the two-digit layouts here.
  const int32_t dates[] = {date(1, 5, 2024), date(10, 31, 1959), date(12, 31, 2046), date(1, 1, 1947),
                           date(2, 29, 2000)};
  for (int layout = 1; layout <= 18; ++layout) {
    for (std::string_view style : {"", "0", "0-", "_", "."}) {
      // Splits the style around the layout number, because the zero flag goes before it and the
      // separator after it: style "0-" with layout 10 builds "@d010-".
      std::string picture = "@d" + std::string(style.substr(0, style.starts_with('0') ? 1 : 0)) +
                            std::to_string(layout) + std::string(style.substr(style.starts_with('0') ? 1 : 0));
      for (int32_t d : dates) {
        SCOPED_TRACE(testing::Message() << picture << " " << month(d) << "/" << day(d) << "/" << year(d));
        auto written = formatDate(d, picture);
        ASSERT_TRUE(written) << written.error().message;
        // Month-and-year layouts read back the first of the month.
        int32_t expected = layout >= 13 && layout <= 16 ? date(month(d), 1, year(d)) : d;
        EXPECT_EQ(shown(deformatDate(*written, picture)), std::to_string(expected)) << '"' << *written << '"';
      }
    }
  }
}

// Only the hour is padded, with a blank or, after a zero flag, with 0; minutes and seconds take
// two digits regardless. The run-together t5 keeps the blank, so 5:04:09 is " 50409".
TEST(TimePictures, EveryLayout) {
  const int32_t evening = time(17, 30, 15), morning = time(5, 4, 9);
  struct Case {
    std::string_view picture, evening, morning;
  };
  const Case cases[] = {
      {"t1", "17:30", " 5:04"},          {"t01", "17:30", "05:04"},         {"t2", "1730", " 504"},
      {"t02", "1730", "0504"},           {"t3", " 5:30PM", " 5:04AM"},      {"@T03", "05:30PM", "05:04AM"},
      {"t4", "17:30:15", " 5:04:09"},    {"t5", "173015", " 50409"},        {"t6", " 5:30:15PM", " 5:04:09AM"},
      {"t7", " 5:30PM", " 5:04AM"},      {"t8", " 5:30:15PM", " 5:04:09AM"}, {"t1.", "17.30", " 5.04"},
      {"t4-", "17-30-15", " 5-04-09"},   {"t1_", "17 30", " 5 04"},        {"t1`", "17,30", " 5,04"},
      {"T3B", " 5:30PM", " 5:04AM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(shown(formatTime(evening, c.picture)), c.evening);
    EXPECT_EQ(shown(formatTime(morning, c.picture)), c.morning);
  }
  // Midnight and noon both show 12 on a twelve-hour clock, so the suffix alone tells them apart.
  EXPECT_EQ(shown(formatTime(time(0, 0, 0), "t3")), "12:00AM");
  EXPECT_EQ(shown(formatTime(time(12, 0, 0), "t3")), "12:00PM");
  EXPECT_EQ(shown(formatTime(kLastTime, "t6")), "11:59:59PM");
  // The number 0 means no time and is blank, whereas time(0, 0, 0) above is midnight and prints.
  // The two must not be mixed up when storing a time.
  EXPECT_EQ(shown(formatTime(0, "t3")), "       ");
  EXPECT_EQ(shown(formatTime(0, "t4b")), "        ");
  EXPECT_FALSE(formatTime(kLastTime + 1, "t1"));
  EXPECT_FALSE(formatTime(-5, "t1"));
}

// The digits are split from the right, so "530" is 5:30, and a lone "5" is an hour. A single p is
// enough for PM. Empty text gives 0, no time, while "0:00" gives midnight, which is a different
// number.
TEST(TimePictures, ReadWhatAPersonTyped) {
  struct Case {
    std::string_view text, picture;
    int32_t expected;
  };
  const Case cases[] = {
      {"5:30PM", "t3", time(17, 30, 0)},     {"5:30 pm", "t3", time(17, 30, 0)},  {" 5:30p", "t3", time(17, 30, 0)},
      {"17:30", "t1", time(17, 30, 0)},      {"1730", "t2", time(17, 30, 0)},     {"530", "t2", time(5, 30, 0)},
      {"12:00AM", "t3", time(0, 0, 0)},      {"12:15 PM", "t3", time(12, 15, 0)}, {"173015", "t5", time(17, 30, 15)},
      {"5:30:15PM", "t6", time(17, 30, 15)}, {"5", "t1", time(5, 0, 0)},          {"5pm", "t3", time(17, 0, 0)},
      {"17.30.15", "t4.", time(17, 30, 15)}, {"0:00", "t1", time(0, 0, 0)},       {"", "t3", 0},
      {"   ", "t1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" with " << c.picture);
    EXPECT_EQ(shown(deformatTime(c.text, c.picture)), std::to_string(c.expected));
  }
  // With AM or PM the hour must run from 1 to 12, so 13:00PM and 0:30AM fail, although 17:30
  // without a suffix is fine. A second suffix, a fourth part and seven digits in a row are refused
  // as well.
  for (std::string_view text : {"25:00", "13:00PM", "0:30AM", "5:60", "5:30:60", "5:30XM", "1:2:3:4", "abc",
                                "1234567", "5:30PM PM", "5;30"}) {
    SCOPED_TRACE(text);
    auto read = deformatTime(text, "t3");
    ASSERT_FALSE(read) << *read;
    EXPECT_NE(read.error().message.find(std::string(text)), std::string::npos);
  }
}

TEST(TimePictures, EveryLayoutReadsBackWhatItWrote) {
  // Midnight and noon test the turn to a twelve-hour clock and back, and the last second of the
  // day its upper end.
  const int32_t times[] = {time(0, 0, 0), time(5, 4, 9), time(12, 0, 0), time(17, 30, 15), time(23, 59, 59)};
  for (int layout = 1; layout <= 8; ++layout) {
    for (std::string_view zero : {"", "0"}) {
      std::string picture = "t" + std::string(zero) + std::to_string(layout);
      // Layouts outside this list do not write seconds, so 17:30:15 comes back as 17:30:00 from
      // them; the expected time is cut to match.
      bool seconds = layout == 4 || layout == 5 || layout == 6 || layout == 8;
      for (int32_t t : times) {
        SCOPED_TRACE(testing::Message() << picture << " " << t);
        auto written = formatTime(t, picture);
        ASSERT_TRUE(written);
        int32_t expected = time(hour(t), minute(t), seconds ? second(t) : 0);
        EXPECT_EQ(shown(deformatTime(*written, picture)), std::to_string(expected)) << '"' << *written << '"';
      }
    }
  }
}

// Sizes count characters, not bytes: "Café" takes five bytes in UTF-8 but fills s4 exactly.
// Cutting by bytes would split the last letter.
TEST(StringPictures, CutOrPadToTheirSizeInCharacters) {
  EXPECT_EQ(shown(formatString("abc", "s5")), "abc  ");
  EXPECT_EQ(shown(formatString("abcdefg", "@S5")), "abcde");
  EXPECT_EQ(shown(formatString("Café au lait", "s4")), "Café");
  EXPECT_EQ(shown(formatString("né", "s3")), "né ");
  EXPECT_EQ(shown(formatString("", "s2")), "  ");
  // A byte outside any UTF-8 sequence is one character, as in every text helper.
  EXPECT_EQ(shown(formatString("\x93quoted\x94", "s4")), "\x93quo");
  // The literal is in two pieces because a hex escape takes in every hex digit that follows, and
  // both a and b are hex digits.
  EXPECT_EQ(shown(formatString("\x93" "ab", "s4")), "\x93" "ab ");
  EXPECT_EQ(shown(format(12.5_d, "s6")), "12.5  ");
  EXPECT_EQ(shown(format(0, "s3b")), "   ");
  // Reading cuts text to the size as writing does, so an entry longer than the field loses its
  // tail without an error.
  EXPECT_EQ(shown(deformatString("abcdefg", "s3")), "abc");
  EXPECT_EQ(shown(deformatString("Café", "s3")), "Caf");
  // The general deformat yields a number, so letters are an error even though the string picture
  // has room for them.
  EXPECT_FALSE(deformat("abc", "s10"));
}

// A # writes its digit even when it is a leading zero, while < turns leading zeros into blanks:
// 0042 under four < is "  42". Digits fill from the right, and punctuation in the incoming text is
// passed over.
TEST(PatternPictures, DigitsAmongLiterals) {
  struct Case {
    std::string_view text, picture, expected;
  };
  // Surplus leading zeros are dropped, so 00012 fits three places as 012. Surplus real digits
  // overflow, and the hashes then cover the literals too: ten of them for "Page: " plus four
  // places.
  const Case cases[] = {
      {"3055551212", "@P(###) ###-####P", "(305) 555-1212"},
      {"(012) 345-6789", "@P(###) ###-####P", "(012) 345-6789"},
      {"1", "@pPage: <<<#p", "Page:    1"},
      {"1234", "@pPage: <<<#p", "Page: 1234"},
      {"0", "@pPage: <<<#p", "Page:    0"},
      {"0042", "@p<<<<p", "  42"},
      {"12345", "@pPage: <<<#p", "##########"},
      {"0", "P<<#PB", "   "},
      {"00012", "p###p", "012"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" with " << c.picture);
    EXPECT_EQ(shown(formatString(c.text, c.picture)), c.expected);
  }
  EXPECT_EQ(shown(format(Decimal(3055551212LL), "P(###) ###-####P")), "(305) 555-1212");
  EXPECT_EQ(shown(format(12, "pPage: <<<#p")), "Page:   12");
}

// Literals in the text are matched against the picture and left out, even if they are digits: the
// 1 in "1-555" belongs to the picture 1-###, so the result is 555. Text without the literals is
// read as well.
TEST(PatternPictures, ReadTheDigitsTyped) {
  struct Case {
    std::string_view text, picture, expected;
  };
  const Case cases[] = {
      {"(305) 555-1212", "@P(###) ###-####P", "3055551212"},
      {"305-555-1212", "@P(###) ###-####P", "3055551212"},
      {"3055551212", "@P(###) ###-####P", "3055551212"},
      {"Page:   12", "@pPage: <<<#p", "12"},
      {"1-555", "@P1-###P", "555"},
      {"", "@P(###) ###-####P", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" with " << c.picture);
    EXPECT_EQ(shown(deformatString(c.text, c.picture)), c.expected);
  }
  EXPECT_EQ(shown(deformat("(305) 555-1212", "@P(###) ###-####P")), "3055551212");
  // As a number an empty entry is 0, whereas deformatString above keeps it empty.
  EXPECT_EQ(shown(deformat("", "@P###P")), "0");
  // A stray letter and more digits than the picture has places are both errors; nothing is skipped
  // or cut off to make the text fit.
  EXPECT_FALSE(deformatString("(305) 555-12x2", "@P(###) ###-####P"));
  EXPECT_FALSE(deformatString("12345", "@P###P"));
}

// Sizes and layouts have to be present and in range, marks may not repeat, and quoted text must be
// closed. The eleven-digit sizes would overflow a 32-bit int and must be refused, not wrapped into
// a valid size. Literals made of a digit, a minus or a point are refused too, as they could pass
// for part of the number.
TEST(Pictures, BadPicturesAreErrors) {
  const std::string_view pictures[] = {
      "",       "@",      "  ",     "x9",     "n",       "n-",     "n0",      "n256",   "n9.2.",  "n-9-",
      "n(9",    "n9)",    "n~%",    "n$9~%~", "n9..2",   "n9.31",  "n9.2bb",  "n~~9",   "n9,",    "n-(9",
      "d",      "d0",     "d19",    "d1x",    "d1..",    "t9",     "t0",      "t1:",    "s",      "s0",
      "s70000", "s10x",   "p###",   "pp",     "pabcp",   "@n 9",   "n99999999999", "d99999999999",
      "n~0~9",  "n9~-~",  "n9~ .~",
  };
  for (std::string_view picture : pictures) {
    SCOPED_TRACE(picture);
    auto parsed = Picture::parse(picture);
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().message.find(std::string(picture)), std::string::npos) << parsed.error().message;
  }
}

// The general format converts freely, for instance a number under d2, but the typed functions
// insist on their own kind of picture, so a mismatched one surfaces as an error. The string pair
// takes both s and p pictures.
TEST(Pictures, TypedEntriesRefusePicturesOfAnotherKind) {
  EXPECT_FALSE(formatNumber(5, "d1"));
  EXPECT_FALSE(formatDate(5, "n9"));
  EXPECT_FALSE(formatTime(5, "d1"));
  EXPECT_FALSE(formatString("5", "n9"));
  EXPECT_FALSE(deformatNumber("5", "t1"));
  EXPECT_FALSE(deformatDate("5", "s9"));
  EXPECT_FALSE(deformatTime("5", "n9"));
  EXPECT_FALSE(deformatString("5", "n9"));
}

// Width is the number of characters a result takes, literals included: n-7.1~%~ is 7 + 1 = 8,
// while a currency sign is already within the size. Zero stands for a length that varies, as with
// d4 and its full month names.
TEST(Pictures, WidthOfEveryResult) {
  const std::pair<std::string_view, int> widths[] = {
      {"n-18_.2", 18}, {"n-7.1~%~", 8}, {"n$-10.3b", 10}, {"d1", 8}, {"d3", 11}, {"d12", 8},
      {"d4", 0},       {"t3", 7},       {"t6", 10},       {"s40", 40}, {"@pPage: <<<#p", 10},
  };
  for (const auto& [text, width] : widths) {
    SCOPED_TRACE(text);
    auto picture = Picture::parse(text);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), width);
  }
}

}  // namespace
}  // namespace vlt
