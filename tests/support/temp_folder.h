// A fresh, empty temporary folder for a test, removed with everything in it
// when the object goes.
#pragma once

#include <filesystem>
#include <string_view>

namespace vlt::test {

class TempFolder {
 public:
  // `prefix` starts the folder's name, so a folder left behind by a crash
  // says which tests made it.
  explicit TempFolder(std::string_view prefix = "vlt-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vlt::test
