// Which jobs an analysis definition prints, tested one job at a time in a
// fixed order, each test a comparison of values (no filter text):
//   1. the job range or the job list (JOBLISTQ), then the category;
//   2. the customers: a range or a list ("CustomerID" rows) holding the
//      job's primary or its secondary customer;
//   3. the user-defined filters ("JCHeaderUD" rows on the job's fields 1 to
//      15, "ARCustUD" rows on its primary customer's): each must equal its
//      row's text, ignoring case; a row numbered outside 1 to 15 is ignored;
//   4. the department, unless blank or "All";
//   5. the manager the user is restricted to, then the definition's project
//      manager and superintendent: each, when given, must have a JCManager
//      row for the job;
//   6. the status: an inactive job (neither active nor closed) only with
//      "Print Inactive Jobs", a closed one only with "Print Closed Jobs";
//   7. the billing type (1 "B", 2 "A", 3 "U", 4 "T");
//   8. the job date of the chosen kind within its range.
// A job failing any test prints nothing at all: not its heading, not its
// totals.
//
// The change-order listing's definitions select jobs by the same tests, with
// their own rules: a customer range holds the primary customer only (a list
// either customer), "Include Inactive Jobs" and "Include Closed Jobs" are
// their own options (includeInactive, includeClosed of
// changeorders/co_listing_definition.h), and the category, department,
// billing type and job date (tests 1, 4, 7 and 8), which that kind has no
// options for, never apply.
//
// The work-in-progress family's summary definitions test, in this order: the
// job range or list, the customers (either of the job's two), the user-defined
// filters, "Bonding Report Jobs Only", the status ("Print Active Jobs",
// "Print Inactive Jobs", "Print Closed Jobs": a job of a status whose option
// is off is passed over, and with none of the three on every status passes),
// the department, the managers, the category, the job date and the billing
// type.
//
// The detail listings ("Job Detail Listing" definitions) apply all eight
// tests with their kind's fields: "Print Closed Jobs" (PRINTNOTES), "Print
// Inactive Jobs" (UNFINISHED) and the job date of kind SELECTEDAMOUNTS within
// AMOUNTFROM..AMOUNTTO (an open last day: no upper bound).
//
// The unit-price reports' definitions test only the job range or list with
// the category, the managers, the job date and the billing type: no status,
// customer, department or user-defined filter applies.
//
// The job listing's definitions test, in this order: "Print Only Jobs Tagged
// for Closing", the job range or list with the category, the status ("Skip
// Printing of Inactive Jobs": only active jobs; "Skip Printing of Closed
// Jobs": no closed one), the managers, the job date, the billing type, the
// customers and the user-defined filters; no department. With Print Order
// "D" (by job name) a job range is the range of the two jobs' names, walked
// in name order: a bound whose job is missing (or a blank last job) leaves
// that end open.
//
// The definition's list rows are read once, when the selection is made; the
// customer and manager tests read ARCust and JCManager, which must be open.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/queue.h"
#include "reportdefs/report_run.h"
#include "reports/analysis/analysis_limits.h"

namespace vltjc {

// The job's user-defined field number `field` as the "JCHeaderUD" filters
// count them: 1 to 10 are UD1 to UD10, 11 to 15 the five that follow;
// nullptr for any other number.
const vlt::Text<40>* jobUserField(const vlt::tables::JCHeaderRecord& job, int field);

// The family whose rules the selection follows.
// AnalysisKeepingInactive: the analysis rules, but an inactive job is taken
// whatever "Include Inactive Jobs" says (the paid versus unpaid invoices
// analysis, whose payables still run on jobs no longer active).
enum class JobRules {
  Analysis,
  AnalysisKeepingInactive,
  ChangeOrderListing,
  WorkInProgress,
  DetailListing,
  UnitPrice,
  JobListing
};

class JobSelection {
 public:
  // forcedManager: the employee the user is restricted to, 0 for none.
  JobSelection(const vlt::tables::JCLimitsRecord& definition, const vlt::Queue<JobListEntry>& jobs,
               std::int32_t forcedManager, JobRules rules = JobRules::Analysis);

  bool selects(const vlt::tables::JCHeaderRecord& job) const;
  // The job range or list alone.
  bool namesJob(std::string_view jobId) const;

  // Reads JCHeader (opened when closed) in job-ID order (job-name order for
  // a job listing by name) and calls `each`
  // with every selected job; false from `each` ends the walk, and so does a
  // read that fails. False when the walk ended early.
  bool forEach(const std::function<bool(const vlt::tables::JCHeaderRecord&)>& each) const;

  // Whether another job may follow this one: always for all jobs, for a
  // range whose first and last job differ, and for a list unless the job is
  // its last row.
  bool jobsMayFollow(std::string_view jobId) const;

  // Tests 3 and 5 alone, for a report whose other limits the engine's job
  // filter has already applied (the bonding report).
  bool matchesUserFields(const vlt::tables::JCHeaderRecord& job) const;
  bool byManagers(const vlt::tables::JCHeaderRecord& job) const;

 private:
  struct UserDefinedFilter {
    bool customer = false;  // on the primary customer's fields, else the job's
    int field = 0;          // 1 to 15
    std::string value;      // upper-cased
  };

  bool inJobs(const vlt::tables::JCHeaderRecord& job) const;
  bool inCustomers(const vlt::tables::JCHeaderRecord& job) const;
  bool managedBy(const vlt::tables::JCHeaderRecord& job, std::int64_t employee) const;
  bool byStatus(const vlt::tables::JCHeaderRecord& job) const;
  bool byWipStatus(const vlt::tables::JCHeaderRecord& job) const;
  bool byBonding(const vlt::tables::JCHeaderRecord& job) const;
  bool byBillingType(const vlt::tables::JCHeaderRecord& job) const;
  bool byJobDate(const vlt::tables::JCHeaderRecord& job) const;
  bool byListingStatus(const vlt::tables::JCHeaderRecord& job) const;
  bool byName() const { return nameRange_.has_value(); }

  vlt::tables::JCLimitsRecord definition_;
  std::int32_t forcedManager_;
  JobRules rules_;
  TextRange jobRange_;
  std::vector<std::string> jobList_;  // in the list's order
  std::set<std::string> listed_;
  NumberRange customerRange_;
  std::set<std::int64_t> customerList_;
  std::vector<UserDefinedFilter> userFilters_;
  DayRange jobDates_;
  // A job listing in name order: the names its job range runs between.
  std::optional<TextRange> nameRange_;
};

}  // namespace vltjc
