// PrintJCEmployee: the job cost listings by employee, detail ("E") and
// summary ("e"), printed from the queues the gatherer filled, for the
// definition whose limit ID REPORTFILTER holds as text. The run is that of
// the detail listing (detail_listing_report.h) on the detail listings'
// frame row, with its own title, bands and walk (employee_walk.h) and the
// description lines of the listings by employee. The gatherer has shown the
// manager notice once; the printer does not show it again.
#pragma once

namespace vltjc {

void PrintJCEmployee();

}  // namespace vltjc
