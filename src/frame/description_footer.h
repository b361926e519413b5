// The page footer of the reports printed from a saved definition: the
// definition's description lines 1 to 12 in three columns of four, then,
// under them, "Page:" with the page number and the company's footer message
// ending at the body's right.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/report/band.h"

namespace vltjc {

struct DescriptionFooterLayout {
  std::array<int, 3> columns;  // where lines 1-4, 5-8 and 9-12 start
  int columnWidth = 2400;
  int row = 156;
  int pageX = 3333;  // "Page:"; the number follows 521 to the right
  int messageX = 4281;
  int messageWidth = 3219;
};

// line(i) is description line i + 1; both sources are read as each page ends.
vlt::report::Band descriptionFooter(const DescriptionFooterLayout& layout, std::function<std::string(std::size_t)> line,
                                    std::function<std::string()> message);

}  // namespace vltjc
