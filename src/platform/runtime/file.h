// Whole files read and replaced.
//
// readBytes gives a file's bytes, or nothing when it does not exist; any other
// failure is an error naming the file.
//
// replaceFile swaps in new content so that readers see the old file or the
// new one, never half of it: the content goes to a temporary file beside the
// target (same folder, so the rename cannot cross file systems), is flushed to
// disk with the given mode, and is then renamed over the target; the folder is
// synced so the rename survives a crash too. When any step fails the temporary
// file is removed and the target is left as it was. Only a regular file is
// replaced: a target that is a folder, a device, a pipe or a link is refused
// (file_boundary.h admits names before they come here). The mode is applied as
// given, not filtered by the umask; the default keeps the file to its owner.
// A file the person asks for (a PDF, an export, a page image) takes
// personsFileMode(): others sharing the folder open it as far as the person's
// umask lets them. A file that holds a secret or is private keeps 0600.
//
// copyReplacing does the same with the bytes of another file, read as they
// are written, so a large file is never held in memory whole; a source that
// is not a plain file (a folder, a pipe, a device) is refused.
//
// ReplacingFile is that same replacement for content made piece by piece
// (a PDF as it is drawn), never held whole: pieces go through a small buffer
// to the temporary file, every write is checked (a full disk is an error at
// the write that meets it), and commit() syncs and renames. The first failure
// sticks: every later call reports it. Destroyed without a successful commit,
// it removes its temporary file and the target stays as it was.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/result.h"

namespace vlt {

Result<std::optional<std::string>> readBytes(const std::filesystem::path& file);
// 0666 less the process's umask, as a file the person creates gets it.
mode_t personsFileMode();

Result<void> replaceFile(const std::filesystem::path& file, std::string_view content, mode_t mode = 0600);
Result<void> copyReplacing(const std::filesystem::path& source, const std::filesystem::path& file,
                           mode_t mode = 0600);

// Moves a finished file over `file` in the same file system (a run folder's
// result to its place), under the same rule: only a regular file is replaced.
Result<void> moveReplacing(const std::filesystem::path& source, const std::filesystem::path& file);

class ReplacingFile {
 public:
  // Opens the temporary file; a failure to do so is reported by the first call.
  explicit ReplacingFile(std::filesystem::path file, mode_t mode = 0600);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  Result<void> write(std::string_view bytes);
  // `size` bytes from `offset` of what was written so far (fewer at its end).
  Result<std::string> readBack(std::uint64_t offset, std::size_t size);
  // How many bytes were written so far.
  std::uint64_t size() const { return size_; }
  Result<void> commit();
  const std::filesystem::path& target() const { return file_; }

 private:
  Result<void> flush();
  Result<void> failed(int error);
  void abandon();

  std::filesystem::path file_;
  std::filesystem::path folder_;
  std::string temporary_;
  mode_t mode_;
  int fd_ = -1;
  int error_ = 0;
  std::uint64_t size_ = 0;
  std::string buffer_;
};

}  // namespace vlt
