// A strict pull reader of JSON text, for files read often and whole.
//
// Page files are read back for every page of every report printed or made a
// PDF; building a general JSON tree for each (objects as maps of strings)
// cost more than drawing the page. The scanner walks the text once and hands
// the caller each member and value as it comes, keeping nothing.
//
// It accepts exactly RFC 8259 JSON: no comments, no trailing commas, no
// leading zeros, no raw control characters in strings, surrogate escapes only
// in pairs. The first fault stops the scan: every later call fails and
// failed() stays true, so a caller may read on and check once at the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vlt::report::detail {

class JsonScanner {
 public:
  enum class Type { Object, Array, String, Integer, Number, True, False, Null, Bad };

  explicit JsonScanner(std::string_view text) : text_(text) {}

  // The type of the next value; Bad at a fault or where no value can start.
  Type peek();

  // Objects: beginObject() takes "{"; then nextMember(key) gives each key in
  // turn (taking the ":" after it) and returns false once "}" is taken.
  bool beginObject();
  bool nextMember(std::string& key);
  // Arrays likewise: nextElement() returns false once "]" is taken.
  bool beginArray();
  bool nextElement();

  // Scalars; each fails (and stops the scan) when the next value is not one.
  bool readString(std::string& out);
  // A number written without fraction or exponent, within 64 bits.
  bool readInteger(std::int64_t& out);
  bool readBool(bool& out);
  // Any value, nested ones whole.
  bool skipValue();

  // True when only white space follows; a fault otherwise.
  bool finish();
  bool failed() const { return failed_; }

 private:
  bool fault();
  void skipSpace();
  bool take(char c);
  bool scanNumber(std::string_view& token, bool& integral);
  bool hex4(unsigned& out);

  std::string_view text_;
  std::size_t at_ = 0;
  bool failed_ = false;
  // Per open container: whether a member or element was already read (the
  // next needs a comma). Nesting deeper than this is refused as a fault.
  static constexpr int kDepth = 64;
  bool seen_[kDepth] = {};
  int depth_ = 0;
};

}  // namespace vlt::report::detail
