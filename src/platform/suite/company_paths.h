// File names the company stores (its settings' form paths and attachment
// folder, its attachment rows) and the company folder they belong to.
//
// A file inside the company folder is stored relative to it, so a company
// copied or moved as a folder goes on using its own files, never the
// original's; a file outside it is stored as its absolute path. Reading
// takes a relative name against the company folder and honours an absolute
// one (a Windows path with a drive letter or a leading backslash included),
// so names stored before stay valid.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/suite/data_globals.h"

namespace vlt::suite {

// The file a stored name means; empty for a blank name. `folder` is the
// company folder (DATAPATH by default); without one the name stays as it is.
std::filesystem::path companyPath(std::string_view stored, const std::filesystem::path& folder = DATAPATH());

// What to store for `file`: its path relative to the company folder when it
// lies inside it (with "/" between folders), else the file's name as given.
std::string storedPath(const std::filesystem::path& file, const std::filesystem::path& folder = DATAPATH());

}  // namespace vlt::suite
