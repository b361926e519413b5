/*
 * Both ways of making a named key go through keyName, so equality can compare the stored strings.
 */
#include "platform/ui/key.h"

#include <stdexcept>

#include "platform/runtime/key_name.h"

namespace vlt::ui {

Result<Key> Key::parse(std::string_view name) {
  Result<std::string> normal = keyName(name);
  if (!normal) return normal.error();
  // Starts from the empty key, because the naming constructor itself calls parse().
  Key key;
  key.name_ = *std::move(normal);
  return key;
}

Key::Key(std::string_view name) {
  Result<Key> parsed = parse(name);
  if (!parsed) throw std::invalid_argument(parsed.error().message);
  name_ = parsed->name_;
}

}  // namespace vlt::ui
