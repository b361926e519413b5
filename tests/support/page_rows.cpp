/*
 * Turns a report into pages that tests can compare as text: finishedPages() finishes the report
 * before asking for its page files, and pageRows() rebuilds rows from the positions of a page's
 * text runs.
 */
#include "support/page_rows.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <variant>

#include "platform/report/page_file.h"

namespace vltjc::testing {

std::vector<vlt::report::Page> finishedPages(vlt::report::Report& report) {
  if (vlt::Result<void> finished = report.finish(); !finished) throw std::runtime_error(finished.error().message);
  std::vector<vlt::report::Page> pages;
  for (const auto& file : report.pageFiles()) {
    vlt::Result<vlt::report::Page> page = vlt::report::readPageFile(file);
    if (!page) throw std::runtime_error(page.error().message);
    pages.push_back(page.value());
  }
  return pages;
}

std::vector<std::string> pageRows(const vlt::report::Page& page, int top, int bottom) {
  // The key order sorts by height and then from left to right, whatever order the items have on
  // the page. Of two runs at the same place the later one replaces the earlier.
  std::map<std::pair<int, int>, std::string> byPlace;  // (y, x) -> text
  for (const vlt::report::Item& item : page.items)
    if (const auto* run = std::get_if<vlt::report::TextRun>(&item);
        run && !run->text.empty() && run->y >= top && run->y < bottom)
      byPlace[{run->y, run->x}] = run->text;
  std::vector<std::string> rows;
  int y = -1;
  for (const auto& [place, text] : byPlace) {
    // Only runs at exactly the same height share a row; 300 and 301 give two.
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
