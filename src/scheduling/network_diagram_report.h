// PrintNetworkDiagram (exported as PRINTNETWORKDIAGRAM): the schedule of the
// job in JobField, as the schedule window or the caller's FillCPQ left it in
// the user session's CPQ, printed under the saved "Critical Path" definition
// whose limit ID REPORTFILTER holds, as a network diagram or a bar chart, to
// preview, print, PDF ("Critical Path Chart.pdf" in the data folder) or
// e-mail. No export button.
//
// A schedule that was not computed (its prerequisites wait in a circle; the
// computation said so) or has no rows, and a job that is not found, print
// nothing: the output tail's nothing-to-print notice follows. CPQ is read,
// never written.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/runtime/result.h"

namespace vltjc {

void PrintNetworkDiagram();
// The name the definitions list and form call it by.
inline void PRINTNETWORKDIAGRAM() { PrintNetworkDiagram(); }

// The host's batch: the schedule of the job in JobField, computed afresh,
// printed under the definition `limitId` to `pdf`. An error when no job is
// named, the job is not found, its schedule cannot be computed or has no
// activity, or the report printed nothing.
vlt::Result<std::filesystem::path> printCriticalPathToPdf(std::uint32_t limitId, const std::filesystem::path& pdf);

}  // namespace vltjc
