// The columns of the user-defined analysis as its bands show them: which
// column a band has, what it shows on the page and what its export cell
// holds, and where the definition's layout places each column.
//
// A band shows a row (UdRow): a budget line in one of the three detail
// bands, a subtotal, a cost type's row or the grand totals. A column a row
// kind lacks has no control in that band; its export cell is empty.
//
// Placing (udPlacement): the layout's cells in order from x 0, each
// width x 20 wide and 20 apart; a code the catalogue lacks takes its room
// but shows nothing; a code met twice stands at its last place; the layout
// ends at its first blank code. The export heading lines carry each known
// cell's two export headings, one tab after each (256 characters at most).
// Export rows carry one cell per known layout cell, in layout order, each
// followed by a tab; a group code's or cost type's label takes two cells.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/decimal.h"
#include "reports/analysis/user_defined_figures.h"

namespace vltjc {

enum class UdRowKind {
  Units,     // a line without a vendor
  Vendor,    // a subcontract line or a line with a vendor
  Over,      // a subcontract line paid beyond its budget ("OVER PAID")
  Subtotal,  // series, group code, job
  CostType,
  Grand,          // grand totals, either band
  ExtendedGrand,  // the grand line of the extended footer
};

struct UdRow {
  UdRowKind kind = UdRowKind::Units;
  std::string code, description, unitName, account, vendor;  // a line's
  std::string label;                                         // a total's, for the export
  bool labelTakesTwoCells = false;
  vlt::Decimal estimate, toDate;  // units or hours
  vlt::Decimal reported, percent;
  std::string hourlyRate;  // a cost type's
  UdAmounts amounts;
};

// What a column shows on the page in a band of `kind`: a text, or a number
// in its picture; nothing when the band has no control of the column.
struct UdShown {
  bool isText = false;
  std::string picture;
};
std::optional<UdShown> udShown(std::size_t column, UdRowKind kind);
std::string udText(std::size_t column, const UdRow& row);
vlt::Decimal udNumber(std::size_t column, const UdRow& row);

// A column placed by the layout: its catalogue position, left edge and
// width, in thousandths of an inch.
struct UdPlaced {
  std::size_t column;
  int x;
  int width;
};

struct UdPlacement {
  std::vector<UdPlaced> placed;       // every known cell, in layout order
  std::vector<std::size_t> exported;  // every known cell's column, in layout order
  std::string headingLine1, headingLine2;
  // Where `column` stands (its last cell), if the layout has it.
  std::optional<UdPlaced> find(std::size_t column) const;
};
UdPlacement udPlacement(std::string_view layout);

// A row's export cells after the layout, each followed by a tab.
std::string udExportRow(const UdPlacement& placement, const UdRow& row);

}  // namespace vltjc
