/*
 * Cuts a row at every tab and keeps empty cells: "a\t\tb" gives three, an empty row gives one
 * empty cell.
 */
#include "support/export_cells.h"

namespace vltjc::testing {

std::vector<std::string> exportCells(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t from = 0;
  for (std::size_t tab; (tab = row.find('\t', from)) != std::string::npos; from = tab + 1)
    cells.push_back(row.substr(from, tab - from));
  cells.push_back(row.substr(from));
  return cells;
}

}  // namespace vltjc::testing
