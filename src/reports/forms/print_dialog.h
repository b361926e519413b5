// The print dialog of a report form printed without preview: the printer
// (blank: the spooler's default) and the number of copies, 1 to 999. OK with
// fewer than one copy beeps and keeps the dialog; Cancel or closing it
// chooses nothing. An unattended session has no one to ask: nothing.
#pragma once

#include <optional>
#include <string>

namespace vlt::forms {

struct PrintChoice {
  std::string printer;
  int copies = 1;
};

std::optional<PrintChoice> printDialog(const PrintChoice& current);

}  // namespace vlt::forms
