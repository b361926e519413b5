// The universal report run (PrintUniversalReportServer): every report of a
// universal definition's batch, in its order, for each run group
// (universal_groups.h), each through a temporary definition of its own kind.
//
// For each report the run stores the report's temporary definition
// (universal_temporary.h) with copies of the universal definition's
// "JCHeaderUD" rows and, for a "List" of jobs, its "JobID" rows; then, for
// each report in turn, it reads that definition back, puts its limit ID in
// REPORTFILTER and calls the report's printer (universal_printers.h). All
// the definitions are stored before the first report reads the company, for
// the reports read one state of it, as one report does (a
// vlt::data::ReadSnapshot): what other users save meanwhile shows in none.
// Every insert, fetch and delete is checked; the rows and their list rows
// are deleted once the last report has printed, and on every other way out,
// each only after the row read back under its limit ID is confirmed to be
// of the temporary kind: a failed fetch deletes nothing.
// The universal definition itself is kept by the run, never re-read from a
// buffer a report may have changed.
//
// With PDF output each report runs as a batch of the universal kind
// (UNIVERSALREPORT 1: no preview, no dialog) that writes its PDF under a
// name of its own in the run's private folder; only the PDFs this run wrote
// are merged, in the order the reports ran, into one file per group in the
// user session's temporary folder (GLO:TEMPPATH): "Universal Report for
// Job " and the job ID (its "/" and "\" written as "_", so it never leads
// out of the folder) and ".pdf", or "Universal Report for Multiple
// Jobs.pdf" for "DUMMY". A merge that fails says "Combine Files Error",
// leaves no file under the group's name and opens nothing. With preview
// output the reports show their previews and nothing is merged.
//
// A report whose printer is not built yet, a report that printed nothing
// and a group that printed nothing are named in the run's notes; the batch
// goes on. After the run the user's preview setting is on again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/result.h"

namespace vltjc {

struct UniversalRunOptions {
  std::optional<bool> pdf{};  // PDF output whatever the definition's "Output"; none: as it says
  bool open = true;         // open each merged file as it is made
};

struct UniversalRunResult {
  std::vector<std::filesystem::path> merged;  // one a group that printed, in group order
  std::vector<std::string> notes;             // what printed nothing or could not print
  std::vector<std::string> failures;          // merges that failed
};

// On a user session's thread. An error when there is no such universal
// definition, its batch is empty, or a table cannot be read or written.
vlt::Result<UniversalRunResult> runUniversalDefinition(std::uint32_t limitId, const UniversalRunOptions& options = {});

// The merged file of a group in `folder`.
std::filesystem::path universalMergedFile(const std::filesystem::path& folder, std::string_view group);

// The universal definition the list or form hands the run.
std::uint32_t& universalLimitId();

// Runs the definition universalLimitId() names, showing what went wrong or
// printed nothing in a message; merged files are opened unless the session
// is unattended. A person sees kUniversalWaitText while the run lasts.
inline constexpr const char* kUniversalWaitText =
    "Please wait while information is gathered and reports are printed ...";
void PrintUniversalReportServer();

}  // namespace vltjc
