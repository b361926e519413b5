// The statement of compliance of a certified demo job: where its
// certification report is mailed, its remarks, and one exception per craft
// it pays prevailing wages to (at most two), each explained as a payroll
// clerk would. Jobs that are not certified keep none.
//
// Drawn from nothing but the job and the directory: adding it changes no
// other record of the company.
#pragma once

#include "app/demo/directory.h"
#include "app/demo/job.h"

namespace vltjc::demo {

// After the job's wage rates are made.
void addComplianceData(JobRecords& job, const Directory& directory);

}  // namespace vltjc::demo
