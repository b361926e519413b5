// The print dialog of a report printed without preview: the printer (blank:
// the spooler's default) and the number of copies, 1 to `maxCopies`. OK with
// a number of copies outside that beeps and keeps the dialog; Cancel or
// closing it chooses nothing. An unattended session has no one to ask:
// nothing.
#pragma once

#include <optional>
#include <string>

namespace vlt::ui {

struct PrintChoice {
  std::string printer;
  int copies = 1;
};

std::optional<PrintChoice> printDialog(const PrintChoice& current, int maxCopies);

}  // namespace vlt::ui
