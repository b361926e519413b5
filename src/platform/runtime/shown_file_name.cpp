/*
 * Turns file names into the text a person is shown and such text back into a file name, leaving
 * names as they are in both directions unless the file boundary is confined.
 */
#include "platform/runtime/shown_file_name.h"

#include <algorithm>
#include <system_error>

#include "platform/runtime/file_boundary.h"

namespace vlt {

namespace fs = std::filesystem;

std::string nameWithinCompany(const fs::path& name, const fs::path& company) {
  if (company.empty()) return std::string(kShownOutsideCompany);
  std::error_code error;
  const fs::path root = fs::weakly_canonical(company, error);
  if (error || root.empty()) return std::string(kShownOutsideCompany);
  // weakly_canonical resolves the part that exists and accepts missing parts after it, so a file
  // still to be written gets a name too.
  const fs::path full = fs::weakly_canonical(name.is_absolute() ? name : root / name, error);
  if (error) return std::string(kShownOutsideCompany);
  // Whole path components are compared: with root /srv/acme, the name /srv/acme2/x differs at
  // acme2 and is outside. Otherwise f stops at the first component below root.
  auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (r != root.end()) return std::string(kShownOutsideCompany);
  std::string shown(kShownCompanyFolder);
  for (; f != full.end(); ++f)
    if (!f->empty()) shown += "/" + f->string();
  return shown;
}

std::string shownFileName(const fs::path& name) {
  const FileBoundary& boundary = fileBoundary();
  return boundary.confined ? nameWithinCompany(name, boundary.company) : name.string();
}

fs::path givenFileName(std::string_view typed) {
  if (!fileBoundary().confined || !typed.starts_with(kShownCompanyFolder)) return fs::path(typed);
  std::string_view below = typed.substr(kShownCompanyFolder.size());
  if (below.empty()) return ".";
  if (below.front() != '/') return fs::path(typed);  // "Company folders", a name of its own
  below.remove_prefix(1);
  return below.empty() ? fs::path(".") : fs::path(below);
}

}  // namespace vlt
