/*
 * Turns an expression's text into a tree of typed nodes and works the tree out. Parser checks the
 * grammar, the kinds of operands and the argument counts while it builds, so Evaluation can take
 * each operand as the kind the parser promised. The calculator uses both at once through
 * evaluateExpression, with no names. A report keeps the tree in a CompiledExpression and evaluates
 * it repeatedly, reading current values through its ExpressionNames. requiredComparisons walks the
 * same tree to find comparisons that a filter cannot be true without.
 */
#include "platform/runtime/expression.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/datetime.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"

namespace vlt {

// Whatever is neither a Decimal nor a string counts as a date, so a further alternative in the
// variant needs its own test here.
ValueKind kindOf(const ExpressionValue& value) {
  if (std::holds_alternative<Decimal>(value)) return ValueKind::Number;
  if (std::holds_alternative<std::string>(value)) return ValueKind::Text;
  return ValueKind::Date;
}

// A new function needs a row in kFunctions, a case for its kinds in Parser::call and a case in
// Evaluation::call, where one without a case would give 0.
enum class Function { Upper, Clip, Sub, Len, Instring, Int, Round, Abs, Format, Date, Today };

// The order matters: Evaluation::run recognises a comparison by its lying between Equal and
// GreaterEqual, so those six must stay together.
enum class Op {
  Literal, Name, Negate, Not, Add, Subtract, Multiply, Divide, Join,
  Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, And, Or, Call
};

// Which fields count depends on op: literal for Literal, slot for Name, function for Call. The
// kind is fixed while parsing, and for a sum it also tells the evaluation whether to give back a
// date.
struct CompiledExpression::Node {
  Op op = Op::Literal;
  ValueKind kind = ValueKind::Number;
  ExpressionValue literal;
  int slot = 0;
  Function function = Function::Upper;
  std::vector<std::unique_ptr<Node>> operands;
};

namespace {

using Node = CompiledExpression::Node;
using NodePtr = std::unique_ptr<Node>;

struct FunctionSpec {
  const char* name;
  Function function;
  std::size_t least;
  std::size_t most;
};

// The array size must grow with each row. The last two figures are the least and most arguments
// taken, both inclusive.
constexpr std::array<FunctionSpec, 11> kFunctions{{
    {"UPPER", Function::Upper, 1, 1},   {"CLIP", Function::Clip, 1, 1},
    {"SUB", Function::Sub, 3, 3},       {"LEN", Function::Len, 1, 1},
    {"INSTRING", Function::Instring, 2, 4}, {"INT", Function::Int, 1, 1},
    {"ROUND", Function::Round, 2, 2},   {"ABS", Function::Abs, 1, 1},
    {"FORMAT", Function::Format, 2, 2}, {"DATE", Function::Date, 3, 3},
    {"TODAY", Function::Today, 0, 0},
}};

// The sizes are compared first because std::equal takes its length from `a` alone and would read
// past a shorter `b`.
bool sameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::toupper(x) == std::toupper(y); });
}
bool wordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// A colon may continue a name but not start one, so a prefixed name such as JOB:Total is read as
// one word.
bool wordPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }

const char* kindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Number: return "a number";
    case ValueKind::Text: return "a text";
    case ValueKind::Date: return "a date";
  }
  return "a value";
}


// Recursive descent. The calculator reads arithmetic alone (no names given);
// a report expression reads the whole grammar. The first problem found is
// the one reported, and once there is one nothing more is worked out.
class Parser {
 public:
  // Null names select the calculator's grammar and limits. The text is only viewed, so it must
  // outlive the parser.
  Parser(std::string_view text, const ExpressionNames* names) : text_(text), names_(names) {}

