/*
 * Checks the decimal type from its rounding up to whole random calculations. Values hold at most
 * 38 digits, 30 of them after the point, and the tables probe what happens at those limits: places
 * are given up first, and an integer part that still doesn't fit throws DecimalOverflow. Most
 * expectations compare text rather than values, so the number of places kept is checked too. The
 * last part writes random operations to a file, has a Python script work them out, and compares
 * its answers line by line with those of ours().
 */
#include "platform/runtime/decimal.h"

#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/runtime/program.h"
#include "support/temp_folder.h"

namespace vlt {
namespace {

// Turns a parse error into an exception, so a mistyped number in a table fails its test with the
// parser's message instead of passing on a wrong value.
Decimal dec(std::string_view text) {
  Result<Decimal> parsed = Decimal::parse(text);
  if (!parsed) throw std::invalid_argument(parsed.error().message);
  return parsed.value();
}

// The largest value that fits. The case tables keep bare pointers into this string, so it has to
// live as long as the tests and stay unchanged.
const std::string kNines38(38, '9');

// ---------------------------------------------------------------- rounding

struct RoundCase {
  const char* value;
  int places;
  const char* rounded;    // half away from zero
  const char* truncated;  // toward zero
};

// GoogleTest finds this function through the namespace of its argument and uses it to show the
// case in a failure. It must stay in the same namespace as the struct.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.value << " to " << c.places << " places"; }

class DecimalRounding : public testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRounding, RoundsHalfAwayFromZeroAndTruncatesTowardZero) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(dec(c.value).round(c.places).toString(), c.rounded);
  EXPECT_EQ(dec(c.value).truncate(c.places).toString(), c.truncated);
}

// The results keep the places asked for, so 0.005 truncated to two places is 0.00, not 0. A carry
// may lengthen the number: 999.995 rounds to 1000.00. When fewer places are present than asked
// for, nothing is padded: 1.25 at 5 places stays 1.25.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalRounding,
                         testing::Values(RoundCase{"2.5", 0, "3", "2"},          //
                                         RoundCase{"-2.5", 0, "-3", "-2"},       //
                                         RoundCase{"12.49", 0, "12", "12"},      //
                                         RoundCase{"0.005", 2, "0.01", "0.00"},  //
                                         RoundCase{"-0.005", 2, "-0.01", "0.00"},
                                         RoundCase{"-0.0049", 2, "0.00", "0.00"},  // no negative zero
                                         RoundCase{"999.995", 2, "1000.00", "999.99"},
                                         RoundCase{"-999.995", 2, "-1000.00", "-999.99"},
                                         RoundCase{"1.5", -1, "2", "1"},          // negative places act as 0
                                         RoundCase{"1.25", 5, "1.25", "1.25"},    // already fewer places
                                         RoundCase{"0.000000000000000000000000000005", 29,
                                                   "0.00000000000000000000000000001", "0.00000000000000000000000000000"}));

// ---------------------------------------------------------------- arithmetic

struct ArithmeticCase {
  const char* a;
  char op;
  const char* b;
  const char* result;
};

// Shared by the tables and by ours(), so both reach the same operators. An operator sign outside
// the four throws rather than giving a value that a test could mistake for a result.
Decimal apply(const Decimal& a, char op, const Decimal& b) {
  switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    case '/': return a / b;
  }
  throw std::logic_error("unknown operator");
}

void PrintTo(const ArithmeticCase& c, std::ostream* os) { *os << c.a << ' ' << c.op << ' ' << c.b; }

class DecimalArithmetic : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(DecimalArithmetic, GivesTheExactOrRuleRoundedResult) {
  const ArithmeticCase& c = GetParam();
  EXPECT_EQ(apply(dec(c.a), c.op, dec(c.b)).toString(), c.result);
}

