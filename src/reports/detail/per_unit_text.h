// The per-unit figures of a budget line in the detail listing: its unit,
// the cost of one unit and the text "$4.50 per Hour" printed beside them.
//
// The text is cut to 20 characters first and then loses a final "es", or
// else a final "s", so that a plural unit reads in the singular ("Hours"
// gives "Hour", "Boxes" "Box"; "Pieces" gives "Piec", as the listing has
// always printed it).
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"

namespace vltjc::detail_listing {

struct PerUnit {
  std::string unit;                   // blank when the quantity is 0
  vlt::DecimalField<15, 2> unitCost;  // amount / quantity, 0 when the quantity is 0
  std::string text;                   // blank when the quantity is 0
};

PerUnit perUnit(const vlt::Decimal& amount, const vlt::Decimal& quantity, std::string_view unit);

}  // namespace vltjc::detail_listing
