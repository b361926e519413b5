#include "app/serve/browser_view.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/bar_list.h"
#include "platform/ui/snapshot.h"

namespace vltjc::serve {

namespace fs = std::filesystem;

std::string folderForBrowser(const fs::path& folder, const fs::path& company) {
  constexpr std::string_view kCompany = "Company folder";
  std::error_code error;
  const fs::path root = fs::weakly_canonical(company, error);
  if (error) return "Outside the company folder";
  const fs::path full = fs::weakly_canonical(folder.is_absolute() ? folder : root / folder, error);
  if (error) return "Outside the company folder";
  auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (r != root.end()) return "Outside the company folder";
  std::string shown(kCompany);
  for (; f != full.end(); ++f)
    if (!f->empty()) shown += "/" + f->string();
  return shown;
}

std::string filterForBrowser(std::string_view filter) {
  const std::vector<std::string_view> items = vlt::ui::barItems(filter);
  std::string shown;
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
    if (use == "?Folder") control["text"] = "Folder: " + folderForBrowser(control.value("text", ""), company);
    if (use == "?Filter") control["text"] = "Files of type: " + filterForBrowser(control.value("text", ""));
    if (use == "?Folder" || use == "?Filter") control["value"] = control["text"];
  }
}

}  // namespace vltjc::serve
