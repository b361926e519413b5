// The paid versus unpaid invoices analysis (report format "I", "Accounts
// Payable: Paid vs Unpaid Invoices"): for each selected job and budget line,
// its budgets beside what vendors invoiced against it (cost to date, the
// percent complete and the budget remaining) and beside what of that is
// paid (paid to date, its percent of the budget, the unpaid remainder and
// the balance of the budget still to pay; paid_unpaid_figures.h). Lines are
// subtotalled by two levels of cost-code series and, in group-code order,
// by group code; each job may end with a row for each cost type and ends
// with its totals and, when asked, its contract summary; the run ends with
// grand totals or the run's contract summary, whose actual gross profit
// stands on the lines' stored cost to date.
//
// Built on the analysis frame (analysis_frame.h). The jobs are selected as
// every analysis selects them, except that an inactive job always prints
// (its payables still run). A line prints in one of three bands: a
// subcontract line at 100 % complete whose seventh calculated figure is
// above 0 in OVER, another subcontract line or one naming a vendor in
// VENDOR, the others in UNITS. With "Unfinished Only" a calculated line
// whose cost to date has reached its projected cost is passed over before
// it closes anything. A definition with an activity date prints only the
// budget lines with activity since it.
#pragma once

#include <memory>

#include "reports/analysis/analysis_report.h"

namespace vltjc {

// The report procedure its analysis server calls.
void PrintPaidvsUnpaidInvoices(AnalysisModule& module);

// The report's body, for a frame of the caller's (tests).
std::unique_ptr<AnalysisReportBody> paidUnpaidBody();

}  // namespace vltjc
