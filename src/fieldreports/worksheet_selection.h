// Which jobs and budget lines a field report worksheet definition prints,
// each test a comparison of values (no filter text).
//
// Jobs, in job-ID order from the range's first job (the first job of all
// without a range or with a blank "From"):
//   1. the manager the run is restricted to, then the definition's project
//      manager and superintendent: each, when given, must have a JCManager
//      row for the job (any role, main or not);
//   2. the category, when the definition names one;
//   3. with a job range, the first job past its last job ends the walk (a
//      blank "To" is no upper bound, so job IDs with letters are not cut
//      off);
//   4. the activity status: "A" active jobs only, "I" inactive jobs only,
//      anything else all.
// Budget lines of a taken job, in cost-code order (group-code order with
// "Sort by Group Code"), when all hold:
//   - with "Select Groups": the line's group code is non-blank and named in
//     the groups text: a three-character code wherever it stands in the
//     text, a shorter one only between the text's start or end, a blank or a
//     comma; case counts;
//   - with a range: the cost code lies between the two bounds, whichever
//     order they stand in (a blank "From" starts at the beginning, a blank
//     "To" has no upper bound);
//   - its cost type is one of the six and included;
//   - with "Skip Codes Marked 100% Complete": the reported percent is below
//     100.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/result.h"
#include "reports/analysis/analysis_limits.h"

namespace vltjc {

bool groupNamed(std::string_view groups, std::string_view groupCode);

class WorksheetSelection {
 public:
  // forcedManager: the employee the run is restricted to, 0 for none.
  WorksheetSelection(const vlt::tables::JCLimitsRecord& definition, std::int32_t forcedManager);

  // Where the job walk starts (blank: the first job).
  const std::string& firstJob() const { return jobs_.from; }
  // The job lies past the range's last job: the walk ends.
  bool pastLastJob(std::string_view jobId) const;
  // Tests 1, 2 and 4; an error naming JCManager when it cannot be read.
  vlt::Result<bool> takesJob(const vlt::tables::JCHeaderRecord& job) const;
  bool takesLine(const vlt::tables::JCCostRecord& line) const;

 private:
  vlt::tables::JCLimitsRecord definition_;
  std::int32_t forcedManager_;
  bool ranges_;
  TextRange jobs_;
  TextRange codes_;
};

}  // namespace vltjc
