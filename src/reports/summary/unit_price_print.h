// The unit-price reports' print: the description of a definition, the
// export's opening rows, and the gathered rows (unit_price_rows.h) printed
// job by job with their export rows.
//
// A job's heading prints before its first row that prints (a row prints with
// budgeted or actual hours); a job none of whose rows prints shows nothing.
// With "New Page for Each New Job" every job but the last ends its page.
// A row's unit name prints "None" when it has no material line. There are no
// totals.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/report/report.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/manager_restriction.h"
#include "reports/summary/unit_price_bands.h"
#include "reports/summary/unit_price_rows.h"

namespace vltjc {

// Menu path, title, jobs, cost codes, fiscal periods, the group-code order,
// transaction dates, managers (the restricted manager alone for a
// restricted run), job dates, category and billing type, each when it applies.
std::vector<DescriptionLine> describeUnitPrices(const vlt::tables::JCLimitsRecord& definition,
                                                const ManagerRestriction& restriction);

// The company, the title, a blank row and the three rows of column headings.
void addUnitPriceHeadingRows(const UnitPriceState& state, std::vector<std::string>& rows);

// `goOn` is asked before each job; false cancels the run (the result).
bool printUnitPrices(vlt::report::Report& report, UnitPriceState& state, const UnitPriceGathering& gathering,
                     const vlt::tables::JCLimitsRecord& definition, std::vector<std::string>& rows,
                     const std::function<bool()>& goOn);

}  // namespace vltjc
