// The report's export: rows of tab-separated cells, written to a text file a
// spreadsheet opens.
//
// Report code hands rows either as cells or as ready lines (cells joined by
// tabs, the form the reports collect). Every cell is user text unless it is
// marked as one of the system's own formulas:
//   - a user cell that a spreadsheet would read as a formula (it starts with
//     "=", "+", "-" or "@" and is not a plain number such as "-1,234.50") is
//     written with a leading apostrophe, so it stays text;
//   - a formula cell is written as it is, and must start with "=";
//   - a tab, carriage return or line feed inside a cell is written as a blank,
//     so a cell never splits a row or a row the file.
// The file is UTF-8 (no byte order mark), each row ending in CR LF, and it
// replaces its target atomically. Rows are not cut to any length.
//
// A report that collects ready lines says which of their cells are its own
// formulas in a FormulaCells beside them (row and column from 0); every other
// cell of the lines stays the user's text.
#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/result.h"

namespace vlt::report {

struct ExportCell {
  std::string text;
  bool formula = false;

  static ExportCell formulaCell(std::string formula);
};

struct ExportRow {
  std::vector<ExportCell> cells;

  // A line of user cells joined by tabs.
  static ExportRow fromLine(std::string_view line);
};

class FormulaCells {
 public:
  void mark(std::size_t row, std::size_t column) { cells_.emplace(row, column); }
  bool has(std::size_t row, std::size_t column) const { return cells_.count({row, column}) != 0; }
  bool empty() const { return cells_.empty(); }
  void clear() { cells_.clear(); }

 private:
  std::set<std::pair<std::size_t, std::size_t>> cells_;
};

// Appends `row` to collected lines as one line (a tab, CR or LF inside a
// cell becomes a blank, so the cell keeps its column), marking its formula
// cells.
void appendExportRow(std::vector<std::string>& lines, FormulaCells& formulas, const ExportRow& row);

// Collected lines back as rows, the marked cells as formulas (a marked cell
// that does not start with "=" is a programmer error and throws).
std::vector<ExportRow> exportRows(std::span<const std::string> lines, const FormulaCells& formulas = {});

// The row as written, without its line ending.
std::string exportLine(const ExportRow& row);

Result<void> writeExport(const std::filesystem::path& file, std::span<const ExportRow> rows);

}  // namespace vlt::report
