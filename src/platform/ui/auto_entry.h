// Entry completion: fields offer the values they held when their form was
// accepted before.
//
// A window registers fields under a section name with the button that accepts
// the form (Window::autoEntry). Each press of that button remembers the fields'
// texts; typing the start of a remembered text offers it, the most recently
// remembered first. The store belongs to the user session; the in-memory store
// serves until the company's own store takes its place (setAutoEntryStore).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlt::ui {

class UserSession;

class AutoEntryStore {
 public:
  virtual ~AutoEntryStore() = default;
  virtual void remember(std::string_view section, std::string_view field, std::string_view text) = 0;
  // Remembered texts of the field that start with `prefix` (case not
  // regarded), most recent first.
  virtual std::vector<std::string> complete(std::string_view section, std::string_view field,
                                            std::string_view prefix) const = 0;
};

class MemoryAutoEntryStore : public AutoEntryStore {
 public:
  void remember(std::string_view section, std::string_view field, std::string_view text) override;
  std::vector<std::string> complete(std::string_view section, std::string_view field,
                                    std::string_view prefix) const override;

 private:
  struct Entry {
    std::string section, field, text;
  };
  std::vector<Entry> entries_;  // oldest first
};

AutoEntryStore& autoEntryStore(UserSession& session);
void setAutoEntryStore(UserSession& session, std::shared_ptr<AutoEntryStore> store);

}  // namespace vlt::ui
