// PrintJCBonding: the financial status (bonding) report of the saved
// "Bonding Report" definition whose limit ID REPORTFILTER holds, to preview,
// print, PDF ("Bonding Report.pdf" in the data folder) or e-mail, with the
// previewer's export of the schedule as a sheet with live formulas.
//
// The run: the user's manager restriction (and its notice), the limit lines
// of the definition as stored, the legal-paper note for the legal format,
// the definition's open ends filled (a job range without a last job runs to
// the last job, dates and periods without an end run to the latest), the
// gather, the print phase, and the definition's export file when it asks for
// one (a file name without a folder is made in the company's data folder).
// After a preview, the export file is opened with the desktop's program
// for it. Nothing is written back to the definition.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/runtime/result.h"

namespace vltjc {

void PrintJCBonding();

// The host's batch: the definition `limitId` printed to `pdf`; an error when
// it is not a "Bonding Report" definition or printed nothing.
vlt::Result<std::filesystem::path> printBondingToPdf(std::uint32_t limitId, const std::filesystem::path& pdf);

}  // namespace vltjc
