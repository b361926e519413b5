// What a browser is shown of a window where the window as it stands would
// show the server's side: a file dialog's folder and filter.
//
// A file dialog (kind "file") holds the folder as the server names it
// ("/srv/company/Reports") and the filter as the program gives it
// ("PDF Files|*.pdf|All Files|*.*"). The browser gets "Folder: " and the
// folder relative to the company folder as every window names a file to a
// browser (platform/runtime/shown_file_name.h: "Company folder/Reports"; a
// folder outside it shows as "Outside the company folder", never by its path), and "Files of type: " and the filter's
// descriptions with their patterns ("PDF Files (*.pdf); All Files (*.*)").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace vltjc::serve {

std::string filterForBrowser(std::string_view filter);

// Rewrites a window's JSON snapshot (snapshot.h's toJson) in place; windows
// of other kinds are left as they are.
void showForBrowser(nlohmann::json& window, const std::filesystem::path& company);

}  // namespace vltjc::serve