// Quotients get 20 places, or as many as the wider operand has, up to 30, and fewer when 38 digits
// won't hold them: 1000000000000000000 / 0.0000007 has 25 integer digits, which leaves 13 places.
// Rounding to fit can itself add a digit. In the 39th-digit case the sum ending in 9.95 rounds at
// one place to a number of 39 digits, so that place goes as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalArithmetic,
    testing::Values(
        ArithmeticCase{"1.5", '+', "0.25", "1.75"},  // places of the wider operand
        ArithmeticCase{"1.50", '+', "1", "2.50"},    //
        ArithmeticCase{"0.10", '-', "0.25", "-0.15"},
        ArithmeticCase{"1.5", '*', "-0.25", "-0.375"},  // places add up
        ArithmeticCase{"0.10", '*', "0.10", "0.0100"},
        ArithmeticCase{"1", '/', "3", "0.33333333333333333333"},  // 20 places
        ArithmeticCase{"-2", '/', "3", "-0.66666666666666666667"},
        ArithmeticCase{"2", '/', "-3", "-0.66666666666666666667"},
        ArithmeticCase{"10.00", '/', "4", "2.50000000000000000000"},
        ArithmeticCase{"1", '/', "7.000000000000000000000000000001", "0.142857142857142857142857142857"},  // 30 places
        ArithmeticCase{"1000000000000000000", '/', "0.0000007", "1428571428571428571428571.4285714285714"},
        // One rounding only: going through 20 places first would end in ...9999950000000.
        ArithmeticCase{"123456787777777788777777810987154", '/', "99999999", "1234567890123456789012345.9999949999999"},
        ArithmeticCase{"125.50", '/', "0", "0"},  // an empty budget gives 0, not a stop
        ArithmeticCase{"0", '/', "0.00", "0"},
        // Sums and products wider than 38 digits keep the places that fit.
        ArithmeticCase{kNines38.c_str(), '+', "0.4", kNines38.c_str()},
        ArithmeticCase{"9999999999999999999.9999999999999999999", '*', "9999999999999999999.9999999999999999999",
                       "99999999999999999999999999999999999998"},
        ArithmeticCase{"9999999999999999999999999999999999999.9", '+', "0.05",  // rounding carries into a 39th digit
                       "10000000000000000000000000000000000000"},
        ArithmeticCase{"1", '/', "0.000000000000000000000000000001", "1000000000000000000000000000000.0000000"},
        ArithmeticCase{"0.000000000000000000000000000001", '*', "0.5", "0.000000000000000000000000000001"},
        ArithmeticCase{"-0.000000000000000000000000000001", '*', "0.4", "0.000000000000000000000000000000"}));

struct OverflowCase {
  const char* a;
  char op;
  const char* b;
};

void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.a << ' ' << c.op << ' ' << c.b; }

class DecimalOverflowing : public testing::TestWithParam<OverflowCase> {};

// Places can be dropped to make room but integer digits can't, so these throw. Adding 0.5 to 38
// nines leaves no places to keep, and rounding the half up gives 10 to the 38th, which has 39
// digits.
TEST_P(DecimalOverflowing, ThrowsWhenTheIntegerPartDoesNotFit) {
  const OverflowCase& c = GetParam();
  EXPECT_THROW(apply(dec(c.a), c.op, dec(c.b)), DecimalOverflow);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalOverflowing,
                         testing::Values(OverflowCase{kNines38.c_str(), '+', "1"},
                                         OverflowCase{kNines38.c_str(), '+', "0.5"},  // rounds up past 38 digits
                                         OverflowCase{"-99999999999999999999999999999999999999", '-', "1"},
                                         OverflowCase{kNines38.c_str(), '*', "10"},
                                         OverflowCase{"99999999999999999999.999999999999999999", '*', "9999999999999999999.9"},
                                         OverflowCase{"10000000000000000000000000000000000000", '/', "0.1"},
                                         OverflowCase{"1000000000", '/', "0.000000000000000000000000000001"}));

