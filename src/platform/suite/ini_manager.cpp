/*
 * Holds one settings file's path and an active flag that init() sets and kill() drops; fetch() and
 * update() check the flag, then pass the path to the run time's INI functions.
 */
#include "platform/suite/ini_manager.h"

#include <stdexcept>

#include "platform/runtime/ini.h"

namespace vlt::suite {

void IniManager::init(std::filesystem::path file) {
  file_ = std::move(file);
  active_ = true;
}

// The path is kept, so file() still returns it afterwards.
void IniManager::kill() { active_ = false; }

void IniManager::mustBeActive() const {
  if (!active_) throw std::logic_error("the INI manager is used while it is not set up");
}

std::string IniManager::fetch(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  mustBeActive();
  return readIni(file_, section, key, defaultValue);
}

Result<void> IniManager::update(std::string_view section, std::string_view key, std::string_view value) {
  mustBeActive();
  return writeIni(file_, section, key, value);
}

}  // namespace vlt::suite
