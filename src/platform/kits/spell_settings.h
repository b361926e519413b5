// The spell-checker kit's settings: the folder it runs from and the full name
// of its settings files.
//
// The library hands the kit its program folder at load and asks it where its
// settings file lives; the kit keeps the folder for the process. Checking
// words is the window model's (ui/spell.h).
#pragma once

#include <filesystem>
#include <string_view>

namespace vlt::kits {

void setSpellProgramPath(std::filesystem::path folder);
std::filesystem::path spellProgramPath();
// The full name of the kit's settings file `name` (in its program folder).
std::filesystem::path spellSettingsFile(std::string_view name);

}  // namespace vlt::kits
