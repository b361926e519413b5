/*
 * Turns a picture's text into the options of one of five kinds and routes values and typed text to
 * that kind for writing or reading. The free functions find the parsed picture in a per-thread
 * cache, check its kind where they promise one, and then call the same Picture members that a
 * caller holding its own Picture uses. Bad pictures and bad input travel back as errors in the
 * Result.
 */
#include "platform/runtime/picture.h"

#include <stdexcept>
#include <functional>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

namespace vlt {
namespace {

Error notAPicture(std::string_view text, const Error& why) {
  return fail(fmt::format("\"{}\" is not a picture: {}", text, why.message));
}

bool blankText(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// The whole part of a value that stands for a day number or a time.
Result<int32_t> wholeNumber(const Decimal& value) {
  // Only the whole part counts, so 45000.75 is day 45000. Nine digits reach 999,999,999, which an
  // int32_t holds, so the cast below cannot overflow; whether the number is a real date or time is
  // left to the kind's own format.
  Decimal whole = value.truncate(0);
  if (whole.integerDigits() > 9) return fail(fmt::format("{} is not a date or a time", value.toString()));
  return static_cast<int32_t>(whole.toInt64());
}

// Everything but digits is dropped, signs and decimal marks included: "555-1234" gives "5551234".
std::string digitsOf(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (picture_text::isDigit(c)) digits.push_back(c);
  return digits;
}

// The picture a text stands for, parsed once per thread: reports format
// every figure of every line through a handful of pictures.
const Result<Picture>& parsedOnce(std::string_view text) {
  // The transparent hash, together with std::equal_to<>, lets find take the string_view as it is,
  // so a hit builds no std::string.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  constexpr std::size_t kMostKept = 256;
  // Each thread has its own map, so no lock is needed. Failed parses are kept too, and the key is
  // the exact text, so "n3" and "@N3" take two entries.
  thread_local std::unordered_map<std::string, Result<Picture>, Hash, std::equal_to<>> parsed;
  if (auto found = parsed.find(text); found != parsed.end()) return found->second;
  // A full map is emptied whole, which ends the life of every reference handed out before. Callers
  // must therefore finish with one picture before looking up another; growth alone does not move
  // the entries.
  if (parsed.size() >= kMostKept) parsed.clear();
  return parsed.emplace(std::string(text), Picture::parse(text)).first->second;
}

// The picture `text` stands for, when it is of `kind`.
Result<const Picture*> ofKind(std::string_view text, Picture::Kind kind, const char* what) {
  const Result<Picture>& picture = parsedOnce(text);
  if (!picture) return picture.error();
  if (picture->kind() != kind) return fail(fmt::format("\"{}\" is not a {} picture", picture->text(), what));
  // The pointer leads into this thread's cache and lives only as long as the entry does, so it is
  // used at once and not stored.
  return &*picture;
}

}  // namespace

Result<Picture> Picture::parse(std::string_view text) {
  // Trimming works on a copy of the view; text itself stays as given, for error messages and for
  // text().
  std::string_view s = text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  if (!s.empty() && s.front() == '@') s.remove_prefix(1);
  if (s.empty()) return notAPicture(text, fail("it is empty"));
  std::string_view options = s.substr(1);
  // Gives the five parsers' different result types one ending: an error is wrapped with the whole
  // picture text, a success becomes the matching alternative of the variant.
  auto built = [&](auto parsed) -> Result<Picture> {
    if (!parsed) return notAPicture(text, parsed.error());
    return Picture(std::string(text), *parsed);
  };
  // The letter picks the kind and the rest goes to its parser: "@n-18_.2" reaches
  // NumberPicture::parse as "-18_.2".
  switch (picture_text::lower(s.front())) {
    case 'n': return built(NumberPicture::parse(options));
    case 'd': return built(DatePicture::parse(options));
    case 't': return built(TimePicture::parse(options));
    case 's': return built(StringPicture::parse(options));
    case 'p': return built(PatternPicture::parse(options));
    default: return notAPicture(text, fail("it starts with no known kind (N, D, T, S or P)"));
  }
}

int Picture::width() const {
  return std::visit([](const auto& options) { return options.width(); }, options_);
}

Result<std::string> Picture::format(const Decimal& value) const {
  // kind() is the variant's index, so each std::get here relies on the Kind enumerators standing
  // in the same order as the alternatives of Options.
  switch (kind()) {
    case Kind::Number:
      return std::get<NumberPicture>(options_).format(value);
    case Kind::Date:
    case Kind::Time: {
      auto whole = wholeNumber(value);
      if (!whole) return whole.error();
      if (kind() == Kind::Date) return std::get<DatePicture>(options_).format(*whole);
      return std::get<TimePicture>(options_).format(*whole);
    }
    case Kind::String: {
      const auto& options = std::get<StringPicture>(options_);
      // The zero test needs the value as a number, so it stands here; the text overload passes its
      // text on without it.
      if (options.blankWhenZero && value.isZero()) return std::string(options.size, ' ');
      return options.format(value.toString());
    }
    case Kind::Pattern:
      // A pattern has places for digits only, so sign and fraction are removed first: -12.7 is
      // written from "12".
      return std::get<PatternPicture>(options_).format(value.abs().truncate(0).toString());
  }
  throw std::logic_error("unknown picture kind");
}

Result<std::string> Picture::format(std::string_view text) const {
  switch (kind()) {
    case Kind::Number: {
      // The text is read by the picture's own rules and then written by the Decimal overload, so
      // an empty text is formatted as 0.
      auto value = std::get<NumberPicture>(options_).read(text);
      if (!value) return value.error();
      return format(*value);
    }
    case Kind::Date:
    case Kind::Time: {
      // Blank text becomes 0, which date and time pictures write as blanks. Other text must be the
      // day number or time value itself, as in "45000"; a date in the picture's layout is read by
      // deformat.
      if (blankText(text)) return format(Decimal(0));
      auto value = Decimal::parse(text);
      if (!value) return value.error();
      return format(*value);
    }
    case Kind::String:
      return std::get<StringPicture>(options_).format(text);
    case Kind::Pattern:
      return std::get<PatternPicture>(options_).format(digitsOf(text));
  }
  throw std::logic_error("unknown picture kind");
}

Result<Decimal> Picture::deformat(std::string_view text) const {
  switch (kind()) {
    case Kind::Number:
      return std::get<NumberPicture>(options_).read(text);
    case Kind::Date: {
      auto date = std::get<DatePicture>(options_).read(text);
      if (!date) return date.error();
      return Decimal(*date);
    }
    case Kind::Time: {
      auto time = std::get<TimePicture>(options_).read(text);
      if (!time) return time.error();
      return Decimal(*time);
    }
    case Kind::Pattern: {
      auto digits = std::get<PatternPicture>(options_).read(text);
      if (!digits) return digits.error();
      // No digits typed means 0, settled here so that Decimal::parse is not given an empty text.
      // As a number the digits lose their leading zeros, "0123" giving 123; deformatText returns
      // them as text.
      if (digits->empty()) return Decimal(0);
      return Decimal::parse(*digits);
    }
    case Kind::String:
      return fail(fmt::format("the text picture \"{}\" reads no number", text_));
  }
  throw std::logic_error("unknown picture kind");
}

Result<std::string> Picture::deformatText(std::string_view text) const {
  switch (kind()) {
    case Kind::String:
      return std::get<StringPicture>(options_).read(text);
    case Kind::Pattern:
      return std::get<PatternPicture>(options_).read(text);
    default:
      return fail(fmt::format("\"{}\" is not a text or pattern picture", text_));
  }
}

Result<std::string> formatNumber(const Decimal& value, std::string_view picture) {
  auto parsed = ofKind(picture, Picture::Kind::Number, "number");
  if (!parsed) return parsed.error();
  return (*parsed)->format(value);
}

Result<std::string> formatDate(int32_t date, std::string_view picture) {
  auto parsed = ofKind(picture, Picture::Kind::Date, "date");
  if (!parsed) return parsed.error();
  // Going through Decimal puts the date under the nine-digit limit of wholeNumber before
  // DatePicture checks its range.
  return (*parsed)->format(Decimal(date));
}

Result<std::string> formatTime(int32_t time, std::string_view picture) {
  auto parsed = ofKind(picture, Picture::Kind::Time, "time");
  if (!parsed) return parsed.error();
  return (*parsed)->format(Decimal(time));
}

Result<std::string> formatString(std::string_view text, std::string_view picture) {
  const Result<Picture>& parsed = parsedOnce(picture);
  if (!parsed) return parsed.error();
  // Two kinds are accepted here, so the check is written out instead of using ofKind, which admits
  // one.
  if (parsed->kind() != Picture::Kind::String && parsed->kind() != Picture::Kind::Pattern)
    return fail(fmt::format("\"{}\" is not a text or pattern picture", picture));
  return parsed->format(text);
}

Result<std::string> format(const Decimal& value, std::string_view picture) {
  const Result<Picture>& parsed = parsedOnce(picture);
  if (!parsed) return parsed.error();
  return parsed->format(value);
}

Result<std::string> format(std::string_view text, std::string_view picture) {
  const Result<Picture>& parsed = parsedOnce(picture);
  if (!parsed) return parsed.error();
  return parsed->format(text);
}

Result<Decimal> deformatNumber(std::string_view text, std::string_view picture) {
  auto parsed = ofKind(picture, Picture::Kind::Number, "number");
  if (!parsed) return parsed.error();
  return (*parsed)->deformat(text);
}

Result<int32_t> deformatDate(std::string_view text, std::string_view picture) {
  auto parsed = ofKind(picture, Picture::Kind::Date, "date");
  if (!parsed) return parsed.error();
  auto value = (*parsed)->deformat(text);
  if (!value) return value.error();
  // The value began as the int32_t that DatePicture::read returned, so narrowing it back loses
  // nothing.
  return static_cast<int32_t>(value->toInt64());
}

Result<int32_t> deformatTime(std::string_view text, std::string_view picture) {
  auto parsed = ofKind(picture, Picture::Kind::Time, "time");
  if (!parsed) return parsed.error();
  auto value = (*parsed)->deformat(text);
  if (!value) return value.error();
  return static_cast<int32_t>(value->toInt64());
}

Result<std::string> deformatString(std::string_view text, std::string_view picture) {
  const Result<Picture>& parsed = parsedOnce(picture);
  if (!parsed) return parsed.error();
  // No kind check is needed here, since deformatText refuses number, date and time pictures
  // itself.
  return parsed->deformatText(text);
}

Result<Decimal> deformat(std::string_view text, std::string_view picture) {
  const Result<Picture>& parsed = parsedOnce(picture);
  if (!parsed) return parsed.error();
  return parsed->deformat(text);
}

}  // namespace vlt
