#include "platform/runtime/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "platform/runtime/shown_file_name.h"

namespace vlt {

namespace {

// The system refused the file: the kind a caller tells apart from others.
Error failure(std::string_view doing, const std::filesystem::path& file, int error) {
  return fail(fmt::format("cannot {} {}: {}", doing, shownFileName(file),
                          std::error_code(error, std::generic_category()).message()),
              Failure::FileSystem);
}

// A rename puts a file in place of whatever holds the name: a device, a pipe,
// a folder or a link is never replaced.
Result<void> regularOrMissing(const std::filesystem::path& file) {
  struct stat target {};
  if (::lstat(file.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
    return fail(fmt::format("cannot write {}: it is not a regular file, and is never replaced", shownFileName(file)));
  return {};
}

// The process's umask. The kernel tells it in /proc without changing it;
// asking umask() sets it for a moment, which another thread creating a file
// then would meet, so that is left for a system without /proc.
mode_t processUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("Umask:")) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

mode_t personsFileMode() {
  // The umask is the person's for the whole run.
  static const mode_t mode = 0666 & ~processUmask();
  return mode;
}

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

// Pieces are gathered up to this size before they are written.
constexpr std::size_t kBufferBytes = 65536;

}  // namespace

ReplacingFile::ReplacingFile(std::filesystem::path file, mode_t mode)
    : file_(std::move(file)),
      folder_(file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".")),
      temporary_((folder_ / ("." + file_.filename().string() + ".XXXXXX")).string()),
      mode_(mode) {
  // Beside the target, so the rename cannot cross file systems.
  fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd_ < 0) error_ = errno;
  buffer_.reserve(kBufferBytes);
}

ReplacingFile::~ReplacingFile() { abandon(); }

void ReplacingFile::abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temporary_.c_str());
  fd_ = -1;
}

Result<void> ReplacingFile::failed(int error) {
  if (error_ == 0) error_ = error;
  abandon();
  return failure("write", file_, error_);
}

Result<void> ReplacingFile::flush() {
  if (error_ != 0) return failure("write", file_, error_);
  if (!writeAll(fd_, buffer_.data(), buffer_.size())) return failed(errno);
  buffer_.clear();
  return {};
}

Result<void> ReplacingFile::write(std::string_view bytes) {
  if (error_ != 0) return failure("write", file_, error_);
  size_ += bytes.size();
  if (buffer_.size() + bytes.size() <= kBufferBytes) {
    buffer_.append(bytes);
    return {};
  }
  if (Result<void> flushed = flush(); !flushed) return flushed;
  if (bytes.size() < kBufferBytes) {
    buffer_.append(bytes);
    return {};
  }
  if (!writeAll(fd_, bytes.data(), bytes.size())) return failed(errno);
  return {};
}

Result<std::string> ReplacingFile::readBack(std::uint64_t offset, std::size_t size) {
  if (Result<void> flushed = flush(); !flushed) return flushed.error();
  std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(size, size_ > offset ? size_ - offset : 0)), '\0');
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failure("read", file_, errno);
    if (got == 0) {
      bytes.resize(done);
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

Result<void> ReplacingFile::commit() {
  if (Result<void> flushed = flush(); !flushed) return flushed;
  if (::fchmod(fd_, mode_) != 0 || ::fsync(fd_) != 0) return failed(errno);
  if (Result<void> replaceable = regularOrMissing(file_); !replaceable) {
    (void)failed(EEXIST);  // drops the temporary file
    return replaceable;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 || ::rename(temporary_.c_str(), file_.c_str()) != 0) {
    error_ = errno;
    ::unlink(temporary_.c_str());
    return failure("write", file_, error_);
  }
  // Make the rename itself durable; the file is complete either way.
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

Result<void> moveReplacing(const std::filesystem::path& source, const std::filesystem::path& file) {
  if (Result<void> replaceable = regularOrMissing(file); !replaceable) return replaceable;
  if (::rename(source.c_str(), file.c_str()) != 0) return failure("write", file, errno);
  return {};
}

Result<void> replaceFile(const std::filesystem::path& file, std::string_view content, mode_t mode) {
  ReplacingFile out(file, mode);
  if (Result<void> written = out.write(content); !written) return written;
  return out.commit();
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
  ReplacingFile out(file, mode);
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(in);
      return failure("read", source, error);
    }
    if (got == 0) break;
    if (Result<void> written = out.write(std::string_view(buffer, static_cast<std::size_t>(got))); !written) {
      ::close(in);
      return written;
    }
  }
  ::close(in);
  return out.commit();
}

}  // namespace vlt
