// The Purchase Order Review (report letter "D", "Purchase Order Review"):
// for each selected budget line of each selected job, the percent complete
// three ways (field-reported, calculated, with committed cost counted), the
// estimate and current budget, the cost to date, the committed cost and
// the two together, the budget still uncommitted, the projected cost and
// the projected overrun (purchase_order_review_figures.h). A subcontract
// line, or any line with a vendor, shows its vendor's name in place of its
// uncommitted budget (which still enters every sum). Lines are subtotalled
// by two levels of cost-code series and, in group-code order, by group
// code; each job ends with its rows by cost type when asked, its totals
// and, with extended footers, its contract and profit block; the run ends
// with grand totals or the extended footer.
//
// Built on the analysis frame (analysis_frame.h), whose walk decides what
// prints when. With "Unfinished Only" a calculated line whose cost to date
// has reached its projected cost is passed over before it closes anything.
// A line whose calculation failed prints "Not calculated" in the vendor
// column and adds nothing. The page is portrait letter, 7.5 inches wide, in
// Arial Narrow 8 point; a landscape definition spreads the same columns.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintPurchaseOrderReview(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> purchaseOrderReviewBody();

}  // namespace vltjc
