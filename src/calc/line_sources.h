// Where a budget line's figures come from besides the line record itself:
// the ledger within a definition's range, open purchase orders, the
// payables and payroll cost distributed to the line, and costs still waiting
// unposted in payables and payroll batches.
//
// Each reads the thread's tables through their file managers (the engine
// has opened them) and adds to the figures it is given. A table that cannot
// be read contributes nothing. Outside tables name a budget line by job and
// entry mask (JCC.EntryMask), except posted payroll, which names it by cost
// code, type and group at full width (fullWidthCode).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "calc/definition.h"
#include "calc/figures.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"

namespace vltjc {

// Cost code (10), cost type (1) and group code (3), each blank-padded.
std::string fullWidthCode(const vlt::tables::JCCostRecord& line);

// Sets cost and units from the line's posted job-cost ledger lines within
// the range, and adds its billing revenue and, on a labour or burden line,
// the labour or burden cost.
void ledgerCostInRange(const vlt::tables::JCCostRecord& line, const CalcRange& range, LineFigures& figures);

// What the line's open purchase-order lines issued within the range's dates
// still commit: their amount less what has been applied against them.
vlt::Decimal openPurchaseCommitments(const vlt::tables::JCCostRecord& line, const CalcRange& range);

// The payables invoices and (when the definition includes payroll amounts)
// the posted payroll distributed to the line, and the paid part of them.
void distributedCost(const vlt::tables::JCCostRecord& line, const vlt::tables::JCLimitsRecord& definition,
                     const vlt::tables::SystemsRecord& settings, LineFigures& figures);

// A cost still waiting unposted in a payroll or payables batch, charged to a
// job and an entry mask.
struct UnpostedCharge {
  std::string_view jobId;
  std::string_view entryMask;
  vlt::Decimal amount;
  vlt::Decimal units;
};
using UnpostedVisitor = std::function<void(const UnpostedCharge&)>;

// Hands every unposted time-sheet and payables charge the definition asks
// for to `each`, batch by batch.
void forEachUnpostedCharge(const vlt::tables::JCLimitsRecord& definition, const UnpostedVisitor& each);

// Adds to cost and units what unposted time sheets and payables invoices
// charge to the line, as far as the definition asks for them.
void addUnpostedCosts(const vlt::tables::JCCostRecord& line, const vlt::tables::JCLimitsRecord& definition,
                      LineFigures& figures);

}  // namespace vltjc
