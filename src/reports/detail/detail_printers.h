// The printers a gathered detail listing is handed to, by the definition's
// format letter: "E" and "e" list by employee (PrintJCEmployee), every other
// letter is the detail or summary listing (PrintJCDetail).
//
// A printer joins by registering itself; until then a hand-over to it prints
// nothing and says so.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/result.h"

namespace vltjc::detail_listing {

enum class DetailPrinter { Detail, ByEmployee };

DetailPrinter printerForFormat(std::string_view letter);
// The printer's procedure name ("PrintJCDetail", "PrintJCEmployee").
std::string_view printerName(DetailPrinter printer);

using PrintListing = void (*)();
void registerDetailPrinter(DetailPrinter printer, PrintListing print);
// True once the printer has registered.
bool printerAvailable(DetailPrinter printer);

// Calls the printer of the format on the calling thread; an error naming it
// when it is not available yet.
vlt::Result<void> handOverToPrinter(std::string_view letter);

}  // namespace vltjc::detail_listing
