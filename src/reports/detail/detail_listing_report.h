// PrintJCDetail: the job cost detail listing in its detail ("D"), labour-
// summarized ("L") and summary ("S") formats, printed from the queues the
// gatherer (PRINTJCDETAILBUILD) filled, for the definition whose limit ID
// REPORTFILTER holds as text.
//
// The run scans the saved definitions for its own (reportdefs/
// definition_report.h, the detail listings' frame row) and, once found:
// turns to landscape when the definition asks; starts the export with its
// head rows; takes the signed-on user's payroll rights and the manager the
// run is limited to; describes the definition into the footer's lines;
// hides the amounts or quantity totals the definition leaves out; and walks
// the queues (listing_walk.h). It ends in the shared output tail, which
// previews, prints, makes the PDF, mails and exports (with "Report
// Parameters:" and the description lines). The description lines are the
// session's listing state while the run lasts and are cleared at its end.
//
// The printers join the gatherer's hand-over (detail_printers.h) through
// registerDetailListingPrinter: this one and the listings by employee
// (employee_listing_report.h); the library registers them when it loads.
//
// printDetailListingToPdf runs a saved definition of this kind as the host's
// batch into `pdf` (reportdefs/report_families.h): the gatherer, then this
// printer, or the listings by employee for "E" and "e"; the daily listing
// (daily_listing_report.h) for every other letter.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/runtime/result.h"

namespace vltjc {

void PrintJCDetail();
void registerDetailListingPrinter();

vlt::Result<std::filesystem::path> printDetailListingToPdf(std::uint32_t limitId, const std::filesystem::path& pdf);

}  // namespace vltjc
