// The report "Summary of Job Closing Test" (PrintJobCloseTest): the closing
// test's two lists as they stand (closing_state.h), printed once for the
// company record.
//
// "Open AR Invoices" with its headings and one line per open billing (net
// and retention open), when there are any; then, when there are recent
// ledger lines, three empty bands, the heading "Transactions posted since
// Fiscal Period <n> - <description>" for JobCloseFPLimit and one line per
// ledger line with its period's description. Page header: run date, company
// name, run time and title; footer "Page: <n>"; Arial Narrow. The PDF is
// named "Summary of Job Closing Test.pdf" in the data folder and exists for
// the e-mail only; the report exports nothing. With both lists empty nothing
// prints and the output tail says "Nothing to Preview." (or "Nothing to
// Print.").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/report/report.h"

namespace vltjc {

void PrintJobCloseTest();

// What the report's bands show: the positions of the rows printing in the
// two lists, and the texts of the page and the headings.
struct JobCloseTestCursor {
  std::size_t invoice = 0;
  std::size_t transaction = 0;
  std::string companyName;
  std::int32_t runDate = 0;
  std::int32_t runTime = 0;
  std::string fiscalLimitDesc;
  std::string periodDescription;  // of the ledger line printing
};
void addJobCloseTestBands(vlt::report::Report& report, const JobCloseTestCursor& cursor);
// Prints both lists of closingState() into the report's pages.
void printJobCloseTestLists(vlt::report::Report& report, JobCloseTestCursor& cursor);

// "Transactions posted since Fiscal Period 6 - June".
std::string fiscalLimitText(int period, const std::string& description);

}  // namespace vltjc
