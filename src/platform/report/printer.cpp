/*
 * Sends a PDF to the spooler's client or, when settings.fileFolder is set, into that folder.
 * printPages first builds the PDF from page files and then goes through printPdf, so both share
 * one path. checkRequest runs ahead of all other work in each, so a bad request costs no rendering
 * and leaves no file.
 */
#include "platform/report/printer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/report/pdf_writer.h"
#include "platform/report/text_meter.h"
#include "platform/runtime/file.h"
#include "platform/runtime/program.h"

namespace vlt::report {

namespace fs = std::filesystem;

namespace {

std::string trimmedOutput(std::string output) {
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r' || output.back() == ' '))
    output.pop_back();
  return output;
}

// Claims the next free job number in the folder by creating its ticket.
Result<fs::path> claimTicket(const fs::path& folder) {
  for (int number = 1; number < 100000; ++number) {
    // The width is a minimum: 7 gives print-0007.json, 12345 gives print-12345.json.
    fs::path ticket = folder / fmt::format("print-{:04}.json", number);
    // O_EXCL makes the test and the creation one step, so two jobs at once cannot claim the same
    // number; the loser sees EEXIST and tries the next.
    int fd = ::open(ticket.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return ticket;
    }
    if (errno != EEXIST) return fail(fmt::format("cannot print to {}: {}", folder.string(), std::strerror(errno)));
  }
  return fail("cannot print to " + folder.string() + ": the folder is full of print jobs");
}

Result<void> printToFolder(const PrinterSettings& settings, const fs::path& pdf, const PrintRequest& request) {
  Result<fs::path> ticket = claimTicket(settings.fileFolder);
  if (!ticket) return ticket.error();
  fs::path copy = fs::path(*ticket).replace_extension(".pdf");
  std::error_code error;
  // The ticket, not the PDF, holds the number, so a PDF lying there without its ticket is
  // overwritten.
  fs::copy_file(pdf, copy, fs::copy_options::overwrite_existing, error);
  if (error) {
    fs::remove(*ticket, error);
    return fail(fmt::format("cannot print to {}: {}", settings.fileFolder.string(), error.message()));
  }
  nlohmann::json content{{"printer", settings.printer}, {"title", request.title}, {"copies", request.copies}};
  // The claimed ticket stays empty until here: one with content already has its PDF beside it.
  return vlt::replaceFile(*ticket, content.dump(2) + "\n");
}

Result<void> checkRequest(const PrinterSettings& settings, const PrintRequest& request) {
  if (request.copies < 1) return fail(fmt::format("cannot print {} copies", request.copies));
  // An empty name passes, as it stands for the spooler's default.
  if (!settings.printer.empty() && !acceptablePrinterName(settings.printer))
    return fail("\"" + singleLine(settings.printer) + "\" is not a printer name");
  return {};
}

}  // namespace

bool acceptablePrinterName(std::string_view name) {
  if (name.empty() || name.front() == '-') return false;
  // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would be
  // negative and refused as control characters.
  for (char c : name)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F || c == '/' || c == '#') return false;
  return true;
}

Result<void> printPdf(const PrinterSettings& settings, const fs::path& pdf, const PrintRequest& request) {
  if (Result<void> checked = checkRequest(settings, request); !checked) return checked;
  if (!settings.fileFolder.empty()) return printToFolder(settings, pdf, request);

  std::vector<std::string> arguments{settings.program};
  if (!settings.printer.empty()) arguments.insert(arguments.end(), {"-d", settings.printer});
  arguments.insert(arguments.end(), {"-n", std::to_string(request.copies)});
  // Collating prints whole sets: two copies of a two-page report come out 1 2 1 2, not 1 1 2 2.
  if (request.copies > 1) arguments.insert(arguments.end(), {"-o", "collate=true"});
  if (!request.title.empty()) arguments.insert(arguments.end(), {"-t", singleLine(request.title)});
  // An absolute name never starts with "-", so lp cannot take it for an option.
  arguments.push_back(fs::absolute(pdf).string());

  Result<ProgramRun> run = runProgram(arguments);
  if (!run) return run.error();
  if (run->exitCode != 0) {
    std::string said = trimmedOutput(run->output);
    return fail(fmt::format("{} failed (exit code {}){}{}", settings.program, run->exitCode, said.empty() ? "" : ": ",
                            said));
  }
  return {};
}

Result<void> printPages(const PrinterSettings& settings, std::span<const fs::path> pageFiles,
                        const PrintRequest& request, const fs::path& workFolder) {
  if (Result<void> checked = checkRequest(settings, request); !checked) return checked;
  fs::path pdf = workFolder / "print.pdf";
  DocumentInfo info;
  info.title = request.title;
  if (Result<void> made = writePdf(pageFiles, pdf, info); !made) return made;
  // The result is held until the PDF is removed, so the file goes whether or not printing
  // succeeded, and a failed removal does not hide the outcome.
  Result<void> printed = printPdf(settings, pdf, request);
  std::error_code ignored;
  fs::remove(pdf, ignored);
  return printed;
}

}  // namespace vlt::report
