// The demo company's takeoff export folder ("Takeoff Export" in the company
// folder, where the takeoff import looks by default): one storage, "Main
// Office", with two takeoff jobs exported from the takeoff program, a
// warehouse in comma-separated form and a clinic fit-out in tab-separated
// form. Their items carry codes of the demo dictionary, one code it lacks,
// an item without a code and a section, so an import shows each case.
#pragma once

#include <filesystem>

#include "platform/runtime/result.h"

namespace vltjc::demo {

vlt::Result<void> addTakeoffExport(const std::filesystem::path& folder);

}  // namespace vltjc::demo
