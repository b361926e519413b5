// The pass the change-order documents run over the company table: one
// company record drives the document, the rest of the pass reads on so the
// progress window and the cancel questions behave as for any report.
#pragma once

#include <functional>

#include "frame/report_output_job.h"

namespace vltjc {

// Reads Systems from the start in cycles of the job, with its progress;
// `eachRecord` runs for every record read and returns false to end the
// pass at once (the caller then ends the run). A view that cannot be set
// shows warning 36 and goes on; a read error other than the end shows
// warning 35 with "Systems" and ends the pass. True when the pass ran to its
// end, false when `eachRecord` stopped it.
bool PassOverCompanyRecords(ReportJob& job, const std::function<bool()>& eachRecord);

}  // namespace vltjc
