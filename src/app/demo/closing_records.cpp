/*
 * Makes the rows that job closing works on: idle posting slots, and a partly invoiced purchase
 * order for stock items. The order and the items' quantities on order are both worked out from
 * kInventoryLines, so a change to that table keeps them in step.
 */
#include "app/demo/closing_records.h"

#include <fmt/format.h>

#include "platform/runtime/decimal.h"

namespace vltjc::demo {

using namespace vlt::tables;

namespace {

struct InventoryLine {
  const char* item;
  const char* unit;
  int ordered;
  int invoiced;
  // How many stock units one ordered unit holds: a ton of rebar counts as 20.
  double stockUnitsPerUnit;  // 1: the stock unit
  double unitCost;
};

const InventoryLine kInventoryLines[] = {
    {"PLY-FORM-34", "SHT", 120, 45, 1, 58.50},
    {"REBAR-5", "TON", 6, 2, 20, 1280.00},
};

}  // namespace

std::vector<NetUserRecord> postingSlots(const std::vector<USERFILERecord>& users, const std::string& companyId) {
  std::vector<NetUserRecord> slots;
  for (const USERFILERecord& user : users) {
    NetUserRecord slot;
    slot.UserID = user.USERID.str();
    slot.CompanyID = companyId;
    slot.Company = companyId;
    slots.push_back(std::move(slot));
  }
  return slots;
}

// Adds the undelivered part in stock units: plywood (120 - 45) x 1 = 75, rebar (6 - 2) x 20 = 80.
// It adds to the quantity already there, so a second call would count the order twice.
void setQuantitiesOnOrder(DemoItems& items) {
  for (const InventoryLine& planned : kInventoryLines)
    for (INMasterRecord& item : items.items)
      if (item.ItemID.str() == planned.item)
        item.QtyOnOrder = item.QtyOnOrder.value() + vlt::Decimal(planned.ordered - planned.invoiced) *
                                                        vlt::Decimal::fromDouble(planned.stockUnitsPerUnit, 4);
}

void addInventoryOrder(ClosingRecords& records, const std::string& jobId, std::uint32_t vendorId,
                       std::int32_t orderDate, Numbering& numbers) {
  POMasterRecord order;
  // The counters hold the last number used, so they are raised first and stay raised for whoever
  // numbers next.
  order.POID = ++numbers.purchaseOrder;
  order.JobID = jobId;
  order.VendorID = vendorId;
  order.OrderDate = order.EntryDate = order.IssueDate = orderDate;
  order.PONumber = fmt::format("{}", ++numbers.purchaseOrderNumber);
  order.Status = "1";
  order.Terms = "Net 30";
  order.ShipVia = "Delivery";
  vlt::Decimal total;
  for (const InventoryLine& planned : kInventoryLines) {
    PODetailRecord line;
    line.POID = order.POID;
    line.DetailID = ++numbers.purchaseOrderLine;
    line.ItemID = planned.item;
    line.Unit = planned.unit;
    line.DistributionType = "Inventory";
    line.QtyOrdered = vlt::Decimal(planned.ordered);
    line.QtyInvoiced = line.QtyReceived = vlt::Decimal(planned.invoiced);
    line.UnitCost = planned.unitCost;
    // Plywood comes to 120 x 58.50 = 7020 and rebar to 6 x 1280 = 7680, an order of 14700. The
    // applied amounts cover the invoiced part: 2632.50 and 2560.
    line.Amount = line.Total = vlt::Decimal(planned.ordered) * vlt::Decimal::fromDouble(planned.unitCost, 2);
    line.AppliedAmount = vlt::Decimal(planned.invoiced) * vlt::Decimal::fromDouble(planned.unitCost, 2);
    line.Status = 1;
    total += line.Amount.value();
    // A line already in the stock unit needs no conversion row, so only the rebar gets one.
    if (planned.stockUnitsPerUnit != 1) {
      INCNVRTRecord conversion;
      conversion.ItemID = planned.item;
      conversion.Unit = planned.unit;
      conversion.Factor = planned.stockUnitsPerUnit;
      records.conversions.push_back(std::move(conversion));
    }
    records.lines.push_back(std::move(line));
  }
  order.Subtotal = order.Total = total;
  records.orders.push_back(std::move(order));
}

}  // namespace vltjc::demo
