/*
 * Remembers text cases by key in the user session and runs the menu that changes them.
 * showTextCaseMenu takes the current case from the session's store, or from the field when none is
 * stored, then applies the pick to the field and stores it if it differs.
 */
#include "platform/ui/text_case.h"

#include "platform/ui/popup.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

namespace vlt::ui {

namespace {

struct TextCaseSlot {
  // textCaseStore dereferences this pointer, so it must not be null.
  std::shared_ptr<TextCaseStore> store = std::make_shared<MemoryTextCaseStore>();
};

// Both arrays share one order: menu item 2 is index 1 in each.
constexpr TextCase kMenuOrder[] = {TextCase::AsTyped, TextCase::Capitalized, TextCase::Upper};
constexpr const char* kMenuText[] = {"small text", "Capitalized Text", "ALL CAPS"};

}  // namespace

std::optional<TextCase> MemoryTextCaseStore::stored(std::string_view key) const {
  // The map's transparent comparison finds a string_view without building a string.
  auto it = cases_.find(key);
  if (it == cases_.end()) return std::nullopt;
  return it->second;
}

void MemoryTextCaseStore::store(std::string_view key, TextCase textCase) { cases_[std::string(key)] = textCase; }

TextCaseStore& textCaseStore(UserSession& session) { return *session.state<TextCaseSlot>().store; }

void setTextCaseStore(UserSession& session, std::shared_ptr<TextCaseStore> store) {
  session.state<TextCaseSlot>().store = std::move(store);
}

void showTextCaseMenu(const CaseField& field) {
  TextCaseStore& store = textCaseStore(thisSession());
  const TextCase current = store.stored(field.key).value_or(textCaseOf(*field.field));
  std::string menu;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) menu += '|';
    menu += kMenuOrder[i] == current ? "\xE2\x80\xA2 " : "   ";  // a bullet and a blank
    menu += kMenuText[i];
  }
  const int picked = popup(menu);
  if (picked < 1 || picked > 3) return;
  const TextCase chosen = kMenuOrder[picked - 1];
  setTextCase(*field.field, chosen);
  if (chosen != current) store.store(field.key, chosen);
}

}  // namespace vlt::ui
