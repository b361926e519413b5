#include <array>
#include <charconv>
#include <vector>

#include <fmt/format.h>

#include "platform/runtime/datetime.h"
#include "platform/runtime/month_names.h"
#include "platform/runtime/picture_kinds.h"
#include "platform/runtime/text.h"

namespace vlt {
namespace {
using picture_text::isDigit;
using picture_text::lower;

// Date layouts, by number. m and d: month and day in two places, blank-padded
// unless the picture zero-fills; M and D: always two digits; e: the day as it
// is, two digits when zero-filled; y and Y: two- and four-digit year; N: the
// month in three capitals; L: the month written out; '/': the separator.
constexpr std::array<std::string_view, 19> kDateLayouts = {
    "",      "m/D/y", "m/D/Y", "N d,Y", "L e, Y", "d/M/y", "d/M/Y", "d N y", "d N Y", "y/M/D",
    "Y/M/D", "yMD",   "YMD",   "m/y",   "m/Y",    "y/M",   "Y/M",   "M/D/Y", "L e, Y"};

// Time layouts, by number. h: the hour in two places, blank-padded unless the
// picture zero-fills (1 to 12 when AM/PM follows); M, S: minutes and seconds;
// p: AM or PM; ':': the separator. The system's short and long times (7, 8)
// are the 12-hour forms.
constexpr std::array<std::string_view, 9> kTimeLayouts = {"",       "h:M",  "hM",   "h:Mp",  "h:M:S",
                                                          "hMS",    "h:M:Sp", "h:Mp", "h:M:Sp"};

// "d01b", "t3." and the like: [0]number[separator][b].
struct Layout {
  int number = 0;
  bool zeroFill = false;
  char separator = 0;
};

Result<Layout> parseLayout(std::string_view s, int last) {
  Layout layout;
  if (s.size() > 1 && s[0] == '0' && isDigit(s[1])) {
    layout.zeroFill = true;
    s.remove_prefix(1);
  }
  layout.number = picture_text::leadingNumber(s);
  if (layout.number < 1 || layout.number > last) return fail(fmt::format("the layout must be 1 to {}", last));
  if (!s.empty()) {
    switch (s.front()) {
      case '.': layout.separator = '.'; break;
      case '`': layout.separator = ','; break;
      case '-': layout.separator = '-'; break;
      case '_': layout.separator = ' '; break;
      default: break;
    }
    if (layout.separator != 0) s.remove_prefix(1);
  }
  if (!s.empty() && lower(s.front()) == 'b') s.remove_prefix(1);
  if (!s.empty()) return fail(fmt::format("\"{}\" is not understood", s));
  return layout;
}

std::string twoPlaces(int value, char pad) {
  return value < 10 ? std::string(1, pad) + static_cast<char>('0' + value) : std::to_string(value);
}

// What a person typed, in runs of digits and of letters; the characters
// between them may only be blanks and the usual separators.
struct Token {
  bool number;
  std::string_view text;
};

Result<std::vector<Token>> tokens(std::string_view text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  std::vector<Token> out;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (isDigit(c) || letter(c)) {
      bool number = isDigit(c);
      size_t start = i;
      while (i < text.size() && (number ? isDigit(text[i]) : letter(text[i]))) ++i;
      out.push_back({number, text.substr(start, i - start)});
      continue;
    }
    if (std::string_view(" \t/-.,`:_").find(c) == std::string_view::npos) return fail("unexpected character");
    ++i;
  }
  return out;
}

// The value of a run of at most `maxDigits` digits; -1 otherwise.
int numberOf(const Token& token, size_t maxDigits) {
  if (!token.number || token.text.size() > maxDigits) return -1;
  int value = 0;
  std::from_chars(token.text.data(), token.text.data() + token.text.size(), value);
  return value;
}

// A month typed as a number or as a name (at least its first three letters).
int monthOf(const Token& token) {
  if (token.number) return numberOf(token, 2);
  if (token.text.size() < 3) return -1;
  for (size_t m = 0; m < kMonthNames.size(); ++m) {
    std::string_view name = kMonthNames[m];
    if (token.text.size() > name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < token.text.size() && same; ++i) same = lower(token.text[i]) == lower(name[i]);
    if (same) return static_cast<int>(m) + 1;
  }
  return -1;
}

// Two digits name a year in the hundred years that end twenty years after the
// current one; three or four digits are the year itself.
int yearOf(const Token& token) {
  int value = numberOf(token, 4);
  if (value < 0 || token.text.size() > 2) return value;
  int last = year(today()) + 20;
  return last - (last - value) % 100;
}

}  // namespace

Result<DatePicture> DatePicture::parse(std::string_view options) {
  auto layout = parseLayout(options, 18);
  if (!layout) return layout.error();
  DatePicture picture;
  picture.layout = layout->number;
  picture.zeroFill = layout->zeroFill;
  if (layout->separator != 0) picture.separator = layout->separator;
  return picture;
}

int DatePicture::width() const {
  int width = 0;
  for (char c : kDateLayouts[layout]) {
    if (c == 'L' || c == 'e') return 0;
    width += c == 'Y' ? 4 : c == 'N' ? 3 : std::string_view("mMdDy").find(c) != std::string_view::npos ? 2 : 1;
  }
  return width;
}

