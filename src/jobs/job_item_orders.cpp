/*
 * Turns tagged material rows or order rows into purchase-order lines, has the orders written, and
 * then brings the rows up to date. Both paths collect the lines together with their row positions,
 * call createItemOrders, and mark the rows at those positions only when the outcome is Written.
 * The positions count from 1 and are not checked against the item, so no row may be added, removed
 * or moved between collecting and marking. Rows are changed as copies and put back into their
 * queue.
 */
#include "jobs/job_item_orders.h"

#include "platform/data/tables/in.h"
#include "platform/runtime/text.h"
#include "platform/suite/pick_list.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;
namespace ui = vlt::ui;

namespace {

// Flag and icon are changed together here so that the list shows what orderRowLines will select.
void setOrderRowTag(PurchaseOrderRow& row, bool tagged) {
  row.POQTAG = tagged ? 1 : 0;
  row.POQTAGICON = tagged ? kTagOnIcon : kTagOffIcon;
}

// What the row still lacks once ordered, on-hand and picked quantities count.
void computeThisOrder(PurchaseOrderRow& row) {
  // With 10 needed, 4 ordered, 1 on hand and 2 picked, 10 - 4 - (1 + 2) leaves 3 to order. With 7
  // needed and 9 on hand the result is -2, which becomes 0.
  const Decimal lacking = row.POQQTYNEEDED.value() - row.POQQTYORDERED.value() -
                          (row.POQQTYONHAND.value() + row.POQQTYPICKED.value());
  if (lacking.sign() >= 0) {
    row.POQQTYTHISORDER = lacking;
    setOrderRowTag(row, true);
  } else {
    row.POQQTYTHISORDER = Decimal();
  }
}

}  // namespace

JobItemsSession& jobItemsSession() { return ui::thisSession().state<JobItemsSession>(); }

// Looks at the tag alone. A tagged row without a vendor counts here although materialOrderLines
// passes it over, so a run can start and still have no lines.
bool anyMaterialTagged(const vlt::Queue<MaterialRow>& materials) {
  for (const MaterialRow& row : materials)
    if (row.MQFLAG != 0) return true;
  return false;
}

std::vector<ItemOrderLine> materialOrderLines(const vlt::Queue<MaterialRow>& materials,
                                              std::vector<std::size_t>& positions) {
  std::vector<ItemOrderLine> lines;
  positions.clear();
  std::size_t position = 0;
  for (const MaterialRow& row : materials) {
    // Counted before the test below, so that skipped rows keep their place in the numbering.
    ++position;
    // A need of 12 with 5 on purchase orders gives a line for 7; with 12 already on orders the row
    // is passed over.
    if (row.MQFLAG == 0 || row.MQVENDORID == 0 || row.MQQUANTITY.value() <= row.MQPOQUANTITY.value()) continue;
    lines.push_back({row.MQVENDORID, clip(row.MQITEMID.str()), row.MQDESCRIPTION.str(), row.MQUNIT.str(),
                     clip(row.MQCOSTCODE.str()), row.MQVENDORCATALOG.str(),
                     row.MQQUANTITY.value() - row.MQPOQUANTITY.value(), row.MQVENDORPRICE.value()});
    positions.push_back(position);
  }
  return lines;
}

void markMaterialsIssued(vlt::Queue<MaterialRow>& materials, const std::vector<std::size_t>& positions) {
  for (const std::size_t at : positions) {
    const MaterialRow* found = materials.get(at);
    if (found == nullptr) continue;
    MaterialRow row = *found;
    row.MQPOQUANTITY = row.MQQUANTITY.value();
    // Uses the quantity set just above, so the order of the two steps matters: a need of 12 with 5
    // reconciled leaves 7 back-ordered.
    row.MQBACKORDERED = row.MQPOQUANTITY.value() - row.MQRECONCILED.value();
    (void)materials.put(at, std::move(row));
  }
}

void untagAllMaterials(vlt::Queue<MaterialRow>& materials) {
  for (std::size_t at = 1; at <= materials.records(); ++at) tagMaterial(materials, at, false);
}

