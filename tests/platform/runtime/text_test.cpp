/*
 * Checks the text helpers and the fixed-width Text<N> against literal results. Widths, positions
 * and lengths are counted in characters rather than bytes, and a byte that is not valid UTF-8
 * counts as one character. Trailing blanks carry no meaning: assignment drops them and comparison
 * ignores them, while padded() puts them back up to the full width. Helpers with many edge cases
 * are driven from tables, the others by direct calls, and the tests share no changing state.
 */
#include "platform/runtime/text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace vlt {
namespace {

// The ends of the signed range. Adding a start and a length or step of this size, such as kHuge +
// kHuge, would overflow, which is undefined for signed integers.
constexpr std::ptrdiff_t kHuge = std::numeric_limits<std::ptrdiff_t>::max();
constexpr std::ptrdiff_t kTiny = std::numeric_limits<std::ptrdiff_t>::min();

TEST(TextHelpers, CountCharactersNotBytes) {
  EXPECT_EQ(characterCount("Café"), 4u);
  EXPECT_EQ(characterCount("€5"), 2u);
  EXPECT_EQ(characterCount("😀"), 1u);
  // A stray byte (Windows-1252 é) is one character, never swallowed.
  EXPECT_EQ(characterCount("Caf\xE9!"), 5u);
  // The four characters of "Café" take five bytes, because é takes two. Asking for more characters
  // than exist gives the bytes there are.
  EXPECT_EQ(characterBytes("Café au lait", 4), 5u);
  EXPECT_EQ(characterBytes("ab", 9), 2u);
}

// One table drives left, right and center through a plain function pointer. The name becomes part
// of the test's name, so it must be unique and free of blanks.
struct WidthCase {
  const char* name;
  std::string (*fn)(std::string_view, std::size_t);
  const char* text;
  std::size_t width;
  const char* expected;
};

class WidthHelpers : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WidthHelpers, GiveExactWidth) {
  const WidthCase& c = GetParam();
  EXPECT_EQ(c.fn(c.text, c.width), c.expected);
  // Counted in characters: "  Café" has width 6 but is 7 bytes long, so comparing size() would
  // fail.
  EXPECT_EQ(characterCount(c.fn(c.text, c.width)), c.width);
}

