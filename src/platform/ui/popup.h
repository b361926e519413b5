// Popup menus.
//
// popup("Copy|Cut|-|~Paste") shows the items as a small modal window (kind
// "menu") and returns the number of the item picked, counting items only (a
// "-" is a separator line, a leading "~" shows the item dimmed and unusable),
// or 0 when the menu is dismissed. `icons` give the items their icons in
// the same order (separators not counted); fewer icons leave the last items
// without one.
#pragma once

#include <initializer_list>
#include <string_view>

namespace vlt::ui {

int popup(std::string_view items, std::initializer_list<std::string_view> icons = {});

}  // namespace vlt::ui
