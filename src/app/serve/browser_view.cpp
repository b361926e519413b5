/*
 * Rewrites the JSON of a file dialog so that its folder and filter read as plain text without the
 * server's path. showForBrowser() changes the ?Folder and ?Filter controls in place, text and
 * value alike, and uses filterForBrowser() for the second.
 */
#include "app/serve/browser_view.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/shown_file_name.h"
#include "platform/ui/bar_list.h"
#include "platform/ui/snapshot.h"

namespace vltjc::serve {

namespace fs = std::filesystem;

std::string filterForBrowser(std::string_view filter) {
  const std::vector<std::string_view> items = vlt::ui::barItems(filter);
  std::string shown;
  // Items come in pairs, description then patterns. "PDF Files|*.pdf|All Files" gives "PDF Files
  // (*.pdf); All Files": the last has no partner and stands alone.
  for (std::size_t i = 0; i < items.size(); i += 2) {
    const std::string description = vlt::ui::trimmed(items[i]);
    const std::string patterns = i + 1 < items.size() ? vlt::ui::trimmed(items[i + 1]) : std::string();
    if (description.empty() && patterns.empty()) continue;
    if (!shown.empty()) shown += "; ";
    shown += description.empty() ? patterns : patterns.empty() ? description : description + " (" + patterns + ")";
  }
  return shown;
}

void showForBrowser(nlohmann::json& window, const fs::path& company) {
  if (window.value("kind", "") != "file") return;
  for (nlohmann::json& control : window["controls"]) {
    const std::string use = control.value("use", "");
    if (use == "?Folder") control["text"] = "Folder: " + vlt::nameWithinCompany(control.value("text", ""), company);
    if (use == "?Filter") control["text"] = "Files of type: " + filterForBrowser(control.value("text", ""));
    if (use == "?Folder" || use == "?Filter") control["value"] = control["text"];
  }
}

}  // namespace vltjc::serve
