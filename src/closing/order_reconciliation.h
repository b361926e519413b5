// Reconciling a closed job's purchase orders: what they still had on order
// is taken off the items' quantities on order and the budget lines'
// committed costs, and every order and line is marked reconciled (status 2).
//
// For each order of the job (POMaster by job), each line not yet reconciled:
//   remaining = ordered - invoiced, never below 0 (an over-invoiced line
//   has nothing left to take off);
//   "Inventory" lines: the closed-out quantity, in the item's stock unit, is
//   the remaining quantity (the line's unit is the stock unit, or the item
//   is unknown) or the remaining quantity times the INCNVRT factor of the
//   line's unit; it comes off the item's quantity on order. A line in a unit
//   without a conversion row keeps its closed-out quantity, leaves the
//   item's quantity on order alone and is reported;
//   "Job" lines: remaining x unit cost comes off the budget line's committed
//   costs (JCCost by job and entry mask), when that line exists;
//   the line gets status 2.
// The order then gets status "2" with its closed flag, and its vendor and
// order-number copies cleared, whatever its earlier status.
//
// The writes belong to the caller's transaction: the first failed write ends
// the reconciliation with "<error text> Saving <table>", and the caller
// rolls the job back.
#pragma once

#include <string>
#include <vector>

namespace vltjc {

struct OrderReconciliation {
  std::string failure;                 // empty when every write succeeded
  std::vector<std::string> unconverted;  // "order 1001, item PIPE: no conversion of FT"
};

OrderReconciliation reconcileJobOrders(const std::string& jobId);

}  // namespace vltjc
