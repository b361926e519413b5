// The line filter of the view-based detail gatherer: the definition's limits
// as typed tests on a ledger line and the job joined to it through the line's
// budget line, evaluated in code.
//
// Each clause holds its test and the text that describes it, made together,
// so the text shown to the user always says what is tested. The text is for
// reading only: values are written in single quotes with a quote doubled, and
// nothing ever parses it again, so no job ID, code or account can change what
// the filter selects.
//
// What the clauses mean, deliberately:
//   - jobs, cost codes, accounts and journal IDs compare exactly as stored
//     (case counts, trailing blanks never do, a quote is a character);
//   - open ends (a blank last job, code or account, a last date, fiscal
//     period, journal number, customer or job date of 0) are no upper bound;
//   - a list with no member (jobs, customers, cost codes, journal IDs, cost
//     types) selects nothing;
//   - "Print Inactive Jobs" off keeps only jobs flagged active, so a closed
//     job that is inactive needs both options;
//   - a journal-ID limit keeps only lines of the ticked journals;
//   - a line with a blank or other cost type passes only when every cost
//     type and "Income" are chosen (then there is no cost-type clause);
//   - the customer limit tests the job's first customer;
//   - the date limit is on the transaction date.
// The job tests are made on the joined job, which is empty for a line
// without a budget line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/view.h"
#include "platform/runtime/queue.h"
#include "reportdefs/report_run.h"

namespace vltjc::detail_listing {

// The main pass lists cost lines; the income pass reads only the lines of the
// income code and tests neither journal IDs nor cost types.
enum class FilterPass { Main, Income };

// The field that leads the view's order, chosen from the definition.
enum class ViewLead { Jobs, FiscalPeriods, Dates };

class DetailLineFilter {
 public:
  using Test = std::function<bool(const vlt::tables::GLTransRecord&, const vlt::tables::JCHeaderRecord&)>;

  bool passes(const vlt::tables::GLTransRecord& line, const vlt::tables::JCHeaderRecord& job) const;

  // The clauses joined by " and ", as the user is shown them.
  std::string describe() const;

  ViewLead lead() const { return lead_; }
  // Typed tests on the leading field (its range or list) for the store to
  // limit its reading by; passes() makes them again.
  const std::vector<vlt::data::FieldTest>& leadTests() const { return leadTests_; }

 private:
  friend class DetailFilterBuilder;
  struct Clause {
    std::string text;
    Test test;
  };
  std::vector<Clause> clauses_;
  ViewLead lead_ = ViewLead::Jobs;
  std::vector<vlt::data::FieldTest> leadTests_;
};

// The filter of a definition (after its defaults and the format's narrowing):
// `jobs` the listed jobs (JOBLISTQ), `groups` the group patterns
// (QGroupCode); the customer and cost-code lists are read from LIMLIST.
DetailLineFilter BuildDetailFilter(const vlt::tables::JCLimitsRecord& definition,
                                   const vlt::Queue<JobListEntry>& jobs, const vlt::Queue<GroupEntry>& groups,
                                   FilterPass pass);

}  // namespace vltjc::detail_listing
