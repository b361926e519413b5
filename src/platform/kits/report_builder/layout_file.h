// A layout kept in its file, as one designer session holds it.
//
// The forms folder is shared: two users may open the same file. Each session
// remembers the bytes it read; saving over a file whose bytes have changed
// since then (another user saved first) is refused rather than silently
// undoing that user's work, and saving a new layout never replaces a file
// that appeared meanwhile. The test and the replacement happen under a lock
// on the folder, so two saves cannot both pass the test. The replacement is
// atomic: a reader sees the old file or the new one, never half of it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/kits/report_builder/layout.h"
#include "platform/runtime/result.h"

namespace vlt::report_builder {

class LayoutFile {
 public:
  // Reads and checks the file; a missing file is an error naming it.
  static Result<LayoutFile> open(const std::filesystem::path& file);
  // A layout that has no file yet.
  static LayoutFile fresh(Layout layout);

  const Layout& layout() const { return layout_; }
  Layout& layout() { return layout_; }
  const std::filesystem::path& path() const { return path_; }
  bool hasFile() const { return !path_.empty(); }

  // Over the file it was read from.
  Result<void> save();
  // To another file, which must not exist unless `replace` is given; the
  // session then belongs to that file.
  Result<void> saveAs(const std::filesystem::path& file, bool replace);

 private:
  LayoutFile(std::filesystem::path path, Layout layout, std::optional<std::string> read)
      : path_(std::move(path)), layout_(std::move(layout)), read_(std::move(read)) {}
  Result<void> write(const std::filesystem::path& file, const std::optional<std::string>& expected, bool replace);

  std::filesystem::path path_;
  Layout layout_;
  std::optional<std::string> read_;  // the bytes as read or last saved; none for a new layout
};

}  // namespace vlt::report_builder
