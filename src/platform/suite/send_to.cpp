#include "platform/suite/send_to.h"

#include <algorithm>

#include "platform/runtime/error.h"
#include "platform/suite/report_export.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"

namespace vlt::suite {

namespace {

std::string sendToCell(std::string text) {
  std::replace(text.begin(), text.end(), '\t', ' ');
  return text;
}

}  // namespace

Result<std::vector<std::string>> sendToLines(ui::BrowseList& browse, const std::string& header) {
  ui::List& list = browse.list();
  std::vector<std::string> lines{sendToCell(header)};
  std::string headers;
  for (std::size_t c = 0; c < list.columns().size(); ++c)
    headers += (c ? "\t" : "") + sendToCell(list.columns()[c].header);
  lines.push_back(headers);
  const int code = browse.eachRow([&](const ui::Row& row) {
    std::string line;
    for (std::size_t c = 0; c < row.cells.size() && c < list.columns().size(); ++c) {
      const ui::Cell& cell = row.cells[c];
      std::string text = list.columns()[c].iconOnly ? std::string(cell.icon == "~checkon.ico" ? "*" : "")
                                                    : list.cellText(cell, c);
      line += (c ? "\t" : "") + sendToCell(std::move(text));
    }
    lines.push_back(std::move(line));
  });
  if (code != 0) return Error{std::string(errorTextFor(code))};
  return lines;
}

Result<std::optional<std::filesystem::path>> SendTo_Window(ui::BrowseList& browse, const std::string& header) {
  Result<std::vector<std::string>> lines = sendToLines(browse, header);
  if (!lines) {
    ui::Message(lines.error().message, "Send List Contents To...", ui::Icon::Exclamation);
    return lines.error();
  }
  return REPORTEXPORT(lines.value());
}

}  // namespace vlt::suite
