/*
 * Keeps one folder path for the whole process behind a mutex; setting it also notes the call, and
 * spellSettingsFile joins a name to it.
 */
#include "platform/kits/spell_settings.h"

#include <mutex>

#include <fmt/format.h>

#include "platform/kits/kit_calls.h"

namespace vlt::kits {

namespace {
std::mutex spellSettingsLock;
std::filesystem::path& programPath() {
  static std::filesystem::path folder;
  return folder;
}
}  // namespace

void setSpellProgramPath(std::filesystem::path folder) {
  noteKitCall(fmt::format("Spell.SetProgramPath {}", folder.string()));
  std::lock_guard guard(spellSettingsLock);
  programPath() = std::move(folder);
}

// Returns a copy made under the lock, so the caller can use it after the lock is released.
std::filesystem::path spellProgramPath() {
  std::lock_guard guard(spellSettingsLock);
  return programPath();
}

std::filesystem::path spellSettingsFile(std::string_view name) { return spellProgramPath() / name; }

}  // namespace vlt::kits
