#include "platform/runtime/expression.h"

#include <string>

#include "platform/runtime/text.h"

namespace vlt {

namespace {

// Recursive descent; the first problem found is the one reported, and once
// there is one nothing more is worked out.
class Calculation {
 public:
  explicit Calculation(std::string_view text) : text_(text) {}

  Result<Decimal> run() {
    if (text_.size() > kMaxExpressionLength) return fail("the expression is too long");
    try {
      const Decimal value = sum();
      skipBlanks();
      if (!failed() && at_ != text_.size()) unexpected();
      if (failed()) return fail(error_);
      return value;
    } catch (const DecimalOverflow&) {
      return fail(failed() ? error_ : "the result is too large");
    }
  }

 private:
  bool failed() const { return !error_.empty(); }
  void problem(std::string text) {
    if (!failed()) error_ = std::move(text);
  }
  // Quotes the whole character at the reading point, never a piece of one.
  void unexpected() {
    if (at_ >= text_.size()) return problem("a number is missing");
    const std::string_view character = text_.substr(at_, characterBytes(text_.substr(at_), 1));
    problem(isValidUtf8(character) ? "unexpected \"" + std::string(character) + "\"" : "unexpected character");
  }

  void skipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  bool take(char c) {
    skipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  Decimal sum() {
    Decimal value = product();
    while (!failed()) {
      if (take('+')) value += product();
      else if (take('-')) value -= product();
      else break;
    }
    return value;
  }
  Decimal product() {
    Decimal value = factor();
    while (!failed()) {
      if (take('*')) {
        value *= factor();
      } else if (take('/')) {
        const Decimal divisor = factor();
        if (failed()) break;
        if (divisor.isZero()) problem("cannot divide by zero");
        else value /= divisor;
      } else {
        break;
      }
    }
    return value;
  }
  Decimal factor() {
    if (depth_ == kMaxExpressionDepth) {
      problem("the expression is nested too deeply");
      return Decimal();
    }
    ++depth_;
    Decimal value;
    if (take('-')) {
      value = -factor();
    } else if (take('(')) {
      value = sum();
      if (!failed() && !take(')')) problem("a \")\" is missing");
    } else {
      value = number();
    }
    --depth_;
    return value;
  }
  Decimal number() {
    skipBlanks();
    const std::size_t start = at_;
    while (at_ < text_.size() && ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == '.')) ++at_;
    const std::string_view digits = text_.substr(start, at_ - start);
    if (digits.empty()) {
      unexpected();
      return Decimal();
    }
    Result<Decimal> parsed = Decimal::parse(digits);
    if (!parsed) {
      problem("\"" + std::string(digits) + "\" is not a number");
      return Decimal();
    }
    return *parsed;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
  std::string error_;
};

}  // namespace

Result<Decimal> evaluateExpression(std::string_view text) { return Calculation(text).run(); }

}  // namespace vlt