  NodePtr run() {
    const std::size_t limit = names_ ? kMaxReportExpressionLength : kMaxExpressionLength;
    if (text_.size() > limit) {
      problem("the expression is too long");
      return nullptr;
    }
    NodePtr root = top();
    skipBlanks();
    // A complete expression may end before the text does: "2 3" parses as 2, and the leftover 3 is
    // reported here.
    if (!failed() && at_ != text_.size()) unexpected();
    return failed() ? nullptr : std::move(root);
  }

  // The problem, and where it was found when the text is a report's.
  Error error() const {
    if (!names_) return Error{error_};
    return Error{error_ + " at character " + std::to_string(errorAt_ + 1)};
  }

 private:
  bool failed() const { return !error_.empty(); }
  // Later problems are mostly consequences of the first, so they are ignored. failed() looks for a
  // nonempty message, so `text` must never be empty.
  void problem(std::string text, std::size_t at) {
    if (failed()) return;
    error_ = std::move(text);
    errorAt_ = at;
  }
  void problem(std::string text) { problem(std::move(text), at_); }
  // Quotes the whole character at the reading point, never a piece of one.
  void unexpected() {
    skipBlanks();
    if (at_ >= text_.size()) return problem(names_ ? "a value is missing" : "a number is missing");
    const std::string_view character = text_.substr(at_, characterBytes(text_.substr(at_), 1));
    problem(isValidUtf8(character) ? "unexpected \"" + std::string(character) + "\"" : "unexpected character");
  }

  void skipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  // Blanks stay skipped even when the symbol is absent; otherwise a miss leaves the reading point
  // alone, so callers can try one symbol after another.
  bool take(std::string_view symbol) {
    skipBlanks();
    if (text_.substr(at_, symbol.size()) != symbol) return false;
    at_ += symbol.size();
    return true;
  }
  // A whole word, without regard to case: OR is not the start of ORDER.
  bool takeWord(std::string_view word) {
    skipBlanks();
    std::size_t end = at_;
    while (end < text_.size() && wordPart(text_[end])) ++end;
    if (!sameWord(text_.substr(at_, end - at_), word)) return false;
    at_ = end;
    return true;
  }

  // A null operand is left out, so a failed operand can leave an AND, OR, NOT or join node short.
  // Such a tree is never evaluated: the recorded problem makes run() return null.
  static NodePtr make(Op op, ValueKind kind, NodePtr a = nullptr, NodePtr b = nullptr) {
    auto node = std::make_unique<Node>();
    node->op = op;
    node->kind = kind;
    if (a) node->operands.push_back(std::move(a));
    if (b) node->operands.push_back(std::move(b));
    return node;
  }
  // A null node passes because its problem is already recorded.
  bool need(const NodePtr& node, bool accepts, const char* what, std::size_t at) {
    if (!node || accepts) return true;
    problem(std::string(what) + " is needed here, not " + kindName(node->kind), at);
    return false;
  }
  // Dates count as numbers for function arguments, where their day number is used.
  static bool numeric(ValueKind kind) { return kind != ValueKind::Text; }

  // Brackets and function arguments come back here, so the calculator's brackets also hold
  // arithmetic alone.
  NodePtr top() { return names_ ? either() : sum(); }

