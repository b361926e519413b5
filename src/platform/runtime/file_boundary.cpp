#include "platform/runtime/file_boundary.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace vlt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStore = "company.db";
constexpr std::array<std::string_view, 4> kStoreSuffixes{"", "-journal", "-wal", "-shm"};
constexpr std::string_view kRunFolderPrefix = "vltjc-run-";

thread_local FileBoundary threadBoundary;
thread_local std::optional<std::string> threadRefusal;

bool isStoreName(const fs::path& file) {
  const std::string name = file.filename().string();
  return std::any_of(kStoreSuffixes.begin(), kStoreSuffixes.end(),
                     [&](std::string_view suffix) { return name == std::string(kStore) + std::string(suffix); });
}

// Another name (a hard link, a folder reached another way) for one of the
// company's store files.
bool isStoreFile(const fs::path& file, const fs::path& company) {
  struct stat target {};
  if (company.empty() || ::stat(file.c_str(), &target) != 0) return false;
  for (std::string_view suffix : kStoreSuffixes) {
    struct stat store {};
    const fs::path name = company / (std::string(kStore) + std::string(suffix));
    if (::stat(name.c_str(), &store) == 0 && store.st_dev == target.st_dev && store.st_ino == target.st_ino)
      return true;
  }
  return false;
}

// Both resolved: whether `full` is `folder` or lies below it.
bool within(const fs::path& full, const fs::path& folder) {
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), full.begin(), full.end());
  return f == folder.end();
}

bool inRunFolder(const fs::path& real) {
  std::error_code error;
  const fs::path temporary = fs::weakly_canonical(fs::temp_directory_path(error), error);
  if (error || !within(real, temporary)) return false;
  const fs::path below = real.lexically_relative(temporary);
  return !below.empty() && below.begin()->string().starts_with(kRunFolderPrefix);
}

Error refused(const fs::path& name, std::string_view why) {
  return fail(fmt::format("the file \"{}\" {}", name.string(), why));
}

}  // namespace

Result<fs::path> FileBoundary::admit(const fs::path& name, FileAccess access, NameOrigin origin) const {
  if (name.empty()) return fail("no file name was given");
  if (name.native().find('\0') != std::string::npos) return refused(name, "is not a file name");
  std::error_code error;
  fs::path base = company;
  if (base.empty()) base = fs::current_path(error);
  if (error) return fail("the program's current folder cannot be read");
  const fs::path full = (name.is_absolute() ? name : fs::absolute(base, error) / name).lexically_normal();
  if (error) return fail("the company folder cannot be found");

  if (confined || origin == NameOrigin::Stored) {
    const fs::path real = fs::weakly_canonical(full, error);
    const fs::path root = company.empty() ? fs::path() : fs::weakly_canonical(company, error);
    if (error || root.empty() || !(within(real, root) || inRunFolder(real)))
      return refused(name, "is outside the company folder");
  }
  std::error_code unresolved;
  if (isStoreName(full) || isStoreName(fs::weakly_canonical(full, unresolved)) || isStoreFile(full, company))
    return refused(name, "is the company's own database; choose another file");

  struct stat status {};
  if (::lstat(full.c_str(), &status) != 0) return full;  // nothing there yet (or unreachable: the caller says)
  if (S_ISLNK(status.st_mode)) {
    // Written, the link itself would be replaced; read or listed, what it leads to must pass too.
    if (access == FileAccess::Write) return refused(name, "is a link to another file; name the file itself");
    if (::stat(full.c_str(), &status) != 0) return full;
  }
  if (access == FileAccess::ListFolder) {
    if (!S_ISDIR(status.st_mode)) return refused(name, "is not a folder");
    return full;
  }
  if (S_ISDIR(status.st_mode)) return refused(name, "is a folder, not a file");
  if (!S_ISREG(status.st_mode)) return refused(name, "is not a regular file (a device, a pipe or a socket)");
  return full;
}

const FileBoundary& fileBoundary() { return threadBoundary; }

void setFileBoundary(FileBoundary boundary) { threadBoundary = std::move(boundary); }

Result<fs::path> admitFile(const fs::path& name, FileAccess access, NameOrigin origin) {
  Result<fs::path> admitted = threadBoundary.admit(name, access, origin);
  if (!admitted) threadRefusal = admitted.error().message;
  return admitted;
}

std::optional<std::string> takeFileRefusal() { return std::exchange(threadRefusal, std::nullopt); }

}  // namespace vlt