// A product that just fills the 38 digits must come through exact. Multiplying the threes by 3
// carries nowhere, so the result has as many digits as the factor.
TEST(Decimal, ExactProductAtTheDigitLimitDoesNotThrow) {
  EXPECT_EQ((dec(kNines38) * 1).toString(), kNines38);
  EXPECT_EQ((dec("3333333333333333333333333333333333333.3") * 3).toString(), "9999999999999999999999999999999999999.9");
}

// ---------------------------------------------------------------- declared widths

TEST(DecimalField, MoneyRoundsOnAssignmentAndRefusesFourteenIntegerDigits) {
  // 15 digits with 2 places leave 13 for the integer part. An unset field already holds zero at
  // its own two places.
  DecimalField<15, 2> amount;
  EXPECT_EQ(amount.value().toString(), "0.00");
  amount = dec("12.345");
  EXPECT_EQ(amount.value().toString(), "12.35");
  amount = dec("-12.345");
  EXPECT_EQ(amount.value().toString(), "-12.35");
  amount = 7;
  EXPECT_EQ(amount.value().toString(), "7.00");
  amount = dec("1234567890123.994");
  EXPECT_EQ(amount.value().toString(), "1234567890123.99");

  EXPECT_THROW(amount = dec("12345678901234"), DecimalOverflow);
  EXPECT_THROW(amount = dec("9999999999999.995"), DecimalOverflow);  // 13 digits that round to 14
  EXPECT_EQ(amount.value().toString(), "1234567890123.99");          // a failed store leaves the old value
  // fits() judges the value as it would be stored, after rounding: .995 carries into a 14th
  // integer digit, while .994 drops to .99 and stays at 13. The sign makes no difference to the
  // width.
  EXPECT_FALSE((DecimalField<15, 2>::fits(dec("9999999999999.995"))));
  EXPECT_TRUE((DecimalField<15, 2>::fits(dec("-9999999999999.994"))));
}

TEST(DecimalField, CompoundAssignmentStoresAtTheFieldsPlaces) {
  DecimalField<15, 2> total;
  for (int i = 0; i < 3; ++i) total += dec("0.335");
  EXPECT_EQ(total.value().toString(), "1.02");  // each store rounds: 0.34, 0.68 (0.675), 1.02 (1.015)
  total /= 3;
  EXPECT_EQ(total.value().toString(), "0.34");
  total *= dec("-1.5");
  EXPECT_EQ(total.value().toString(), "-0.51");
  // The exact difference is -0.515, a half at two places, so the store moves it away from zero to
  // -0.52.
  total -= dec("0.005");
  EXPECT_EQ(total.value().toString(), "-0.52");
}

TEST(DecimalField, PercentKeepsOnePlace) {
  // Five digits with one place leave four for the integer part. So 9999.94 is stored as 9999.9,
  // but 9999.95 would become 10000.0 and throws.
  DecimalField<5, 1> percent = dec("12.25");
  EXPECT_EQ(percent.value().toString(), "12.3");
  percent = dec("-12.25");
  EXPECT_EQ(percent.value().toString(), "-12.3");
  percent = Decimal(100) / 3;
  EXPECT_EQ(percent.value().toString(), "33.3");
  percent = dec("9999.94");
  EXPECT_EQ(percent.value().toString(), "9999.9");
  EXPECT_THROW(percent = dec("9999.95"), DecimalOverflow);
}

// ---------------------------------------------------------------- text

