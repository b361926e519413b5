// An export row (the tab-separated text a report hands its export file) cut
// back into its cells.
#pragma once

#include <string>
#include <vector>

namespace vltjc::testing {

// The cells of the row, split at its tabs (one cell for a row without any).
std::vector<std::string> exportCells(const std::string& row);

}  // namespace vltjc::testing
