/*
 * Opens a form file into a LayoutFile and saves it without overwriting another session's work.
 * open keeps the exact bytes beside the layout; save and saveAs choose what the target must hold
 * and leave the rest to write. Under the folder's lock, write compares, replaces the file and then
 * updates the session's path and bytes.
 */
#include "platform/kits/report_builder/layout_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

#include "platform/runtime/file.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/shown_file_name.h"

namespace vlt::report_builder {

namespace {

// Held while a save tests and replaces its file: the lock is on the folder,
// which every session saving into it opens.
class FolderLock {
 public:
  // A file named without a folder has an empty parent, which stands for the current one. flock
  // waits until the other holder is done; if it fails, the descriptor is closed and held() gives
  // false.
  explicit FolderLock(const std::filesystem::path& folder)
      : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  // A copy would close the same descriptor twice.
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Forms in the shared folder are read by every user of the company.
constexpr mode_t kFormMode = 0664;

}  // namespace

Result<LayoutFile> LayoutFile::open(const std::filesystem::path& file) {
  Result<std::filesystem::path> admitted = admitFile(file, FileAccess::Read);
  if (!admitted) return admitted.error();
  Result<std::optional<std::string>> bytes = readBytes(*admitted);
  if (!bytes) return bytes.error();
  if (!*bytes) return Error{"the form file " + shownFileName(file) + " does not exist"};
  Result<Layout> layout = readLayout(**bytes);
  if (!layout) return Error{shownFileName(file) + ": " + layout.error().message};
  // Keeps the bytes as read, not a rewritten layout, because a hand-edited file may be spaced
  // differently from writeLayout's text.
  return LayoutFile(file, *layout, **bytes);
}

LayoutFile LayoutFile::fresh(Layout layout) { return LayoutFile({}, std::move(layout), std::nullopt); }

Result<void> LayoutFile::save() {
  if (path_.empty()) return Error{"the form has no file yet: save it under a name"};
  return write(path_, read_, false);
}

Result<void> LayoutFile::saveAs(const std::filesystem::path& file, bool replace) {
  // Both paths are resolved first, so "./a.form" and "a.form" count as one file. Saving to the
  // session's own file is then held to the bytes it read, even when replace is given.
  const bool same = !path_.empty() && std::filesystem::weakly_canonical(file) == std::filesystem::weakly_canonical(path_);
  return write(file, same ? read_ : std::nullopt, replace && !same);
}

Result<void> LayoutFile::write(const std::filesystem::path& file, const std::optional<std::string>& expected,
                               bool replace) {
  Result<std::filesystem::path> admitted = admitFile(file, FileKind::Layout);
  if (!admitted) return admitted.error();
  const std::string content = writeLayout(layout_);
  FolderLock lock(admitted->parent_path());
  if (!lock.held()) return Error{"the folder of " + shownFileName(file) + " cannot be opened"};
  // Must be read after the lock is taken, or another save could slip in between the test and the
  // replacement.
  Result<std::optional<std::string>> current = readBytes(*admitted);
  if (!current) return current.error();
  if (expected) {
    // A file deleted meanwhile has no bytes and so differs as well.
    if (*current != expected)
      return Error{shownFileName(file) + " was changed by someone else since it was opened; it was not saved over"};
  } else if (*current && !replace) {
    return Error{shownFileName(file) + " already exists; it was not saved over"};
  }
  Result<void> written = replaceFile(*admitted, content, kFormMode);
  if (!written) return written;
  // Set only after success: a failed save leaves the session on its old file, and the next save is
  // tested against the bytes just written.
  path_ = file;
  read_ = content;
  return {};
}

}  // namespace vlt::report_builder