Result<std::string> DatePicture::format(int32_t date) const {
  if (date == 0) return std::string(width(), ' ');
  if (date < 1 || date > kLastDate) return fail(fmt::format("{} is not a date", date));
  const int d = day(date), m = month(date), y = year(date);
  const char pad = zeroFill ? '0' : ' ';
  std::string out;
  for (char c : kDateLayouts[layout]) {
    switch (c) {
      case 'm': out += twoPlaces(m, pad); break;
      case 'M': out += twoPlaces(m, '0'); break;
      case 'd': out += twoPlaces(d, pad); break;
      case 'D': out += twoPlaces(d, '0'); break;
      case 'e': out += zeroFill ? twoPlaces(d, '0') : std::to_string(d); break;
      case 'y': out += twoPlaces(y % 100, '0'); break;
      case 'Y': out += fmt::format("{:04}", y); break;
      case 'L': out += kMonthNames[m - 1]; break;
      case 'N': out += upper(kMonthNames[m - 1].substr(0, 3)); break;
      case '/': out.push_back(separator); break;
      default: out.push_back(c); break;
    }
  }
  return out;
}

Result<int32_t> DatePicture::read(std::string_view text) const {
  auto bad = [&]() -> Result<int32_t> { return fail(fmt::format("\"{}\" is not a date", text)); };
  auto typed = tokens(text);
  if (!typed) return bad();
  std::vector<Token> parts = *typed;
  if (parts.empty()) return 0;

  std::string fields;  // 'm', 'd', 'y' in the layout's order
  for (char c : kDateLayouts[layout]) {
    if (c == 'm' || c == 'M' || c == 'N' || c == 'L') fields.push_back('m');
    if (c == 'd' || c == 'D' || c == 'e') fields.push_back('d');
    if (c == 'y' || c == 'Y') fields.push_back('y');
  }
  // Digits typed without separators ("103159") are cut in the layout's places.
  if (parts.size() == 1 && parts[0].number && fields.size() > 1) {
    std::string_view digits = parts[0].text;
    const size_t others = 2 * (fields.size() - 1);
    if (digits.size() != others + 2 && digits.size() != others + 4) return bad();
    const size_t yearDigits = digits.size() - others;
    parts.clear();
    for (char field : fields) {
      size_t n = field == 'y' ? yearDigits : 2;
      parts.push_back({true, digits.substr(0, n)});
      digits.remove_prefix(n);
    }
  }
  if (parts.size() != fields.size()) return bad();

  int d = 1, m = 0, y = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    switch (fields[i]) {
      case 'm': m = monthOf(parts[i]); break;
      case 'd': d = numberOf(parts[i], 2); break;
      case 'y': y = yearOf(parts[i]); break;
    }
  }
  if (m < 1 || m > 12 || y < kFirstYear || y > kLastYear || d < 1 || d > daysInMonth(m, y)) return bad();
  return date(m, d, y);
}

Result<TimePicture> TimePicture::parse(std::string_view options) {
  auto layout = parseLayout(options, 8);
  if (!layout) return layout.error();
  TimePicture picture;
  picture.layout = layout->number;
  picture.zeroFill = layout->zeroFill;
  if (layout->separator != 0) picture.separator = layout->separator;
  return picture;
}

int TimePicture::width() const {
  int width = 0;
  for (char c : kTimeLayouts[layout]) width += c == ':' ? 1 : 2;
  return width;
}

Result<std::string> TimePicture::format(int32_t time) const {
  if (time == 0) return std::string(width(), ' ');
  if (time < kFirstTime || time > kLastTime) return fail(fmt::format("{} is not a time", time));
  const std::string_view shape = kTimeLayouts[layout];
  const bool twelve = shape.find('p') != std::string_view::npos;
  int h = hour(time);
  if (twelve) h = h % 12 == 0 ? 12 : h % 12;
  std::string out;
  for (char c : shape) {
    switch (c) {
      case 'h': out += twoPlaces(h, zeroFill ? '0' : ' '); break;
      case 'M': out += twoPlaces(minute(time), '0'); break;
      case 'S': out += twoPlaces(second(time), '0'); break;
      case 'p': out += hour(time) < 12 ? "AM" : "PM"; break;
      case ':': out.push_back(separator); break;
    }
  }
  return out;
}

Result<int32_t> TimePicture::read(std::string_view text) const {
  auto bad = [&]() -> Result<int32_t> { return fail(fmt::format("\"{}\" is not a time", text)); };
  auto typed = tokens(text);
  if (!typed) return bad();
  std::vector<Token> parts = *typed;
  if (parts.empty()) return 0;

  // AM or PM, in any case, may close the time.
  int half = -1;  // 0 AM, 1 PM
  if (!parts.back().number) {
    std::string word;
    for (char c : parts.back().text) word.push_back(lower(c));
    if (word == "a" || word == "am") half = 0;
    else if (word == "p" || word == "pm") half = 1;
    else return bad();
    parts.pop_back();
  }
  // Digits typed without separators: hhmm or hhmmss.
  if (parts.size() == 1 && parts[0].number && parts[0].text.size() > 2) {
    std::string_view digits = parts[0].text;
    if (digits.size() > 6) return bad();
    size_t hourDigits = 2 - digits.size() % 2;
    parts.clear();
    parts.push_back({true, digits.substr(0, hourDigits)});
    for (digits.remove_prefix(hourDigits); !digits.empty(); digits.remove_prefix(2)) parts.push_back({true, digits.substr(0, 2)});
  }
  if (parts.empty() || parts.size() > 3) return bad();

  int hms[3] = {0, 0, 0};
  for (size_t i = 0; i < parts.size(); ++i) {
    hms[i] = numberOf(parts[i], 2);
    if (hms[i] < 0) return bad();
  }
  int h = hms[0];
  if (half >= 0) {
    if (h < 1 || h > 12) return bad();
    h = h % 12 + 12 * half;
  }
  if (h > 23 || hms[1] > 59 || hms[2] > 59) return bad();
  return vlt::time(h, hms[1], hms[2]);
}

}  // namespace vlt
