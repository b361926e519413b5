// Popup menus.
//
// popup("Copy|Cut|-|~Paste") shows the items as a small modal window (kind
// "menu") and returns the number of the item picked, counting items only (a
// "-" is a separator line, a leading "~" shows the item dimmed and unusable),
// or 0 when the menu is dismissed.
#pragma once

#include <string_view>

namespace vlt::ui {

int popup(std::string_view items);

}  // namespace vlt::ui
