// The definition scan every report run from a saved definition begins with:
// the progress window walks JCLimits in limit-ID order, 25 rows a timer
// event, its percentage the share of the table read, and the row whose limit
// ID the run's REPORTFILTER names is handed to the report.
//
// scanForDefinition reads until the table ends, the run is cancelled, or the
// report's `print` returns false (it was cancelled while printing); it opens
// the report at the first row read, so a run over an empty table is never
// opened. A REPORTFILTER that is not a limit ID finds nothing. A table that
// cannot be ordered shows standard warning 36; a row that cannot be read,
// warning 35 with "JCLimits", and the scan ends there. A row holding a value
// out of its field's range is passed over, unless it is the run's own
// definition: then StoredValueOutOfRange, naming it, ends the run. JCLimits
// must be open.
//
// The result: whether the definition was found, and whether the run goes on
// to its output (false when it was cancelled while printing).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "frame/report_output_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/report.h"

namespace vltjc {

struct DefinitionScan {
  bool found = false;
  bool cancelled = false;
};

// The limit ID a REPORTFILTER text names; nothing when it names none.
std::optional<std::uint32_t> limitIdOf(std::string_view filter);

DefinitionScan scanForDefinition(ReportJob& job, vlt::report::Report& report, std::string_view filter,
                                 const std::function<bool(const vlt::tables::JCLimitsRecord&)>& print);

}  // namespace vltjc