  // Each level calls the next tighter one: OR, AND, NOT, comparison, &, sums, products, single
  // values. The operands of OR, AND and NOT need no kind check, since truth() takes every kind.
  NodePtr either() {
    NodePtr value = both();
    while (!failed() && takeWord("OR")) value = make(Op::Or, ValueKind::Number, std::move(value), both());
    return value;
  }
  NodePtr both() {
    NodePtr value = negation();
    while (!failed() && takeWord("AND")) value = make(Op::And, ValueKind::Number, std::move(value), negation());
    return value;
  }
  NodePtr negation() {
    // NOT sits above comparisons, so NOT A = B means NOT (A = B). It calls itself for NOT NOT,
    // hence the depth count.
    if (!takeWord("NOT")) return comparison();
    if (!deeper()) return nullptr;
    NodePtr value = make(Op::Not, ValueKind::Number, negation());
    --depth_;
    return value;
  }
  NodePtr comparison() {
    NodePtr left = join();
    // The two-character symbols come first; otherwise "<>" would be taken as "<" and leave a stray
    // ">".
    static constexpr std::array<std::pair<std::string_view, Op>, 6> kComparisons{{
        {"<>", Op::NotEqual}, {"<=", Op::LessEqual}, {">=", Op::GreaterEqual},
        {"=", Op::Equal}, {"<", Op::Less}, {">", Op::Greater},
    }};
    if (failed()) return left;
    for (const auto& [symbol, op] : kComparisons) {
      skipBlanks();
      const std::size_t at = at_;
      if (!take(symbol)) continue;
      NodePtr right = join();
      if (failed()) return nullptr;
      // Only text against non-text is refused; a date and a number compare by day number.
      if ((left->kind == ValueKind::Text) != (right->kind == ValueKind::Text)) {
        problem(std::string("cannot compare ") + kindName(left->kind) + " with " + kindName(right->kind), at);
        return nullptr;
      }
      // One comparison per level: "1 < 2 < 3" stops after the 2 and the second "<" is reported as
      // unexpected. Brackets allow it.
      return make(op, ValueKind::Number, std::move(left), std::move(right));
    }
    return left;
  }
  // & binds more loosely than +, so 'a' & 1 + 2 gives 'a3'. Any kind may be joined, and the result
  // is always text.
  NodePtr join() {
    NodePtr value = sum();
    while (!failed() && names_ && take("&")) value = make(Op::Join, ValueKind::Text, std::move(value), sum());
    return value;
  }
  NodePtr sum() {
    NodePtr value = product();
    while (!failed()) {
      skipBlanks();
      // Remembered before the operator is taken, so that a message about kinds points at the
      // operator.
      const std::size_t at = at_;
      Op op;
      if (take("+")) op = Op::Add;
      else if (take("-")) op = Op::Subtract;
      else break;
      NodePtr right = product();
      if (failed()) return nullptr;
      const ValueKind a = value->kind, b = right->kind;
      ValueKind result = ValueKind::Number;
      if (a == ValueKind::Text || b == ValueKind::Text) {
        problem("a number is needed here, not a text (join texts with &)", at);
        return nullptr;
      }
      if (op == Op::Add && a == ValueKind::Date && b == ValueKind::Date) {
        problem("two dates cannot be added", at);
        return nullptr;
      }
      if (op == Op::Subtract && a == ValueKind::Number && b == ValueKind::Date) {
        problem("a date cannot be taken from a number", at);
        return nullptr;
      }
      // A date plus or minus a number is a date, and so is a number plus a date. Date minus date
      // matches neither line and stays a number, the difference of the day numbers.
      if (a == ValueKind::Date && b == ValueKind::Number) result = ValueKind::Date;
      if (op == Op::Add && a == ValueKind::Number && b == ValueKind::Date) result = ValueKind::Date;
      value = make(op, result, std::move(value), std::move(right));
    }
    return value;
  }
  NodePtr product() {
    NodePtr value = factor();
    while (!failed()) {
      skipBlanks();
      const std::size_t at = at_;
      Op op;
      if (take("*")) op = Op::Multiply;
      else if (take("/")) op = Op::Divide;
      else break;
      NodePtr right = factor();
      if (failed()) return nullptr;
      if (!need(value, value->kind == ValueKind::Number, "a number", at) ||
          !need(right, right->kind == ValueKind::Number, "a number", at))
        return nullptr;
      value = make(op, ValueKind::Number, std::move(value), std::move(right));
    }
    return value;
  }
  // Bounds the recursion, so a long run of brackets, minus signs or NOTs cannot exhaust the stack.
  // Each true result must be paired with one --depth_.
  bool deeper() {
    if (depth_ == kMaxExpressionDepth) {
      problem("the expression is nested too deeply");
      return false;
    }
    ++depth_;
    return true;
  }
  NodePtr factor() {
    if (!deeper()) return nullptr;
    NodePtr value;
    // The quote and word tests below look at text_[at_] directly, so blanks must be gone before
    // them.
    skipBlanks();
    const std::size_t at = at_;
    if (take("-")) {
      // The minus applies to the next single value, so -2 * 3 is (-2) * 3, and 2 * -3 and --2 are
      // accepted.
      value = factor();
      if (value && need(value, value->kind == ValueKind::Number, "a number", at))
        value = make(Op::Negate, ValueKind::Number, std::move(value));
      else
        value = nullptr;
    } else if (take("(")) {
      value = top();
      if (!failed() && !take(")")) problem("a \")\" is missing");
    } else if (names_ && at_ < text_.size() && text_[at_] == '\'') {
      value = quoted();
    } else if (names_ && at_ < text_.size() && wordStart(text_[at_])) {
      value = named();
    } else {
      value = number();
    }
    // Reached on success and failure alike, which keeps the count balanced with deeper().
    --depth_;
    return failed() ? nullptr : std::move(value);
  }
  NodePtr number() {
    skipBlanks();
    const std::size_t start = at_;
    while (at_ < text_.size() && ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == '.')) ++at_;
    // Takes the whole run of digits and points, so "1.2.3" is refused and quoted in one piece. A
    // literal keeps its places: 1.50 joined to a text reads 1.50.
    const std::string_view digits = text_.substr(start, at_ - start);
    if (digits.empty()) {
      unexpected();
      return nullptr;
    }
    Result<Decimal> parsed = Decimal::parse(digits);
    if (!parsed) {
      problem("\"" + std::string(digits) + "\" is not a number", start);
      return nullptr;
    }
    NodePtr node = make(Op::Literal, ValueKind::Number);
    node->literal = *parsed;
    return node;
  }
  // 'text', a quote inside written twice.
  NodePtr quoted() {
    const std::size_t start = at_++;
    std::string text;
    while (true) {
      if (at_ >= text_.size()) {
        problem("the text has no closing quote", start);
        return nullptr;
      }
      if (text_[at_] == '\'') {
        // In 'it''s' the first of the two inner quotes sees the second, adds one quote and steps
        // over both. A quote followed by anything else ends the text.
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
          text += '\'';
          at_ += 2;
          continue;
        }
        ++at_;
        break;
      }
      text += text_[at_++];
    }
    NodePtr node = make(Op::Literal, ValueKind::Text);
    node->literal = std::move(text);
    return node;
  }
  NodePtr named() {
    const std::size_t start = at_;
    while (at_ < text_.size() && wordPart(text_[at_])) ++at_;
    const std::string_view word = text_.substr(start, at_ - start);
    skipBlanks();
    // A word before "(" is a function even with blanks between, so a name that is also a
    // function's is looked up as a name only without the bracket.
    if (at_ < text_.size() && text_[at_] == '(') return call(word, start);
    const std::optional<ExpressionNames::Found> found = names_->find(word);
    if (!found) {
      problem("unknown name \"" + std::string(word) + "\"", start);
      return nullptr;
    }
    // The kind is fixed here, so value(slot) must later give the same kind; the evaluation unpacks
    // operands by it without checking again.
    NodePtr node = make(Op::Name, found->kind);
    node->slot = found->slot;
    return node;
  }
  NodePtr call(std::string_view word, std::size_t start) {
    const auto spec = std::find_if(kFunctions.begin(), kFunctions.end(),
                                   [&](const FunctionSpec& f) { return sameWord(f.name, word); });
    if (spec == kFunctions.end()) {
      problem("unknown function \"" + std::string(word) + "\"", start);
      return nullptr;
    }
    take("(");
    NodePtr node = make(Op::Call, ValueKind::Number);
    node->function = spec->function;
    // Where each argument starts, so that a message about a wrong kind points at that argument and
    // not at the function.
    std::vector<std::size_t> places;
    if (!take(")")) {
      do {
        skipBlanks();
        places.push_back(at_);
        NodePtr operand = top();
        if (failed()) return nullptr;
        node->operands.push_back(std::move(operand));
      } while (take(","));
      if (!take(")")) {
        problem("a \")\" is missing");
        return nullptr;
      }
    }
    const std::size_t count = node->operands.size();
    // Must come before the checks of kinds, which index the operands by position and rely on the
    // least count being there.
    if (count < spec->least || count > spec->most) {
      const std::string wanted = spec->least == spec->most
                                     ? std::to_string(spec->least)
                                     : std::to_string(spec->least) + " to " + std::to_string(spec->most);
      problem(std::string(spec->name) + " takes " + wanted + " values", start);
      return nullptr;
    }
    // The kinds each function takes and gives.
    auto wants = [&](std::size_t i, bool text) {
      const ValueKind kind = node->operands[i]->kind;
      return need(node->operands[i], text ? kind == ValueKind::Text : numeric(kind), text ? "a text" : "a number",
                  places[i]);
    };
    // The node began as a number, so only the functions that give a text or a date set its kind.
    bool fits = true;
    switch (spec->function) {
      case Function::Upper:
      case Function::Clip:
        fits = wants(0, true);
        node->kind = ValueKind::Text;
        break;
      case Function::Sub:
        fits = wants(0, true) && wants(1, false) && wants(2, false);
        node->kind = ValueKind::Text;
        break;
      case Function::Len:
        fits = wants(0, true);
        break;
      case Function::Instring:
        // The step and the start are optional, so each is checked only when it was given.
        fits = wants(0, true) && wants(1, true) && (count < 3 || wants(2, false)) && (count < 4 || wants(3, false));
        break;
      case Function::Int:
      case Function::Abs:
        fits = wants(0, false);
        break;
      case Function::Round:
        fits = wants(0, false) && wants(1, false);
        break;
      case Function::Format:
        // Only the picture must be a text; the value may be of any kind, and the evaluation picks
        // the formatter by it.
        fits = wants(1, true);
        node->kind = ValueKind::Text;
        break;
      case Function::Date:
        fits = wants(0, false) && wants(1, false) && wants(2, false);
        node->kind = ValueKind::Date;
        break;
      case Function::Today:
        node->kind = ValueKind::Date;
        break;
    }
    return fits ? std::move(node) : nullptr;
  }

  std::string_view text_;
  const ExpressionNames* names_;
  std::size_t at_ = 0;
  int depth_ = 0;
  std::string error_;
  std::size_t errorAt_ = 0;
};

