// Open billings of a job, and the notice that lists them.
//
// A job's billings (ARInv by job) are open when their kind is not "P", they
// are not voided (Status 3 counts for nothing) and either the amount
// received differs from the total or the retention received and released
// differ from the retention. A job with open billings is never deleted: the
// job list's delete and the closing's both ask openBillings() first.
//
// BrowseOpenBillings is the notice "Open Invoices Exist!": it shows the rows
// of the module's OpenBillingsQ in the order the caller added them (every
// second row shaded) and changes nothing. Its caller fills the queue and
// beeps first (showOpenBillings does both).
#pragma once

#include <string>
#include <vector>

#include "jobs/jobs_module.h"

namespace vltjc {

std::vector<OpenBilling> openBillings(const std::string& jobId);

void BrowseOpenBillings();

// Puts `billings` into OpenBillingsQ, beeps and opens the notice.
void showOpenBillings(const std::vector<OpenBilling>& billings);

}  // namespace vltjc
