// The manager restriction of one run of a listing or summary report
// (manager_restriction.h), decided once before the jobs are read.
//
// A user or employee file that cannot be read stops the run: standard
// warning 35 names the file ("Record Retrieval Error") and the caller
// prints nothing, since a run whose restriction is unknown must not go
// ahead unrestricted. A restricted user who asked for it sees the notice
// "Jobs Filtered by Manager" first; the run goes on whatever he answers.
#pragma once

#include <optional>

#include "reportdefs/manager_restriction.h"

namespace vltjc {

std::optional<ManagerRestriction> restrictReportRun();

}  // namespace vltjc
