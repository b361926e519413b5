// The shared utilities' EDITCOSTCODE: a cost code as the user typed it, made
// into the company's form of a code.
//
// The text is trimmed of blanks on both sides and upper-cased; a code shorter
// than the company's code length (COSTCODELEN) is filled on the right with
// "0" up to that length, as the change-order detail form completes a code
// typed short; the result keeps the 10 characters a code field holds. A
// blank text stays blank.
#pragma once

#include <string>
#include <string_view>

namespace vlt::suite {

std::string EDITCOSTCODE(std::string_view code);

}  // namespace vlt::suite