// ---- evaluation ---------------------------------------------------------------

struct Evaluation {
  // Null for the calculator, whose grammar yields no Name nodes to read it.
  const ExpressionNames* names;
  bool zeroDivisionFails;  // the calculator says so; a report gives 0
  std::string error;

  // A date stands for its day number. Texts must not come here; the parser's kind checks keep them
  // out.
  static Decimal number(const ExpressionValue& value) {
    if (const auto* d = std::get_if<DateValue>(&value)) return Decimal(d->day);
    return std::get<Decimal>(value);
  }
  // A value outside 64 bits throws DecimalOverflow, which evaluate() reports as a result that is
  // too large.
  static long long whole(const ExpressionValue& value) { return number(value).truncate(0).toInt64(); }
  static std::string text(const ExpressionValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* d = std::get_if<DateValue>(&value)) return formatDate(d->day, "@d2").valueOr("");
    return std::get<Decimal>(value).toString();
  }
  // A text is true unless clip leaves nothing of it, and a number or date is true unless it is
  // zero.
  static bool truth(const ExpressionValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return !clip(*s).empty();
    return !number(value).isZero();
  }
  static ExpressionValue flag(bool on) { return Decimal(on ? 1 : 0); }

  // An evaluation that has failed carries on with zeros; only its first
  // problem is told.
  void problem(std::string text) {
    if (error.empty()) error = std::move(text);
  }

  ExpressionValue run(const Node& node) {
    switch (node.op) {
      case Op::Literal: return node.literal;
      case Op::Name: return names->value(node.slot);
      case Op::Negate: return -number(run(*node.operands[0]));
      case Op::Not: return flag(!truth(run(*node.operands[0])));
      // The right side is worked out only when the left does not settle the answer, so a bad
      // FORMAT picture there raises no problem. OR does the same.
      case Op::And: return flag(truth(run(*node.operands[0])) && truth(run(*node.operands[1])));
      case Op::Or: return flag(truth(run(*node.operands[0])) || truth(run(*node.operands[1])));
      case Op::Join: return text(run(*node.operands[0])) + text(run(*node.operands[1]));
      case Op::Call: return call(node);
      default: break;
    }
    const ExpressionValue a = run(*node.operands[0]);
    const ExpressionValue b = run(*node.operands[1]);
    if (node.op >= Op::Equal && node.op <= Op::GreaterEqual) return compare(node.op, a, b);
    Decimal result;
    switch (node.op) {
      case Op::Add: result = number(a) + number(b); break;
      case Op::Subtract: result = number(a) - number(b); break;
      case Op::Multiply: result = number(a) * number(b); break;
      default:
        // The division still runs and gives 0, so the walk goes on; evaluate() returns the
        // recorded problem in place of the value.
        if (number(b).isZero() && zeroDivisionFails) problem("cannot divide by zero");
        result = number(a) / number(b);
        break;
    }
    // A date holds whole days, so any fraction is cut: day 100 plus 1.9 is day 101.
    if (node.kind == ValueKind::Date) return DateValue{static_cast<int32_t>(result.truncate(0).toInt64())};
    return result;
  }

  static ExpressionValue compare(Op op, const ExpressionValue& a, const ExpressionValue& b) {
    std::strong_ordering order = std::strong_ordering::equal;
    // Both texts pass through clip, so texts that differ only in what it removes are equal.
    // Testing `a` alone is enough, as the parser refuses a text against another kind.
    if (kindOf(a) == ValueKind::Text) order = clip(std::get<std::string>(a)) <=> clip(std::get<std::string>(b));
    else order = number(a) <=> number(b);
    switch (op) {
      case Op::Equal: return flag(order == 0);
      case Op::NotEqual: return flag(order != 0);
      case Op::Less: return flag(order < 0);
      case Op::Greater: return flag(order > 0);
      case Op::LessEqual: return flag(order <= 0);
      default: return flag(order >= 0);
    }
  }

  ExpressionValue call(const Node& node) {
    std::vector<ExpressionValue> values;
    // All arguments are worked out before the function is chosen, unlike the operands of AND and
    // OR.
    for (const auto& operand : node.operands) values.push_back(run(*operand));
    switch (node.function) {
      case Function::Upper: return upper(std::get<std::string>(values[0]));
      case Function::Clip: return clip(std::get<std::string>(values[0]));
      case Function::Sub: return sub(std::get<std::string>(values[0]), whole(values[1]), whole(values[2]));
      case Function::Len: return Decimal(static_cast<unsigned long long>(characterCount(std::get<std::string>(values[0]))));
      case Function::Instring: {
        // A step of 0 would never move on: it is taken as 1.
        const long long step = values.size() > 2 ? whole(values[2]) : 1;
        const long long start = values.size() > 3 ? whole(values[3]) : 1;
        return Decimal(static_cast<unsigned long long>(instring(std::get<std::string>(values[0]),
                                                               std::get<std::string>(values[1]),
                                                               step == 0 ? 1 : step, start)));
      }
      case Function::Int: return number(values[0]).truncate(0);
      case Function::Abs: return number(values[0]).abs();
      case Function::Round: {
        // The second value is a step, not a number of places. ROUND(12.34, 0.1) divides to 123.4,
        // rounds to 123 and multiplies back to 12.3; ROUND(1274, 50) gives 1250.
        const Decimal step = number(values[1]).abs();
        // A zero step leaves the value as it is. Without this test the division would give 0 and
        // so would the whole result.
        if (step.isZero()) return number(values[0]);
        return (number(values[0]) / step).round(0) * step;
      }
      case Function::Format: {
        const std::string& picture = std::get<std::string>(values[1]);
        Result<std::string> shown = std::string();
        if (const auto* d = std::get_if<DateValue>(&values[0])) shown = formatDate(d->day, picture);
        else if (const auto* s = std::get_if<std::string>(&values[0])) shown = format(*s, picture);
        else shown = format(std::get<Decimal>(values[0]), picture);
        if (!shown) {
          // The message quotes the picture; a picture that is not even text is not quoted.
          problem(isValidUtf8(shown.error().message) ? "FORMAT: " + shown.error().message
                                                     : std::string("FORMAT: the picture is not a picture"));
          // An empty text keeps the promised kind, so the functions around this one can still
          // unpack it while the walk finishes.
          return std::string();
        }
        return *shown;
      }
      case Function::Date: {
        // The clamp brings each part into the range of int before the cast, so an oversized part
        // cannot wrap into a plausible one.
        auto part = [&](int i) { return static_cast<int>(std::clamp(whole(values[i]), -100000LL, 100000LL)); };
        return DateValue{vlt::date(part(0), part(1), part(2))};
      }
      // Asked at each evaluation, not when the expression is compiled, so a kept expression does
      // not freeze the date.
      case Function::Today: return DateValue{today()};
    }
    return Decimal(0);
  }

  Result<ExpressionValue> evaluate(const Node& root) {
    try {
      ExpressionValue value = run(root);
      // Checked only after the whole walk, since a problem does not stop it.
      if (!error.empty()) return Error{error};
      return value;
    } catch (const DecimalOverflow&) {
      // A problem recorded before the overflow came first and is the one reported.
      return Error{error.empty() ? "the result is too large" : error};
    }
  }
};

}  // namespace

