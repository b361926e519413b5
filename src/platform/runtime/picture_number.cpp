#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "platform/runtime/digits.h"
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
    currency.assign(1, '$');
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

  // The magnitude's digits with exactly `places` places, in one buffer: at
  // least one whole digit, the places rounding left out written as zeros.
  // Every report prints thousands of numbers, so nothing here is a string
  // until the result.
  const __int128 units = rounded.units();
  unsigned __int128 magnitude = units < 0 ? -static_cast<unsigned __int128>(units) : units;
  char digits[96];
  char* end = digits + sizeof digits;
  for (int i = places; i > rounded.places(); --i) *--end = '0';
  const char* first = digitsBefore(end, magnitude, rounded.places() + 1);
  std::string_view all(first, static_cast<std::size_t>(digits + sizeof digits - first));
  std::string_view whole = all.substr(0, all.size() - static_cast<std::size_t>(places));
  std::string_view fraction = all.substr(whole.size());

  // Without a decimal mark the places are digits like the others, and
  // leading zeros go (one digit stays).
  std::string_view grouped = whole;
  if (decimalMark == 0) grouped = all.substr(std::min(all.find_first_not_of('0'), all.size() - 1));
  const std::size_t groupMarks = grouping == 0 || grouped.empty() ? 0 : (grouped.size() - 1) / 3;
  const std::size_t numberSize =
      grouped.size() + groupMarks + (decimalMark != 0 && places > 0 ? 1 + fraction.size() : 0);

  // Trailing signs keep their place on positive values so columns of
  // numbers stay aligned on the decimal mark.
  bool negative = rounded.sign() < 0;
  std::string_view lead, trail;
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
  std::string_view ahead = currencyBefore ? std::string_view(currency) : std::string_view();
  const std::size_t taken = characterCount(ahead) + lead.size() + numberSize + trail.size();
  if (taken > static_cast<std::size_t>(size)) return std::string(width(), '#');
  const std::size_t padding = static_cast<std::size_t>(size) - taken;

  std::string out;
  out.reserve(static_cast<std::size_t>(size) + currency.size() + ahead.size());
  auto number = [&] {
    for (std::size_t i = 0; i < grouped.size(); ++i) {
      if (i > 0 && groupMarks > 0 && (grouped.size() - i) % 3 == 0) out += grouping;
      out += grouped[i];
    }
    if (decimalMark != 0 && places > 0) {
      out += decimalMark;
      out += fraction;
    }
  };
  if (fill == 0) {
    out.append(padding, ' ');
    out += lead;
    out += ahead;
  } else if (fill == ' ') {
    out += ahead;
    out.append(padding, ' ');
    out += lead;
  } else {
    out += ahead;
    out += lead;
    out.append(padding, fill);
  }
  number();
  out += trail;
  if (!currencyBefore) out += currency;
  return out;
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
    // Zeros closing the places add nothing; without them a wide value may
    // fit. One place is kept where there is room for it; the widest whole
    // numbers have none, and a point left last adds no digit.
    while (plain.back() == '0') plain.pop_back();
    value = Decimal::parse(plain.back() == '.' ? plain + '0' : plain);
    if (!value) value = Decimal::parse(plain);
  }
  if (!value) return bad();
  Decimal result = *value;
  if (decimalMark == 0 && !marked) result = Decimal::fromUnits(result.units(), places);
  return negative ? -result : result;
}

}  // namespace vlt
