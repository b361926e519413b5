/*
 * Keeps one text per pair of form and field; remembering a pair again replaces its text.
 */
#include "platform/ui/field_history.h"

namespace vlt::ui {

void FieldHistory::remember(std::string_view form, std::string_view field, std::string value) {
  values_[{std::string(form), std::string(field)}] = std::move(value);
}

std::optional<std::string> FieldHistory::recall(std::string_view form, std::string_view field) const {
  auto it = values_.find(std::pair<std::string, std::string>(form, field));
  // A remembered empty text still comes back as a value.
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace vlt::ui
