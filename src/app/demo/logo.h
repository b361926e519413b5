// The demo company's letterhead logo: a small PNG picture the demo draws
// itself ("Company Logo.png" in the company folder), kept as the logo of the
// owner change order, the subcontract change order and the subcontract
// (Images rows "OwnerCO", "SubcontractCO" and "Subcontract", number 1, at
// full scale, placed beside the company's name) with their copies in the
// attachment store.
//
// Runs on the thread bound to the company once the jobs are written, with
// Images open.
#pragma once

#include <filesystem>

#include "platform/runtime/result.h"

namespace vltjc::demo {

inline constexpr const char* kLogoFile = "Company Logo.png";
inline constexpr const char* kLogoTypes[] = {"OwnerCO", "SubcontractCO", "Subcontract"};

// Drawn in `folder`, stored as in `storedAs` (the company's folder once in place).
vlt::Result<void> addLogo(const std::filesystem::path& folder, const std::filesystem::path& storedAs);

}  // namespace vltjc::demo
