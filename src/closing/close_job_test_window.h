// The window "Test Jobs Before Closing" (CloseJobTest): what still reaches
// the tagged jobs, on two tabs.
//
// Opening sets JobCloseFPLimit to the current period less one and fills both
// lists (closing_test_lists.h). Entering another period refills only the
// ledger list; a period without a row opens the fiscal-period list (a
// cancelled choice puts the cursor back), 0 is taken as it is. F2 in the
// entry, or its "..." button, opens that list on the period, and the entry is
// taken again afterwards whether or not a period was chosen. Each "Send List
// Contents To..." sends its list. "&Print" prints the report
// (job_close_test_report.h) to the preview; its right-click menu offers the
// preview, a print straight to the default printer (that one report only)
// and Cancel.
#pragma once

namespace vltjc {

void CloseJobTest();

}  // namespace vltjc
