// Printing a saved analysis definition to a PDF with nobody there: the
// universal report's batch mode for one definition, as the host program's
// `vltjc report` runs it.
//
// printAnalysisToPdf, on a user session's thread (an unattended one: its
// messages go to the session's log):
//   - reads the definition by its limit ID; it must be of the kind
//     "Analysis Report" with a report format the servers know;
//   - hands the run what the definitions list would: the definition in the
//     JCLimits buffer, its job list (JOBLISTQ, from its "JobID" list rows),
//     its group codes (GROUPQ), "Field Reports are Current" and the limit ID;
//   - runs the format's server (JCANALYSISSERVER or JCANALYSISSERVER2) as a
//     batch (UNIVERSALREPORT 1: no preview, no dialog, no printing), the
//     PDF going to a private folder beside `pdf`;
//   - moves the PDF made to `pdf`, replacing a file of that name only once
//     the new one is made: a run that made nothing leaves `pdf` as it was.
// The result is the PDF's full name, or what went wrong: no such definition,
// another kind, a report that printed nothing (the limits excluded every
// job), a PDF that could not be made or moved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/result.h"

namespace vltjc {

// The saved definition, whatever its kind; an error when there is none.
vlt::Result<vlt::tables::JCLimitsRecord> savedDefinition(std::uint32_t limitId);

vlt::Result<std::filesystem::path> printAnalysisToPdf(std::uint32_t limitId, const std::filesystem::path& pdf);

// What a batch run says when a table of the company cannot be opened, read
// or written, from the thread's last error: the table and what really went
// wrong, with the store's own reason. A table missing from the company, or
// a store that is damaged, is said to be so (Failure::Damaged); a read-only
// folder or mount, a permission refused or a full disk is said to be that
// (Failure::FileSystem), so nobody restores a backup for nothing; any other
// failure (a store held too long by another program) blames neither.
std::string unreadableTableMessage(std::string_view table);
vlt::Error unreadableTable(std::string_view table);

}  // namespace vltjc
