// Keys and mouse buttons, by name.
//
// A Key is what a person pressed: a key or mouse button name with its
// modifiers, written the way a person reads it ("F7", "Ctrl+H", "Ctrl+'",
// "Ctrl+MouseLeft"). Names compare in the one spelling keyName gives them
// (platform/runtime/key_name.h), so "ctrl+h" and "Ctrl+H" are the same key.
// Code names its keys with the constants below; text from outside (the
// driver, a browser) goes through parse() and is refused when it names no key.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/result.h"

namespace vlt::ui {

class Key {
 public:
  Key() = default;  // no key
  // A name a programmer wrote; throws std::invalid_argument when it names no key.
  Key(std::string_view name);
  Key(const char* name) : Key(std::string_view(name)) {}

  static Result<Key> parse(std::string_view name);

  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  friend bool operator==(const Key&, const Key&) = default;

 private:
  std::string name_;
};

namespace keys {
inline const Key F1{"F1"};
inline const Key F2{"F2"};
inline const Key F7{"F7"};
inline const Key F10{"F10"};
inline const Key Enter{"Enter"};
inline const Key Esc{"Esc"};
inline const Key Tab{"Tab"};
inline const Key Space{"Space"};
inline const Key Insert{"Insert"};
inline const Key Delete{"Delete"};
inline const Key Backspace{"Backspace"};
inline const Key Up{"Up"};
inline const Key Down{"Down"};
inline const Key PgUp{"PgUp"};
inline const Key PgDn{"PgDn"};
inline const Key Home{"Home"};
inline const Key End{"End"};
inline const Key SelectAll{"Ctrl+A"};
inline const Key MouseLeft{"MouseLeft"};
inline const Key MouseRight{"MouseRight"};
inline const Key MouseLeft2{"MouseLeft2"};  // double click
inline const Key CtrlMouseLeft{"Ctrl+MouseLeft"};
// The calculator's hot key and the field-history key of most forms.
inline const Key Calculator{"Ctrl+K"};
inline const Key History{"Ctrl+'"};
}  // namespace keys

}  // namespace vlt::ui
