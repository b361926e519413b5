// A company for the job-item tests: job J100 with its budget lines, items
// and bundles, vendors that sell them and purchase-order lines, all written
// on the test's thread by small helpers.
#pragma once

#include <cstdint>
#include <string>

#include "jobs_fixture.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/po.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"

namespace vltjc::test {

// Gives a test one active job and static helpers that write rows straight into the tables, so
// items, bundles, vendors and order lines take one call apiece. A row is written by clearing the
// table's record buffer, filling a few fields and inserting, so nothing carries over from the row
// before. Rows are tied together by plain ids and no helper looks up the other side, so a test can
// write a link whose target is absent.
class JobItemsCompany : public JobsCompany {
 protected:
  static constexpr const char* kJob = "J100";

  JobItemsCompany() {
    addJob([](vlt::tables::JCHeaderRecord& j) {
      j.JobID = kJob;
      j.JobName = "Harbor Clinic";
      j.Active = 1;
    });
  }

  static void item(const std::string& id, const std::string& unit = "EA", const char* defaultPrice = "0",
                   bool bundle = false) {
    using namespace vlt::tables;
    // ASSERT_EQ returns from this helper alone: after a failed open or insert the test records the
    // failure but runs on without the row.
    ASSERT_EQ(INMaster.ensureOpen(), 0);
    INMaster.clear();
    INM.ItemID = id;
    INM.Description = "Item " + id;
    INM.UnitName = unit;
    INM.ItemType = bundle ? "B" : "";
    INM.DefaultPurchasePrice = vlt::Decimal::parse(defaultPrice).value();
    ASSERT_EQ(INMaster.insert(), 0);
  }
  static void bundle(const std::string& id, const char* defaultPrice = "0") { item(id, "EA", defaultPrice, true); }
  // The quantity is per one parent: with member("KIT", "A", 2), ten kits need 20 of A.
  static void member(const std::string& bundleId, const std::string& component, double quantity) {
    using namespace vlt::tables;
    ASSERT_EQ(INAsmbly.ensureOpen(), 0);
    INAsmbly.clear();
    INA.ParentItemID = bundleId;
    INA.ComponentItemID = component;
    INA.QuantityPer = quantity;
    INA.Unit = "EA";
    ASSERT_EQ(INAsmbly.insert(), 0);
  }
  static void apVendor(std::uint32_t id, const std::string& name, const std::string& terms = "Net 30") {
    using namespace vlt::tables;
    ASSERT_EQ(APVendor.ensureOpen(), 0);
    APVendor.clear();
    APV.VendorID = id;
    APV.VendorName = name;
    APV.DueTerms = terms;
    ASSERT_EQ(APVendor.insert(), 0);
  }
  // The lowest priority number wins when materials pick a vendor. The cast keeps 8 bits, so stay
  // within 0 to 255.
  static void sells(const std::string& itemId, std::uint32_t vendor, int priority, const char* price,
                    const std::string& unit = "BOX") {
    using namespace vlt::tables;
    ASSERT_EQ(INVendor.ensureOpen(), 0);
    INVendor.clear();
    INV.ItemID = itemId;
    INV.VendorID = vendor;
    INV.Preference = static_cast<std::uint8_t>(priority);
    INV.Cost = vlt::Decimal::parse(price).value();
    INV.Unit = unit;
    INV.VendorItemNumber = "CAT-" + itemId + "-" + std::to_string(vendor);
    ASSERT_EQ(INVendor.insert(), 0);
  }
  // The budget is for the whole line, not per unit: 10 units with "500" give a unit price of 50.
  // The record id is built from the mask, so lines need different masks to get different ids.
  static void line(const std::string& mask, const std::string& itemId, const char* units, const char* budget = "0") {
    using namespace vlt::tables;
    ASSERT_EQ(JCCost.ensureOpen(), 0);
    JCCost.clear();
    JCC.JobID = kJob;
    JCC.EntryMask = mask;
    JCC.RecordID = vlt::left(kJob, 10) + mask;
    JCC.Description = "Line " + mask;
    JCC.ItemID = itemId;
    JCC.UnitName = "EA";
    JCC.CurrentUnitBudget = vlt::Decimal::parse(units).value();
    JCC.CurrentBudget = vlt::Decimal::parse(budget).value();
    ASSERT_EQ(JCCost.insert(), 0);
  }
  // Received and invoiced are parts of the ordered quantity: 12 ordered with 2 received and 3
  // invoiced leaves 7 outstanding.
  static void orderLine(const std::string& itemId, const char* ordered, const char* received = "0",
                        const char* invoiced = "0", const std::string& type = "Job", const std::string& job = kJob) {
    using namespace vlt::tables;
    ASSERT_EQ(PODetail.ensureOpen(), 0);
    PODetail.clear();
    POD.POID = 1;
    POD.JobID = job;
    POD.ItemID = itemId;
    POD.DistributionType = type;
    POD.QtyOrdered = vlt::Decimal::parse(ordered).value();
    POD.QtyRcvdNotInvoiced = vlt::Decimal::parse(received).value();
    POD.QtyInvoiced = vlt::Decimal::parse(invoiced).value();
    ASSERT_EQ(PODetail.insert(), 0);
  }
};

}  // namespace vltjc::test
