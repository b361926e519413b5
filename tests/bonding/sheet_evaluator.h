// A small spreadsheet for the tests of the bonding export list: the list's
// lines as a sheet (line k is row k, cells split at tabs), its marked cells
// evaluated as formulas the way a spreadsheet does for the functions the
// list uses (SUM, SUMIF, IF, AND, ROUND), other cells read as numbers when
// they are numbers ("-1,234"), else as text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/report/export_writer.h"

namespace vltjc::testing {

class Sheet {
 public:
  Sheet(const std::vector<std::string>& lines, const vlt::report::FormulaCells& formulas);

  // The value of a cell ("C12"); nullopt for text. A formula the sheet
  // cannot read throws.
  std::optional<double> value(const std::string& cell) const;
  std::string text(const std::string& cell) const;
  bool isFormula(const std::string& cell) const;

 private:
  std::vector<vlt::report::ExportRow> rows_;
};

}  // namespace vltjc::testing
