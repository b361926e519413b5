// A job's contract and budget lines rebuilt from its stored change orders,
// and the removal of one change order with what it added.
//
// Statuses compare exactly as stored: the contract counts "Approved" orders;
// budgets count "Approved" and "Internal" ones ("approved" counts nowhere).
//
// recalculatedContract reads only: the original contract plus the approved
// amounts of the job's orders (the job form stores it with the job).
//
// rebuildChangeOrderBudgets rewrites every budget line of the job in one
// transaction: change orders and change-order units from the counted detail
// lines, the current budget from them plus the original budget (the original
// contract for a subcontract line, type "S"); current unit budgets keep their
// values. Either every line is stored or none is: a transaction that cannot
// start in time (5 seconds) writes nothing and says so (standard warning 34),
// a store that fails shows the run time's error text and " Saving JCCost" and
// rolls everything back.
//
// removeChangeOrder deletes one order in one transaction: its counted detail
// lines come off their budget lines (found by job and entry mask) (current budget and change orders, unit
// budget and change-order units), an approved order comes off its phase when
// the job tracks change orders by scheduled value, then its notes, detail
// lines and header go. The caller lowers the job's current contract by the
// returned amount only after that commit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/decimal.h"

namespace vltjc {

bool countsInContract(const std::string& status);
bool countsInBudget(const std::string& status);

vlt::Decimal recalculatedContract(const std::string& job, const vlt::Decimal& originalContract);

struct CountedChangeOrders {
  vlt::Decimal amount;
  vlt::Decimal units;
};
// The budget revisions and quantity revisions of the detail lines of one
// budget line (job and entry mask) whose order counts in budgets.
CountedChangeOrders countedChangeOrders(const std::string& job, const std::string& budgetLine);

[[nodiscard]] bool rebuildChangeOrderBudgets(const std::string& job);

// The amount the job's contract loses (0 unless the order was approved);
// nothing when the order was not removed.
std::optional<vlt::Decimal> removeChangeOrder(std::uint32_t coid, bool tracksByScheduledValue);

}  // namespace vltjc
