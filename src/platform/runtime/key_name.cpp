/*
 * Reduces a written key name to a single spelling, so names of the same key can be compared as
 * plain strings. Modifiers are peeled off the front into three flags, the remainder is matched as
 * one character or against the name tables, and the result is rebuilt from the flags and the
 * match.
 */
#include "platform/runtime/key_name.h"

#include <array>
#include <utility>

#include "platform/runtime/text.h"

namespace vlt {

namespace {

// The numeric keypad's keys are named apart from the main row's digits
// ("Pad1" is not "1"): some lists take them as choices.
constexpr std::array<std::string_view, 44> kNamedKeys = {
    "F1",        "F2",         "F3",         "F4",          "F5",          "F6",     "F7",     "F8",   "F9",
    "F10",       "F11",        "F12",        "Enter",       "Esc",         "Tab",    "Space",  "Insert", "Delete",
    "Backspace", "Home",       "End",        "PgUp",        "PgDn",        "Up",     "Down",   "Left", "Right",
    "MouseLeft", "MouseRight", "MouseLeft2", "MouseRight2", "MouseCenter", "Pause",  "Pad0",   "Pad1", "Pad2",
    "Pad3",      "Pad4",       "Pad5",       "Pad6",        "Pad7",        "Pad8",   "Pad9",   "PadPoint"};

// Other spellings people use for a named key.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kAliases = {{{"Escape", "Esc"}}};

}  // namespace

Result<std::string> keyName(std::string_view text) {
  if (!isValidUtf8(text)) return fail("a key name is not valid UTF-8");

  bool ctrl = false, alt = false, shift = false;
  std::string_view rest = text;
  // Passes repeat until one takes nothing, so modifiers may come in any order or twice:
  // "Shift+Ctrl+a" loses "Shift+" in the first pass and "Ctrl+" in the second, and gives
  // "Ctrl+Shift+A".
  for (bool more = true; more;) {
    more = false;
    for (auto [prefix, flag] : {std::pair<std::string_view, bool*>{"Ctrl+", &ctrl}, {"Alt+", &alt}, {"Shift+", &shift}}) {
      // The strict size test leaves at least one character in rest, so "Ctrl+" alone stays whole
      // and is refused below as an unknown name.
      if (rest.size() > prefix.size() && equalNoCase(rest.substr(0, prefix.size()), prefix)) {
        *flag = true;
        rest.remove_prefix(prefix.size());
        more = true;
      }
    }
  }

  std::string base;
  if (characterCount(rest) == 1) {
    base = upper(rest);
  } else {
    for (std::string_view known : kNamedKeys)
      if (equalNoCase(rest, known)) base = known;
    for (const auto& [alias, known] : kAliases)
      if (equalNoCase(rest, alias)) base = known;
    if (base.empty()) return fail("no key is named \"" + std::string(text) + "\"");
  }
  return std::string(ctrl ? "Ctrl+" : "") + (alt ? "Alt+" : "") + (shift ? "Shift+" : "") + base;
}

}  // namespace vlt
