// A page read back as rows of text: the runs at one height, left to right,
// each row's texts separated by a blank, from the top of the page down.
#pragma once

#include <string>
#include <vector>

#include "platform/report/page.h"

namespace vltjc::testing {

// The rows of runs from `top` to above `bottom`.
std::vector<std::string> pageRows(const vlt::report::Page& page, int top = 0, int bottom = 1 << 30);

}  // namespace vltjc::testing
