// The starter report forms, one for each designed form's type, as the
// program carries them: the demo company's "Forms" folder is filled with
// them so that every designed form prints and designs from the start.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/data/tables/sys.h"
#include "platform/runtime/result.h"

namespace vltjc::demo {

inline constexpr const char* kFormsFolder = "Forms";

struct StarterForm {
  std::string_view file;  // "change_orders.form"
  std::string_view content;
};

const std::vector<StarterForm>& starterForms();

// Writes the starter forms into the company folder's "Forms" folder, and
// makes the company print its change orders and subcontracts through them:
// the form engine "Draftwell" and the full path of each document's form.
// Written in `companyFolder`, named in the settings as in `storedAs` (the
// company's folder once in place).
vlt::Result<void> addStarterForms(const std::filesystem::path& companyFolder, const std::filesystem::path& storedAs,
                                  vlt::tables::SystemsRecord& settings);

}  // namespace vltjc::demo
