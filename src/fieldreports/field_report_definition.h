// A field report worksheet definition: a JCLimits row of the kind "Field
// Report".
//
// The fields keep their own names: the job and cost-code ranges (on when
// SELECTEDJOBS is 1), the six cost types, the groups (on when
// SELECTEDGROUPS is "1"), the activity status ("A" active jobs only, "I"
// inactive only, anything else all), the category (JobCategory), the two
// managers, "New Page for Each New Job" (PAGINATEJOBS), "Print Budget
// Information" (USEPRIORMONTHBUDGETS), "Sort by Group Code" (GJOURNAL) and
// "Skip Codes Marked 100% Complete" (SKIP).
#pragma once

#include <string_view>

#include "platform/data/tables/jc_limits.h"

namespace vltjc {

inline constexpr std::string_view kFieldReport = "Field Report";
// The favourite's caption of this kind.
inline constexpr std::string_view kFieldReportCaption = "J/C Field Report";

// The values a new definition, and one reset by "Load Defaults", takes on
// top of a cleared record: the kind, all six cost types, budget information,
// a page per job, active jobs only and the owner.
void setFieldReportDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId);
vlt::tables::JCLimitsRecord newFieldReport(std::string_view userId);

// A definition as the form opens it: blank manager names become "All".
void completeFieldReport(vlt::tables::JCLimitsRecord& definition);

}  // namespace vltjc
