// The Copy, Cut and Paste menu of entry fields, over the user session's
// clipboard.
#include <algorithm>
#include <string>

#include "frame/frame.h"
#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/popup.h"
#include "platform/ui/session.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/window.h"

namespace vltjc {

namespace {

using vlt::ui::Control;
using vlt::ui::ControlKind;

constexpr std::size_t kClipboardWidth = 1023;
constexpr std::size_t kFieldWidth = 1024;
constexpr std::ptrdiff_t kRest = 1 << 20;  // "to the end of the text"

enum Item { Dismissed = 0, Copy = 1, Cut = 2, Paste = 3 };

// Only the focused field has a selection, so the session keeps one. The use
// name guards against a new field that happens to reuse a closed one's memory.
struct SelectionSlot {
  const Control* field = nullptr;
  std::string use;
  TextSelection selection;
};

SelectionSlot& slotOf(const Control& field) { return field.window().session().state<SelectionSlot>(); }

bool editsOneLine(ControlKind kind) {
  return kind == ControlKind::Entry || kind == ControlKind::DropCombo || kind == ControlKind::Spin;
}

bool upperOnly(const Control& field) {
  const auto* entry = dynamic_cast<const vlt::ui::Entry*>(&field);
  return entry && entry->textCase() == vlt::ui::TextCase::Upper;
}

// A password entry shows only "*"s; its menu works on the typed text, which
// stays between the entry and its variable.
const vlt::ui::Entry* maskedEntry(const Control& field) {
  const auto* entry = dynamic_cast<const vlt::ui::Entry*>(&field);
  return entry && entry->masked() ? entry : nullptr;
}

std::string shownText(const Control& field) {
  if (const vlt::ui::Entry* masked = maskedEntry(field)) return vlt::ui::trimmed(masked->shown());
  vlt::ui::ControlSnapshot shown;
  field.describe(shown);
  return shown.text;
}

// A selection as a person can leave it: dragged backwards, or past the text.
TextSelection normalised(TextSelection selection) {
  selection.start = std::max(selection.start, 1);
  if (selection.end > 0 && selection.end < selection.start) std::swap(selection.start, selection.end);
  return selection;
}

}  // namespace

void setTextSelection(const Control& field, TextSelection selection) {
  slotOf(field) = SelectionSlot{&field, field.use(), selection};
}

TextSelection textSelection(const Control& field) {
  const SelectionSlot& slot = slotOf(field);
  return slot.field == &field && slot.use == field.use() ? slot.selection : TextSelection{};
}

int EditContextMenu(vlt::ui::Window& window, std::string_view extraItems) {
  Control* field = window.focused();
  if (!field) return -1;
  if (!editsOneLine(field->kind())) return 0;
  // A right click gives the clicked field the focus before the window hears
  // of it, so the pointer is inside the focused field.

  std::string& clipboard = window.session().clipboard();
  std::string pasted = vlt::sub(vlt::clip(clipboard), 1, kClipboardWidth);
  if (upperOnly(*field)) pasted = vlt::upper(pasted);
  const TextSelection selection = normalised(textSelection(*field));
  const bool selected = selection.end > 0;
  // A password is never put on the clipboard.
  const bool copies = selected && !maskedEntry(*field);
  const std::string text = vlt::sub(shownText(*field), 1, kFieldWidth);
  const std::string selectedText = selected ? vlt::sub(text, selection.start, selection.end - selection.start + 1) : "";
  const std::string extras = vlt::clip(extraItems);

  std::string menu;
  if (copies) menu = pasted.empty() ? "&Copy|Cu&t|~&Paste" : "&Copy|Cu&t|&Paste";
  else if (!pasted.empty()) menu = "~&Copy|~Cu&t|&Paste";
  else if (extras.empty()) return -1;
  else menu = "~&Copy|~Cu&t|~&Paste";
  if (!extras.empty()) menu += "|-|" + extras;

  const std::string before = vlt::sub(text, 1, selection.start - 1);
  const std::string afterSelection = vlt::sub(text, selection.end + 1, kRest);
  const int picked = vlt::ui::popup(menu);
  switch (picked) {
    case Dismissed: return -1;
    case Copy: clipboard = vlt::clip(selectedText); return 0;
    case Cut:
      clipboard = vlt::clip(selectedText);
      // A value the field refuses shows its error there, as typing it would.
      (void)field->type(vlt::clip(before + afterSelection));
      setTextSelection(*field, {selection.start, 0});
      return 0;
    case Paste: {
      const std::string after = selected ? afterSelection : vlt::sub(text, selection.start, kRest);
      (void)field->type(vlt::clip(before + pasted + after));
      setTextSelection(*field, {selection.start + static_cast<int>(vlt::characterCount(pasted)), 0});
      return 0;
    }
    default: return picked - Paste;
  }
}

}  // namespace vltjc
