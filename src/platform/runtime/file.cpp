#include "platform/runtime/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace vlt {

namespace {

Error failure(std::string_view doing, const std::filesystem::path& file, int error) {
  return fail(fmt::format("cannot {} {}: {}", doing, file.string(),
                          std::error_code(error, std::generic_category()).message()));
}

}  // namespace

Result<std::optional<std::string>> readBytes(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::optional<std::string>{};
    return failure("read", file, errno);
  }
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      return failure("read", file, error);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return std::optional<std::string>(std::move(bytes));
}

namespace {

bool writeAll(int fd, const char* bytes, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t put = ::write(fd, bytes + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Fills a temporary file beside `file` through `fill` (false with errno set
// on failure), then makes it durable and renames it over `file`.
template <class Fill>
Result<void> replaceThrough(const std::filesystem::path& file, mode_t mode, Fill fill) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return failure("write", file, errno);

  auto abandon = [&](int error) -> Result<void> {
    ::close(fd);
    ::unlink(temporary.c_str());
    return failure("write", file, error);
  };
  if (!fill(fd)) return abandon(errno);
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return failure("write", file, error);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return failure("write", file, error);
  }
  // Make the rename itself durable; the file is complete either way.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace

Result<void> replaceFile(const std::filesystem::path& file, std::string_view content, mode_t mode) {
  return replaceThrough(file, mode, [&](int fd) { return writeAll(fd, content.data(), content.size()); });
}

Result<void> copyReplacing(const std::filesystem::path& source, const std::filesystem::path& file, mode_t mode) {
  // Non-blocking, so a pipe or device named as the source cannot hang the
  // open; only a plain file is copied.
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return failure("read", source, errno);
  struct stat status {};
  const bool read = ::fstat(in, &status) == 0;
  if (!read || !S_ISREG(status.st_mode)) {
    const int error = !read ? errno : S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    ::close(in);
    return failure("read", source, error);
  }
  int readError = 0;
  Result<void> written = replaceThrough(file, mode, [&](int fd) {
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(in, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        readError = errno;
        return false;
      }
      if (got == 0) return true;
      if (!writeAll(fd, buffer, static_cast<std::size_t>(got))) return false;
    }
  });
  ::close(in);
  if (readError != 0) return failure("read", source, readError);
  return written;
}

}  // namespace vlt
