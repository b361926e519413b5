// The shared utilities' normalising of typed zip codes and phone numbers.
//
// A text made of digits and the usual separators (blanks, "-", ".", "(",
// ")") is rewritten by its number of digits:
//   EditZipCode   9 digits  -> "12345-6789"
//   EditPhoneNum  10 digits -> "303-555-0142", 7 digits -> "555-0142"
// Anything else (another number of digits, letters, an extension, a blank
// text) comes back unchanged, trailing blanks removed.
#pragma once

#include <string>
#include <string_view>

namespace vlt::suite {

std::string EditZipCode(std::string_view text);
std::string EditPhoneNum(std::string_view text);

}  // namespace vlt::suite
