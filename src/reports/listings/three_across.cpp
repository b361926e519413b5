/*
 * Cuts a run of entry positions into pages of rows of up to three, so that printing rows left to
 * right gives columns that read downwards. Full pages are filled by plain offsets and the
 * remainder is balanced on a last, shorter page.
 */
#include "reports/listings/three_across.h"

namespace vltjc {

std::vector<ThreeAcrossPage> threeAcross(std::size_t entries, std::size_t rowsPerPage) {
  std::vector<ThreeAcrossPage> pages;
  // With rowsPerPage 0 the loop is skipped and all entries go to one balanced page.
  const std::size_t perPage = 3 * rowsPerPage;
  std::size_t start = 0;
  for (; perPage > 0 && entries - start >= perPage; start += perPage) {
    ThreeAcrossPage& page = pages.emplace_back();
    for (std::size_t r = 0; r < rowsPerPage; ++r)
      page.push_back({start + r, start + r + rowsPerPage, start + r + 2 * rowsPerPage});
  }
  const std::size_t rest = entries - start;
  if (rest == 0) return pages;
  const std::size_t rows = (rest + 2) / 3;
  // With one over, the third column starts a row sooner: it holds one fewer.
  const std::size_t third = rest % 3 == 1 ? rows + rows - 1 : rows + rows;
  ThreeAcrossPage& page = pages.emplace_back();
  for (std::size_t k = 0; k < rows; ++k) {
    ThreeAcrossRow& row = page.emplace_back();
    row.push_back(start + k);
    const bool onlyFirst = rest % 3 == 1 && k + 1 == rows;
    // Without this the second column would run into the third: of 7 entries, row 2 would repeat
    // position 5, already in row 0.
    if (onlyFirst) continue;
    if (rows + k < rest) row.push_back(start + rows + k);
    if (third + k < rest) row.push_back(start + third + k);
  }
  return pages;
}

}  // namespace vltjc
