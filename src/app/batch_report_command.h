// The host's batch printing of several saved definitions and of universal
// definitions (`vltjc report`), with nobody there.
//
// printDefinitionsToPdf: every saved JCLimits definition in turn, each in an
// unattended session as its user (the one named, else its owner), its PDF
// in a private folder; the PDFs made are merged in the order given into
// `pdf`. All the parts read the company as it stood when the run began.
// Every definition is checked before anything runs: an unknown one, one of
// a kind no family prints, or an unknown user ends the command with nothing
// written.
//
// printUniversalToPdf: the universal definition (an APLimits row) with PDF
// output whatever its "Output", as its owner or the named user; each merged
// file is moved into `outFolder` and its path printed.
//
// Both mail each finished PDF to `email` when one is given (sent at once
// with the company's mail settings); a failed mail is reported and the PDF
// kept. Reports and groups that printed nothing or could not print are
// named on standard error. The result is the exit code: 0 when PDFs were
// made and nothing failed, 1 when no PDF was made or a merge or mail failed,
// 3 when a table could not be read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/result.h"

namespace vltjc {
struct ReportFamily;
}

namespace vltjc::app {

// What a definition's run needs before its session starts, read on this
// thread: the family that prints its kind, and the user it runs as (the one
// named, else the definition's owner), who must be one of the company's
// users.
struct ReportSubject {
  const ReportFamily* family = nullptr;
  std::string user;
};
vlt::Result<ReportSubject> reportSubject(const std::filesystem::path& folder, std::uint32_t limitId,
                                         const std::optional<std::string>& user);

struct BatchReportCommand {
  std::filesystem::path folder;
  std::vector<std::uint32_t> limitIds;      // JCLimits definitions, in print order
  std::optional<std::uint32_t> universal;   // an APLimits universal definition instead
  std::optional<std::filesystem::path> pdf;     // the merged file of several definitions
  std::optional<std::filesystem::path> outFolder;  // where universal files go (the company folder)
  std::optional<std::string> user;
  std::optional<std::string> email;
};

int printDefinitionsToPdf(const BatchReportCommand& command);
int printUniversalToPdf(const BatchReportCommand& command);

}  // namespace vltjc::app
