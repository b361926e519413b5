/*
 * Flattens a list into tab-separated lines and passes them to the report export. Both kinds of
 * list share the heading and row formatting and differ in how their rows are walked: a browse
 * reads its whole view, a plain list its row source. A failed walk is reported and returned before
 * any file is asked for.
 */
#include "platform/suite/send_to.h"

#include <algorithm>

#include "platform/runtime/error.h"
#include "platform/suite/report_export.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"

namespace vlt::suite {

namespace {

// Tabs separate the cells of a line, so one inside a cell would shift the cells after it: "A\tB"
// becomes "A B".
std::string sendToCell(std::string text) {
  std::replace(text.begin(), text.end(), '\t', ' ');
  return text;
}

// The header text and the list's column headers.
std::vector<std::string> sendToHead(const ui::List& list, const std::string& header) {
  // The header text is a line of its own with one cell; the column headers follow as the second
  // line.
  std::vector<std::string> lines{sendToCell(header)};
  std::string headers;
  for (std::size_t c = 0; c < list.columns().size(); ++c)
    headers += (c ? "\t" : "") + sendToCell(list.columns()[c].header);
  lines.push_back(headers);
  return lines;
}

std::string sendToRow(const ui::List& list, const ui::Row& row) {
  std::string line;
  // Bounded by both counts, so a row with more cells than the list has columns loses the extra
  // ones and a shorter row gives a shorter line.
  for (std::size_t c = 0; c < row.cells.size() && c < list.columns().size(); ++c) {
    const ui::Cell& cell = row.cells[c];
    std::string text = list.columns()[c].iconOnly ? std::string(cell.icon == "~checkon.ico" ? "*" : "")
                                                  : list.cellText(cell, c);
    line += (c ? "\t" : "") + sendToCell(std::move(text));
  }
  return line;
}

Result<std::optional<std::filesystem::path>> exportSendToLines(Result<std::vector<std::string>> lines) {
  if (!lines) {
    ui::Message(lines.error().message, "Send List Contents To...", ui::Icon::Exclamation);
    return lines.error();
  }
  return REPORTEXPORT(lines.value());
}

}  // namespace

Result<std::vector<std::string>> sendToLines(ui::BrowseList& browse, const std::string& header) {
  ui::List& list = browse.list();
  std::vector<std::string> lines = sendToHead(list, header);
  // The lines are collected as the walk goes, and a read error discards them, so a partial list is
  // not exported.
  const int code = browse.eachRow([&](const ui::Row& row) { lines.push_back(sendToRow(list, row)); });
  if (code != 0) return Error{std::string(errorTextFor(code))};
  return lines;
}

std::vector<std::string> sendToLines(const ui::List& list, const std::string& header) {
  std::vector<std::string> lines = sendToHead(list, header);
  // Row positions count from 1, and an empty list never reaches rows().
  for (std::size_t position = 1; position <= list.count(); ++position)
    lines.push_back(sendToRow(list, list.rows()->row(position)));
  return lines;
}

Result<std::optional<std::filesystem::path>> SendTo_Window(ui::BrowseList& browse, const std::string& header) {
  return exportSendToLines(sendToLines(browse, header));
}

Result<std::optional<std::filesystem::path>> SendTo_Window(const ui::List& list, const std::string& header) {
  return exportSendToLines(sendToLines(list, header));
}

}  // namespace vlt::suite
