// Where a budget line's figures come from besides the ledger's own cost:
// the line's stored to-date fields, the ledger within a definition's range,
// open purchase orders, the payables and payroll cost distributed to the
// line, and costs still waiting unposted in payables and payroll batches.
//
// Each reads the thread's tables through their file managers (the engine
// has opened them) and adds to the figures it is given. A table that cannot
// be read contributes nothing. Outside tables name a budget line by job and
// entry mask (JCC.EntryMask), except posted payroll, which names it by cost
// code, type and group at full width (fullWidthCode).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calc_tables.h"
#include "calc/definition.h"
#include "calc/figures.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"

namespace vltjc {

// Cost code (10), cost type (1) and group code (3), each blank-padded.
std::string fullWidthCode(const vlt::tables::JCCostRecord& line);

// A subcontract line (cost type "S") whose company commits its whole
// remaining budget.
bool commitsWholeBudget(std::string_view costType, const CompanySettings& settings);

// The line's figures as its stored to-date fields give them: cost, units
// (the installed units of a labour or equipment line when the company reports
// quantities in the field), committed cost (the remaining budget of a line
// that commits its whole budget), and the labour or burden cost. Reads only
// the line's cost type, cost and units to date, installed units, current
// budget and committed costs.
LineFigures storedLineFigures(const vlt::tables::JCCostRecord& line, const CompanySettings& settings);

// Sets cost and units from the line's posted job-cost ledger lines within
// the range, and adds its billing revenue and, on a labour or burden line,
// the labour or burden cost.
void ledgerCostInRange(const vlt::tables::JCCostRecord& line, const CalcRange& range, LineFigures& figures);

// What the line's open purchase-order lines issued within the range's dates
// still commit: their amount less what has been applied against them.
vlt::Decimal openPurchaseCommitments(const vlt::tables::JCCostRecord& line, const CalcRange& range);

// What an open purchase-order line still commits for `remaining` units: the
// quantity times the line's unit cost as stored (every digit of the REAL),
// rounded once to cents. The detail listings show it and job closing
// releases it from the budget line's committed cost.
vlt::Decimal openOrderLineCost(const vlt::Decimal& remaining, double unitCost);

// The payables invoices and (when the definition includes payroll amounts)
// the posted payroll distributed to the line within the definition's range,
// and the paid part of them.
void distributedCost(const vlt::tables::JCCostRecord& line, const vlt::tables::JCLimitsRecord& definition,
                     const CalcRange& range, const vlt::tables::SystemsRecord& settings, LineFigures& figures);

// What the payments of a posted payables invoice paid within the range (by
// default only those with a check number: a credit pays nothing), and what
// payments with a check within the range paid of one of its distribution
// lines (APDETAIL.DetailID).
vlt::Decimal invoicePayments(std::uint32_t invoice, const CalcRange& range, bool withCheck = true);
vlt::Decimal detailPayments(std::uint32_t detail, const CalcRange& range);

// What was paid out for the job within the range: every payment of its
// subcontract ("S") invoices, check or not; the payments with a check of
// each distribution line of its distributed ("R") invoices and of each line
// naming the job, a line in both counted once; and its posted payroll lines
// with the employer costs the company distributes.
vlt::Decimal jobPaidOut(const std::string& jobId, const CalcRange& range, const vlt::tables::SystemsRecord& settings);

// Costs still waiting unposted in payroll and payables batches, kept by job
// and entry mask (both without trailing blanks), each charge in the order the
// batches were read, with its date: the time-sheet line's, or the payables
// invoice's for the invoice and each of its lines.
using ChargeKey = std::pair<std::string, std::string>;
enum class UnpostedSource { TimeSheet, PayablesInvoice, PayablesLine };
struct UnpostedCharge {
  vlt::Decimal amount;
  vlt::Decimal units;
  std::int32_t date = 0;
  UnpostedSource source = UnpostedSource::TimeSheet;
  std::int32_t invoice = 0;  // the batch invoice (APINVB.InvoiceID) of a payables charge
};
using UnpostedCharges = std::map<ChargeKey, std::vector<UnpostedCharge>>;

// Every unposted time-sheet and payables charge the definition asks for.
UnpostedCharges unpostedCharges(const vlt::tables::JCLimitsRecord& definition);

// Billings still waiting in receivables batches (ARBATCH, ARINVB), by job
// (without trailing blanks), each with the invoice's date, in the order the
// batches were read. Option: 0 none, 1 every batch, 2 batches that do not
// repeat.
struct UnpostedBilling {
  vlt::Decimal amount;
  std::int32_t date = 0;
};
using UnpostedBillings = std::map<std::string, std::vector<UnpostedBilling>>;
UnpostedBillings unpostedBillings(int option);
// Cash receipts still waiting in receivables receipt batches, by job, the
// same way.
UnpostedBillings unpostedReceipts(int option);

// Adds to cost and units what unposted time sheets and payables invoices
// charge to the line, as far as the definition asks for them. Within a
// CalcRun the batches are read once per definition for the whole run.
void addUnpostedCosts(const vlt::tables::JCCostRecord& line, const vlt::tables::JCLimitsRecord& definition,
                      LineFigures& figures);

}  // namespace vltjc
