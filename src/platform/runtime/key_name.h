// Names of keys and mouse buttons, as a person writes them.
//
// A name is a key or mouse button with its modifiers: "F7", "Ctrl+H",
// "Ctrl+'", "Ctrl+MouseLeft". keyName gives the one spelling two names of the
// same key share: modifiers in the order Ctrl, Alt, Shift, known keys in their
// usual spelling ("escape" is "Esc"), a single character with its ASCII
// letters in upper case. A modifier is only a modifier when something follows
// its "+", so "Ctrl++" is Ctrl with the plus key. Text that names no key, or
// is not valid UTF-8, is refused.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/result.h"

namespace vlt {

Result<std::string> keyName(std::string_view text);

}  // namespace vlt
