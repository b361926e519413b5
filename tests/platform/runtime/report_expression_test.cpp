/*
 * Compiles expression texts against a small set of bound names and checks either the value they
 * yield or the exact error message. The table-driven cases go through compileExpression and then
 * evaluate(), with a compile failure and an evaluation failure ending in the same comparison. The
 * later tests use compiled expressions directly: evaluated again after the names change, taken
 * apart into required comparisons, and asked whether they are a bare name. The slot numbers that
 * RowNames::find hands out are the ones that the later expectations refer to.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/datetime.h"
#include "platform/runtime/expression.h"

namespace vlt {
namespace {

// A few names as a report run binds them: a number, a text, a date.
class RowNames : public ExpressionNames {
 public:
  // Upper-cases a copy before matching, so "jccoh:coid" resolves to slot 0 just as "JCCOH:COID"
  // does. The cast to unsigned char is needed because std::toupper is undefined for negative char
  // values. The "unknown name" case relies on nullopt for a name not listed here.
  std::optional<Found> find(std::string_view name) const override {
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "JCCOH:COID") return Found{0, ValueKind::Number};
    if (upper == "JCH:JOBNAME") return Found{1, ValueKind::Text};
    if (upper == "JCCOH:AEDATE") return Found{2, ValueKind::Date};
    return std::nullopt;
  }
  // The slot order must agree with find(). The fields are read at the time of the call, so a
  // change to coid or jobName shows in the next evaluation.
  ExpressionValue value(int slot) const override {
    if (slot == 0) return coid;
    if (slot == 1) return jobName;
    return DateValue{aeDate};
  }
  Decimal coid = 12;
  // The three trailing blanks matter: the text must still equal 'Harbor Plaza', and LEN(CLIP(...))
  // must give 12 although 15 characters are held.
  std::string jobName = "Harbor Plaza   ";
  int32_t aeDate = date(3, 15, 2024);
};

struct Case {
  std::string text;
  std::string shown;  // the value as text; empty when `error` is expected
  // A non-empty message turns the case into one that must fail, and `shown` is then not looked at.
  std::string error = "";
  friend std::ostream& operator<<(std::ostream& out, const Case& c) { return out << '"' << c.text << '"'; }
};

// The quotes and the "date " prefix keep the kinds apart, so a text '12' cannot pass where the
// number 12 is expected. The last line throws std::bad_variant_access if the value is none of the
// three kinds.
std::string shownValue(const ExpressionValue& value) {
  if (const auto* d = std::get_if<DateValue>(&value))
    return "date " + std::to_string(month(d->day)) + "/" + std::to_string(day(d->day)) + "/" +
           std::to_string(year(d->day));
  if (const auto* s = std::get_if<std::string>(&value)) return "'" + *s + "'";
  return std::get<Decimal>(value).toString();
}

class ReportExpressions : public ::testing::TestWithParam<Case> {};

TEST_P(ReportExpressions, CompileAndEvaluateOrSayWhereTheyFail) {
  RowNames names;
  // Fixes the day TODAY() gives. June 30, 2025 is 472 days after the row's March 15, 2024, so the
  // "> 365" case yields 1 whenever the test is run.
  ScopedClock clock(date(6, 30, 2025), 1);
  Result<CompiledExpression> compiled = compileExpression(GetParam().text, names);
  // A compile error is carried over into the value's result, so the checks below need not know
  // which of the two stages refused the text.
  Result<ExpressionValue> value = compiled ? compiled->evaluate() : Result<ExpressionValue>(compiled.error());
  if (!GetParam().error.empty()) {
    // The streamed text is built only when the assertion fails, which is when there is a value to
    // dereference.
    ASSERT_FALSE(value) << shownValue(*value);
    EXPECT_EQ(value.error().message, GetParam().error);
    return;
  }
  ASSERT_TRUE(value) << value.error().message;
  EXPECT_EQ(shownValue(*value), GetParam().shown);
}

// Comparisons yield 1 or 0, and error positions count from 1: "(1 + 2" has six characters, so the
// missing bracket is reported at 7. Division by zero gives 0, and DATE(2, 30, 2024) rolls over to
// March 1. The last cases bracket the limits: 1025 characters are refused while 50+49+1+49+870 =
// 1019 pass, and 50 nested brackets are refused while 49 pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportExpressions,
    ::testing::Values(
        Case{"JCCOH:COID = 12", "1"}, Case{"jccoh:coid <> 12", "0"}, Case{"JCCOH:COID * 2 + 1", "25"},
        Case{"JCCOH:COID >= 12 AND JCCOH:COID < 13", "1"}, Case{"JCCOH:COID = 1 OR NOT JCCOH:COID = 1", "1"},
        Case{"JCH:JobName = 'Harbor Plaza'", "1"}, Case{"CLIP(JCH:JobName) & '!'", "'Harbor Plaza!'"},
        Case{"UPPER(SUB(JCH:JobName, 8, 5))", "'PLAZA'"}, Case{"LEN(CLIP(JCH:JobName))", "12"},
        Case{"INSTRING('Plaza', JCH:JobName)", "8"}, Case{"INSTRING('x', 'abc')", "0"},
        Case{"'O''Brien' & ' ' & 7", "'O'Brien 7'"}, Case{"INT(-7.9)", "-7"}, Case{"ABS(-2.5)", "2.5"},
        Case{"ROUND(2.345, 0.01)", "2.35"}, Case{"FORMAT(1234.5, '@n10.2')", "'  1,234.50'"},
        Case{"FORMAT(JCCOH:AEDate, '@d2')", "' 3/15/2024'"}, Case{"JCCOH:AEDate + 17", "date 4/1/2024"},
        Case{"DATE(2, 30, 2024)", "date 3/1/2024"}, Case{"TODAY() - JCCOH:AEDate > 365", "1"},
        Case{"JCCOH:COID / 0", "0"}, Case{"'b' > 'a'", "1"},
        // Refused, each naming where.
        Case{"JCCOH:Nothing = 1", "", "unknown name \"JCCOH:Nothing\" at character 1"},
        Case{"SYSTEM('rm -rf /')", "", "unknown function \"SYSTEM\" at character 1"},
        Case{"JCH:JobName = 'Harbor", "", "the text has no closing quote at character 15"},
        Case{"JCH:JobName = 3", "", "cannot compare a text with a number at character 13"},
        Case{"JCH:JobName * 2", "", "a number is needed here, not a text at character 13"},
        Case{"UPPER(3)", "", "a text is needed here, not a number at character 7"},
        Case{"SUB('a', 1)", "", "SUB takes 3 values at character 1"},
        Case{"(1 + 2", "", "a \")\" is missing at character 7"}, Case{"1 +", "", "a value is missing at character 4"},
        Case{"1 2", "", "unexpected \"2\" at character 3"},
        Case{"FORMAT(1, '@q')", "", "FORMAT: \"@q\" is not a picture: it starts with no known kind (N, D, T, S or P)"},
        Case{std::string(1025, ' '), "", "the expression is too long at character 1"},
        Case{std::string(50, '(') + "1" + std::string(50, ')'), "", "the expression is nested too deeply at character 51"},
        Case{std::string(50, ' ') + std::string(49, '(') + "1" + std::string(49, ')') + std::string(870, ' '), "1"}));

// The filter is compiled once and reads the names object again at each test(), so that object has
// to outlive it. The blank job name fails the filter because trailing blanks do not count, which
// makes "   " equal to ''.
TEST(ReportExpressions, EvaluateOverTheRowAsItStandsEachTime) {
  RowNames names;
  Result<CompiledExpression> filter = compileExpression("JCCOH:COID = 12 AND JCH:JobName <> ''", names);
  ASSERT_TRUE(filter) << filter.error().message;
  EXPECT_TRUE(*filter->test());
  names.coid = 13;
  EXPECT_FALSE(*filter->test());
  names.coid = 12;
  names.jobName = "   ";
  EXPECT_FALSE(*filter->test());
}

// What a filter requires of every row it passes, for the store to narrow
// the rows: only the parts joined by AND at the top, a name on one side and
// on the other only what stays fixed for the run (here the date stands for a
// value the form keeps, the other two for fields).
TEST(ReportExpressions, RequiredComparisonsAreTheTopLevelPartsAgainstFixedValues) {
  RowNames names;
  const auto fixed = [](int slot) { return slot == 2; };
  // Writes a comparison as "slot relation value", the relation being its enum number. A text that
  // does not compile returns its message as the single entry, so it shows up as a mismatch.
  const auto required = [&](const char* text) {
    std::vector<std::string> out;
    Result<CompiledExpression> compiled = compileExpression(text, names);
    if (!compiled) return std::vector<std::string>{compiled.error().message};
    for (const RequiredComparison& c : requiredComparisons(*compiled, fixed))
      out.push_back(std::to_string(c.slot) + " " + std::to_string(static_cast<int>(c.relation)) + " " +
                    shownValue(c.value));
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(required("JCCOH:COID = 12"), V{"0 0 12"});
  // The relation is told from the name's side: 12 < JCCOH:COID comes out as the name being greater
  // than 12, relation 3. The joined text on the right is already worked out to one value.
  EXPECT_EQ(required("12 < JCCOH:COID AND JCH:JobName = 'Harbor' & ' Plaza'"), (V{"0 3 12", "1 0 'Harbor Plaza'"}));
  EXPECT_EQ(required("JCCOH:COID >= JCCOH:AEDate - 1"), V{"0 5 date 3/14/2024"});
  EXPECT_EQ(required("(JCCOH:COID = 1 OR JCCOH:COID = 2)"), V{});
  EXPECT_EQ(required("NOT JCCOH:COID = 1"), V{});
  EXPECT_EQ(required("JCCOH:COID = LEN(JCH:JobName)"), V{});  // the other side reads a field
  // The fixed side is evaluated by the usual rules, so 1 / 0 becomes the value 0.
  EXPECT_EQ(required("JCCOH:COID = 1 / 0 AND JCCOH:COID <> 3"), (V{"0 0 0", "0 1 3"}));
}

TEST(ReportExpressions, OnlyABareNameHasANameSlot) {
  RowNames names;
  EXPECT_EQ(compileExpression(" jch:jobname ", names)->nameSlot(), 1);
  // Brackets and surrounding blanks do not hide a bare name, but an operator does, even one like +
  // 0 that leaves the value unchanged.
  EXPECT_EQ(compileExpression("(JCH:JobName)", names)->nameSlot(), 1);
  EXPECT_EQ(compileExpression("JCCOH:COID + 0", names)->nameSlot(), std::nullopt);
  EXPECT_EQ(compileExpression("12", names)->nameSlot(), std::nullopt);
}

}  // namespace
}  // namespace vlt
