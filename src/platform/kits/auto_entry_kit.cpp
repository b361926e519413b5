/*
 * Keeps a path, an on flag and an open flag in memory and reports each change, like construction
 * and destruction, through noteKitCall.
 */
#include "platform/kits/auto_entry_kit.h"

#include <fmt/format.h>

#include "platform/kits/kit_calls.h"

namespace vlt::kits {

AutoEntryKit::AutoEntryKit() { noteKitCall("AutoEntry.Construct"); }

AutoEntryKit::~AutoEntryKit() { noteKitCall("AutoEntry.Destruct"); }

void AutoEntryKit::initGlobals(std::filesystem::path dataFile) {
  dataFile_ = std::move(dataFile);
  open_ = true;
  // Prints the member because the parameter has been moved from by now.
  noteKitCall(fmt::format("AutoEntry.InitGlobals {}", dataFile_.string()));
}

void AutoEntryKit::setStatus(bool on, int detail) {
  on_ = on;
  noteKitCall(fmt::format("AutoEntry.SetStatus {} {}", on ? "on" : "off", detail));
}

void AutoEntryKit::closeWindow() {
  open_ = false;
  noteKitCall("AutoEntry.CloseWindow");
}

}  // namespace vlt::kits
