// The description of a change-order listing definition: the lines that say
// in words what the listing was asked for, printed in its page footer (the
// first 12) and written after its export rows.
//
// In order, each when it applies: the menu path; the title; the job range
// ("Jobs: " from " TO " to, an open end left empty) or list; the dates; the
// chosen statuses; "New Page for Each Job"; the manager lines (a restricted
// run names only the manager it is restricted to); the inactive and closed
// jobs; the customer range or list; one line per user-defined criterion.
// Each line is cut at 100 characters.
#pragma once

#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/manager_restriction.h"

namespace vltjc {

std::vector<DescriptionLine> describeChangeOrderListing(const vlt::tables::JCLimitsRecord& definition,
                                                        const ManagerRestriction& restriction);

}  // namespace vltjc
