// The schedule of the first demo job (100001): one activity for each of the
// first four divisions the job budgets, in code order, named after the
// division, linked to the job's budget lines of that division (burden lines
// aside), each following the one before it. An activity lasts five days
// for each line it is linked to, and five more.
//
// Drawn from nothing but the job's own lines: adding it changes no other
// record of the company.
#pragma once

#include "app/demo/directory.h"
#include "app/demo/job.h"

namespace vltjc::demo {

// After the job's lines are made.
void addSchedule(JobRecords& job, const Directory& directory, Numbering& numbers);

}  // namespace vltjc::demo
