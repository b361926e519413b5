#include "platform/ui/print_dialog.h"

#include "platform/runtime/text.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

namespace vlt::ui {

std::optional<PrintChoice> printDialog(const PrintChoice& current, int maxCopies) {
  if (UserSession* session = currentSession(); session && session->unattended()) return std::nullopt;
  Text<64> printer = current.printer;
  int copies = current.copies;
  Window dialog{"Print"};
  dialog.setKind("dialog");
  Entry& printerEntry = dialog.entry(printer, "@s64").setUse("?Printer");
  dialog.entry(copies, "@n3").setUse("?Copies");
  Button& ok = dialog.button("&OK").setDefault();
  Button& cancel = dialog.button("Cancel");
  dialog.select(printerEntry);
  std::optional<PrintChoice> chosen;
  while (auto event = dialog.accept()) {
    if (event->accepted(cancel)) dialog.close();
    if (!event->accepted(ok)) continue;
    if (copies < 1 || copies > maxCopies) {
      beep();
      continue;
    }
    chosen = PrintChoice{clip(printer.str()), copies};
    dialog.close();
  }
  return chosen;
}

}  // namespace vlt::ui
