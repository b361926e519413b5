// The run groups of a universal definition: the jobs its batch prints for
// one after another, or one group for all its jobs together.
//
// With "Separate Reports by Job" every job of the company (JCHeader, file
// order) that the definition selects forms a group: "Range" from its first
// to its last job, "List" the jobs of its "JobID" rows, "All" every job; a
// job must also meet every user-defined filter (a "JCHeaderUD" row numbered
// 1 to 15: the job's field of that number equals the row's value, ignoring
// case and trailing blanks; rows of other numbers are ignored). When no
// group forms that way (the box is off, or no job passes) there is one
// group: the job of a one-job range, else "DUMMY", which stands for all the
// selected jobs together. Groups are sorted by job ID.
//
// Before the groups are formed, a definition of "All" jobs with a first job
// and no last job is stored as the range of that one job (storeOneJobRange).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/ap.h"
#include "platform/runtime/result.h"

namespace vltjc {

inline constexpr std::string_view kAllJobsGroup = "DUMMY";
// LL.TableName of the list rows of an APLimits definition.
inline constexpr std::string_view kUniversalOwner = "APLimits";

// Rewrites the stored row (and `universal`) when it is such a definition;
// an error when the row cannot be written.
vlt::Result<void> storeOneJobRange(vlt::tables::APLimitsRecord& universal);

// An error when JCHeader or LIMLIST cannot be read.
vlt::Result<std::vector<std::string>> universalRunGroups(const vlt::tables::APLimitsRecord& universal);

}  // namespace vltjc
