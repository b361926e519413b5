/*
 * Mounts a tmpfs on a temporary folder and lets a test fill it, empty it or switch it to
 * read-only. A refused mount does not throw: the constructor records the reason and leaves
 * mounted_ false, which tells the destructor there is nothing to unmount.
 */
#include "support/small_filesystem.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace vlt::test {

namespace fs = std::filesystem;

SmallFilesystem::SmallFilesystem(const std::string& size) {
  std::string pattern = (fs::temp_directory_path() / "vlt-small-fs-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  folder_ = pattern;
  if (::geteuid() != 0) {
    refused_ = "the test runs as a user that may not mount a filesystem of its own (it needs root)";
  } else if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
    refused_ = fmt::format("mounting a tmpfs was refused: {}", std::strerror(errno));
  } else {
    mounted_ = true;
  }
}

SmallFilesystem::~SmallFilesystem() {
  // MNT_DETACH takes the mount out of the tree even while files in it are still open.
  if (mounted_ && ::umount2(folder_.c_str(), MNT_DETACH) != 0)
    ADD_FAILURE() << "cannot unmount " << folder_ << ": " << std::strerror(errno);
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void SmallFilesystem::fill() const {
  std::ofstream filler(folder_ / "filler", std::ios::binary);
  const std::string block(4096, '\0');
  // Flushing after each block brings a full disk to light at once instead of leaving the data in
  // the stream's buffer.
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
  }
  const std::string byte(1, '\0');
  // The failed block left the stream in an error state, which would refuse the single bytes that
  // use up the remainder.
  filler.clear();
  while (filler.write(byte.data(), 1) && filler.flush()) {
  }
}

void SmallFilesystem::makeRoom() const { fs::remove(folder_ / "filler"); }

void SmallFilesystem::remount(bool readOnly) const {
  const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", flags, nullptr) != 0)
    throw std::system_error(errno, std::generic_category(), "remount");
}

}  // namespace vlt::test
