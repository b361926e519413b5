// Budgets that came from the outside estimating program: every fifth demo
// job (IDs 100002, 100007, ...) was estimated there and its budgets marked
// up by 10 % afterwards, so each of its lines with a budget keeps the value
// it was imported with and the percentage applied to it. Budget adjustment
// then starts from those values.
//
// Drawn from nothing but the job's own lines: adding it changes no other
// record of the company.
#pragma once

#include "app/demo/job.h"

namespace vltjc::demo {

// After the job's lines are priced.
void addImportedBudgets(JobRecords& job);

}  // namespace vltjc::demo