// Blanks on the aligned side are moved to the other side, not added to. When centering leaves an
// odd number over, the extra blank goes right: "ab" in 5 has three spare, one before and two
// after. A text that is too wide loses its end, even when aligned right.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidthHelpers,
    ::testing::Values(WidthCase{"leftMovesLeadingBlanks", left, "  ab", 6, "ab    "},
                      WidthCase{"leftCutsAtCharacter", left, "  Café au lait", 4, "Café"},
                      WidthCase{"leftEmpty", left, "", 3, "   "},
                      WidthCase{"rightMovesTrailingBlanks", right, "ab  ", 5, "   ab"},
                      WidthCase{"rightCountsCharacters", right, "Café", 6, "  Café"},
                      WidthCase{"rightKeepsLeadingBlanks", right, " ab ", 5, "   ab"},
                      WidthCase{"rightTooWideCutsAtEnd", right, "abcdef", 4, "abcd"},
                      WidthCase{"centerEven", center, " ab ", 6, "  ab  "},
                      WidthCase{"centerOddBlankRight", center, "ab", 5, " ab  "},
                      WidthCase{"centerUtf8", center, "é", 3, " é "},
                      WidthCase{"centerTooWide", center, "abcdef", 3, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no width given, the result is as wide as the text came in: the six characters of "ab    "
// become two blanks, "ab" and two blanks.
TEST(TextHelpers, WithoutWidthKeepTheTextsWidth) {
  EXPECT_EQ(left("  ab"), "ab  ");
  EXPECT_EQ(right("ab  "), "  ab");
  EXPECT_EQ(center("ab    "), "  ab  ");
}

TEST(TextHelpers, ClipRemovesOnlyTrailingBlanks) {
  EXPECT_EQ(clip("  a b  "), "  a b");
  EXPECT_EQ(clip("    "), "");
  // A tab is not a blank and stays.
  EXPECT_EQ(clip("tab\t"), "tab\t");
}

TEST(TextHelpers, CutKeepsWhatAFieldOfThatWidthKeeps) {
  EXPECT_EQ(cut("Concrete Unit Masonry", 8), "Concrete");
  EXPECT_EQ(cut("Slab on Grade", 5), "Slab");  // the blank at the cut goes too
  EXPECT_EQ(cut("Caf\u00e9 au lait", 4), "Caf\u00e9");  // characters, not bytes
  EXPECT_EQ(cut("ab  ", 10), "ab");
}

struct SubCase {
  const char* text;
  std::ptrdiff_t start;
  std::ptrdiff_t length;
  const char* expected;
};

class Sub : public ::testing::TestWithParam<SubCase> {};

TEST_P(Sub, TakesWhatExists) {
  const SubCase& c = GetParam();
  EXPECT_EQ(sub(c.text, c.start, c.length), c.expected) << c.text << " " << c.start << "," << c.length;
}

// Positions count from 1, and a start before the text still uses up length: start 0 with length 2
// covers positions 0 and 1, leaving just "A", and start -5 with length 3 ends at -3 and gives
// nothing. A length past the end takes what is left.
INSTANTIATE_TEST_SUITE_P(Cases, Sub,
                         ::testing::Values(SubCase{"ABCDEF", 1, 3, "ABC"}, SubCase{"ABCDEF", 4, 3, "DEF"},
                                           SubCase{"ABCDEF", 5, 10, "EF"}, SubCase{"ABCDEF", 7, 1, ""},
                                           SubCase{"ABCDEF", 0, 2, "A"}, SubCase{"ABCDEF", -5, 3, ""},
                                           SubCase{"ABCDEF", 2, 0, ""}, SubCase{"ABCDEF", 2, -1, ""},
                                           SubCase{"Café au", 4, 3, "é a"}, SubCase{"", 1, 1, ""},
                                           SubCase{"ABC", 2, kHuge, "BC"}, SubCase{"ABC", kHuge, kHuge, ""},
                                           SubCase{"ABC", kTiny, kHuge, ""}));

// Positions count from 1, so an expected 0 means not found.
struct InstringCase {
  const char* needle;
  const char* haystack;
  std::ptrdiff_t step;
  std::ptrdiff_t start;
  std::size_t expected;
};

class Instring : public ::testing::TestWithParam<InstringCase> {};

TEST_P(Instring, FindsOnTheSteppedPositions) {
  const InstringCase& c = GetParam();
  EXPECT_EQ(instring(c.needle, c.haystack, c.step, c.start), c.expected)
      << c.needle << " in " << c.haystack << " step " << c.step << " start " << c.start;
}

// The positions tried are start, start + step and so on, and a start outside the text is stepped
// in rather than moved to the edge. From -3 by 1 the search reaches 1, but from kTiny by kHuge it
// goes to -1 and then far past the end, so "A" at 1 is missed. With step 2 the positions are 1 and
// 3, which finds "23" but not "12".
INSTANTIATE_TEST_SUITE_P(
    Cases, Instring,
    ::testing::Values(InstringCase{"M", "MSEG", 1, 1, 1}, InstringCase{"G", "MSEG", 1, 1, 4},
                      InstringCase{"X", "MSEG", 1, 1, 0}, InstringCase{"", "MSEG", 1, 1, 0},
                      InstringCase{"SE", "MSEG", 1, 3, 0},
                      // A list of 2-character codes: only whole codes match.
                      InstringCase{"23", "0123", 2, 1, 3}, InstringCase{"12", "0123", 2, 1, 0},
                      InstringCase{"12", "0123", 1, 1, 2},
                      // Searching from the end finds the last one.
                      InstringCase{"\\", "C:\\a\\b.pdf", -1, 10, 5}, InstringCase{".", "x.y.z", -1, 5, 4},
                      InstringCase{"b", "ab", -1, 99, 2}, InstringCase{"a", "ab", 1, -3, 1},
                      // Positions count characters.
                      InstringCase{"au", "Café au lait", 1, 1, 6}, InstringCase{"é", "Café", 1, 1, 4},
                      InstringCase{"toolong", "short", 1, 1, 0},
                      // Extreme arguments stay arithmetic, never overflow.
                      InstringCase{"C", "ABC", kHuge, 3, 3}, InstringCase{"A", "ABC", kTiny, kHuge, 0},
                      InstringCase{"A", "ABC", kHuge, kTiny, 0}, InstringCase{"A", "ABC", -1, kHuge, 1}));

// A step of zero would stay on its first position for good, so it is refused with an exception
// instead of a result.
TEST(TextHelpers, InstringRefusesAZeroStep) { EXPECT_THROW((void)instring("a", "abc", 0), std::invalid_argument); }

TEST(TextHelpers, CaseChangesTouchAsciiOnly) {
  EXPECT_EQ(upper("job café 12"), "JOB CAFé 12");
  EXPECT_EQ(lower("JOB CAFÉ"), "job cafÉ");
}

// A number needs at least one digit and takes at most one point and one sign, which must stand
// directly before the rest. Blanks around it are accepted; grouping commas and exponents are not.
TEST(TextHelpers, Numeric) {
  for (const char* yes : {"0", "12", "-12", "+1.5", ".5", "5.", "  42  ", "-0.25"}) EXPECT_TRUE(numeric(yes)) << yes;
  for (const char* no : {"", "   ", "-", ".", "1.2.3", "1,000", "12a", "- 1", "1-", "1e5"})
    EXPECT_FALSE(numeric(no)) << no;
}

// The pattern may stop partway, "ab" to 5 giving "ababa". An empty pattern fills with blanks, so
// the length asked for is still met.
TEST(TextHelpers, AllRepeatsToLength) {
  EXPECT_EQ(all("-", 5), "-----");
  EXPECT_EQ(all("ab", 5), "ababa");
  EXPECT_EQ(all("é•", 3), "é•é");
  EXPECT_EQ(all("", 2), "  ");
  EXPECT_EQ(all("x", 0), "");
}

TEST(TextHelpers, ComparisonsIgnoreTrailingBlanks) {
  EXPECT_EQ(compareText("abc", "abc   "), std::strong_ordering::equal);
  EXPECT_EQ(compareText("abc", "abd"), std::strong_ordering::less);
  EXPECT_EQ(compareText("ab", "abc"), std::strong_ordering::less);
  // The padding blank sorts after control characters, as in a padded field.
  EXPECT_EQ(compareText("ab\t", "ab"), std::strong_ordering::less);
  EXPECT_EQ(compareText("ab", "ab\t"), std::strong_ordering::greater);
  EXPECT_EQ(compareNoCase("Smith ", "SMITH"), std::strong_ordering::equal);
  EXPECT_EQ(compareNoCase("smith", "SMYTH"), std::strong_ordering::less);
  EXPECT_EQ(compareText("smith", "SMITH"), std::strong_ordering::greater);
}

// Text that is valid UTF-8 is kept, and other text is read byte by byte as Windows-1252. In the
// other direction, a character Windows-1252 lacks makes the whole conversion yield nullopt instead
// of a substitute.
TEST(TextHelpers, FileTextIsUtf8OrWindows1252) {
  EXPECT_TRUE(isValidUtf8("Café €"));
  EXPECT_FALSE(isValidUtf8("Caf\xE9"));
  EXPECT_FALSE(isValidUtf8("\xC0\xAF"));          // overlong "/"
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(isValidUtf8("\xE2\x82"));          // cut short
  EXPECT_EQ(decodeFileText("Caf\xE9 \x95 \x92 \xA0 \x80"), "Café • ’ \u00A0 €");
  EXPECT_EQ(decodeFileText("Café"), "Café");
  EXPECT_EQ(fromWindows1252("\x81"), "\u0081");
  EXPECT_EQ(toWindows1252("Café • €"), std::optional<std::string>("Caf\xE9 \x95 \x80"));
  EXPECT_EQ(toWindows1252("Ω"), std::nullopt);
}

TEST(FixedText, AssignmentCutsAtCharactersAndDropsTrailingBlanks) {
  Text<4> code = "Café au lait";
  EXPECT_EQ(code.str(), "Café");
  Text<5> padded = "ab   ";
  EXPECT_EQ(padded.str(), "ab");
  // The cut comes first and the blanks go after it: three characters leave "ab ", which is then
  // held as "ab".
  Text<3> cutToBlanks = "ab  cd";
  EXPECT_EQ(cutToBlanks.str(), "ab");
  Text<10> leading = "  x";
  EXPECT_EQ(leading.str(), "  x");
  Text<2> stray = "\xE9\xE9\xE9";
  EXPECT_EQ(stray.str(), "\xE9\xE9");

  Text<20> wide = "ABCDEFGHIJ";
  // A text of another width is cut to the target's own width, as a literal would be.
  Text<3> narrow = wide;
  EXPECT_EQ(narrow.str(), "ABC");
  narrow = std::string("XY      ");
  EXPECT_EQ(narrow.str(), "XY");
  narrow = Text<6>("Q");
  EXPECT_EQ(narrow.str(), "Q");
}

// The held text is unpadded, so length() gives 4 here, and padded() fills up to N characters.
// Padded parts can be joined into columns, because each takes its full width.
TEST(FixedText, PaddedGivesFullWidth) {
  Text<6> job = "Café";
  EXPECT_EQ(job.padded(), "Café  ");
  EXPECT_EQ(Text<3>().padded(), "   ");
  Text<4> part = "12";
  EXPECT_EQ(job.padded() + part.padded(), "Café  12  ");
  EXPECT_EQ(job.length(), 4u);
}

// The widths of the two sides do not matter, and literals work on either side. Case does count,
// and so do leading blanks: " x" is not empty.
TEST(FixedText, ComparisonsIgnoreTrailingBlanks) {
  Text<10> a = "ABC";
  Text<5> b = "ABC  ";
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == "ABC      ");
  EXPECT_TRUE("ABC" == a);
  EXPECT_TRUE(a == std::string("ABC "));
  EXPECT_FALSE(a == "ABCD");
  EXPECT_TRUE(a < Text<3>("ABD"));
  EXPECT_TRUE(a > "AB");
  EXPECT_TRUE(a != "abc");
  EXPECT_TRUE(Text<4>("   ").empty());
  EXPECT_FALSE(Text<4>(" x").empty());
}

TEST(FixedText, ConvertsToPlainText) {
  Text<8> name = "Smith  ";
  const std::string& asString = name;
  std::string_view asView = name;
  EXPECT_EQ(asString, "Smith");
  EXPECT_EQ(asView, "Smith");
  EXPECT_EQ(characterCount(name), 5u);
  // The blanks were dropped on assignment, so the width of 7 pads the five characters of "Smith"
  // with two on the left.
  EXPECT_EQ(fmt::format("[{}] [{:>7}]", name, name), "[Smith] [  Smith]");
}

}  // namespace
}  // namespace vlt
