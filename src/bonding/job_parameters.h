// A job's bonding values: what the job list "Change Settings for Bonding
// Report Printing" and its form "Update the JCHeader File" change, one job
// or all jobs at a time.
//
// The "user-defined values" of a job are its estimated total cost, its three
// prior-year figures and its completion status ("E" Evaluated, "C"
// Completed, "I" Incomplete). The month-end snapshot copies the current
// contract into the prior-month contract and each budget line's current
// budget into its prior-month budget.
#pragma once

#include <string>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/result.h"

namespace vltjc {

// One job, in the form's record: the user-defined values back to zero and
// "E". False when they already were (nothing changed).
bool resetBondingValues(vlt::tables::JCHeaderRecord& job);

// One job's snapshot: the budget lines rewritten at once, all in one
// transaction, and then the contract in `job` (stored with the form's OK).
// An error (error text + " Writing JCCost", or " Reading JCCost") when a
// line cannot be read or written: then no line and not the contract change.
vlt::Result<void> snapshotJob(vlt::tables::JCHeaderRecord& job);

// The job's cost to date and total budget, summed over its budget lines.
struct JobBudgetTotals {
  vlt::Decimal costToDate;
  vlt::Decimal budget;
};
// An error when the lines cannot be read.
vlt::Result<JobBudgetTotals> jobBudgetTotals(std::string_view jobId);

// Every job, hidden ones too, in one transaction: the snapshot of
// "&Update Month-End Figures". An error (nothing written) when the
// transaction cannot be had or a record cannot be written.
vlt::Result<void> updateMonthEndFigures();

struct ResetAllOutcome {
  int written = 0;                  // jobs changed and saved
  std::vector<std::string> failed;  // jobs that needed the reset but could not be saved
};

// "&Reset All", in one transaction: every job whose values are not already
// zero and "E" is reset and counted. An error (nothing written) when the
// transaction cannot be had.
vlt::Result<ResetAllOutcome> resetAllBondingValues();

// "Process Complete, " count " Jobs Modified.", and the failures when any.
std::string resetAllClosingText(const ResetAllOutcome& outcome);

}  // namespace vltjc
