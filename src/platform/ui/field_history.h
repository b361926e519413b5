// Field history: the value each field of a form had in the last record saved
// through that form, for the history key to put back.
//
// One store per user session (the run time keeps it per thread, and a session
// is one thread). A form names itself and its fields; values are kept as the
// fields' plain text.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vlt::ui {

class FieldHistory {
 public:
  void remember(std::string_view form, std::string_view field, std::string value);
  std::optional<std::string> recall(std::string_view form, std::string_view field) const;

 private:
  std::map<std::pair<std::string, std::string>, std::string, std::less<>> values_;
};

}  // namespace vlt::ui
