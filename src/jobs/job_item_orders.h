// Ordering a job's items: from the breakdown's material list, and from the
// list of order rows (PurchaseOrderQ) of the "Generate Purchase Orders"
// window.
//
// The material rows ordered are those tagged, with a vendor, and still short
// of their need; each gets a line for what it lacks. Only after the run has
// been committed do they show as fully issued; afterwards every row is
// untagged, so a second run without new tags orders nothing.
//
// An order row's quantity to order is what it needs less what is ordered,
// on hand and picked; a negative result is no order. The rows and the
// session's open breakdown belong to the user session (JobItemsSession).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "jobs/item_orders.h"
#include "jobs/job_items.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace vltjc {

struct PurchaseOrderRow {
  std::uint8_t POQTAG = 0;  // 1: marked to order
  std::int32_t POQTAGICON = kTagOffIcon;
  std::uint32_t POQVENDORID = 0;
  vlt::Text<60> POQVENDORNAME;
  vlt::Text<15> POQITEMID;
  vlt::Text<50> POQITEMDESCRIPTION;
  vlt::Text<8> POQUNIT;
  vlt::DecimalField<21, 2> POQQTYNEEDED;
  vlt::DecimalField<21, 2> POQQTYORDERED;
  vlt::DecimalField<21, 2> POQQTYPICKED;
  vlt::DecimalField<21, 2> POQQTYONHAND;
  vlt::DecimalField<21, 2> POQQTYTHISORDER;  // 0: not ordered
};

// What the job-item windows of one user session share: the breakdown open
// in it (its lists, its job and its highlighted material row), and the order
// rows of the generate window with the one its form edits.
struct JobItemsSession {
  JobItemLists* lists = nullptr;
  std::string job;
  std::size_t currentMaterial = 0;
  vlt::Queue<PurchaseOrderRow> PurchaseOrderQ;
  std::size_t currentOrderRow = 0;  // the row the order form edits
};
// The calling user session's (std::logic_error outside one).
JobItemsSession& jobItemsSession();

// ---- the material list

bool anyMaterialTagged(const vlt::Queue<MaterialRow>& materials);
// The lines to order, in list order; `positions` gets each line's row.
std::vector<ItemOrderLine> materialOrderLines(const vlt::Queue<MaterialRow>& materials,
                                              std::vector<std::size_t>& positions);
// Rows whose lines were committed show as fully issued.
void markMaterialsIssued(vlt::Queue<MaterialRow>& materials, const std::vector<std::size_t>& positions);
void untagAllMaterials(vlt::Queue<MaterialRow>& materials);

// ---- the order rows

// "Order Highlighted Item" on row `position`; false when the row has no
// vendor and no quantity, so that the order form is to be opened instead.
bool orderHighlighted(vlt::Queue<PurchaseOrderRow>& rows, std::size_t position);
// "Order All Items": every row without a quantity and with a vendor.
void orderAllItems(vlt::Queue<PurchaseOrderRow>& rows);
// "Untag All Items": every row with a quantity back to none.
void untagAllOrderRows(vlt::Queue<PurchaseOrderRow>& rows);
// The form's OK: false for a negative quantity (the form stays); otherwise
// the row is tagged when it has a quantity, untagged when not.
bool settleOrderRow(PurchaseOrderRow& row);
// The lines for the tagged rows with a vendor and a quantity, priced from the
// vendor's price of the item, else the item's default purchase price.
std::vector<ItemOrderLine> orderRowLines(const vlt::Queue<PurchaseOrderRow>& rows, std::vector<std::size_t>& positions);
// Rows whose lines were committed: the quantity moves to "ordered", untagged.
void markOrderRowsOrdered(vlt::Queue<PurchaseOrderRow>& rows, const std::vector<std::size_t>& positions);

// ---- the run, with its questions and messages

// Creates the orders for `lines` of `job` and tells the user how it went;
// returns what was made (Written with 0 orders when nothing was to be made).
// The caller marks its rows only when the outcome is Written.
ItemOrdersMade createItemOrders(const std::string& job, const std::vector<ItemOrderLine>& lines);
// After a run that made orders: offers the purchase-order list; true when
// it was opened (the caller's figures may then have changed).
bool offerOrderList(int orders);
// The breakdown's "Create Purchase Orders for Tagged Items": asks first,
// creates the orders for the tagged materials, marks them issued once the run
// is committed, untags every row and offers the order list (the figures are
// read again when it was opened).
void createOrdersForTaggedItems(JobItemLists& lists, const std::string& job);
// The generate window's "Create Purchase Orders": the same run for its
// tagged rows and their quantities to order.
void createOrdersForOrderRows(vlt::Queue<PurchaseOrderRow>& rows, const std::string& job);

}  // namespace vltjc
