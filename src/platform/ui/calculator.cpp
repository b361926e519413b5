/*
 * Puts up a window of keys over a one-line expression, works the expression out on request and
 * enters the answer in the calling field. The buttons and the display entry share one string, so
 * pressed keys and typed text build the same expression. The event loop runs until accept() yields
 * nothing; the answer is held aside meanwhile and reaches the field only after the loop has ended.
 */
#include "platform/ui/calculator.h"

#include <string>

#include "platform/runtime/expression.h"
#include "platform/ui/window.h"

namespace vlt::ui {

namespace {

// The value without trailing zeros after the point: "50", "12.5".
std::string plain(const Decimal& value) {
  // "50.00" loses its zeros, then its point, and gives "50". A text with no point must return
  // first, or "50" would shrink to "5".
  std::string text = value.toString();
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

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
  // Success writes the answer back into the display, so further keys go on from it: "2+3" becomes
  // "5", and pressing * and 4 then makes "5*4".
  auto work = [&]() -> bool {
    Result<Decimal> value = evaluateExpression(display);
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
      // A blank display closes with no result and skips the evaluation, while a failed evaluation
      // leaves the window open with its message showing.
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
