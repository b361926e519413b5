#include "platform/ui/calculator.h"

#include <string>

#include "platform/ui/window.h"

namespace vlt::ui {

namespace {

// Recursive descent over the expression; depth and length are bounded so a
// pasted text cannot exhaust the stack.
class Calculation {
 public:
  explicit Calculation(std::string_view text) : text_(text) {}

  Result<Decimal> run() {
    if (text_.size() > 400) return fail("the expression is too long");
    try {
      Decimal value = sum();
      skipBlanks();
      if (error_.empty() && at_ != text_.size()) error_ = "unexpected \"" + std::string(text_.substr(at_, 1)) + "\"";
      if (!error_.empty()) return fail(error_);
      return value;
    } catch (const DecimalOverflow&) {
      return fail("the result is too large");
    }
  }

 private:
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
    while (error_.empty()) {
      if (take('+')) value += product();
      else if (take('-')) value -= product();
      else break;
    }
    return value;
  }
  Decimal product() {
    Decimal value = factor();
    while (error_.empty()) {
      if (take('*')) {
        value *= factor();
      } else if (take('/')) {
        const Decimal divisor = factor();
        if (divisor.isZero()) {
          error_ = "cannot divide by zero";
          break;
        }
        value /= divisor;
      } else {
        break;
      }
    }
    return value;
  }
  Decimal factor() {
    if (++depth_ > 50) {
      error_ = "the expression is nested too deeply";
      return Decimal();
    }
    Decimal value;
    if (take('-')) {
      value = -factor();
    } else if (take('(')) {
      value = sum();
      if (error_.empty() && !take(')')) error_ = "a \")\" is missing";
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
    Result<Decimal> parsed = Decimal::parse(text_.substr(start, at_ - start));
    if (!parsed) {
      if (error_.empty()) error_ = at_ < text_.size() ? "unexpected \"" + std::string(text_.substr(at_, 1)) + "\"" : "a number is missing";
      return Decimal();
    }
    return *parsed;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
  std::string error_;
};

// The value without trailing zeros after the point: "50", "12.5".
std::string plain(const Decimal& value) {
  std::string text = value.toString();
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

Result<Decimal> calculate(std::string_view expression) { return Calculation(expression).run(); }

void runCalculator(Window& window, Control* field) {
  std::string display;
  if (auto* entry = dynamic_cast<Entry*>(field); entry && entry->numeric()) display = plain(entry->value().number());

  Window calc{"Calculator"};
  calc.setProcedure("Calculator");
  calc.entry(display).setUse("?Display");
  std::string problem;
  calc.display(problem).setUse("?Error");
  static const char* const kKeys[][2] = {{"7", "?Seven"}, {"8", "?Eight"}, {"9", "?Nine"}, {"/", "?Divide"},
                                         {"4", "?Four"},  {"5", "?Five"},  {"6", "?Six"},  {"*", "?Times"},
                                         {"1", "?One"},   {"2", "?Two"},   {"3", "?Three"}, {"-", "?Minus"},
                                         {"0", "?Zero"},  {".", "?Point"}, {"(", "?Open"}, {")", "?Close"},
                                         {"+", "?Plus"}};
  std::vector<std::pair<Button*, std::string>> appends;
  for (const auto& [label, use] : kKeys) appends.emplace_back(&calc.button(label).setUse(use), label);
  Button& equals = calc.button("=").setUse("?Equals");
  Button& clear = calc.button("C").setUse("?Clear");
  Button& ok = calc.button("OK").setDefault();
  Button& cancel = calc.button("Cancel");

  std::optional<Decimal> result;
  auto work = [&]() -> bool {
    Result<Decimal> value = calculate(display);
    if (!value) {
      problem = value.error().message;
      return false;
    }
    problem.clear();
    display = plain(*value);
    result = *value;
    return true;
  };
  while (auto event = calc.accept()) {
    if (event->kind != EventKind::Accepted) continue;
    for (const auto& [b, label] : appends)
      if (event->control == b) display += label;
    if (event->control == &equals) (void)work();
    if (event->control == &clear) {
      display.clear();
      problem.clear();
    }
    if (event->control == &cancel) {
      result.reset();
      calc.close();
    }
    if (event->control == &ok) {
      if (display.empty()) {
        result.reset();
        calc.close();
      } else if (work()) {
        calc.close();
      }
    }
  }
  if (!result || !field || field->readOnly()) return;
  (void)window.enter(*field, plain(*result));
}

}  // namespace vlt::ui
