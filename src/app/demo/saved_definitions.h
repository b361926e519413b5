// The demo company's saved report definitions: Cost vs Budget analyses that
// `make demo` prints, each showing other options of the report.
//
//   1  every job at detail level, with readability bars;
//   2  the first ten jobs with extended job headings and footers, change-order
//      detail, a page for each job and colour coding by status;
//   3  a list of three jobs, limited to the second year's transaction dates
//      (change orders of the first year are backed out), in group-code order;
//   4  every job at summary level on landscape pages, the grand totals on a
//      page of their own.
// They belong to the administrator ("ADM"). Limit IDs are fixed, 1 to 4.
#pragma once

#include <vector>

#include "platform/data/tables/jc_limits.h"

namespace vltjc::demo {

struct SavedDefinitions {
  std::vector<vlt::tables::JCLimitsRecord> definitions;
  std::vector<vlt::tables::LIMLISTRecord> listRows;
};

// The definitions of a company of `jobs` jobs.
SavedDefinitions savedDefinitions(int jobs);

}  // namespace vltjc::demo
