// Lists written as one text with '|' between the items, as button captions
// ("&Yes|&No|&Cancel"), popup menus and a file dialog's chosen files are.
//
// Every item counts, empty ones too: "a||b" is "a", "" and "b", a trailing
// '|' ends in an empty item, and "" is one empty item. What an empty item
// means (a blank line, a button without a caption, nothing) is the caller's
// to decide. The items are views into the text given.
#pragma once

#include <string_view>
#include <vector>

namespace vlt::ui {

std::vector<std::string_view> barItems(std::string_view text);

}  // namespace vlt::ui
