// The twelve overhead percentages of an open-jobs costs and incomes
// definition (summary type "F"), as its "Set Percentages" window edits them
// and its report applies them to its twelve cost columns.
//
// Stored form, in the definition's "NameTo" text: OP1 to OP12 in order, each
// a whole number 0 to 999 written as exactly three digits (5 as "005"), so
// OPn is characters 3n-2 to 3n; the rest of the text is blank. A slot that is
// not three digits (blank, short, a sign, a letter) reads as 0, so a
// definition that never had percentages yields twelve zeros.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vltjc {

inline constexpr std::size_t kOverheadColumns = 12;
inline constexpr int kLargestOverheadPercent = 999;

using OverheadPercentages = std::array<int, kOverheadColumns>;

OverheadPercentages readOverheadPercentages(std::string_view stored);

// The 36 digits of the stored form. Each value must lie within 0 to 999
// (std::out_of_range otherwise: a wider value would shift every later slot).
std::string storedOverheadPercentages(const OverheadPercentages& percentages);

}  // namespace vltjc
