// The printers the print spooler (CUPS) offers, for the print dialog's list:
// `lpstat -e` names the destinations, one a line, and `lpstat -d` the
// system's default ("system default destination: NAME"). Both run without a
// shell, through the program `settings.listProgram` names, so a test (or a
// site) can put another in its place.
//
// The default comes first, then the others in the spooler's order. A
// spooler that cannot be asked (no lpstat, no scheduler running, an error)
// is an error value; the dialog then offers no names and the typed or blank
// printer (blank: the spooler's default) still prints.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/report/printer.h"
#include "platform/runtime/result.h"

namespace vlt::report {

struct SpoolerPrinters {
  std::vector<std::string> names;  // the default first
  std::string defaultPrinter;      // empty: the spooler names none
};

Result<SpoolerPrinters> listPrinters(const PrinterSettings& settings);

// The two answers of lpstat read into the list (names that could be read as
// an option or hold blanks are left out, as printPdf would refuse them).
SpoolerPrinters readSpoolerPrinters(std::string_view destinations, std::string_view defaultLine);

}  // namespace vlt::report
