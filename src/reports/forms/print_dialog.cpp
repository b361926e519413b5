/*
 * Runs a small window over copies of the current printer and number of copies, and returns them
 * only when OK finds the number in range.
 */
#include "reports/forms/print_dialog.h"

#include "platform/kits/report_builder/layout.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

namespace vlt::forms {

std::optional<PrintChoice> printDialog(const PrintChoice& current) {
  // Without a session the dialog still opens; only an unattended one skips it.
  if (ui::UserSession* session = ui::currentSession(); session && session->unattended()) return std::nullopt;
  Text<64> printer = current.printer;
  int copies = current.copies;
  ui::Window dialog{"Print"};
  dialog.setKind("dialog");
  ui::Entry& printerEntry = dialog.entry(printer, "@s64").setUse("?Printer");
  dialog.entry(copies, "@n3").setUse("?Copies");
  ui::Button& ok = dialog.button("&OK").setDefault();
  ui::Button& cancel = dialog.button("Cancel");
  dialog.select(printerEntry);
  std::optional<PrintChoice> chosen;
  while (auto event = dialog.accept()) {
    // Closing leaves `chosen` empty, and the loop ends once accept() gives no more events.
    if (event->accepted(cancel)) dialog.close();
    if (!event->accepted(ok)) continue;
    if (copies < 1 || copies > report_builder::kMaxCopies) {
      ui::beep();
      continue;
    }
    // The caller's choice is never altered, so a cancelled dialog leaves it intact.
    chosen = PrintChoice{clip(printer.str()), copies};
    dialog.close();
  }
  return chosen;
}

}  // namespace vlt::forms
