/*
 * Puts two questions to the list program and merges the answers into one list without repeats.
 * listPrinters does the asking; readSpoolerPrinters works on text alone, so it can be used without
 * running anything. Failing to get the names is an error, while failing to get the default only
 * leaves it empty.
 */
#include "platform/report/printer_list.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "platform/runtime/program.h"

namespace vlt::report {

namespace {

// A spooler that does not answer in this time is taken as not there: the
// dialog must not hang on it.
constexpr std::chrono::seconds kSpoolerWait{5};

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmedLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

Result<std::string> askSpooler(const PrinterSettings& settings, const char* option) {
  Result<ProgramRun> run = runProgram({settings.listProgram, option}, {.wait = kSpoolerWait});
  if (!run) return run.error();
  // Tested before the exit code, so a run that did not finish is reported as no answer.
  if (!run->finished) return fail(fmt::format("{} {} did not answer", settings.listProgram, option));
  if (run->exitCode != 0)
    return fail(fmt::format("{} {} ended with {}: {}", settings.listProgram, option, run->exitCode,
                            trimmedLine(run->output)));
  // The output is a member of a local, which a plain return would copy.
  return std::move(run->output);
}

}  // namespace

SpoolerPrinters readSpoolerPrinters(std::string_view destinations, std::string_view defaultLine) {
  SpoolerPrinters printers;
  constexpr std::string_view kDefault = "system default destination:";
  for (std::string_view rest = defaultLine; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    // On a last line without a line break `end` is npos, and substr then takes all that is left.
    const std::string_view line = trimmedLine(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.starts_with(kDefault)) continue;
    const std::string_view name = trimmedLine(line.substr(kDefault.size()));
    // Should several lines name a default, the last acceptable one wins.
    if (acceptablePrinterName(name)) printers.defaultPrinter = std::string(name);
  }
  // Going in first, the default is found by the search below and not added twice: default B with
  // A, B, C gives B, A, C.
  if (!printers.defaultPrinter.empty()) printers.names.push_back(printers.defaultPrinter);
  for (std::string_view rest = destinations; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    const std::string_view name = trimmedLine(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!acceptablePrinterName(name)) continue;
    if (std::find(printers.names.begin(), printers.names.end(), name) == printers.names.end())
      printers.names.emplace_back(name);
  }
  return printers;
}

Result<SpoolerPrinters> listPrinters(const PrinterSettings& settings) {
  Result<std::string> destinations = askSpooler(settings, "-e");
  if (!destinations) return destinations.error();
  // No default is no error: lpstat -d says so and may end non-zero for it.
  Result<std::string> defaultLine = askSpooler(settings, "-d");
  return readSpoolerPrinters(*destinations, defaultLine ? *defaultLine : std::string());
}

}  // namespace vlt::report
