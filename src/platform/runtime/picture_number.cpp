#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "platform/runtime/picture_kinds.h"
#include "platform/runtime/text.h"

namespace vlt {
namespace {
using picture_text::isDigit;
using picture_text::lower;

constexpr int kMaxSize = 255;

// Takes "$" or a text between tildes from the front of `s`; false when
// neither stands there.
Result<bool> takeCurrency(std::string_view& s, std::string& currency) {
  if (s.empty()) return false;
  if (s.front() == '$') {
    currency = "$";
    s.remove_prefix(1);
    return true;
  }
  if (s.front() != '~') return false;
  auto close = s.find('~', 1);
  if (close == std::string_view::npos) return fail("a currency text has no closing '~'");
  std::string_view text = s.substr(1, close - 1);
  // Typed entries drop the currency before reading the number, so it must
  // not be mistaken for part of one.
  if (text.find_first_of("0123456789") != std::string_view::npos)
    return fail("a currency text cannot hold digits");
  if (text.find_first_not_of(" .,-()`*_") == std::string_view::npos)
    return fail("a currency text needs a character of its own");
  currency = std::string(text);
  s.remove_prefix(close + 1);
  return true;
}

// ".2", "`2" or "v2" at the front of `s`.
bool startsPlaces(std::string_view s) {
  return s.size() >= 2 && (s[0] == '.' || s[0] == '`' || lower(s[0]) == 'v') && isDigit(s[1]);
}

std::string grouped(const std::string& digits, char grouping) {
  if (grouping == 0) return digits;
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(grouping);
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace

Result<NumberPicture> NumberPicture::parse(std::string_view s) {
  NumberPicture p;
  auto before = takeCurrency(s, p.currency);
  if (!before) return before.error();
  p.currencyBefore = *before;

  if (!s.empty() && (s.front() == '-' || s.front() == '(')) {
    p.sign = s.front() == '-' ? Sign::Leading : Sign::Parentheses;
    s.remove_prefix(1);
  }
  if (!s.empty() && (s.front() == '_' || s.front() == '*' || (s.front() == '0' && s.size() > 1 && isDigit(s[1])))) {
    p.fill = s.front() == '_' ? ' ' : s.front();
    s.remove_prefix(1);
  }
  p.size = picture_text::leadingNumber(s);
  if (p.size < 0) return fail("it gives no size");
  if (p.size < 1 || p.size > kMaxSize) return fail(fmt::format("the size must be 1 to {}", kMaxSize));

  // A '-' right after the size groups digits only when more of the number's
  // layout follows; at the end it is the trailing minus.
  bool groupingGiven = false;
  if (!s.empty() && !startsPlaces(s)) {
    char c = s.front();
    bool hyphen = c == '-' && s.size() > 1 && (startsPlaces(s.substr(1)) || s[1] == '-' || s[1] == ')');
    if (c == '.' || c == '_' || hyphen) {
      p.grouping = c == '_' ? ' ' : c;
      groupingGiven = true;
      s.remove_prefix(1);
    }
  }
  if (startsPlaces(s)) {
    char mark = lower(s.front());
    p.decimalMark = mark == '.' ? '.' : (mark == '`' ? ',' : 0);
    s.remove_prefix(1);
    p.places = picture_text::leadingNumber(s);
    if (p.places > Decimal::kMaxPlaces) return fail(fmt::format("more than {} places", Decimal::kMaxPlaces));
    if (groupingGiven && p.grouping == p.decimalMark)
      return fail("the grouping and the decimal mark are the same character");
  }
  // Zero and blank fills write plain digits; a decimal comma groups with periods.
  if (!groupingGiven && p.fill != '0' && p.fill != ' ') p.grouping = p.decimalMark == ',' ? '.' : ',';

  bool closed = false;
  if (!s.empty() && s.front() == '-') {
    if (p.sign != Sign::None) return fail("it has two signs");
    p.sign = Sign::Trailing;
    s.remove_prefix(1);
  } else if (!s.empty() && s.front() == ')') {
    if (p.sign != Sign::Parentheses) return fail("')' closes no '('");
    closed = true;
    s.remove_prefix(1);
  }
  if (p.sign == Sign::Parentheses && !closed) return fail("'(' is not closed by ')'");

  std::string appended;
  auto after = takeCurrency(s, appended);
  if (!after) return after.error();
  if (*after) {
    if (!p.currency.empty()) return fail("it has two currencies");
    p.currency = std::move(appended);
  }
  if (!s.empty() && lower(s.front()) == 'b') {
    p.blankWhenZero = true;
    s.remove_prefix(1);
  }
  if (!s.empty()) return fail(fmt::format("\"{}\" is not understood", s));
  return p;
}

int NumberPicture::width() const { return size + (currencyBefore ? 0 : static_cast<int>(characterCount(currency))); }

std::string NumberPicture::format(const Decimal& value) const {
  Decimal rounded = value.round(places);
  if (rounded.isZero() && blankWhenZero) return std::string(width(), ' ');

  std::string text = rounded.abs().toString();
  auto point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  fraction.resize(places, '0');

  std::string number;
  if (decimalMark == 0) {
    std::string digits = whole + fraction;
    auto first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    number = grouped(digits.substr(first), grouping);
  } else {
    number = grouped(whole, grouping);
    if (places > 0) number += decimalMark + fraction;
  }

  // Trailing signs keep their place on positive values so columns of
  // numbers stay aligned on the decimal mark.
  bool negative = rounded.sign() < 0;
  std::string lead, trail;
  switch (sign) {
    case Sign::None: break;
    case Sign::Leading: lead = negative ? "-" : ""; break;
    case Sign::Trailing: trail = negative ? "-" : " "; break;
    case Sign::Parentheses:
      lead = negative ? "(" : "";
      trail = negative ? ")" : " ";
      break;
  }

  // Without a fill the currency and sign float next to the digits; a fill
  // stands between them and the digits (a blank fill leaves the sign floating).
  std::string ahead = currencyBefore ? currency : std::string();
  std::string left, right;
  char pad = ' ';
  if (fill == 0) {
    right = lead + ahead + number + trail;
  } else if (fill == ' ') {
    left = ahead;
    right = lead + number + trail;
  } else {
    left = ahead + lead;
    right = number + trail;
    pad = fill;
  }
  int used = static_cast<int>(characterCount(left) + characterCount(right));
  if (used > size) return std::string(width(), '#');
  return left + std::string(size - used, pad) + right + (currencyBefore ? std::string() : currency);
}

Result<Decimal> NumberPicture::read(std::string_view text) const {
  auto bad = [&]() -> Result<Decimal> { return fail(fmt::format("\"{}\" is not a number", text)); };

  std::string kept;  // without blanks, currency and asterisk fill
  for (std::string_view rest = text; !rest.empty();) {
    if (!currency.empty() && rest.substr(0, currency.size()) == currency) {
      rest.remove_prefix(currency.size());
      continue;
    }
    char c = rest.front();
    rest.remove_prefix(1);
    if (c == ' ' || c == '\t' || c == '$' || (c == '*' && fill == '*')) continue;
    kept.push_back(c);
  }
  if (kept.empty()) return Decimal(0);

  std::string_view v = kept;
  bool negative = false;
  if (v.size() >= 2 && v.front() == '(' && v.back() == ')') {
    negative = true;
    v = v.substr(1, v.size() - 2);
  } else if (v.front() == '-' || v.front() == '+') {
    negative = v.front() == '-';
    v.remove_prefix(1);
  } else if (v.back() == '-') {
    negative = true;
    v.remove_suffix(1);
  }

  const char mark = decimalMark == ',' ? ',' : '.';
  const char usualGrouping = mark == '.' ? ',' : '.';
  std::string plain;
  bool marked = false;
  for (size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    bool betweenDigits = i > 0 && isDigit(v[i - 1]) && i + 1 < v.size() && isDigit(v[i + 1]);
    bool groups = !marked && betweenDigits;
    if (isDigit(c)) {
      plain.push_back(c);
    } else if (groups && grouping != 0 && c == grouping) {
      continue;
    } else if (c == mark && !marked) {
      marked = true;
      plain.push_back('.');
    } else if (groups && c == usualGrouping) {
      continue;
    } else {
      return bad();
    }
  }
  if (plain.find_first_of("0123456789") == std::string::npos) return bad();
  auto value = Decimal::parse(plain);
  if (!value && marked) {
    // Zeros closing the places add nothing; without them a wide value may fit.
    while (plain.back() == '0') plain.pop_back();
    if (plain.back() == '.') plain.push_back('0');
    value = Decimal::parse(plain);
  }
  if (!value) return bad();
  Decimal result = *value;
  if (decimalMark == 0 && !marked) result = Decimal::fromUnits(result.units(), places);
  return negative ? -result : result;
}

}  // namespace vlt
