// Printing a report: its pages, as a PDF, to a printer of the print spooler
// (CUPS), through `lp -d <printer> -n <copies> -t <title> <file>` run without a
// shell.
//
// A printer may instead be a folder (a "file" printer, for servers without a
// printer and for tests): each job then leaves the PDF it would have printed
// there, as print-NNNN.pdf, with print-NNNN.json beside it recording the
// printer, title and copies of the request.
//
// A printer name that could be read as an option or that holds blanks or
// control characters is refused. Every failure (no lp, lp ending with an
// error) is an error value carrying what the program said.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/result.h"

namespace vlt::report {

struct PrinterSettings {
  std::string printer;               // the spooler's destination; empty: its default
  std::filesystem::path fileFolder;  // set: a file printer writing into this folder
  std::string program = "lp";
  std::string listProgram = "lpstat";  // asked for the spooler's printers (printer_list.h)
};

struct PrintRequest {
  std::string title;
  int copies = 1;
};

// A name the spooler's client takes as a destination: not empty, not read as
// an option, without blanks, control characters, "/" or "#".
bool acceptablePrinterName(std::string_view name);

Result<void> printPdf(const PrinterSettings& settings, const std::filesystem::path& pdf, const PrintRequest& request);
// Renders the page files to a PDF in `workFolder` (the run's private folder)
// and prints it.
Result<void> printPages(const PrinterSettings& settings, std::span<const std::filesystem::path> pageFiles,
                        const PrintRequest& request, const std::filesystem::path& workFolder);

}  // namespace vlt::report
