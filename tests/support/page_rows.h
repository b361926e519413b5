// A page as rows of text: the texts of each row of a page (runs at one
// height) from `top` to above `bottom`, left to right, separated by a blank.
// Report tests compare pages by these rows.
#pragma once

#include <string>
#include <vector>

#include "platform/report/page.h"

namespace vlt::test {

std::vector<std::string> pageRows(const vlt::report::Page& page, int top = 0, int bottom = 1 << 30);

}  // namespace vlt::test
