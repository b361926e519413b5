#include "platform/ui/key.h"

#include <array>
#include <stdexcept>

#include "platform/runtime/text.h"

namespace vlt::ui {

namespace {

constexpr std::array<std::string_view, 33> kNamedKeys = {
    "F1",     "F2",       "F3",     "F4",     "F5",        "F6",         "F7",         "F8",   "F9",
    "F10",    "F11",      "F12",    "Enter",  "Esc",       "Tab",        "Space",      "Insert", "Delete",
    "Backspace", "Home",  "End",    "PgUp",   "PgDn",      "Up",         "Down",       "Left", "Right",
    "MouseLeft", "MouseRight", "MouseLeft2", "MouseRight2", "MouseCenter", "Pause"};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && compareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace

Result<Key> Key::parse(std::string_view name) {
  bool ctrl = false, alt = false, shift = false;
  std::string_view rest = name;
  // A modifier is a prefix followed by '+' and at least one more character, so
  // "Ctrl++" is Ctrl with the plus key.
  for (bool more = true; more;) {
    more = false;
    for (auto [prefix, flag] : {std::pair<std::string_view, bool*>{"Ctrl+", &ctrl}, {"Alt+", &alt}, {"Shift+", &shift}}) {
      if (rest.size() > prefix.size() && startsWithNoCase(rest, prefix)) {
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
    for (std::string_view known : kNamedKeys) {
      if (compareNoCase(rest, known) == 0 && rest.size() == known.size()) base = known;
    }
    if (compareNoCase(rest, "Escape") == 0) base = "Esc";
    if (base.empty()) return fail("no key is named \"" + std::string(name) + "\"");
  }
  Key key;
  key.name_ = std::string(ctrl ? "Ctrl+" : "") + (alt ? "Alt+" : "") + (shift ? "Shift+" : "") + base;
  return key;
}

Key::Key(std::string_view name) {
  Result<Key> parsed = parse(name);
  if (!parsed) throw std::invalid_argument(parsed.error().message);
  name_ = parsed->name_;
}

}  // namespace vlt::ui