// Passing null names allows arithmetic only, and `true` makes division by zero an error. With
// number literals as the only values, the result is sure to be a Decimal.
Result<Decimal> evaluateExpression(std::string_view text) {
  Parser parser(text, nullptr);
  const NodePtr root = parser.run();
  if (!root) return parser.error();
  Evaluation evaluation{nullptr, true, {}};
  Result<ExpressionValue> value = evaluation.evaluate(*root);
  if (!value) return value.error();
  return std::get<Decimal>(*value);
}

// Only the address of `names` is kept, so that object must outlive the expression and stay where
// it is.
CompiledExpression::CompiledExpression(std::unique_ptr<Node> root, const ExpressionNames& names)
    : root_(std::move(root)), names_(&names) {}
// The destructor and the moves are defined here because unique_ptr needs the complete Node to
// delete it. An expression that has been moved from has no tree and must not be used except to be
// assigned or destroyed.
CompiledExpression::~CompiledExpression() = default;
CompiledExpression::CompiledExpression(CompiledExpression&&) noexcept = default;
CompiledExpression& CompiledExpression::operator=(CompiledExpression&&) noexcept = default;

ValueKind CompiledExpression::kind() const { return root_->kind; }

Result<ExpressionValue> CompiledExpression::evaluate() const {
  Evaluation evaluation{names_, false, {}};
  return evaluation.evaluate(*root_);
}

