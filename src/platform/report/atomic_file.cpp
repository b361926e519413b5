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
  fs::remove(temporary, error);
  return written;
}

Result<void> replaceFile(const fs::path& target, std::string_view content) {
  return replaceFile(target, [&](const fs::path& temporary) -> Result<void> {
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return fail(fmt::format("cannot write {}: {}", target.string(), std::strerror(errno)));
    bool ok = std::fwrite(content.data(), 1, content.size(), out) == content.size();
    ok = std::fflush(out) == 0 && ok;
    ok = ::fsync(::fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) return fail(fmt::format("cannot write {}: {}", target.string(), std::strerror(errno)));
    return {};
  });
}

}  // namespace vlt::report
