// The demo company's external estimating codes: a few category codes of the
// estimating program "Xactimate" attached to the dictionary codes of their
// trades, each with the share of an estimate that becomes the budget. The
// program's other codes appear, unattached, the first time the equivalency
// window opens.
#pragma once

#include <vector>

#include "app/demo/directory.h"
#include "platform/data/tables/jc_cost.h"

namespace vltjc::demo {

// Rows without record IDs: the table numbers them as they are written.
std::vector<vlt::tables::JCCodeLinkRecord> externalCodeLinks(const Directory& directory);

}  // namespace vltjc::demo