bool orderHighlighted(vlt::Queue<PurchaseOrderRow>& rows, std::size_t position) {
  const PurchaseOrderRow* found = rows.get(position);
  // A position without a row answers true, so the caller does not open the order form for it.
  if (found == nullptr) return true;
  PurchaseOrderRow row = *found;
  // Works as a switch: a row that has a quantity loses it together with its tag, and a second call
  // works it out again.
  if (!row.POQQTYTHISORDER.value().isZero()) {
    row.POQQTYTHISORDER = Decimal();
    setOrderRowTag(row, false);
  } else if (row.POQVENDORID == 0) {
    // Leaves before the row is put back, so the queue is unchanged.
    return false;
  } else {
    computeThisOrder(row);
  }
  (void)rows.put(position, std::move(row));
  return true;
}

void orderAllItems(vlt::Queue<PurchaseOrderRow>& rows) {
  for (std::size_t at = 1; at <= rows.records(); ++at) {
    PurchaseOrderRow row = *rows.get(at);
    // A quantity already present is kept, including one entered by hand, and is not worked out
    // again.
    if (!row.POQQTYTHISORDER.value().isZero() || row.POQVENDORID == 0) continue;
    computeThisOrder(row);
    (void)rows.put(at, std::move(row));
  }
}

void untagAllOrderRows(vlt::Queue<PurchaseOrderRow>& rows) {
  for (std::size_t at = 1; at <= rows.records(); ++at) {
    PurchaseOrderRow row = *rows.get(at);
    if (row.POQQTYTHISORDER.value().sign() <= 0) continue;
    row.POQQTYTHISORDER = Decimal();
    setOrderRowTag(row, false);
    (void)rows.put(at, std::move(row));
  }
}

// Changes only the row it is given; putting it into the queue is left to the caller.
bool settleOrderRow(PurchaseOrderRow& row) {
  if (row.POQQTYTHISORDER.value().sign() < 0) {
    ui::Message("Negative Quantity is not allowed.", "Invalid Entry", ui::Icon::Information);
    return false;
  }
  // The tag follows the quantity alone: 3 tags the row, 0 untags it.
  setOrderRowTag(row, row.POQQTYTHISORDER.value().sign() > 0);
  return true;
}

std::vector<ItemOrderLine> orderRowLines(const vlt::Queue<PurchaseOrderRow>& rows, std::vector<std::size_t>& positions) {
  std::vector<ItemOrderLine> lines;
  positions.clear();
  std::size_t position = 0;
  for (const PurchaseOrderRow& row : rows) {
    ++position;
    if (row.POQTAG == 0 || row.POQVENDORID == 0 || row.POQQTYTHISORDER.value().sign() <= 0) continue;
    // The two empty values stand where the material list passes cost code and catalog number. The
    // catalog number and the price are filled in below if found; otherwise they stay empty and
    // zero.
    ItemOrderLine line{row.POQVENDORID, clip(row.POQITEMID.str()), row.POQITEMDESCRIPTION.str(), row.POQUNIT.str(),
                       {}, {}, row.POQQTYTHISORDER.value(), Decimal()};
    INVendor.clear();
    INV.ItemID = line.item;
    INV.VendorID = row.POQVENDORID;
    // A vendor record that is found settles the price, even at a cost of 0. If the table cannot be
    // opened or has no such record, the item's default price is tried, without a message.
    if (INVendor.ensureOpen() == 0 && INVendor.fetch(INVendorFile::KeyItemVendor) == 0) {
      line.price = INV.Cost.value();
      line.catalog = INV.VendorItemNumber.str();
    } else {
      INMaster.clear();
      INM.ItemID = line.item;
      if (INMaster.ensureOpen() == 0 && INMaster.fetch(INMasterFile::KeyItemID) == 0)
        line.price = INM.DefaultPurchasePrice.value();
    }
    lines.push_back(std::move(line));
    positions.push_back(position);
  }
  return lines;
}

void markOrderRowsOrdered(vlt::Queue<PurchaseOrderRow>& rows, const std::vector<std::size_t>& positions) {
  for (const std::size_t at : positions) {
    const PurchaseOrderRow* found = rows.get(at);
    if (found == nullptr) continue;
    PurchaseOrderRow row = *found;
    // Added before the quantity is cleared: 4 ordered plus 3 now gives 7. For a need of 10 with 3
    // on hand or picked, computeThisOrder would then find 0 lacking.
    row.POQQTYORDERED = row.POQQTYORDERED.value() + row.POQQTYTHISORDER.value();
    row.POQQTYTHISORDER = Decimal();
    setOrderRowTag(row, false);
    (void)rows.put(at, std::move(row));
  }
}