struct ParseCase {
  const char* text;
  const char* value;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DecimalParsing : public testing::TestWithParam<ParseCase> {};

TEST_P(DecimalParsing, ReadsPlainDecimalText) {
  Result<Decimal> parsed = Decimal::parse(GetParam().text);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  EXPECT_EQ(parsed->toString(), GetParam().value);
}

// Leading zeros don't count towards the 38 digits, so the long run of zeros before a 1 reads as 1.
// Digits may be absent on one side of the point, and a minus before zero is dropped, while the
// places written are kept.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalParsing,
                         testing::Values(ParseCase{"-1234.50", "-1234.50"}, ParseCase{"+.5", "0.5"},
                                         ParseCase{"7.", "7"}, ParseCase{" \t42  ", "42"}, ParseCase{"-0.00", "0.00"},
                                         ParseCase{"0000000000000000000000000000000000000000001", "1"},
                                         ParseCase{"99999999999999999999999999999999999999", "99999999999999999999999999999999999999"},
                                         ParseCase{"-.999999999999999999999999999999", "-0.999999999999999999999999999999"}));

class DecimalParseErrors : public testing::TestWithParam<const char*> {};

TEST_P(DecimalParseErrors, ReportsAnErrorQuotingTheText) {
  // The message must hold the text as it was given, between quotes. For blanks that means the
  // untrimmed blanks, and for empty text two quotes side by side.
  std::string text = GetParam();
  Result<Decimal> parsed = Decimal::parse(text);
  ASSERT_FALSE(parsed.ok()) << text << " parsed as " << parsed->toString();
  EXPECT_NE(parsed.error().message.find('"' + text + '"'), std::string::npos) << parsed.error().message;
}

// The limit on places counts the digits written, not the value: the last text is zero but has 31
// places, so it is refused like the one before it. Exponents, thousands commas and hexadecimal are
// refused as well.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalParseErrors,
                         testing::Values("", "   ", "-", "+", ".", "-.", "abc", "12a", "1.2.3", "+-1", "1e5", "1,000",
                                         "1 000", "0x10", "999999999999999999999999999999999999999",  // 39 digits
                                         "0.0000000000000000000000000000001",                        // 31 places
                                         "0.0000000000000000000000000000000"));

TEST(Decimal, ToStringShowsAllPlaces) {
  EXPECT_EQ(dec("-0.5").rescaled(2).toString(), "-0.50");
  EXPECT_EQ(Decimal(12).toString(), "12");
  EXPECT_EQ(Decimal::fromUnits(0, 3).toString(), "0.000");
  EXPECT_EQ(Decimal::fromUnits(-1, 3).toString(), "-0.001");
  EXPECT_EQ(Decimal::fromUnits(5, 30).toString(), "0.000000000000000000000000000005");
  // The smallest 64-bit value can't be written as one literal, because the minus is applied to a
  // positive number that is already too large for the type. Hence the subtraction.
  EXPECT_EQ(Decimal(-9223372036854775807LL - 1).toString(), "-9223372036854775808");
  EXPECT_EQ(Decimal(18446744073709551615ULL).toString(), "18446744073709551615");
  // The literal operator receives the digits as they are spelled in the source, which is how the
  // trailing zero survives. It also means that 1e5, a valid C++ number, reaches the parser as text
  // and is refused there.
  EXPECT_EQ((12.50_d).toString(), "12.50");
  EXPECT_THROW(operator""_d("1e5"), std::invalid_argument);
}

// ---------------------------------------------------------------- REAL seams

TEST(Decimal, FromDoubleRoundsTheShortestTextOfTheDouble) {
  EXPECT_EQ(Decimal::fromDouble(0.1, 2).toString(), "0.10");
  // 2.675 is stored as 2.67499999999999982236431605997495353221893310546875,
  // but it reads back from "2.675", which is what the user saw: 2.68.
  EXPECT_EQ(Decimal::fromDouble(2.675, 2).toString(), "2.68");
  EXPECT_EQ(Decimal::fromDouble(-2.675, 2).toString(), "-2.68");
  EXPECT_EQ(Decimal::fromDouble(0.5, 0).toString(), "1");
  EXPECT_EQ(Decimal::fromDouble(-0.5, 0).toString(), "-1");
  EXPECT_EQ(Decimal::fromDouble(1e-7, 6).toString(), "0.000000");
  EXPECT_EQ(Decimal::fromDouble(-0.0, 1).toString(), "0.0");
  EXPECT_EQ(Decimal::fromDouble(1e20, 2).toString(), "100000000000000000000.00");
  // The integer part alone takes 38 digits here, so the two places asked for are dropped without
  // an error. At 1e38 it would take 39, and that throws. A request for 99 places is cut to 30.
  EXPECT_EQ(Decimal::fromDouble(1e37, 2).toString(), "10000000000000000000000000000000000000");
  EXPECT_EQ(Decimal::fromDouble(1.5, 99).toString(), "1.500000000000000000000000000000");
  EXPECT_THROW(Decimal::fromDouble(1e38, 0), DecimalOverflow);
  EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN(), 2), DecimalOverflow);
  EXPECT_THROW(Decimal::fromDouble(-std::numeric_limits<double>::infinity(), 2), DecimalOverflow);
}

