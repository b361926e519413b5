// A report's pages read back once it has finished, and a page read back as
// rows of text: the runs at one height, left to right, each row's texts
// separated by a blank, from the top of the page down.
#pragma once

#include <string>
#include <vector>

#include "platform/report/page.h"
#include "platform/report/report.h"

namespace vltjc::testing {

// Finishes the report and reads back every page it wrote; throws when it
// cannot finish or a page cannot be read.
std::vector<vlt::report::Page> finishedPages(vlt::report::Report& report);

// The rows of runs from `top` to above `bottom`.
std::vector<std::string> pageRows(const vlt::report::Page& page, int top = 0, int bottom = 1 << 30);

}  // namespace vltjc::testing
