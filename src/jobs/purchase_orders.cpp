/*
 * Turns a job's budget lines into purchase orders in two stages, a gathering that only reads and a
 * write in one transaction. gatherVendorQueue picks one vendor price for a line and converts its
 * units; createPurchaseOrders counts the vendors, asks, and hands the rows to writePurchaseOrders,
 * which starts an order whenever the vendor changes. Values travel through the tables' shared
 * record buffers (JCC, INV, POM, POD), so each must be used before the next clear or fetch on its
 * table replaces it.
 */
#include "jobs/purchase_orders.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "frame/frame.h"
#include "jobs/purchase_order_numbers.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;
namespace ui = vlt::ui;

namespace {

constexpr std::chrono::seconds kPurchaseOrderWait{5};

// Call it directly after the failing operation, as the text comes from the run time's current
// error.
void reportPurchaseFailure(const char* action) {
  ui::Message(vlt::errorText() + action, "", ui::Icon::Exclamation);
}

struct VendorPrice {
  std::uint32_t vendor;
  int rank;
  Decimal cost;
  double factor;
};

// The item's vendor prices that can give a quantity.
std::vector<VendorPrice> pricesOf(const std::string& item) {
  std::vector<VendorPrice> prices;
  INVendor.clear();
  INV.ItemID = item;
  if (INVendor.setFrom(INVendorFile::KeyItemID) != 0) return prices;
  // The walk starts at the item's first price and ends at the first record of another item. The
  // item must come without trailing blanks, because it is compared with the clipped field.
  while (INVendor.next() == 0 && clip(INV.ItemID.str()) == item) {
    if (INV.ConversionFactor == 0) {
      ui::Message("The price of item " + item + " from vendor " + std::to_string(INV.VendorID) +
                      " has a conversion factor of 0 and is left out.",
                  "Create Purchase Orders", ui::Icon::Exclamation);
      // Leaving the price out here also keeps the division in gatherVendorQueue from meeting a
      // factor of 0.
      continue;
    }
    prices.push_back({INV.VendorID, INV.Preference, INV.Cost.value(), INV.ConversionFactor});
  }
  return prices;
}

// The line's own vendor when it has a price, else the lowest rank, then the lowest vendor ID.
std::optional<VendorPrice> chosenPrice(const std::vector<VendorPrice>& prices, std::uint32_t ownVendor) {
  // Vendor 0 counts as no vendor. Given prices from vendor 12 (rank 2), 7 (rank 1) and 5 (rank 1),
  // a line naming 12 gets 12 in spite of its rank, and a line naming 0 gets 5.
  for (const VendorPrice& price : prices)
    if (ownVendor != 0 && price.vendor == ownVendor) return price;
  const auto best = std::min_element(prices.begin(), prices.end(), [](const VendorPrice& a, const VendorPrice& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.vendor < b.vendor;
  });
  // An item without a usable price ends here, and its budget line yields no row.
  if (best == prices.end()) return std::nullopt;
  return *best;
}

std::string orderedBy() {
  if (USERFILE.ensureOpen() != 0) return {};
  USERFILE.clear();
  USR.USERID = vlt::suite::USERID().str();
  if (USERFILE.fetch(USERFILEFile::KEYUSERID) != 0) return {};
  // Cut to 20 characters in all: an 11-letter first name and the blank leave 8 for the last name.
  // When the user cannot be read the name is blank and the orders are still made.
  return (clip(USR.FirstName.str()) + " " + USR.LastName.str()).substr(0, 20);
}

}  // namespace

