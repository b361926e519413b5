// Expressions: the calculator's arithmetic, and the report forms' filters,
// orders, group keys and computed items. One grammar, read by one parser.
//
// The calculator reads numbers (digits with at most one decimal point),
// + - * / with the usual precedence, parentheses, a leading minus on any
// operand, and spaces anywhere between. Arithmetic is exact Decimal; a
// quotient has Decimal's places. Division by zero and results too large to
// hold are errors, as is anything else in the text; the error says what is
// wrong in words a person reads.
//
// A report expression adds quoted texts ('O''Brien'), names bound by the
// report's run, `&` (joins texts), the comparisons = <> < > <= >=, AND OR NOT,
// and a closed list of pure functions: UPPER, CLIP, SUB, LEN, INSTRING, INT,
// ROUND, ABS, FORMAT (with a picture), DATE and TODAY (the run time's clock).
// Nothing else exists: an expression cannot reach a file, a table, a process
// or the store, and its text is never handed on to be read as anything else.
// It is compiled once, checking every name, function and type, and then
// evaluated per row. A truth is the number 1 or 0; a number that is not 0 is
// true. Dividing by zero gives 0 in a report, as the run time's reports do.
// Errors name the character where the problem was found.
//
// Length and nesting are bounded, so a pasted or stored text can neither
// exhaust the stack nor take long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/result.h"

namespace vlt {

// The calculator's bounds. Depth counts the operands open at once: each
// opening parenthesis and leading minus, and the number inside them.
constexpr std::size_t kMaxExpressionLength = 400;
constexpr int kMaxExpressionDepth = 50;
// A report expression is kept in a field of 1024 characters.
constexpr std::size_t kMaxReportExpressionLength = 1024;

Result<Decimal> evaluateExpression(std::string_view text);

// ---- report expressions -----------------------------------------------------

enum class ValueKind { Number, Text, Date };

struct DateValue {
  int32_t day = 0;  // the run time's day number, 0 no date
  friend bool operator==(DateValue, DateValue) = default;
};

using ExpressionValue = std::variant<Decimal, std::string, DateValue>;

ValueKind kindOf(const ExpressionValue& value);

// What an expression may name. A report run's bound names answer it.
class ExpressionNames {
 public:
  virtual ~ExpressionNames() = default;
  struct Found {
    int slot = 0;  // handed back to value()
    ValueKind kind = ValueKind::Number;
  };
  // Names are matched without regard to case.
  virtual std::optional<Found> find(std::string_view name) const = 0;
  virtual ExpressionValue value(int slot) const = 0;
};

// A condition every row a filter passes must meet: one of the parts the
// filter joins with AND (at its top level) that compares a name with a
// value. The value is worked out once, when asked, from constants and the
// names `fixed` accepts (those that do not change from row to row), so a
// reader can hand the condition to the store instead of reading every row.
// The filter itself still decides: these conditions only narrow what it sees.
enum class Relation { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

struct RequiredComparison {
  int slot = 0;  // the name, on the left: "name relation value"
  Relation relation = Relation::Equal;
  ExpressionValue value;
};

class CompiledExpression {
 public:
  struct Node;
  ~CompiledExpression();
  CompiledExpression(CompiledExpression&&) noexcept;
  CompiledExpression& operator=(CompiledExpression&&) noexcept;

  ValueKind kind() const;
  // Evaluated over the names it was compiled against, as they stand now.
  // Fails only when a result is too large to hold.
  Result<ExpressionValue> evaluate() const;
  // A filter's verdict: true when the value is a number other than 0 or a
  // text other than blanks.
  Result<bool> test() const;
  // The name's slot when the whole expression is one bound name.
  std::optional<int> nameSlot() const;
  // Adds the slots of the names it reads to `slots` (a reader then fetches
  // only those).
  void addSlotsRead(std::vector<int>& slots) const;

 private:
  friend Result<CompiledExpression> compileExpression(std::string_view, const ExpressionNames&);
  friend std::vector<RequiredComparison> requiredComparisons(const CompiledExpression&,
                                                             const std::function<bool(int)>&);
  CompiledExpression(std::unique_ptr<Node> root, const ExpressionNames& names);
  std::unique_ptr<Node> root_;
  const ExpressionNames* names_;
};

// The names must outlive the compiled expression.
Result<CompiledExpression> compileExpression(std::string_view text, const ExpressionNames& names);

// The filter's required comparisons (above).
std::vector<RequiredComparison> requiredComparisons(const CompiledExpression& filter,
                                                    const std::function<bool(int slot)>& fixed);

}  // namespace vlt
