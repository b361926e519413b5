// Pictures built into the program: the PNGs of resources/icons/, named by
// their file name without ".png". Windows name an icon as the suite's
// resources did ("~cpsred.ico", "cpsred.ico"); iconResource finds the
// picture drawn for that name.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vlt::ui {

struct IconResource {
  std::string_view name;  // "cpsred"
  std::string_view png;
};

const std::vector<IconResource>& iconResources();

// The PNG for an icon's name, with or without the leading "~" and the
// ".ico" or ".png" ending, in any case; nothing when none was drawn.
std::optional<std::string_view> iconResource(std::string_view name);

}  // namespace vlt::ui
