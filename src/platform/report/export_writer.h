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
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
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

// The row as written, without its line ending.
std::string exportLine(const ExportRow& row);

Result<void> writeExport(const std::filesystem::path& file, std::span<const ExportRow> rows);

}  // namespace vlt::report
