/*
 * Keeps remembered field texts in a store held by the user session, starting with one in memory
 * until another is set. Remembering appends at the end and completing walks backwards, which gives
 * the most recent first.
 */
#include "platform/ui/auto_entry.h"

#include <algorithm>

#include "platform/runtime/text.h"
#include "platform/ui/session.h"

namespace vlt::ui {

namespace {

struct AutoEntrySlot {
  std::shared_ptr<AutoEntryStore> store = std::make_shared<MemoryAutoEntryStore>();
};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && lower(text.substr(0, prefix.size())) == lower(prefix);
}

}  // namespace

void MemoryAutoEntryStore::remember(std::string_view section, std::string_view field, std::string_view text) {
  // An equal entry is dropped before the new one is added, so texts stay unique per field:
  // remembering A, B, A leaves B, A and offers A, then B.
  std::erase_if(entries_, [&](const Entry& e) { return e.section == section && e.field == field && e.text == text; });
  entries_.push_back({std::string(section), std::string(field), std::string(text)});
}

std::vector<std::string> MemoryAutoEntryStore::complete(std::string_view section, std::string_view field,
                                                        std::string_view prefix) const {
  std::vector<std::string> out;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->section == section && it->field == field && startsWithNoCase(it->text, prefix)) out.push_back(it->text);
  }
  return out;
}

AutoEntryStore& autoEntryStore(UserSession& session) { return *session.state<AutoEntrySlot>().store; }

void setAutoEntryStore(UserSession& session, std::shared_ptr<AutoEntryStore> store) {
  // The store must not be null, because autoEntryStore() dereferences it.
  session.state<AutoEntrySlot>().store = std::move(store);
}

}  // namespace vlt::ui
