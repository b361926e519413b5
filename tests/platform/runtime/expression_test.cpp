/*
 * Runs one parameterised check over a table of expressions, each paired with either its exact
 * decimal result or the error text expected for it. evaluateExpression reports a failure through
 * its Result, so both outcomes pass through the same test body. A new case is just another row in
 * the table at the end.
 */
#include "platform/runtime/expression.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vlt {
namespace {

struct Sum {
  std::string expression;
  const char* result;  // nullptr: an error, then `error` is its text
  std::string error = "";
  // GoogleTest prints a parameter through this, so a failing case is shown by its expression.
  friend std::ostream& operator<<(std::ostream& out, const Sum& sum) { return out << '"' << sum.expression << '"'; }
};

class Expressions : public ::testing::TestWithParam<Sum> {};

TEST_P(Expressions, WorkOutExactlyOrSayWhatIsWrong) {
  const Result<Decimal> value = evaluateExpression(GetParam().expression);
  if (!GetParam().result) {
    ASSERT_FALSE(value) << value->toString();
    EXPECT_EQ(value.error().message, GetParam().error);
    return;
  }
  ASSERT_TRUE(value) << value.error().message;
  // Both sides are Decimals, so 0.1+0.2 must equal 0.3 exactly, with no tolerance.
  EXPECT_EQ(*value, Decimal::parse(GetParam().result).value());
}

// The limits are tested on both sides: 49 open brackets pass and 50 fail, 50 minus signs count as
// nesting too, and 399 blanks plus a digit make 400 characters, which pass where 401 do not. 1/3*3
// falls just short of 1 because the quotient is cut to a finite number of digits before it is
// multiplied.
INSTANTIATE_TEST_SUITE_P(
    Cases, Expressions,
    ::testing::Values(
        Sum{"1+2*3", "7"}, Sum{"(1+2)*3", "9"}, Sum{"-2*-3", "6"}, Sum{"10-4-3", "3"}, Sum{"64/4/2", "8"},
        Sum{"10/4", "2.5"}, Sum{"0.1+0.2", "0.3"}, Sum{" 7 ", "7"}, Sum{"--5", "5"}, Sum{"-(2+3)*2", "-10"},
        Sum{".5+5.", "5.5"}, Sum{"1/3*3", "0.99999999999999999999"},
        Sum{"2*(3", nullptr, "a \")\" is missing"}, Sum{"abc", nullptr, "unexpected \"a\""},
        Sum{"", nullptr, "a number is missing"}, Sum{"1+", nullptr, "a number is missing"},
        Sum{"3 4", nullptr, "unexpected \"4\""}, Sum{"+1", nullptr, "unexpected \"+\""},
        Sum{"1/0", nullptr, "cannot divide by zero"}, Sum{"1/(2-2)", nullptr, "cannot divide by zero"},
        // The first problem is the one told, not what it led to.
        Sum{"1/", nullptr, "a number is missing"}, Sum{"1/x", nullptr, "unexpected \"x\""},
        Sum{"1/(", nullptr, "a number is missing"}, Sum{"1.2.3+4", nullptr, "\"1.2.3\" is not a number"},
        Sum{".", nullptr, "\".\" is not a number"},
        // A character outside ASCII is quoted whole, a broken one not at all.
        Sum{"5€", nullptr, "unexpected \"€\""}, Sum{"5\xE2\x82", nullptr, "unexpected character"},
        Sum{"99999999999999999999*99999999999999999999", nullptr, "the result is too large"},
        Sum{std::string(49, '(') + "1" + std::string(49, ')'), "1"},
        Sum{std::string(50, '(') + "1" + std::string(50, ')'), nullptr, "the expression is nested too deeply"},
        Sum{std::string(50, '-') + "1", nullptr, "the expression is nested too deeply"},
        Sum{"1" + std::string(199, '+') + "1", nullptr, "unexpected \"+\""},
        Sum{"1" + std::string(200, '0'), nullptr,
            "\"1" + std::string(200, '0') + "\" is not a number"},
        Sum{std::string(399, ' ') + "1", "1"}, Sum{std::string(400, ' ') + "1", nullptr, "the expression is too long"}));

}  // namespace
}  // namespace vlt
