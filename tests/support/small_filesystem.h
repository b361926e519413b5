// A small filesystem of its own for tests of a full disk or a read-only
// folder: a tmpfs of a fixed size mounted on a fresh folder, unmounted at the
// end, so it can be filled to the last byte or made read-only. Mounting
// needs root: where it is refused, refused() says why and the test skips,
// saying so. A read-only mount, unlike a folder's permissions, holds for root
// too.
#pragma once

#include <filesystem>
#include <string>

namespace vlt::test {

class SmallFilesystem {
 public:
  explicit SmallFilesystem(const std::string& size);
  ~SmallFilesystem();
  SmallFilesystem(const SmallFilesystem&) = delete;
  SmallFilesystem& operator=(const SmallFilesystem&) = delete;

  // Why the filesystem could not be had; empty when it is mounted.
  const std::string& refused() const { return refused_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Writes a filler file until the filesystem has no byte left.
  void fill() const;
  void makeRoom() const;
  void remount(bool readOnly) const;

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string refused_;
};

}  // namespace vlt::test
