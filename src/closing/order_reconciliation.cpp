/*
 * Takes what a job's purchase orders still had outstanding off item quantities and committed
 * costs, and marks the lines and orders as done. reconcileJobOrders() walks the orders and
 * reconcileOrderLines() the lines of each, calling one helper per line for the item or the cost
 * line. All of them share the global record buffers, so POM and POD must stay on the current order
 * and line until these are updated. A failure travels up as text, empty meaning success, and the
 * first one stops the walk.
 */
#include "closing/order_reconciliation.h"

#include "calc/line_sources.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/po.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

constexpr std::uint8_t kLineReconciled = 2;
constexpr int kFactorPlaces = 10;

// Call this straight after the failed operation, because the error text is read at the moment of
// the call.
std::string savingFailure(const char* table) { return clip(vlt::errorText()) + " Saving " + table; }

// Takes the line's undelivered quantity off its item; the line's closed-out
// quantity is set on the way. Empty, or the failure.
std::string closeOutInventoryLine(const vlt::Decimal& remaining, std::vector<std::string>& unconverted) {
  if (INMaster.ensureOpen() != 0) return savingFailure("INMaster");
  INMaster.clear();
  INM.ItemID = POD.ItemID.str();
  const bool itemRead = INMaster.fetch(INMasterFile::KeyItemID) == 0;
  // The item's unit is compared only after a successful read, since otherwise INM holds no item to
  // compare with.
  if (!itemRead || clip(POD.Unit.str()) == clip(INM.UnitName.str())) {
    POD.QtyClosedOut = remaining;
  } else {
    if (INCNVRT.ensureOpen() != 0) return savingFailure("INCNVRT");
    INCNVRT.clear();
    INCV.ItemID = POD.ItemID.str();
    INCV.Unit = POD.Unit.str();
    if (INCNVRT.fetch(INCNVRTFile::KEYITEMUNIT) != 0) {
      // An empty return counts as success, so the caller still marks the line reconciled. A later
      // run skips that line and does not report it again.
      unconverted.push_back("order " + clip(POM.PONumber.str()) + ", item " + clip(POD.ItemID.str()) +
                            ": no conversion of " + clip(POD.Unit.str()));
      return {};
    }
    // With 5 left on the line and a factor of 12, 60 stock units are closed out. The factor is a
    // floating-point number and is made decimal first, so that the product is decimal too.
    POD.QtyClosedOut = remaining * vlt::Decimal::fromDouble(INCV.Factor, kFactorPlaces);
  }
  // QtyClosedOut has been set only in the buffer so far; reconcileOrderLines() writes it together
  // with the status.
  if (!itemRead) return {};
  INM.QtyOnOrder = INM.QtyOnOrder.value() - POD.QtyClosedOut.value();
  return INMaster.update() == 0 ? std::string() : savingFailure("INMaster");
}

std::string releaseCommitment(const vlt::Decimal& remaining) {
  if (JCCost.ensureOpen() != 0) return savingFailure("JCCost");
  JCCost.clear();
  JCC.JobID = POD.JobID.str();
  // The order line's cost code is looked up as the cost line's entry mask.
  JCC.EntryMask = POD.CostCode.str();
  if (JCCost.fetch(JCCostFile::KEYJOBCODETYPE) != 0) return {};
  JCC.CommittedCosts = JCC.CommittedCosts.value() - openOrderLineCost(remaining, POD.UnitCost);
  return JCCost.update() == 0 ? std::string() : savingFailure("JCCost");
}

std::string reconcileOrderLines(std::uint32_t order, std::vector<std::string>& unconverted) {
  if (PODetail.ensureOpen() != 0) return savingFailure("PODetail");
  PODetail.clear();
  POD.POID = order;
  if (PODetail.setFrom(PODetailFile::KEYPOID) != 0) return {};
  while (PODetail.next() == 0 && POD.POID == order) {
    // Skipping these lines keeps a repeated run from taking the same quantity off twice.
    if (POD.Status == kLineReconciled) continue;
    vlt::Decimal remaining = POD.QtyOrdered.value() - POD.QtyInvoiced.value();
    // Ordered 10 and invoiced 12 gives -2; subtracting that later would raise the quantity on
    // order or the commitment instead of lowering it.
    if (remaining < vlt::Decimal(0)) remaining = vlt::Decimal(0);
    const std::string kind = clip(POD.DistributionType.str());
    std::string failure;
    // Lines of another kind have nothing to take off and are only marked.
    if (kind == "Inventory")
      failure = closeOutInventoryLine(remaining, unconverted);
    else if (kind == "Job")
      failure = releaseCommitment(remaining);
    if (!failure.empty()) return failure;
    POD.Status = kLineReconciled;
    if (PODetail.update() != 0) return savingFailure("PODetail");
  }
  return {};
}

}  // namespace

OrderReconciliation reconcileJobOrders(const std::string& jobId) {
  OrderReconciliation result;
  const std::string job = clip(jobId);
  if (POMaster.ensureOpen() != 0) {
    result.failure = savingFailure("POMaster");
    return result;
  }
  POMaster.clear();
  POM.JobID = job;
  if (POMaster.setFrom(POMasterFile::KEYJOBID) != 0) return result;
  while (POMaster.next() == 0 && clip(POM.JobID.str()) == job) {
    // The order itself is marked only after its lines have gone through.
    result.failure = reconcileOrderLines(POM.POID, result.unconverted);
    if (!result.failure.empty()) return result;
    POM.Status = "2";
    POM.Closed = 1;
    POM.AltVendorID = 0;
    POM.AltPONumber = "";
    if (POMaster.update() != 0) {
      result.failure = savingFailure("POMaster");
      return result;
    }
  }
  return result;
}

}  // namespace vltjc