ItemOrdersMade createItemOrders(const std::string& job, const std::vector<ItemOrderLine>& lines) {
  ItemOrdersMade made;
  // With no lines nothing is written, and the untouched result leads to the "No new Purchase
  // Orders" message.
  if (!lines.empty()) made = writeItemOrders(job, lines);
  switch (made.outcome) {
    case ItemOrdersMade::Outcome::Busy:
      ui::Message(made.failure, "Purchase Orders Not Created", ui::Icon::Exclamation);
      break;
    case ItemOrdersMade::Outcome::Failed:
      ui::Message(made.failure + "|No Purchase Orders were created.", "Purchase Orders Not Created",
                  ui::Icon::Exclamation);
      break;
    case ItemOrdersMade::Outcome::Written:
      // A run that made orders is silent here, because offerOrderList tells the user the number.
      if (made.orders == 0)
        ui::Message("No new Purchase Orders were created.", "Process Complete", ui::Icon::Information);
      break;
  }
  return made;
}

bool offerOrderList(int orders) {
  if (orders <= 0) return false;
  const std::string word = orders == 1 ? "Order" : "Orders";
  // The answer is the number of the button, so 1 is Yes; any other answer leaves the list
  // unopened.
  if (ui::Message("The system has created " + std::to_string(orders) + " new Purchase " + word + ".|" +
                      "Would you like to view the Purchase " + word + " now?",
                  "View Purchase Orders?", ui::Icon::Question, "&Yes|&No") != 1)
    return false;
  vlt::suite::BROWSEPOMASTER();
  return true;
}

void createOrdersForTaggedItems(JobItemLists& lists, const std::string& job) {
  if (!anyMaterialTagged(lists.MaterialQ)) {
    ui::Message("No items have been tagged for Purchase|Order Creation.", "No Items Tagged", ui::Icon::Information);
    return;
  }
  // Answering No returns before anything changes, so the tags stay for a later run.
  if (ui::Message("Do you wish to create new Purchase Orders for|the tagged items?", "Create Purchase Orders?",
                  ui::Icon::Question, "&Yes|&No") != 1)
    return;
  std::vector<std::size_t> positions;
  const std::vector<ItemOrderLine> lines = materialOrderLines(lists.MaterialQ, positions);
  const ItemOrdersMade made = createItemOrders(job, lines);
  if (made.outcome == ItemOrdersMade::Outcome::Written) markMaterialsIssued(lists.MaterialQ, positions);
  // Done whatever the outcome, so after a busy or failed run the items must be tagged again.
  untagAllMaterials(lists.MaterialQ);
  // The user may have changed orders in the list, so the figures are read again only if it was
  // opened; otherwise those set by markMaterialsIssued stand.
  if (made.outcome == ItemOrdersMade::Outcome::Written && offerOrderList(made.orders))
    refreshPurchaseOrderFigures(lists, job);
}

void createOrdersForOrderRows(vlt::Queue<PurchaseOrderRow>& rows, const std::string& job) {
  std::vector<std::size_t> positions;
  // Collected before the question, so tagged rows that lack a vendor or a quantity also lead to
  // the "No items" message.
  const std::vector<ItemOrderLine> lines = orderRowLines(rows, positions);
  if (lines.empty()) {
    ui::Message("No items have been tagged for Purchase|Order Creation.", "No Items Tagged", ui::Icon::Information);
    return;
  }
  if (ui::Message("Do you wish to create new Purchase Orders for|the tagged items?", "Create Purchase Orders?",
                  ui::Icon::Question, "&Yes|&No") != 1)
    return;
  const ItemOrdersMade made = createItemOrders(job, lines);
  // Unlike the material list, the rows keep their tags and quantities here, so the same run can be
  // repeated.
  if (made.outcome != ItemOrdersMade::Outcome::Written) return;
  // Marked before the list is offered, so the rows are up to date whether or not the user opens
  // it.
  markOrderRowsOrdered(rows, positions);
  (void)offerOrderList(made.orders);
}

}  // namespace vltjc
