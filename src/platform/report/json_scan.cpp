/*
 * Reads JSON in one forward pass, driven by the caller, without building a tree. The caller peeks
 * at the next value and calls the matching reader; for an object or array it calls the begin
 * method, then the next method until that returns false. A cursor, the nesting depth and one flag
 * per open level are the whole state. The first fault is remembered and makes later reads fail, so
 * false from a next method can mean the end or an error, and finish() tells which.
 */
#include "platform/report/json_scan.h"

#include <charconv>

#include "platform/runtime/text.h"

namespace vlt::report::detail {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Returns false so that a reader can record the failure and leave in one statement.
bool JsonScanner::fault() {
  failed_ = true;
  return false;
}

void JsonScanner::skipSpace() {
  while (at_ < text_.size() &&
         (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
    ++at_;
}

// On a mismatch only blanks have been passed, so the caller can try another character, as
// nextMember does with "}" and then ",".
bool JsonScanner::take(char c) {
  skipSpace();
  if (at_ < text_.size() && text_[at_] == c) {
    ++at_;
    return true;
  }
  return false;
}

// Measures a number without moving the cursor, which lets peek() use it too; the readers advance
// by the token's length themselves.
bool JsonScanner::scanNumber(std::string_view& token, bool& integral) {
  std::size_t end = at_;
  auto digits = [&] {
    std::size_t start = end;
    while (end < text_.size() && isDigit(text_[end])) ++end;
    return end > start;
  };
  if (end < text_.size() && text_[end] == '-') ++end;
  // Nothing may follow a leading zero as part of the integer: "012" yields the token "0", and the
  // leftover "12" fails at whatever is read next.
  if (end < text_.size() && text_[end] == '0')
    ++end;
  else if (!digits())
    return false;
  integral = true;
  if (end < text_.size() && text_[end] == '.') {
    ++end;
    if (!digits()) return false;
    integral = false;
  }
  if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
    ++end;
    if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) ++end;
    if (!digits()) return false;
    integral = false;
  }
  token = text_.substr(at_, end - at_);
  return true;
}

JsonScanner::Type JsonScanner::peek() {
  skipSpace();
  if (failed_ || at_ >= text_.size()) return Type::Bad;
  // Words are judged by their first letter alone. Their spelling is checked when the value is read
  // or skipped.
  switch (text_[at_]) {
    case '{': return Type::Object;
    case '[': return Type::Array;
    case '"': return Type::String;
    case 't': return Type::True;
    case 'f': return Type::False;
    case 'n': return Type::Null;
    default: break;
  }
  std::string_view token;
  bool integral = false;
  if (!scanNumber(token, integral)) return Type::Bad;
  if (!integral) return Type::Number;
  // A whole number counts as Integer only if it fits 64 bits: 9223372036854775807 does,
  // 9223372036854775808 is reported as Number.
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc() ? Type::Integer : Type::Number;
}

bool JsonScanner::beginObject() {
  // The depth limit is tested before the level's flag is written, and it also bounds the recursion
  // in skipValue.
  if (failed_ || !take('{') || depth_ >= kDepth) return fault();
  seen_[depth_++] = false;
  return true;
}

bool JsonScanner::beginArray() {
  if (failed_ || !take('[') || depth_ >= kDepth) return fault();
  seen_[depth_++] = false;
  return true;
}

// After a comma a member or element must follow, so "{...,}" and "[1,]"
// fail when the closing bracket is read as a key or a value.
bool JsonScanner::nextMember(std::string& key) {
  // For {"a":1,"b":2} the first call wants no comma because the level's flag is false, the second
  // takes the comma, and the third takes the bracket, closes the level and returns false.
  if (failed_ || depth_ == 0) return fault();
  if (take('}')) {
    --depth_;
    return false;
  }
  if (seen_[depth_ - 1] && !take(',')) return fault();
  if (!readString(key) || !take(':')) return fault();
  seen_[depth_ - 1] = true;
  return true;
}

// True only means that a value must come next. The caller has to read or skip it before calling
// again.
bool JsonScanner::nextElement() {
  if (failed_ || depth_ == 0) return fault();
  if (take(']')) {
    --depth_;
    return false;
  }
  if (seen_[depth_ - 1] && !take(',')) return fault();
  seen_[depth_ - 1] = true;
  return true;
}

// Builds the value four bits at a time, so "00e9" gives 0xE9. The cursor moves even when a digit
// is bad, which does no harm as the callers then fault.
bool JsonScanner::hex4(unsigned& out) {
  if (at_ + 4 > text_.size()) return false;
  out = 0;
  for (int i = 0; i < 4; ++i) {
    char c = text_[at_++];
    out <<= 4;
    if (isDigit(c))
      out |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      out |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      out |= static_cast<unsigned>(c - 'A' + 10);
    else
      return false;
  }
  return true;
}

bool JsonScanner::readString(std::string& out) {
  out.clear();
  if (failed_ || !take('"')) return fault();
  while (true) {
    // Characters that need no decoding are passed over first and appended in one piece.
    std::size_t start = at_;
    while (at_ < text_.size()) {
      auto c = static_cast<unsigned char>(text_[at_]);
      // JSON allows control characters in a string only as escapes, so a raw one stops the run and
      // faults below.
      if (c == '"' || c == '\\' || c < 0x20) break;
      if (c < 0x80) {
        ++at_;
      } else if (std::size_t length = vlt::utf8SequenceAt(text_, at_)) {
        at_ += length;
      } else {
        return fault();
      }
    }
    out.append(text_.substr(start, at_ - start));
    if (at_ >= text_.size() || static_cast<unsigned char>(text_[at_]) < 0x20) return fault();
    // Only a quote or a backslash can stand here; a quote ends the string, a backslash starts an
    // escape.
    if (text_[at_++] == '"') return true;
    if (at_ >= text_.size()) return fault();
    switch (text_[at_++]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        unsigned code = 0;
        if (!hex4(code)) return fault();
        // The second half of a surrogate pair can't stand alone.
        if (code >= 0xDC00 && code <= 0xDFFF) return fault();
        if (code >= 0xD800 && code <= 0xDBFF) {
          unsigned low = 0;
          if (text_.substr(at_, 2) != "\\u") return fault();
          at_ += 2;
          if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return fault();
          // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        vlt::appendUtf8(out, code);
        break;
      }
      default: return fault();
    }
  }
}

bool JsonScanner::readInteger(std::int64_t& out) {
  skipSpace();
  std::string_view token;
  bool integral = false;
  // A fraction or an exponent is refused even when the value is whole, so neither "2.0" nor "1e3"
  // is read.
  if (failed_ || at_ >= text_.size() || !scanNumber(token, integral) || !integral) return fault();
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), out);
  if (error != std::errc()) return fault();
  // The cursor moves only once the conversion has succeeded, so a number too large for 64 bits is
  // not passed over.
  at_ += token.size();
  return true;
}

