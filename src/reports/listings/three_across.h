// The order in which a three-across list prints its entries: the job
// listing's names (58 rows, 174 to a page) and the code listing's codes (50
// rows, 150 to a page). Each line of the page is one band of three cells
// printed left to right, yet each column reads downwards.
//
// Full pages come first while a page's worth remains: row r of a page holds
// its entries r, r + rows and r + 2 x rows. The rest, R entries, takes
// ceil(R / 3) rows D: the first column holds D entries; when R leaves 1
// over 3, the second and third hold D - 1 each and the last row only its
// first entry (7 entries: 1 4 6 / 2 5 7 / 3); otherwise the second holds D
// and the third the rest (8 entries: 1 4 7 / 2 5 8 / 3 6).
#pragma once

#include <cstddef>
#include <vector>

namespace vltjc {

// One printed line: the positions (from 0) of its one to three entries.
using ThreeAcrossRow = std::vector<std::size_t>;
// One page's lines.
using ThreeAcrossPage = std::vector<ThreeAcrossRow>;

// The pages of `entries` entries laid out `rowsPerPage` rows to a page; no
// page for no entries.
std::vector<ThreeAcrossPage> threeAcross(std::size_t entries, std::size_t rowsPerPage);

}  // namespace vltjc