TEST(Decimal, ToDoubleIsTheNearestDouble) {
  EXPECT_EQ(dec("0.1").toDouble(), 0.1);
  // The quotient has 20 places and is off by about 3e-21, far less than the gap between
  // neighbouring doubles near a third, so it still converts to the same double as 1.0 / 3.0.
  EXPECT_EQ((Decimal(1) / 3).toDouble(), 1.0 / 3.0);
  EXPECT_EQ(dec("-2.675").toDouble(), -2.675);
  EXPECT_EQ(dec("123456789012345678901234567890.12345678").toDouble(), 123456789012345678901234567890.12345678);
}

// ---------------------------------------------------------------- the rest of the value

TEST(Decimal, ComparesByValueAcrossPlaces) {
  EXPECT_EQ(dec("1.50"), dec("1.5"));
  EXPECT_EQ(dec("0.000"), Decimal(0));
  EXPECT_LT(dec("1.5"), dec("1.51"));
  EXPECT_LT(dec("-1"), dec("0.001"));
  EXPECT_GT(dec("-0.001"), dec("-1"));
  // Aligning these needs more than 128 bits.
  EXPECT_GT(dec(kNines38), Decimal::fromUnits(1, 30));
  EXPECT_LT(-dec(kNines38), Decimal::fromUnits(-1, 30));
  // The two differ only in the 30th place. At 30 places the right side would be 10 to the 38th,
  // one digit more than a Decimal may hold, so the comparison has to align values beyond that
  // limit without throwing.
  EXPECT_NE(dec("99999999.999999999999999999999999999999"), dec("100000000"));
}

TEST(Decimal, IntegerDigitsAndInt64) {
  // The zero before the point isn't a digit here: a value below 1 has no integer digits.
  EXPECT_EQ(dec("0.99").integerDigits(), 0);
  EXPECT_EQ(dec("-1.00").integerDigits(), 1);
  EXPECT_EQ(dec("1234567890123.99").integerDigits(), 13);
  EXPECT_EQ(dec(kNines38).integerDigits(), 38);

  EXPECT_EQ(dec("-12.99").toInt64(), -12);
  // The fraction is cut off before the range is checked, so .9 past the largest 64-bit value still
  // converts. The next whole number throws.
  EXPECT_EQ(dec("9223372036854775807.9").toInt64(), std::numeric_limits<long long>::max());
  EXPECT_EQ(dec("-9223372036854775808.9").toInt64(), std::numeric_limits<long long>::min());
  EXPECT_THROW(dec("9223372036854775808").toInt64(), DecimalOverflow);
  EXPECT_THROW(dec("-9223372036854775809").toInt64(), DecimalOverflow);
}

TEST(Decimal, RescaledNeverLosesDigits) {
  EXPECT_EQ(dec("1.5").rescaled(4).toString(), "1.5000");
  EXPECT_EQ(dec("1.500").rescaled(1).toString(), "1.5");
  // Two failures are told apart: std::invalid_argument when a digit other than zero would be lost,
  // and DecimalOverflow when the new form needs more than 38 digits or 30 places. Trailing zeros
  // may go, as in 1.500 to 1.5.
  EXPECT_THROW(dec("1.55").rescaled(1), std::invalid_argument);
  EXPECT_THROW(dec(kNines38).rescaled(1), DecimalOverflow);
  EXPECT_THROW(dec("1").rescaled(31), DecimalOverflow);
}

