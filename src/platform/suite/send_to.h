// The data library's "Send List Contents To...": the whole of a list, not
// only the page on screen, handed to the report export (report_export.h).
// A list over a table's view (BrowseList) and a list over a queue's rows
// (any List with its rows) send alike.
//
// The first line is the header text the caller gives ("Jobs"), the second
// the list's column headers; then every row of the list's view in its
// current order and under its current filters, each cell as the list shows
// it (an icon-only column as "*" when its icon is "~checkon.ico"). The cells
// are the user's text and stay text in the spreadsheet. A tab inside a cell
// becomes a blank, so it cannot start a cell of its own.
//
// The result is REPORTEXPORT's, or the read error that stopped the walk
// (also shown as a message).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/result.h"
#include "platform/ui/browse.h"

namespace vlt::suite {

// The lines SendTo_Window hands the export.
Result<std::vector<std::string>> sendToLines(ui::BrowseList& list, const std::string& header);

Result<std::optional<std::filesystem::path>> SendTo_Window(ui::BrowseList& list, const std::string& header);

std::vector<std::string> sendToLines(const ui::List& list, const std::string& header);
Result<std::optional<std::filesystem::path>> SendTo_Window(const ui::List& list, const std::string& header);

}  // namespace vlt::suite
