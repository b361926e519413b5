// PrintFieldReports: the field report worksheet of the saved definition
// whose limit ID REPORTFILTER holds as text, from the definitions list, the
// definition form's "Save and Print" or a batch.
//
// The run scans the saved definitions for its own (reportdefs/
// definition_report.h) and, once found: names the PDF "Field Report.pdf" in
// the data folder; decides the manager restriction of the signed-on user
// afresh for this run (showing its notice first when the user asked for
// it), describes the definition, starts the export with its heading rows and
// prints the worksheet (worksheet_print.h) under the company's field-report
// method. It ends in the shared output tail: nothing printed tells "Nothing
// to Print..." with the definitions the limits excluded. A restriction that
// cannot be decided (a table unreadable) stops the run with a message rather
// than run unrestricted.
//
// printFieldReportsToPdf runs a saved definition of this kind as the host's
// batch, into `pdf` (reportdefs/report_families.h).
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/runtime/result.h"

namespace vltjc {

void PrintFieldReports();

vlt::Result<std::filesystem::path> printFieldReportsToPdf(std::uint32_t limitId, const std::filesystem::path& pdf);

}  // namespace vltjc
