// The print dialog of a report printed without preview: the printer and the
// number of copies, 1 to `maxCopies`. The printer is a drop combo of the
// printers the caller offers (the spooler's default first); any name may be
// typed, and a blank one prints to the spooler's default, so a machine
// without a spooler or printers still prints where it is told. The dialog
// starts on the current choice, else the first printer offered. OK with a
// number of copies outside the range beeps and keeps the dialog; Cancel or
// closing it chooses nothing. An unattended session has no one to ask:
// nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vlt::ui {

struct PrintChoice {
  std::string printer;
  int copies = 1;
};

std::optional<PrintChoice> printDialog(const PrintChoice& current, int maxCopies,
                                       const std::vector<std::string>& printers = {});

}  // namespace vlt::ui
