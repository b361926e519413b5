#include "support/page_rows.h"

#include <map>
#include <utility>
#include <variant>

namespace vltjc::testing {

std::vector<std::string> pageRows(const vlt::report::Page& page, int top, int bottom) {
  std::map<std::pair<int, int>, std::string> byPlace;  // (y, x) -> text
  for (const vlt::report::Item& item : page.items)
    if (const auto* run = std::get_if<vlt::report::TextRun>(&item);
        run && !run->text.empty() && run->y >= top && run->y < bottom)
      byPlace[{run->y, run->x}] = run->text;
  std::vector<std::string> rows;
  int y = -1;
  for (const auto& [place, text] : byPlace) {
    if (place.first != y) {
      rows.emplace_back();
      y = place.first;
    } else {
      rows.back() += ' ';
    }
    rows.back() += text;
  }
  return rows;
}

}  // namespace vltjc::testing
