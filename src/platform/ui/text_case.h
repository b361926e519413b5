// The text-case menu: "small text", "Capitalized Text", "ALL CAPS".
//
// A form lists its text fields with the key each field's case is remembered
// under (Window::textCaseMenu). The remembered case applies when the form
// opens; the trigger (Ctrl and the left mouse button in most forms) in one of
// the fields opens the menu, its current case marked with a bullet and a
// blank, the others preceded by three blanks. A choice makes the field force
// that case on what is typed (as typed, capitalised, upper case) and, when it
// differs from the current one, is remembered; dismissing the menu changes
// nothing. A field with no remembered case takes the case its entry forces.
//
// The memory belongs to the user session; the in-memory store serves until
// the shared-utilities library's own store takes its place (setTextCaseStore).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/controls.h"

namespace vlt::ui {

class UserSession;
struct CaseField;

class TextCaseStore {
 public:
  virtual ~TextCaseStore() = default;
  virtual std::optional<TextCase> stored(std::string_view key) const = 0;
  virtual void store(std::string_view key, TextCase textCase) = 0;
};

class MemoryTextCaseStore : public TextCaseStore {
 public:
  std::optional<TextCase> stored(std::string_view key) const override;
  void store(std::string_view key, TextCase textCase) override;

 private:
  std::map<std::string, TextCase, std::less<>> cases_;
};

TextCaseStore& textCaseStore(UserSession& session);
void setTextCaseStore(UserSession& session, std::shared_ptr<TextCaseStore> store);

// The menu for one field, on the running session.
void showTextCaseMenu(const CaseField& field);

}  // namespace vlt::ui