std::vector<VendorQueueRow> gatherVendorQueue(const std::string& jobId) {
  const std::string job = clip(jobId);
  std::vector<VendorQueueRow> rows;
  if (job.empty() || JCCost.ensureOpen() != 0 || INMaster.ensureOpen() != 0 || INVendor.ensureOpen() != 0)
    return rows;
  struct Line {
    std::string mask, item;
    std::uint32_t vendor;
    Decimal units;
  };
  // The lines are copied out first, so the walk through JCCost is over before the item lookups and
  // the messages pricesOf may show.
  std::vector<Line> lines;
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCostFile::KEYJOBID) == 0)
    while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job)
      if (!clip(JCC.ItemID.str()).empty())
        lines.push_back({clip(JCC.EntryMask.str()), clip(JCC.ItemID.str()), JCC.VendorNo, JCC.CurrentUnitBudget.value()});
  for (const Line& line : lines) {
    INMaster.clear();
    INM.ItemID = line.item;
    if (INMaster.fetch(INMasterFile::KeyItemID) != 0) continue;
    const std::optional<VendorPrice> price = chosenPrice(pricesOf(line.item), line.vendor);
    if (!price) continue;
    // Budget units divided by the factor give purchase units: 100 units at a factor of 12 become
    // 8.33333.
    const Decimal quantity = (line.units / Decimal::fromDouble(price->factor, 9)).round(5);
    rows.push_back({price->vendor, line.mask, line.item, price->cost, quantity});
  }
  return rows;
}

int vendorsOf(const std::vector<VendorQueueRow>& rows) {
  std::vector<std::uint32_t> vendors;
  for (const VendorQueueRow& row : rows) vendors.push_back(row.VQVendorID);
  std::sort(vendors.begin(), vendors.end());
  // unique drops only neighbouring repeats, hence the sort: 7, 3, 7 becomes 3, 7, 7 and counts as
  // 2.
  return static_cast<int>(std::unique(vendors.begin(), vendors.end()) - vendors.begin());
}

