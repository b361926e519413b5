/*
 * Derives a short ID from a folder path: "/data/ACME01/" and "/data/ACME01" both give "ACME0".
 */
#include "platform/suite/company_id.h"

namespace vlt::suite {

std::string companyIdOf(const std::filesystem::path& folder) {
  const std::filesystem::path named = folder.has_filename() ? folder : folder.parent_path();
  return named.filename().string().substr(0, 5);
}

}  // namespace vlt::suite
