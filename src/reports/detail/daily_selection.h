// The daily job cost detail listing's rows: every transaction of the
// selected jobs and cost codes as one GLQ row with its day, its quantity or
// hours and its cost in the column of its cost type, sorted by job, day and
// code-type-group for the format "A" (the rows of other letters stay in the
// order they were found).
//
// Jobs, cost codes and ledger lines are chosen as the detail gatherer
// chooses them (job_selection.h with the detail listings' rules, the cost
// codes under their own choice, the ledger limits, cost types and groups):
// per pair of job and cost code, its posted ledger lines, then its lines of
// unposted time sheets and invoices within the date limit, the batches read
// once per run (unposted_batches.h). Income postings are listed only with
// "Income". An unposted line's cost type and group are those of its
// code-type-group, tested as a ledger line's are.
//
// Payroll follows the user's rights: a line of an employee (posted, or a
// time sheet) is left out for a user without payroll access, and an
// executive's for one without executive payroll access.
//
// Amounts are filled only when the definition prints them. A labour line of
// a listing that separates overtime and premium time becomes up to three
// rows (regular, overtime, premium), each carrying its own part in every
// column, so the parts add up to the line.
#pragma once

#include <cstdint>

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/queue.h"
#include "reportdefs/report_run.h"
#include "reports/detail/detail_queues.h"
#include "reports/detail/payroll_visibility.h"

namespace vltjc::detail_listing {

struct DailySelectionInputs {
  PayrollRights rights;
  ExecutiveLookup executive = executiveInPayroll;
  std::int32_t forcedManager = 0;  // the manager the user is restricted to, 0 for none
  int codeLength = 10;             // the company's cost-code length
};

// Empties GLQ and fills it with the definition's rows; `jobs` the listed
// jobs of a definition that selects a list.
void selectDailyRows(const vlt::tables::JCLimitsRecord& definition, const vlt::Queue<JobListEntry>& jobs,
                     const DailySelectionInputs& inputs, DetailListing& listing);

// The daily listing's title: "Daily Job Cost Detail" for "A", blank for any
// other letter.
std::string dailyListingTitle(const vlt::tables::JCLimitsRecord& definition);

}  // namespace vltjc::detail_listing
