// The window "Duplicate an Existing Job" (DuplicateJob) that the job form
// opens to copy parts of another job into the job it holds in JCHeader
// (job_duplicate.h does the copy).
//
// The choices are kept in the company's one definition row of the kind
// "Duplicate Existing Job" (JCLimits), made when missing and written back
// whenever the window closes (the last window closed wins). "Include Change
// Orders", "Include Bonding Completion Status" and the last source job are
// kept for the user session instead; "Overwrite Budget Amount if Cost Code
// Already Exists" starts unticked every time.
//
// Ticking "Include Cost Codes" ticks "Include Budgets Amounts" and enables
// it and "Budget Options"; unticking clears and disables them. "Include
// Budgets Amounts" enables the budget options and the overwrite box;
// "Include Wage Rate Table" enables "Include Job Specific Fringe Tables".
// A source job ID that is not found, and the "..." button, open the job
// picker (BrowseJCHeaderAlias). Proceed copies and closes with "The
// selected items have been duplicated."; a refusal keeps the window open.
// A user who may not change jobs is refused with "Access Denied".
#pragma once

#include "jobs/job_duplicate.h"
#include "platform/data/tables/jc_limits.h"

namespace vltjc {

void DuplicateJob();

// The saved choices of the definition row, and back.
DuplicateOptions duplicateOptionsOf(const vlt::tables::JCLimitsRecord& row);
void storeDuplicateOptions(const DuplicateOptions& options, vlt::tables::JCLimitsRecord& row);

}  // namespace vltjc
