// The listings by employee's walk: per job (in job-ID order, each after the
// first on a new page) its labour lines grouped by employee (number 0, the
// lines tied to no employee, first as "Non Employee Labor Transactions"),
// each group under its heading with its lines ("E") and a total line; the
// job's footer and double rule, its cash receipts and its billing and
// profit when asked. A job ends with its last employee's total, also when
// none of its lines printed. A listing without jobs prints the reasons it
// may be empty.
//
// Lines are sorted once for the run by job, employee and "Detail Sorting";
// a line of no amount and no quantity is passed over, and payroll lines
// follow the user's rights (payroll_visibility.h). Notes follow "Print
// Transaction Notes" (detail format with amounts). "New Page for Each
// Employee" starts a page after each employee's total but the job's last
// (detail format with amounts).
#pragma once

#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/report/report.h"
#include "reports/detail/detail_queues.h"
#include "reports/detail/employee_bands.h"
#include "reports/detail/listing_walk.h"

namespace vltjc::detail_listing {

// "Job Cost Detail Listing by Employee" ("E"), "Job Cost Summary Listing by Employee" ("e").
std::string employeeListingTitle(const vlt::tables::JCLimitsRecord& definition);

// The progress total: lines and receipt lines ("E"), or budget lines and receipt codes.
std::size_t employeeProgressTotal(const vlt::tables::JCLimitsRecord& definition, const DetailListing& listing);

// Prints the whole listing; false when `inputs.goOn` cancelled it.
bool printEmployeeListingBody(vlt::report::Report& report, EmployeePrintState& state,
                              const vlt::tables::JCLimitsRecord& definition, const DetailListing& listing,
                              std::vector<std::string>* rows, const DetailWalkInputs& inputs);

}  // namespace vltjc::detail_listing
