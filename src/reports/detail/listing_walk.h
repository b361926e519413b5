// The job cost detail listing's walk: the gathered queues printed job by
// job into the report made by listing_bands.h, with an export row after
// every printed band (listing_export.h).
//
// Per job (in job-ID order): from the second job on a new page and an empty
// export row; the job's row; per budget line (in key order) the totals of
// a finished cost-code set when asked ("D", "L"), then:
//   "D", "L"  the header (with the budget when "Print Budget Info" is on and
//             the line is not income; blank figures for a line without its
//             budget row), the transaction lines in the order "Detail
//             Sorting" asks, each followed by its note when asked ("L" leaves
//             out the lines of labour budget lines), the footer with the
//             quantity, the cost per unit and the percent of the job's cost;
//             a line listed without transactions prints "***  No
//             Transactions  ***" when such lines are asked for;
//   "S"       one summary line.
// Then the last set's totals, the labour and job footers, the cash receipts
// when asked, and billing and profit when asked. A listing without jobs
// prints the reasons it may be empty and no export rows.
//
// Payroll lines the user may not see do not print, and a budget line whose
// payroll lines were all hidden withholds its footer or summary line
// (payroll_visibility.h). Readability bars shade three bands and leave three,
// starting again on each job's page; notes, page breaks and the empty
// listing take no part, and a withheld footer's band still counts.
//
// `goOn(reached, total)` is told the progress after every transaction line
// ("D", "L") or budget line ("S"), and receipt line or code; false cancels
// the walk (the result is then false).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/report/report.h"
#include "reportdefs/company_captions.h"
#include "reports/detail/detail_queues.h"
#include "reports/detail/listing_bands.h"
#include "reports/detail/payroll_visibility.h"

namespace vltjc::detail_listing {

// "Job Cost Detail Listing", "... (Labor Summarized)", "Job Cost Summary
// Listing"; blank for a letter these listings do not print.
std::string detailListingTitle(const vlt::tables::JCLimitsRecord& definition);

struct DetailWalkInputs {
  PayrollRights rights;
  ExecutiveLookup executive = executiveInPayroll;
  std::size_t codeLength = 10;  // the company's cost-code length
  RoleTitles titles;            // for the reasons of an empty listing
  int widthFactor = 10000;      // ten-thousandths: the landscape page's widths
  std::function<bool(std::size_t reached, std::size_t total)> goOn = [](std::size_t, std::size_t) { return true; };
};

// The progress total: transaction and receipt lines ("D", "L"), or budget
// lines and receipt codes.
std::size_t detailProgressTotal(const vlt::tables::JCLimitsRecord& definition, const DetailListing& listing);

// Prints the whole listing; false when `goOn` cancelled it.
bool printDetailListingBody(vlt::report::Report& report, DetailPrintState& state,
                            const vlt::tables::JCLimitsRecord& definition, const DetailListing& listing,
                            std::vector<std::string>* rows, const DetailWalkInputs& inputs);

}  // namespace vltjc::detail_listing
