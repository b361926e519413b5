// The Purchase Order Review with quantities (report letter "d", printed as
// "Purchase Order Review"): the review of purchase_order_review.h with
// units in place of its percents and projections. Each line shows its
// estimate and current budget, its units estimate (as the run's dates
// leave it), its stored units to date and stored cost per unit, its cost
// to date, committed cost, the two together and its uncommitted budget (or
// its vendor). Every subtotal level carries the two unit sums; the summary
// by cost type shows labour quantities and their cost per unit. The
// extended footers print without their projected column, which the export
// keeps (purchase_order_quantities_figures.h).
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintPurchaseOrderReviewQuantities(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> purchaseOrderQuantitiesBody();

}  // namespace vltjc
