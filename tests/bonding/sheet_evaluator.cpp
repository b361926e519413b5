/*
 * Works out the cells of an exported report sheet inside the tests, without a spreadsheet program.
 * A Sheet holds the export rows and finds cells by name. For a formula, value() runs a
 * recursive-descent parser that computes as it reads and calls back into the sheet for each cell
 * it meets, so formulas built on other formulas are solved depth first. Nothing is cached, and
 * formulas must not refer back to themselves. Unknown functions, unread text and a division by
 * zero that counts end in an exception.
 */
#include "sheet_evaluator.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace vltjc::testing {

namespace {

struct CellRef {
  std::size_t row = 0, column = 0;  // from 0
};

// One column letter and a row counted from 1: "B12" gives column 1, row 11.
CellRef parseRef(const std::string& name) {
  CellRef ref;
  ref.column = static_cast<std::size_t>(name.at(0) - 'A');
  ref.row = std::stoul(name.substr(1)) - 1;
  return ref;
}

// Drops thousands commas, then requires the whole text to be a number: "1,234.50" gives 1234.5,
// while "12 jobs" and an empty cell give nothing.
std::optional<double> number(std::string text) {
  std::string digits;
  for (char c : text)
    if (c != ',') digits += c;
  if (digits.empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    const double value = std::stod(digits, &used);
    if (used == digits.size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

double roundHalfAway(double value, int places) {
  const double scale = std::pow(10.0, places);
  return std::round(value * scale) / scale;
}

// One method per level of precedence, loosest first: comparison, sum, product, unary, primary.
// Each leaves pos_ just after what it read. Blanks are not skipped, so formulas must be written
// without them.
class Parser {
 public:
  Parser(std::string text, std::function<double(CellRef)> cell) : text_(std::move(text)), cell_(std::move(cell)) {}

  double parse() {
    const double value = comparison();
    if (pos_ != text_.size()) throw std::runtime_error("unread formula text: " + text_.substr(pos_));
    return value;
  }

 private:
  // Gives '\0' at the end of the text, so callers can test the next character without a bounds
  // check.
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void expect(char c) {
    if (peek() != c) throw std::runtime_error(std::string("expected ") + c + " in " + text_);
    ++pos_;
  }

  double comparison() {
    double left = sum();
    for (;;) {
      // Two-character operators come first, or "<=" would be taken as "<" with a stray "=" after
      // it. The result is 1 or 0.
      if (text_.compare(pos_, 2, "<>") == 0) { pos_ += 2; left = left != sum(); continue; }
      if (text_.compare(pos_, 2, "<=") == 0) { pos_ += 2; left = left <= sum(); continue; }
      if (text_.compare(pos_, 2, ">=") == 0) { pos_ += 2; left = left >= sum(); continue; }
      if (peek() == '<') { ++pos_; left = left < sum(); continue; }
      if (peek() == '>') { ++pos_; left = left > sum(); continue; }
      if (peek() == '=') { ++pos_; left = left == sum(); continue; }
      return left;
    }
  }
  double sum() {
    double value = product();
    while (peek() == '+' || peek() == '-') {
      const char op = text_[pos_++];
      const double right = product();
      value = op == '+' ? value + right : value - right;
    }
    return value;
  }
  double product() {
    double value = unary();
    while (peek() == '*' || peek() == '/') {
      const char op = text_[pos_++];
      const double right = unary();
      // In a branch not taken, the quotient becomes 0 and parsing goes on.
      if (op == '/' && right == 0 && live_) throw std::runtime_error("#DIV/0! in " + text_);
      value = op == '*' ? value * right : (right == 0 ? 0 : value / right);
    }
    return value;
  }
  double unary() {
    if (peek() == '-') { ++pos_; return -unary(); }
    return primary();
  }
  std::vector<CellRef> range() {
    const CellRef first = ref();
    expect(':');
    const CellRef last = ref();
    std::vector<CellRef> cells;
    // Walks down the first cell's column only: "B3:B5" gives three cells.
    for (std::size_t r = first.row; r <= last.row; ++r) cells.push_back({r, first.column});
    return cells;
  }
  CellRef ref() {
    std::string name(1, text_[pos_++]);
    while (std::isdigit(static_cast<unsigned char>(peek()))) name += text_[pos_++];
    return parseRef(name);
  }
  double primary() {
    if (peek() == '(') {
      ++pos_;
      const double value = comparison();
      expect(')');
      return value;
    }
    if (std::isdigit(static_cast<unsigned char>(peek()))) {
      std::size_t used = 0;
      const double value = std::stod(text_.substr(pos_), &used);
      pos_ += used;
      return value;
    }
    std::string name;
    while (std::isupper(static_cast<unsigned char>(peek()))) name += text_[pos_++];
    // Letters followed by "(" are a function, otherwise the column of a cell.
    if (peek() != '(') {
      while (std::isdigit(static_cast<unsigned char>(peek()))) name += text_[pos_++];
      return cell_(parseRef(name));
    }
    ++pos_;
    double value = 0;
    if (name == "SUM") {
      for (const CellRef& c : range()) value += cell_(c);
    } else if (name == "SUMIF") {
      const std::vector<CellRef> cells = range();
      expect(',');
      expect('"');
      // The condition is one sign and a number in quotes. Over 5, -3 and -2, "<0" gives -5.
      const char op = text_[pos_++];
      const double bound = std::stod(text_.substr(pos_));
      pos_ = text_.find('"', pos_) + 1;
      for (const CellRef& c : cells) {
        const double v = cell_(c);
        if (op == '<' ? v < bound : v > bound) value += v;
      }
    } else if (name == "IF") {
      // Only the chosen branch counts, as in a spreadsheet: the other may
      // divide by zero.
      const bool live = live_;
      const double test = comparison();
      expect(',');
      // Both branches must be parsed to move pos_ past them. Joining with `live` keeps an IF
      // nested in a dead branch dead. With B2 at 0, IF(B2=0,0,A2/B2) gives 0 without an error.
      live_ = live && test != 0;
      const double yes = comparison();
      expect(',');
      live_ = live && test == 0;
      const double no = comparison();
      live_ = live;
      value = test != 0 ? yes : no;
    } else if (name == "AND") {
      value = comparison() != 0;
      while (peek() == ',') {
        ++pos_;
        // comparison() stands on the left so that it runs even after a false argument. The other
        // way round, && would skip it and leave its text unread.
        value = comparison() != 0 && value != 0;
      }
    } else if (name == "ROUND") {
      const double x = comparison();
      expect(',');
      value = roundHalfAway(x, static_cast<int>(comparison()));
    } else {
      throw std::runtime_error("unknown function " + name);
    }
    expect(')');
    return value;
  }

  std::string text_;
  std::function<double(CellRef)> cell_;
  std::size_t pos_ = 0;
  bool live_ = true;  // false inside the branch an IF does not take
};

}  // namespace

// Uses the same exportRows as the written file, so cell names match it.
Sheet::Sheet(const std::vector<std::string>& lines, const vlt::report::FormulaCells& formulas)
    : rows_(vlt::report::exportRows(lines, formulas)) {}

std::string Sheet::text(const std::string& name) const {
  const CellRef ref = parseRef(name);
  if (ref.row >= rows_.size() || ref.column >= rows_[ref.row].cells.size()) return {};
  return rows_[ref.row].cells[ref.column].text;
}

bool Sheet::isFormula(const std::string& name) const {
  const CellRef ref = parseRef(name);
  return ref.row < rows_.size() && ref.column < rows_[ref.row].cells.size() &&
         rows_[ref.row].cells[ref.column].formula;
}

// A cell that is text or lies outside the sheet gives no value when asked for directly, but counts
// as 0 inside a formula.
std::optional<double> Sheet::value(const std::string& name) const {
  // The lambda captures itself by reference so that a formula can evaluate the cells it names; it
  // is valid only during this call.
  const std::function<double(CellRef)> cell = [this, &cell](CellRef ref) -> double {
    if (ref.row >= rows_.size() || ref.column >= rows_[ref.row].cells.size()) return 0;
    const vlt::report::ExportCell& c = rows_[ref.row].cells[ref.column];
    // substr(1) drops the leading "=", which the parser does not accept.
    if (c.formula) return Parser(c.text.substr(1), cell).parse();
    return number(c.text).value_or(0);  // text counts as nothing in sums
  };
  const CellRef ref = parseRef(name);
  if (ref.row >= rows_.size() || ref.column >= rows_[ref.row].cells.size()) return std::nullopt;
  const vlt::report::ExportCell& c = rows_[ref.row].cells[ref.column];
  if (c.formula) return cell(ref);
  return number(c.text);
}

}  // namespace vltjc::testing
