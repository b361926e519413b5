// The INI manager: the class library's object that reads and writes the
// entries of one settings file.
//
// It is set up on a file (init) and ended (kill); reading or writing while it
// is not set up is a programmer error and throws. The file follows the rules
// of runtime/ini.h: names of sections, keys and the file itself match
// without regard to case, writes are atomic, and a missing entry gives the
// caller's default.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/result.h"

namespace vlt::suite {

class IniManager {
 public:
  IniManager() = default;
  IniManager(const IniManager&) = delete;
  IniManager& operator=(const IniManager&) = delete;

  void init(std::filesystem::path file);
  void kill();
  bool active() const { return active_; }
  const std::filesystem::path& file() const { return file_; }

  std::string fetch(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;
  Result<void> update(std::string_view section, std::string_view key, std::string_view value);

 private:
  void mustBeActive() const;

  std::filesystem::path file_;
  bool active_ = false;
};

}  // namespace vlt::suite
