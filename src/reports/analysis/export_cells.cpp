/*
 * Builds the text of export cells and joins them into tab-separated rows. Texts pass through
 * exportText, which keeps tabs and line ends out of a cell, and numbers through exportNumber, on
 * which the amount and percentage helpers rest; exportRow joins what it gets unchanged, so free
 * text must be cleaned before it.
 */
#include "reports/analysis/export_cells.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"

namespace vltjc {

namespace {

template <class Cells>
std::string joined(const Cells& cells) {
  std::string row;
  // A flag, not a test for an empty row: an empty first cell must still be followed by its tab.
  bool first = true;
  for (const auto& cell : cells) {
    if (!first) row += '\t';
    row += cell;
    first = false;
  }
  return row;
}

}  // namespace

std::string exportText(std::string_view text) {
  static constexpr std::string_view kNoBreakSpace = "\u00a0";
  std::string out = vlt::clip(text);
  for (std::size_t at = out.find(kNoBreakSpace); at != std::string::npos; at = out.find(kNoBreakSpace, at))
    out.replace(at, kNoBreakSpace.size(), " ");
  std::replace_if(
      out.begin(), out.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  // Clipped again, since a line feed or no-break space at the end has just become a blank.
  return vlt::clip(out);
}

std::string exportNumber(const vlt::Decimal& value, std::string_view picture) {
  const vlt::Result<std::string> text = vlt::formatNumber(value, picture);
  if (!text) throw std::invalid_argument(text.error().message);
  const std::string& shown = text.value();
  // For text of blanks alone the search finds nothing, and the minimum yields an empty string
  // where substr would throw.
  return shown.substr(std::min(shown.find_first_not_of(' '), shown.size()));
}

std::string exportAmount(const vlt::Decimal& amount) { return exportNumber(amount, "n-15.2"); }
std::string exportFigure(const vlt::Decimal& amount, int places) {
  // 38 digits with their commas and sign: wider than any amount a field holds.
  return exportNumber(amount, "n-52." + std::to_string(places));
}
std::string exportWholePercent(const vlt::Decimal& percent) { return exportNumber(percent, "n-4"); }
std::string exportProfitPercent(const vlt::Decimal& percent) { return exportNumber(percent, "n-10.2~%~"); }

std::string exportRow(std::initializer_list<std::string_view> cells) { return joined(cells); }
std::string exportRow(const std::vector<std::string>& cells) { return joined(cells); }

void exportTitleRows(std::string_view companyName, std::string_view title, std::vector<std::string>& rows) {
  rows.push_back(exportText(companyName));
  rows.emplace_back(title);
  rows.emplace_back();
}

}  // namespace vltjc
