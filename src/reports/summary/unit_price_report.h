// PrintJCLaborPriceReport and PrintJCEquipPriceReport: the "Labor Unit Price
// Report" and the "Equipment Unit Price Report" of the unit-price definition
// whose limit ID REPORTFILTER holds as text, run by the unit-price server.
//
// The run scans the saved definitions for its own (reportdefs/
// definition_report.h) and, once found: names the PDF after the report in
// the data folder; decides the manager restriction of the signed-on user
// afresh (showing its notice first when the user asked for it; a restriction
// that cannot be decided stops the run with a message rather than run
// unrestricted), describes the definition, starts the export with its
// heading rows, gathers the rows (unit_price_rows.h) and prints them
// (unit_price_print.h). It ends in the shared output tail: nothing printed
// tells "Nothing to Print..." counting the budget lines.
#pragma once

namespace vltjc {

void PrintJCLaborPriceReport();
void PrintJCEquipPriceReport();

}  // namespace vltjc