PurchaseOrdersMade writePurchaseOrders(const std::string& jobId, std::vector<VendorQueueRow> rows) {
  const std::string job = clip(jobId);
  PurchaseOrdersMade made;
  if (POMaster.ensureOpen() != 0 || PODetail.ensureOpen() != 0 || JCCost.ensureOpen() != 0 ||
      INMaster.ensureOpen() != 0 || INVendor.ensureOpen() != 0) {
    reportPurchaseFailure(" Inserting POMaster");
    made.started = false;
    return made;
  }
  // Systems belongs to the transaction because drawPurchaseOrderNumber raises the company's
  // counter within it.
  vlt::data::Transaction transaction(kPurchaseOrderWait, {&POMaster, &PODetail, &Systems, &JCCost});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Insert", "POMaster");
    made.started = false;
    return made;
  }
  const std::string user = orderedBy();
  // Brings each vendor's rows together, since a change of vendor starts a new order: 7, 3, 7
  // unsorted would make three orders. The stable sort keeps budget-line order within a vendor.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const VendorQueueRow& a, const VendorQueueRow& b) { return a.VQVendorID < b.VQVendorID; });
  std::optional<std::uint32_t> vendor;
  bool headerWritten = false;
  for (const VendorQueueRow& row : rows) {
    if (!vendor || *vendor != row.VQVendorID) {
      // Set before the insert is tried, so after a failed header the vendor's other rows do not
      // try again but are skipped below.
      vendor = row.VQVendorID;
      POMaster.clear();
      POM.VendorID = row.VQVendorID;
      POM.JobID = job;
      POM.OrderDate = vlt::today();
      POM.EntryDate = vlt::today();
      POM.OrderedBy = user;
      POM.Status = "1";
      POM.Taxable = 1;
      std::string number;
      if (drawPurchaseOrderNumber(number) != 0) reportPurchaseFailure(" Saving Systems");
      POM.PONumber = number;
      headerWritten = POMaster.insert() == 0;
      if (!headerWritten) {
        reportPurchaseFailure(" Inserting POMaster");
        continue;
      }
      ++made.orders;
    }
    if (!headerWritten) continue;  // the lines of an order that could not be written
    PODetail.clear();
    // POM must keep the current order's header until the vendor changes: its POID ties the lines
    // to it, and its totals grow with them.
    POD.POID = POM.POID;
    POD.ItemID = row.VQItemID;
    INMaster.clear();
    INM.ItemID = row.VQItemID;
    if (INMaster.fetch(INMasterFile::KeyItemID) == 0) {
      POD.Description = INM.Description.str();
      POD.ItemCodeA = INM.ItemCodeA;
      POD.ItemCodeB = INM.ItemCodeB;
    }
    INVendor.clear();
    INV.ItemID = row.VQItemID;
    INV.VendorID = row.VQVendorID;
    if (INVendor.fetch(INVendorFile::KeyItemVendor) == 0) {
      POD.VendorItemNumber = INV.VendorItemNumber;
      POD.Unit = INV.Unit;
    }
    POD.QtyOrdered = row.VQQuantity.round(4);
    POD.UnitCost = row.VQUnitPrice.toDouble();
    // Computed from the five-place quantity, not from the rounded QtyOrdered: 8.33333 at 240.00
    // gives 2000.00, where 8.3333 would give 1999.99.
    POD.Amount = (row.VQQuantity * row.VQUnitPrice).round(2);
    POD.Total = POD.Amount.value();
    POD.DistributionType = "Job";
    POD.JobID = job;
    POD.CostCode = row.VQCostCode;
    POD.Taxable = 1;
    if (PODetail.insert() != 0) {
      reportPurchaseFailure(" Inserting PODetail");
      // A line that was not stored adds nothing to the totals and is not linked to its budget
      // line.
      continue;
    }
    ++made.lines;
    POM.Subtotal = POM.Subtotal.value() + POD.Amount.value();
    POM.Total = POM.Total.value() + POD.Total.value();
    if (POMaster.update() != 0) reportPurchaseFailure(" Updating POMaster");
    JCCost.clear();
    JCC.JobID = job;
    JCC.EntryMask = row.VQCostCode;
    if (JCCost.fetch(JCCostFile::KEYJOBCODETYPE) == 0) {
      JCC.PurchaseOrderDetailID = POD.DetailID;
      if (JCCost.update() != 0) reportPurchaseFailure(" Saving JCCost");
    } else {
      reportPurchaseFailure(" Saving JCCost");
    }
  }
  if (transaction.commit() != 0) {
    reportPurchaseFailure(" Inserting POMaster");
    // Nothing counts as made when the commit fails; started stays true, which tells this case from
    // a transaction that never began.
    made = {};
  }
  return made;
}

void createPurchaseOrders(const std::string& job) {
  const std::vector<VendorQueueRow> rows = gatherVendorQueue(job);
  const int vendors = vendorsOf(rows);
  if (vendors == 0) {
    ui::Message("No eligible cost code budgets were |found for purchase order creation.",
                "Unable to Create Purchase Orders", ui::Icon::Exclamation);
    return;
  }
  const std::string name = clip(vlt::suite::GNAME());
  const std::string question =
      vendors == 1 ? name + " will now create a purchase order |for the eligible Cost Code Budget.||Do you wish to proceed?"
                   : name + " will now create purchase orders |for the eligible Cost Code Budgets.||Do you wish to proceed?";
  // Answer 1 is the first button, Yes; with another answer nothing has been written.
  if (ui::Message(question, "Proceed with Purchase Order Creation?", ui::Icon::Question, "&Yes|&No") != 1) return;
  const PurchaseOrdersMade made = writePurchaseOrders(job, rows);
  // No message is needed here, as writePurchaseOrders has already reported why no order was made.
  if (made.orders == 0) return;
  ui::Message(made.orders > 1 ? "The purchase orders have been created and can be viewed |and edited using the "
                                "Purchase Orders menu option."
                              : "A purchase order has been created and can be viewed |and edited using the Purchase "
                                "Orders menu option.",
              "Process Complete");
}

}  // namespace vltjc
