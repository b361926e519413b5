// The report structure of the listings by employee ("E" detail, "e"
// summary): letter portrait in Arial Narrow 8 point, its own page header
// (with the "Distribution" column) and its job, employee, transaction,
// employee-total and job-footer bands, beside the bands and page footer it
// shares with the detail listing (listing_bands.h).
//
// Bands of its own: GLT:JOBID:HDR, GLT:EMPLOYEE:HDR, DETAILBAND (with the
// amount) and NOAMOUNTS, EMPTOTAL and EMPTOTALNOAMOUNT, SUMMARY and
// SUMMARY:NOAMOUNTS, GLT:JOBID:FTR and GLT:JOBID:FTR:NOAMOUNTS.
#pragma once

#include <string>

#include "platform/report/report.h"
#include "platform/runtime/decimal.h"
#include "reports/detail/listing_bands.h"

namespace vltjc::detail_listing {

struct EmployeePrintState : DetailPrintState {
  std::string heading;           // "(7) Jane Doe", or "Non Employee Labor Transactions"
  std::string codeWithDesc;      // the distribution column: "(code)" and the code's description
  std::string ledgerDescription; // the ledger line's own description
  std::string totalText;         // "Jane Doe (7) Totals:"
  vlt::Decimal totalHours, totalAmount;
};

void addEmployeeListingBands(vlt::report::Report& report, const EmployeePrintState& state);

}  // namespace vltjc::detail_listing