TEST(Decimal, FromUnitsChecksItsRange) {
  EXPECT_EQ(Decimal::fromUnits(-1234, 2).toString(), "-12.34");
  EXPECT_THROW(Decimal::fromUnits(1, 31), DecimalOverflow);
  // One unit below the lowest value allowed, which is 38 nines with a minus.
  EXPECT_THROW(Decimal::fromUnits(-dec(kNines38).units() - 1, 0), DecimalOverflow);
  // The lowest __int128 has no positive counterpart, so a range check that negates it first would
  // overflow. This case holds the check to a form that works for it.
  EXPECT_THROW(Decimal::fromUnits(std::numeric_limits<__int128>::min(), 0), DecimalOverflow);
  EXPECT_THROW(Decimal::fromUnits(1, -1), std::invalid_argument);
}

// ---------------------------------------------------------------- differential test against Python's decimal

// Mirrors our rules with Python's decimal module, an implementation that shares
// nothing with ours. Division truncates at 120 digits so the only rounding that
// matters is the final ROUND_HALF_UP quantize (no double rounding).
constexpr const char* kOracle = R"PY(
import sys
from decimal import Decimal as D, getcontext, ROUND_HALF_UP, ROUND_DOWN

ctx = getcontext()
ctx.prec = 120
ctx.rounding = ROUND_DOWN

def places(x):
    return max(0, -x.as_tuple().exponent)

def digits(n):
    return len(str(abs(n))) if n else 0

def quantum(p):
    return D(1).scaleb(-p)

def fit(v, p):
    drop = max(0, p - 30, digits(int(v.scaleb(p))) - 38)
    if drop > p:
        return None
    p -= drop
    r = v.quantize(quantum(p), rounding=ROUND_HALF_UP)
    if digits(int(r.scaleb(p))) > 38:
        if p == 0:
            return None
        p -= 1
        r = v.quantize(quantum(p), rounding=ROUND_HALF_UP)
    return r

def text(r):
    if r is None:
        return "overflow"
    if r == 0:
        r = r.copy_abs()
    return "{:f}".format(r)

def compute(op, args):
    if op == "dbl":
        return repr(float(D(args[0])))
    if op == "fd":
        v = D(repr(float(args[0])))
        p = min(int(args[1]), 38 - digits(int(v)))
        return text(v.quantize(quantum(p), rounding=ROUND_HALF_UP))
    a = D(args[0])
    if op in ("round", "trunc"):
        n = max(0, int(args[1]))
        if n >= places(a):
            return text(a)
        return text(a.quantize(quantum(n), rounding=ROUND_HALF_UP if op == "round" else ROUND_DOWN))
    b = D(args[1])
    p = max(places(a), places(b))
    if op == "add":
        return text(fit(a + b, p))
    if op == "sub":
        return text(fit(a - b, p))
    if op == "mul":
        return text(fit(a * b, places(a) + places(b)))
    if op == "div":
        if b == 0:
            return "0"
        return text(fit(a / b, min(30, max(20, p))))
    if op == "cmp":
        return str((a > b) - (a < b))
    raise ValueError(op)

with open(sys.argv[1]) as ops, open(sys.argv[2], "w") as answers:
    for line in ops:
        op, *args = line.split()
        print(compute(op, args), file=answers)
)PY";

