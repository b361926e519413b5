// The pieces of PDF syntax our PDF writer puts together: numbers written
// the same way on every machine (no locale, no printf), text strings as
// readers take them, and compressed streams. Only the report engine's own
// sources include this header.
#pragma once

#include <string>
#include <string_view>

namespace vlt::report::detail {

// `value` with at most `decimals` decimals, trailing zeros and a lone
// point dropped, never "-0".
void appendNumber(std::string& out, double value, int decimals = 3);
void appendInteger(std::string& out, long long value);

// A text string: a literal when it is printable ASCII, else UTF-16 with
// its byte order mark, in hex, so any character survives.
std::string textString(std::string_view utf8);

// An object's body holding `data` compressed: its dictionary (with
// `keys`, written as given) and its stream.
std::string flateStream(std::string_view data, std::string_view keys = {});

}  // namespace vlt::report::detail
