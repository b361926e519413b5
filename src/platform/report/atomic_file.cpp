/*
 * Lets a callback fill a temporary file and renames it over the target only if the callback
 * succeeds.
 */
#include "platform/report/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include <fmt/format.h>

namespace vlt::report {

namespace fs = std::filesystem;

Result<void> replaceFile(const fs::path& target, const std::function<Result<void>(const fs::path&)>& write) {
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkstemp creates the file and writes its unique name into `pattern` itself, which is why the
  // path is built from `pattern` afterwards.
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return fail(fmt::format("cannot write {}: {}", target.string(), std::strerror(errno)));
  ::close(fd);
  fs::path temporary(pattern);
  Result<void> written = write(temporary);
  std::error_code error;
  if (written) {
    fs::rename(temporary, target, error);
    if (!error) return {};
    written = fail(fmt::format("cannot write {}: {}", target.string(), error.message()));
  }
  // The result of the removal is ignored, so the caller gets the failure that led here.
  fs::remove(temporary, error);
  return written;
}

}  // namespace vlt::report
