// Which jobs a bonding definition takes, as a typed job filter for the
// batch calculation: each limit a test on the job record, never a text.
//
// In this order, all of them together:
//   - the jobs, ignoring letter case: a range from "From" to "To" (a blank
//     "To" is no upper end); a list takes the listed IDs, and an empty list
//     takes no job, as in the analysis reports;
//   - only jobs flagged "Include on Bonding Report";
//   - "Active Jobs Only" / "Inactive Jobs Only";
//   - closed jobs unless "Include Closed Jobs";
//   - a department ID (not blank, not "All"), compared as text;
//   - "Select Departments": the job's department ID read as a whole number
//     within the range (a "To" of 0 is no upper end); an ID that is not a
//     plain number is in no range;
//   - "Omit Jobs Entered Since Cutoff Date" with "Select Dates": entered on
//     or before the cut-off;
//   - the job category;
//   - the job date of the chosen kind within its range (a "To" of 0 is no
//     upper end);
//   - the billing type (1 "B", 2 "A", 3 "U", 4 "T").
// A quote or any other character in a value is only a character.
#pragma once

#include <string>
#include <vector>

#include "calc/job_filter.h"
#include "platform/data/tables/jc_limits.h"

namespace vltjc {

// `listedJobs`: the definition's "JobID" list rows (used with "List" only).
JobFilter BuildBondingJobFilter(const vlt::tables::JCLimitsRecord& definition,
                                const std::vector<std::string>& listedJobs);

// The definition's "JobID" list rows, clipped, in key order.
std::vector<std::string> bondingJobList(const vlt::tables::JCLimitsRecord& definition);

}  // namespace vltjc