// Makes the random operands for the comparison with Python. The draws come from one generator in
// sequence, so adding, removing or reordering a draw changes every operand made after it for the
// same seed.
class OperationMaker {
 public:
  explicit OperationMaker(unsigned seed) : random_(seed) {}

  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Text of a random decimal of `minDigits` to `maxDigits` digits, up to `maxPlaces` of them after the point.
  std::string number(int maxDigits, int maxPlaces, int zeroPercent, int minDigits = 1) {
    // The draw starts at 1, so a zeroPercent of 0 rules out this branch. Zero is given both with
    // and without places, because the places affect those of the result.
    if (between(1, 100) <= zeroPercent) return between(0, 1) ? "0" : "0.00";
    int count = between(minDigits, maxDigits);
    // The first digit is 1 to 9, so the count drawn is the true number of digits and the tests
    // near the 38-digit limit really get there.
    std::string digits(1, static_cast<char>('1' + between(0, 8)));
    for (int i = 1; i < count; ++i) digits += static_cast<char>('0' + between(0, 9));
    int places = between(0, std::min(maxPlaces, count));
    // With digits 123, one place gives 12.3. Three places put the point in front of them all, and
    // the added zero makes it 0.123.
    if (places > 0) digits.insert(digits.size() - places, places == count ? "0." : ".");
    return (between(0, 3) == 0 ? "-" : "") + digits;
  }

  // A double as a user's REAL would hold it: often a short decimal with an exact half in it.
  double real() {
    if (between(0, 1)) return std::uniform_real_distribution<double>(-1e6, 1e6)(random_);
    double value = 0;
    // The 5 added at the end makes a half at the place before it: 12.3 becomes 12.35, which
    // fromDouble() must round up at one place even where the stored double lies slightly below.
    std::string text = number(9, 4, 5) + "5";
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }

 private:
  std::mt19937 random_;
};

// Works out one line of the operations file with our type, in the same form as the script's
// compute(). Operation names and the word for an overflow must match on both sides. A dbl line has
// one operand, so y stays empty there and isn't read.
std::string ours(const std::string& line) {
  std::istringstream in(line);
  std::string op, x, y;
  in >> op >> x >> y;
  try {
    if (op == "dbl") return fmt::format("{}", dec(x).toDouble());
    if (op == "fd") {
      double value = 0;
      std::from_chars(x.data(), x.data() + x.size(), value);
      return Decimal::fromDouble(value, std::stoi(y)).toString();
    }
    if (op == "round") return dec(x).round(std::stoi(y)).toString();
    if (op == "trunc") return dec(x).truncate(std::stoi(y)).toString();
    if (op == "cmp") {
      auto order = dec(x) <=> dec(y);
      return order < 0 ? "-1" : order > 0 ? "1" : "0";
    }
    // A name not handled above and not listed here is taken for a division, so a new operation
    // needs its own branch here as well as in the script.
    char symbol = op == "add" ? '+' : op == "sub" ? '-' : op == "mul" ? '*' : '/';
    return apply(dec(x), symbol, dec(y)).toString();
  } catch (const DecimalOverflow&) {
    return "overflow";
  }
}

bool sameResult(const std::string& op, const std::string& mine, const std::string& theirs) {
  // Comparing text also compares the places, so 1.50 against 1.5 counts as a mismatch.
  if (op != "dbl") return mine == theirs;
  // Both sides print the shortest text of a double, each in its own style.
  double a = 0, b = 0;
  std::from_chars(mine.data(), mine.data() + mine.size(), a);
  std::from_chars(theirs.data(), theirs.data() + theirs.size(), b);
  return a == b;
}

