/*
 * Works on local copies of the printer and the copy count, to which the controls are bound, so
 * `current` stays as it was. Only an OK that passes the range check fills the result; closing the
 * dialog otherwise returns nullopt.
 */
#include "platform/ui/print_dialog.h"

#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

namespace vlt::ui {

std::optional<PrintChoice> printDialog(const PrintChoice& current, int maxCopies,
                                       const std::vector<std::string>& printers) {
  if (UserSession* session = currentSession(); session && session->unattended()) return std::nullopt;
  Text<64> printer = current.printer.empty() && !printers.empty() ? printers.front() : current.printer;
  int copies = current.copies;
  std::vector<Choice> choices(printers.begin(), printers.end());
  Window dialog{"Print"};
  dialog.setKind("dialog");
  DropList& printerEntry = dialog.dropCombo(printer, std::move(choices), "@s64").setUse("?Printer");
  dialog.entry(copies, "@n3").setUse("?Copies");
  Button& ok = dialog.button("&OK").setDefault();
  Button& cancel = dialog.button("Cancel");
  dialog.select(printerEntry);
  std::optional<PrintChoice> chosen;
  while (auto event = dialog.accept()) {
    if (event->accepted(cancel)) dialog.close();
    // After Cancel control still comes here and goes round again: the loop ends when accept() has
    // no more events.
    if (!event->accepted(ok)) continue;
    if (copies < 1 || copies > maxCopies) {
      beep();
      continue;
    }
    // Clipping drops trailing blanks, so a blank entry is returned as an empty name.
    chosen = PrintChoice{clip(printer.str()), copies};
    dialog.close();
  }
  return chosen;
}

}  // namespace vlt::ui
