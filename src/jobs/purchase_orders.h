// Purchase orders from a job's budget lines: every line that names an item
// of the item master becomes one purchase-order line, from one vendor, and
// one order is made per vendor, in one transaction, the budget line then
// naming the order line that covers it.
//
// The vendor of a line is its own vendor when the item has a price from it,
// else the item's vendor of the lowest rank (ties to the lowest vendor ID):
// a line is never ordered twice. A vendor price whose conversion factor is 0
// cannot give a quantity: it is left out with a message naming item and
// vendor. Orders are numbered from the company's next order number when the
// company numbers them; an order whose header cannot be written is reported
// and its lines are skipped. Pressing twice orders twice: nothing marks a
// line as ordered but the order line it names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/decimal.h"

namespace vltjc {

struct VendorQueueRow {
  std::uint32_t VQVendorID = 0;
  std::string VQCostCode;
  std::string VQItemID;
  vlt::Decimal VQUnitPrice;
  vlt::Decimal VQQuantity;  // in purchase units, 5 places
};

// The rows to order for the job, in budget-line order.
std::vector<VendorQueueRow> gatherVendorQueue(const std::string& job);
// The number of vendors the rows go to.
int vendorsOf(const std::vector<VendorQueueRow>& rows);

struct PurchaseOrdersMade {
  int orders = 0;
  int lines = 0;
  bool started = true;
};
// Writes the orders (one per vendor, in vendor order) for the job.
PurchaseOrdersMade writePurchaseOrders(const std::string& job, std::vector<VendorQueueRow> rows);

// The job form's "Create Purchase Orders": gathers, asks, writes, reports.
void createPurchaseOrders(const std::string& job);

}  // namespace vltjc
