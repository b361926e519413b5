// What a person types into the calculator. Whatever the text, working it out
// ends in a value or in an error worded in valid UTF-8. A second reading of
// the same grammar, by operator precedence over tokens rather than recursive
// descent, must agree on which texts are sound and on what they come to,
// wherever the text stays inside the reader's length and nesting bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/expression.h"
#include "platform/runtime/text.h"

namespace {

using vlt::Decimal;

void check(bool condition) {
  if (!condition) std::abort();
}

enum class Outcome { Value, BadText, Trouble };  // Trouble: division by zero or overflow

struct Reference {
  Outcome outcome = Outcome::BadText;
  Decimal value;
  int nesting = 0;  // opening parentheses and leading minuses, a bound on the depth
};

// Precedence reading: numbers go to a value stack, operators wait on their
// own stack until one that binds less tightly arrives. 'n' is a leading minus.
class PrecedenceReader {
 public:
  Reference read(std::string_view text) {
    Reference result;
    bool operand = true;  // an operand is expected next
    std::size_t at = 0;
    try {
      while (at < text.size()) {
        const char c = text[at];
        if (c == ' ') {
          ++at;
          continue;
        }
        if ((c >= '0' && c <= '9') || c == '.') {
          const std::size_t start = at;
          while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) ++at;
          vlt::Result<Decimal> number = Decimal::parse(text.substr(start, at - start));
          if (!operand || !number) return result;
          values_.push_back(*number);
          operand = false;
          continue;
        }
        ++at;
        if (operand) {
          if (c != '-' && c != '(') return result;
          ++result.nesting;
          pending_.push_back(c == '-' ? 'n' : '(');
        } else if (c == ')') {
          while (!pending_.empty() && pending_.back() != '(') apply();
          if (pending_.empty()) return result;
          pending_.pop_back();
        } else if (c == '+' || c == '-' || c == '*' || c == '/') {
          while (!pending_.empty() && pending_.back() != '(' && binding(pending_.back()) >= binding(c)) apply();
          pending_.push_back(c);
          operand = true;
        } else {
          return result;
        }
      }
      if (operand) return result;
      while (!pending_.empty()) {
        if (pending_.back() == '(') return result;
        apply();
      }
    } catch (const vlt::DecimalOverflow&) {
      troubled_ = true;
    }
    result.outcome = troubled_ ? Outcome::Trouble : Outcome::Value;
    if (!troubled_) result.value = values_.back();
    return result;
  }

 private:
  static int binding(char op) { return op == 'n' ? 3 : (op == '*' || op == '/') ? 2 : 1; }

  void apply() {
    const char op = pending_.back();
    pending_.pop_back();
    Decimal right = values_.back();
    values_.pop_back();
    if (op == 'n') {
      values_.push_back(-right);
      return;
    }
    Decimal& left = values_.back();
    if (op == '+') left += right;
    if (op == '-') left -= right;
    if (op == '*') left *= right;
    if (op == '/') {
      if (right.isZero()) troubled_ = true;
      else left /= right;
    }
  }

  std::vector<Decimal> values_;
  std::vector<char> pending_;
  bool troubled_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vlt::Result<Decimal> worked = vlt::evaluateExpression(text);
  if (!worked) check(!worked.error().message.empty() && vlt::isValidUtf8(worked.error().message));

  if (size > vlt::kMaxExpressionLength) return 0;
  const Reference reference = PrecedenceReader().read(text);
  if (reference.nesting + 1 > vlt::kMaxExpressionDepth) return 0;
  switch (reference.outcome) {
    case Outcome::Value:
      check(worked.ok() && *worked == reference.value && worked->places() == reference.value.places());
      break;
    case Outcome::BadText:
    case Outcome::Trouble:
      check(!worked.ok());
      break;
  }
  return 0;
}