// Gives a slot only when the whole expression is one name. Brackets leave no node behind, so "(X)"
// counts as well.
std::optional<int> CompiledExpression::nameSlot() const {
  if (root_->op != Op::Name) return std::nullopt;
  return root_->slot;
}

namespace {
// Appends in reading order and keeps duplicates: a name used twice is listed twice.
void addSlots(const Node& node, std::vector<int>& slots) {
  if (node.op == Op::Name) slots.push_back(node.slot);
  for (const NodePtr& operand : node.operands) addSlots(*operand, slots);
}
}  // namespace

void CompiledExpression::addSlotsRead(std::vector<int>& slots) const { addSlots(*root_, slots); }

// A failed evaluation comes back as an error, which callers must tell apart from a condition that
// is false.
Result<bool> CompiledExpression::test() const {
  Result<ExpressionValue> value = evaluate();
  if (!value) return value.error();
  return Evaluation::truth(*value);
}

Result<CompiledExpression> compileExpression(std::string_view text, const ExpressionNames& names) {
  Parser parser(text, &names);
  NodePtr root = parser.run();
  if (!root) return parser.error();
  return CompiledExpression(std::move(root), names);
}

namespace {

// Whether the node reads only constants and names `fixed` accepts.
bool readsOnlyFixed(const Node& node, const std::function<bool(int)>& fixed) {
  if (node.op == Op::Name) return fixed(node.slot);
  // A node without operands passes, so literals and TODAY() count as fixed.
  return std::all_of(node.operands.begin(), node.operands.end(),
                     [&](const NodePtr& operand) { return readsOnlyFixed(*operand, fixed); });
}

// Mirrored means that the name stood on the right: 5 < X is the same as X > 5, so the direction
// turns round. Equal and NotEqual read the same both ways, and any other operator gives nothing.
std::optional<Relation> relationOf(Op op, bool mirrored) {
  switch (op) {
    case Op::Equal: return Relation::Equal;
    case Op::NotEqual: return Relation::NotEqual;
    case Op::Less: return mirrored ? Relation::Greater : Relation::Less;
    case Op::Greater: return mirrored ? Relation::Less : Relation::Greater;
    case Op::LessEqual: return mirrored ? Relation::GreaterEqual : Relation::LessEqual;
    case Op::GreaterEqual: return mirrored ? Relation::LessEqual : Relation::GreaterEqual;
    default: return std::nullopt;
  }
}

void collectRequired(const Node& node, const ExpressionNames& names, const std::function<bool(int)>& fixed,
                     std::vector<RequiredComparison>& out) {
  // Both sides of an AND must be true for the filter to be true, so each is searched. The sides of
  // an OR, or the inside of a NOT, carry no such promise and are left out.
  if (node.op == Op::And) {
    for (const NodePtr& operand : node.operands) collectRequired(*operand, names, fixed, out);
    return;
  }
  if (node.operands.size() != 2) return;
  // The name is looked for on the left first, then on the right. The return after the first match
  // keeps one comparison from being listed twice when both sides are fixed names.
  for (const bool mirrored : {false, true}) {
    const Node& name = *node.operands[mirrored ? 1 : 0];
    const Node& other = *node.operands[mirrored ? 0 : 1];
    const std::optional<Relation> relation = relationOf(node.op, mirrored);
    if (!relation || name.op != Op::Name || !readsOnlyFixed(other, fixed)) continue;
    Evaluation evaluation{&names, false, {}};
    // The other side is worked out now, so the result holds the fixed names' values at the moment
    // of this call.
    Result<ExpressionValue> value = evaluation.evaluate(other);
    if (!value) continue;  // the filter tells the failure when it runs
    out.push_back(RequiredComparison{name.slot, *relation, std::move(*value)});
    return;
  }
}

}  // namespace

// The list is necessary but not sufficient: A = 1 AND (B = 2 OR C = 3) gives only A = 1. It can
// narrow what is read, but the filter itself must still be tested.
std::vector<RequiredComparison> requiredComparisons(const CompiledExpression& filter,
                                                    const std::function<bool(int)>& fixed) {
  std::vector<RequiredComparison> out;
  collectRequired(*filter.root_, *filter.names_, fixed, out);
  return out;
}

}  // namespace vlt
