/*
 * Keeps one function pointer per printer and picks between them by format letter. A printer has to
 * store its function before a listing is handed over; handOverToPrinter then runs it at once, or
 * fails while its slot is null. The slots are atomic, so registering and handing over may happen
 * on different threads.
 */
#include "reports/detail/detail_printers.h"

#include <array>
#include <atomic>

#include <fmt/format.h>

namespace vltjc::detail_listing {

namespace {

// Printers are code of the program, the same for every user session.
std::array<std::atomic<PrintListing>, 2>& registeredPrinters() {
  // Built on first use, so a registration made during static initialization finds it ready.
  static std::array<std::atomic<PrintListing>, 2> printers{};
  return printers;
}

std::size_t slotOf(DetailPrinter printer) { return printer == DetailPrinter::Detail ? 0 : 1; }

}  // namespace

DetailPrinter printerForFormat(std::string_view letter) {
  return letter == "E" || letter == "e" ? DetailPrinter::ByEmployee : DetailPrinter::Detail;
}

std::string_view printerName(DetailPrinter printer) {
  return printer == DetailPrinter::Detail ? "PrintJCDetail" : "PrintJCEmployee";
}

void registerDetailPrinter(DetailPrinter printer, PrintListing print) { registeredPrinters()[slotOf(printer)] = print; }

bool printerAvailable(DetailPrinter printer) { return registeredPrinters()[slotOf(printer)].load() != nullptr; }

vlt::Result<void> handOverToPrinter(std::string_view letter) {
  const DetailPrinter printer = printerForFormat(letter);
  // Loaded once, so the pointer tested is the pointer called.
  const PrintListing print = registeredPrinters()[slotOf(printer)].load();
  if (!print) return vlt::fail(fmt::format("{} is not available yet: nothing was printed", printerName(printer)));
  print();
  return {};
}

}  // namespace vltjc::detail_listing
