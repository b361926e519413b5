/*
 * Converts file names between the form kept in records and full paths, in both directions. One
 * direction puts a relative name under the company folder; the other resolves both paths and
 * strips the folder from a file found inside it.
 */
#include "platform/suite/company_paths.h"

#include <cctype>
#include <system_error>

#include "platform/runtime/text.h"

namespace vlt::suite {

namespace fs = std::filesystem;

namespace {

// "C:\Forms\..." or "\\server\share\..." read on this system.
bool windowsAbsolute(std::string_view name) {
  return (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') ||
         name.starts_with('\\');
}

// The path with its links and "." and ".." resolved as far as it exists.
fs::path resolved(const fs::path& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  // When a path cannot be resolved, the purely textual form stands in, so a file system error
  // never reaches the caller.
  if (error) return path.lexically_normal();
  fs::path canonical = fs::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : canonical;
}

}  // namespace

fs::path companyPath(std::string_view stored, const fs::path& folder) {
  const std::string name = clip(stored);
  if (name.empty()) return {};
  const fs::path path(name);
  if (folder.empty() || path.is_absolute() || windowsAbsolute(name)) return path;
  return folder / path;
}

std::string storedPath(const fs::path& file, const fs::path& folder) {
  if (folder.empty() || file.empty()) return file.string();
  const fs::path relative = resolved(file).lexically_relative(resolved(folder));
  // A first component of ".." means the file lies outside the folder, and an empty result that no
  // relative path exists.
  if (relative.empty() || *relative.begin() == "..") return file.string();
  return relative.generic_string();
}

}  // namespace vlt::suite