std::vector<std::string> randomOperations() {
  // A fixed seed repeats the same operations from run to run, so a mismatch can be reproduced.
  OperationMaker make(20240611);
  std::vector<std::string> lines;
  const char* binary[] = {"add", "sub", "mul", "div", "cmp"};
  for (int i = 0; i < 4000; ++i) {
    // Everyday magnitudes: up to 15 digits, 0..6 places, some zero divisors.
    const char* op = binary[make.between(0, 4)];
    // op is a plain pointer, so it is compared through std::string to test the letters and not the
    // address. Divisors are zero in about one case in ten, the other second operands in about
    // three in a hundred.
    lines.push_back(fmt::format("{} {} {}", op, make.number(15, 6, 3), make.number(15, 6, op == std::string("div") ? 10 : 3)));
  }
  for (int i = 0; i < 2000; ++i) {
    // Up to the full 38 digits and 30 places: the rounding-to-fit and overflow paths.
    const char* op = binary[make.between(0, 4)];
    lines.push_back(fmt::format("{} {} {}", op, make.number(38, 30, 2), make.number(38, 30, 2)));
  }
  for (int i = 0; i < 500; ++i) {
    // Near the 38-digit limit with few places: results that give up places or overflow.
    const char* op = binary[make.between(0, 4)];
    // The first operand has 37 or 38 digits with at most one place. The second is of the same kind
    // half the time, which drives sums over the limit. Otherwise it has any length, with up to 30
    // places for the rounding to drop.
    lines.push_back(fmt::format("{} {} {}", op, make.number(38, 1, 0, 37),
                                 make.between(0, 1) ? make.number(38, 1, 1, 37) : make.number(38, 30, 1)));
  }
  for (int i = 0; i < 1000; ++i) {
    std::string value = make.number(make.between(0, 1) ? 12 : 38, 30, 2);
    // Places start at -1 so that negative counts, which both sides treat as 0, are covered too.
    lines.push_back(fmt::format("{} {} {}", make.between(0, 1) ? "round" : "trunc", value, make.between(-1, 8)));
  }
  for (int i = 0; i < 500; ++i) lines.push_back(fmt::format("dbl {}", make.number(38, 30, 2)));
  // The double is written in its shortest text that reads back to the same value, so both sides
  // start from the identical double.
  for (int i = 0; i < 1000; ++i) lines.push_back(fmt::format("fd {} {}", make.real(), make.between(0, 6)));
  return lines;
}

TEST(DecimalDifferential, AgreesWithPythonDecimal) {
  const vlt::test::TempFolder folder("vlt-decimal");
  std::vector<std::string> operations = randomOperations();
  {
    // The inner block closes the operations file before Python starts; otherwise its last lines
    // could still sit in the stream's buffer. The script's own stream is a temporary and closes at
    // the end of its statement.
    std::ofstream(folder.path() / "oracle.py") << kOracle;
    std::ofstream out(folder.path() / "operations.txt");
    for (const std::string& line : operations) out << line << '\n';
  }
  // The answers go to a file of their own: they outgrow what a run collects.
  int startError = 0;
  Result<ProgramRun> run = runProgram({"python3", (folder.path() / "oracle.py").string(),
                                       (folder.path() / "operations.txt").string(),
                                       (folder.path() / "answers.txt").string()},
                                      {}, &startError);
  if (!run && startError == ENOENT)
    FAIL() << "python3 is not installed; it is a required package (scripts/setup installs it)";
  ASSERT_TRUE(run.ok()) << run.error().message;
  ASSERT_EQ(run->exitCode, 0) << "the Python oracle failed:\n" << run->output;
  std::vector<std::string> answers;
  std::ifstream in(folder.path() / "answers.txt");
  for (std::string line; std::getline(in, line);) answers.push_back(line);
  // Answers are matched to operations by line position, so the counts must agree before the loop
  // indexes both.
  ASSERT_EQ(answers.size(), operations.size());

  int mismatches = 0;
  for (size_t i = 0; i < operations.size(); ++i) {
    std::string op = operations[i].substr(0, operations[i].find(' '));
    std::string mine = ours(operations[i]);
    // The count goes up for each mismatch, but only the first 20 are printed in full. The check
    // after the loop reports the total.
    if (!sameResult(op, mine, answers[i]) && ++mismatches <= 20)
      ADD_FAILURE() << operations[i] << "\n  ours:   " << mine << "\n  python: " << answers[i];
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace vlt
