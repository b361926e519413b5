/*
 * Looks a picture up by its reduced name, taking the first table entry that matches.
 */
#include "platform/ui/icon_resources.h"

#include "platform/runtime/text.h"

namespace vlt::ui {

std::optional<std::string_view> iconResource(std::string_view name) {
  if (name.starts_with('~')) name.remove_prefix(1);
  std::string stem = vlt::lower(std::string(name));
  // The endings are tried in turn: "a.png.ico" becomes "a", but "a.ico.png" becomes "a.ico".
  for (const std::string_view ending : {".ico", ".png"})
    if (stem.ends_with(ending)) stem.resize(stem.size() - ending.size());
  for (const IconResource& icon : iconResources())
    if (icon.name == stem) return icon.png;
  return std::nullopt;
}

}  // namespace vlt::ui
