// The demo company's import sources and the files they read, in the folder
// "Import Files" of the company folder, named relative to it:
//
//   11  "Estimate - Comma with Header"   estimate.csv (CR LF, a header line,
//        quoted descriptions, one code the dictionary lacks)
//   12  "Estimate - Tab Delimited"       estimate.txt (group codes, amounts)
//   13  "Estimate - Fixed Position"      estimate.prn
//   14  "Billing Phases - Comma"         phases.csv (amounts with "$" and
//        thousands separators, unit prices, accounts, retainage)
//   15  "Billing Phases - Fixed"         phases.prn
//
// The estimate lines are the first cost codes of the dictionary, labour and
// material each, so a preview finds them; every line agrees with itself
// (quantity x unit cost = amount). They belong to the administrator.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/result.h"

namespace vltjc::demo {

// Writes the files and gives the sources to store; the caller numbers them.
vlt::Result<std::vector<vlt::tables::JCLimitsRecord>> importSources(
    const std::filesystem::path& folder, const std::vector<vlt::tables::JCCodeRecord>& costCodes);

}  // namespace vltjc::demo