bool JsonScanner::readBool(bool& out) {
  Type type = peek();
  std::string_view word = type == Type::True ? "true" : "false";
  // peek() has already skipped the blanks, so the word must start right at the cursor.
  if ((type != Type::True && type != Type::False) || text_.substr(at_, word.size()) != word) return fault();
  at_ += word.size();
  out = type == Type::True;
  return true;
}

bool JsonScanner::skipValue() {
  switch (peek()) {
    case Type::Object: {
      if (!beginObject()) return false;
      std::string key;
      while (nextMember(key))
        if (!skipValue()) return false;
      // The loop ends on the closing bracket and on a fault alike; the flag tells them apart.
      return !failed_;
    }
    case Type::Array: {
      if (!beginArray()) return false;
      while (nextElement())
        if (!skipValue()) return false;
      return !failed_;
    }
    case Type::String: {
      // A skipped string is still decoded in full, so bad escapes or bad UTF-8 fail here as they
      // do in a read.
      std::string ignored;
      return readString(ignored);
    }
    case Type::Integer:
    case Type::Number: {
      std::string_view token;
      bool integral = false;
      // The result needs no test, since peek() has just scanned the same number from the same
      // place.
      scanNumber(token, integral);
      at_ += token.size();
      return true;
    }
    case Type::True:
    case Type::False: {
      bool ignored = false;
      return readBool(ignored);
    }
    case Type::Null:
      if (text_.substr(at_, 4) != "null") return fault();
      at_ += 4;
      return true;
    case Type::Bad: break;
  }
  return fault();
}

// Called after the last value: an open level, or anything but blanks behind the value, is a fault.
bool JsonScanner::finish() {
  skipSpace();
  if (failed_ || depth_ != 0 || at_ != text_.size()) return fault();
  return true;
}

}  // namespace vlt::report::detail
