/*
 * Splits text at each '|': for "a|b" the items start at 0 and 2, and the failed second search ends
 * the loop.
 */
#include "platform/ui/bar_list.h"

namespace vlt::ui {

std::vector<std::string_view> barItems(std::string_view text) {
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('|', start);
    items.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return items;
    start = end + 1;
  }
}

}  // namespace vlt::ui
