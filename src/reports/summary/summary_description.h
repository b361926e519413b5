// The description lines of the job summaries B, C and D: what the report was
// asked for, in words, each line only when its option applies, composed from
// the summary family's line makers in each report's own order:
//
//   B  menu path, title, jobs, category, dates, fiscal periods, job dates,
//      department, managers, unposted billings, customers, billing type,
//      user-defined filters, colour coding;
//   C  menu path, title, jobs, category, customers, dates, fiscal periods,
//      job dates, department, managers, unposted billings, unposted
//      timesheets, unposted payables, committed costs ("Open Purchase
//      Orders"), billing type, user-defined filters, colour coding;
//   D  menu path, title, jobs, category, dates, fiscal periods (as "FPs:"),
//      job dates, department, managers, unposted timesheets, unposted
//      payables, unposted billings, committed costs, customers, billing
//      type, the estimate's line, user-defined filters;
//   A  menu path, title, jobs, category, dates, fiscal periods, job dates,
//      department, managers, unposted timesheets and payables (none under a
//      fiscal-period range, where they are not added), committed costs,
//      customers, billing type, user-defined filters.
//
// The committed-costs line is given only when the cost comes from the budget
// lines (no date or period range), where the engine adds them.
#pragma once

#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/manager_restriction.h"

namespace vltjc {

enum class SummaryLetter { BillingIncome, IncomeCost, Comprehensive, CostByType };

// estimateLine: D's line on its latest cost estimate (blank: none).
std::vector<DescriptionLine> describeSummary(SummaryLetter letter, const vlt::tables::JCLimitsRecord& definition,
                                             const ManagerRestriction& restriction,
                                             const std::string& estimateLine = {});

}  // namespace vltjc
