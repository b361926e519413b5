/*
 * Turns a list of item lines into purchase orders for one job, one order per vendor, inside a
 * single transaction. The first line of a vendor draws a number and inserts the order header; each
 * line then inserts its detail and adds its amounts to that header. The result reports the orders
 * and numbers after the commit, or else a busy or failed outcome with a text to show.
 */
#include "jobs/item_orders.h"

#include <chrono>
#include <initializer_list>
#include <map>

#include "jobs/purchase_order_numbers.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;

namespace {

constexpr std::chrono::seconds kItemOrderWait{5};

// An unreadable or unknown user gives an empty name, and the orders are written without one rather
// than refused.
std::string itemOrderUser() {
  if (USERFILE.ensureOpen() != 0) return {};
  USERFILE.clear();
  USR.USERID = vlt::suite::USERID().str();
  if (USERFILE.fetch(USERFILEFile::KEYUSERID) != 0) return {};
  return clip(USR.UserName.str()).substr(0, 20);
}

// The company's tax rate, read inside the run's transaction.
int itemOrderTaxRate(double& rate) {
  // Set first, so a failed read leaves 0. The rate comes from the first row in file order.
  rate = 0;
  Systems.clear();
  if (const int code = Systems.setFileOrder(); code != 0) return code;
  if (const int code = Systems.next(); code != 0) return code;
  rate = SYS.TaxRate;
  return 0;
}

// Call it straight after the failing step, while errorText still describes that error. The result
// is a fresh one, so orders counted so far are not reported.
ItemOrdersMade failedRun(const std::string& action) {
  ItemOrdersMade made;
  made.outcome = ItemOrdersMade::Outcome::Failed;
  made.failure = vlt::errorText() + action;
  return made;
}

}  // namespace

ItemOrdersMade writeItemOrders(const std::string& jobId, const std::vector<ItemOrderLine>& lines) {
  const std::string job = clip(jobId);
  for (vlt::data::FileBase* file :
       std::initializer_list<vlt::data::FileBase*>{&POMaster, &PODetail, &Systems, &APVendor, &USERFILE})
    if (file->ensureOpen() != 0) return failedRun(" Opening " + file->name());
  const std::string user = itemOrderUser();
  vlt::data::Transaction transaction(kItemOrderWait, {&POMaster, &PODetail, &Systems});
  if (transaction.begin() != 0) {
    ItemOrdersMade busy;
    busy.outcome = ItemOrdersMade::Outcome::Busy;
    busy.failure = "The purchase orders are being written by another user. No order was created; please try again.";
    return busy;
  }
  double taxRate = 0;
  if (itemOrderTaxRate(taxRate) != 0) return failedRun(" Reading Systems");
  const bool taxable = taxRate != 0;

  ItemOrdersMade made;
  std::map<std::uint32_t, std::uint32_t> orderOf;  // vendor -> POID of this run
  for (const ItemOrderLine& line : lines) {
    auto order = orderOf.find(line.vendor);
    if (order == orderOf.end()) {
      std::string number;
      if (drawPurchaseOrderNumber(number) != 0) return failedRun(" Saving Systems");
      APVendor.clear();
      APV.VendorID = line.vendor;
      // An unknown vendor does not stop the run; clearing the buffer leaves the order's terms
      // blank.
      if (APVendor.fetch(APVendorFile::KEYVENDORID) != 0) APVendor.clear();
      POMaster.clear();
      POM.VendorID = line.vendor;
      POM.OrderedBy = user;
      POM.OrderDate = vlt::today();
      POM.PONumber = number;
      POM.Status = "1";
      POM.IssueDate = vlt::today();
      POM.JobID = job;
      POM.Taxable = taxable ? 1 : 0;
      POM.TaxRate = taxable ? taxRate : 0;
      POM.AltVendorID = line.vendor;
      POM.AltPONumber = number;
      POM.Terms = APV.DueTerms.str();
      if (POMaster.insert() != 0) return failedRun(" Inserting POMaster");
      // The insert has to come first, as POID is read back from the buffer for the vendor's lines.
      order = orderOf.emplace(line.vendor, POM.POID).first;
      ++made.orders;
      made.numbers.push_back(number);
    }
    PODetail.clear();
    POD.POID = order->second;
    POD.ItemID = line.item;
    POD.Description = line.description;
    POD.QtyOrdered = line.quantity;
    POD.UnitCost = line.price.toDouble();
    POD.Amount = line.price * POD.QtyOrdered.value();
    POD.Taxable = taxable ? 1 : 0;
    // The rate is a percentage: 200.00 at 8.25 gives 16.50 tax and a total of 216.50.
    POD.TaxAmount = taxable ? POD.Amount.value() * Decimal::fromDouble(taxRate, 6) / Decimal(100) : Decimal();
    POD.Total = POD.Amount.value() + POD.TaxAmount.value();
    POD.Unit = line.unit;
    POD.DistributionType = "Job";
    POD.JobID = job;
    POD.CostCode = line.costCode;
    POD.VendorItemNumber = line.catalog;
    if (PODetail.insert() != 0) return failedRun(" Inserting PODetail");
    // The buffer may hold another order. With vendors 7, 9, 7 the third line must return to the
    // first header before adding to its totals.
    POMaster.clear();
    POM.POID = order->second;
    if (POMaster.fetch(POMasterFile::KEYPOID) != 0) return failedRun(" Updating POMaster");
    POM.Subtotal = POM.Subtotal.value() + POD.Amount.value();
    POM.TaxAmount = POM.TaxAmount.value() + POD.TaxAmount.value();
    POM.Total = POM.Total.value() + POD.Total.value();
    if (POMaster.update() != 0) return failedRun(" Updating POMaster");
  }
  if (transaction.commit() != 0) return failedRun(" Inserting POMaster");
  return made;
}

}  // namespace vltjc
