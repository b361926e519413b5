// The five-character company ID a data folder goes by until the host names
// the company otherwise: the folder's own name (a trailing "/" ignored), cut
// to five characters.
#pragma once

#include <filesystem>
#include <string>

namespace vlt::suite {

std::string companyIdOf(const std::filesystem::path& folder);

}  // namespace vlt::suite
