// Purchase orders from budget lines: one vendor per line, one order per
// vendor, the numbers from the company's counter, the amounts from the
// vendor's price and conversion factor, and the job form's questions.
#include "jobs/purchase_orders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobs/job_form.h"
#include "jobs/job_rows.h"
#include "jobs_fixture.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/po.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;
using vlt::testing::must;
namespace ui = vlt::ui;

// One INVendor row for addItem, in the order vendor, rank, factor, cost. {10, 2, 4, 2_d} is vendor
// 10 at rank 2, with factor 4 and cost 2.
struct Price {
  std::uint32_t vendor;
  int rank;
  double factor;
  Decimal cost;
};

// The helpers fill the suite's global records and insert them directly, so the constructor opens
// each file they write or the tests read back. The tests then add items and budget lines for job
// J10001 and run the order code in a session.
class PurchaseOrders : public JobsCompany {
 protected:
  PurchaseOrders() {
    for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCCost, &INMaster, &INVendor,
                                                                                 &POMaster, &PODetail, &Systems})
      EXPECT_EQ(file->ensureOpen(), 0);
  }
  // Writes the item and then one price row per vendor. The "Item " description, the BOX unit and
  // the "V-" number are what the order test later expects to find copied onto the order's detail
  // line.
  static void addItem(const char* item, const std::vector<Price>& prices) {
    INMaster.clear();
    INM.ItemID = item;
    INM.Description = std::string("Item ") + item;
    INM.ItemCodeA = "A-CODE";
    EXPECT_EQ(INMaster.insert(), 0);
    for (const Price& price : prices) {
      INVendor.clear();
      INV.ItemID = item;
      INV.VendorID = price.vendor;
      // The rank is stored in eight bits, so a test must keep it between 0 and 255.
      INV.Preference = static_cast<std::uint8_t>(price.rank);
      INV.ConversionFactor = price.factor;
      INV.Cost = price.cost;
      INV.Unit = "BOX";
      INV.VendorItemNumber = "V-" + std::to_string(price.vendor);
      EXPECT_EQ(INVendor.insert(), 0);
    }
  }
  // Adds a budget line to J10001. Vendor 0 means that the line names no vendor of its own, so the
  // rank decides; the default of 120 units divides evenly by the factors 4 and 12 used below.
  static void addLine(const char* mask, const char* item, std::uint32_t vendor, Decimal units = 120_d) {
    JCCost.clear();
    JCC.JobID = "J10001";
    JCC.EntryMask = mask;
    // The record ID is made of job and mask, so two lines in the file at once need different
    // masks.
    JCC.RecordID = vlt::left("J10001", 10) + mask;
    JCC.ItemID = item;
    JCC.VendorNo = vendor;
    JCC.CurrentUnitBudget = units;
    EXPECT_EQ(JCCost.insert(), 0);
  }
  // Suits only a gather that shows no message. The zero-factor test starts its session itself,
  // because it has a message to answer before the rows are complete.
  std::vector<VendorQueueRow> gather() {
    std::vector<VendorQueueRow> rows;
    inSession([&] { rows = gatherVendorQueue("J10001"); });
    return rows;
  }
};

TEST_F(PurchaseOrders, EachLineGoesToOneVendor) {
  struct Case {
    const char* what;
    std::vector<Price> prices;
    std::uint32_t own;
    std::uint32_t chosen;
  };
  // In the first case the line's own vendor 30 has no price for the item, so rank 1 wins. In the
  // third, vendors 30 and 20 share rank 1 and the lower ID wins; vendor 10 is lower still but
  // loses on rank 2.
  const Case cases[] = {
      {"the lowest rank", {{10, 2, 1, 1_d}, {20, 1, 1, 1_d}}, 30, 20},
      {"its own vendor whatever the rank", {{10, 2, 1, 1_d}, {20, 1, 1, 1_d}}, 10, 10},
      {"a tie to the lowest vendor ID", {{30, 1, 1, 1_d}, {20, 1, 1, 1_d}, {10, 2, 1, 1_d}}, 0, 20},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Items and prices of earlier cases stay in their files, so each case gets a new item (ITEM1,
    // ITEM2, ITEM3) to keep its vendors apart.
    const std::string item = "ITEM" + std::to_string(++n);
    addItem(item.c_str(), c.prices);
    // Empties JCCost, since each case writes the same mask again and expects one row. The order is
    // set anew before every read, so each pass removes the first row that is left.
    JCCost.clear();
    while (JCCost.setFileOrder() == 0 && JCCost.next() == 0) ASSERT_EQ(JCCost.remove(), 0);
    addLine("01000M", item.c_str(), c.own);
    const std::vector<VendorQueueRow> rows = gather();
    // Stops here on a wrong count, because the next line indexes the first row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].VQVendorID, c.chosen);
  }
}

TEST_F(PurchaseOrders, AZeroFactorLeavesThatPriceOutWithAMessage) {
  // Vendor 20 would win by rank, but a factor of 0 cannot divide the units. Vendor 10 is left with
  // factor 4, and 120 / 4 gives the quantity 30 checked below.
  addItem("BOLT", {{20, 1, 0, 1_d}, {10, 2, 4, 2_d}});
  addLine("01000M", "BOLT", 0);
  std::vector<VendorQueueRow> rows;
  // The gather halts at its message, so rows is read only after wait() has seen the session end.
  must(driver_->start([&] { rows = gatherVendorQueue("J10001"); }));
  EXPECT_EQ(must(driver_->control("?Text")).text,
            "The price of item BOLT from vendor 20 has a conversion factor of 0 and is left out.");
  must(driver_->answer("OK"));
  must(driver_->wait());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].VQVendorID, 10u);
  EXPECT_EQ(rows[0].VQQuantity, 30_d);
}

TEST_F(PurchaseOrders, OneNumberedOrderPerVendorWithItsLines) {
  // Two vendors take the numbers 1001 and 1002, which leaves 1003 as the next number on the
  // company record.
  changeCompany([](SystemsRecord& s) {
    s.AutoPONumber = 1;
    s.NextPONumber = 1001;
  });
  // Vendor 1 gets 120 / 12 = 10 at 3.50, which is 35.00, and 24 / 12 = 2 at 3.50, which is 7.00:
  // 42.00 in all. Vendor 2 gets 5 at 9.00, which is 45.00.
  addItem("BOLT", {{1, 1, 12, 3.5_d}, {2, 2, 1, 9_d}});
  addLine("01000M", "BOLT", 1);
  addLine("02000M", "BOLT", 2, 5_d);
  addLine("03000M", "BOLT", 1, 24_d);
  addLine("04000M", "", 1);  // no item: not ordered
  PurchaseOrdersMade made;
  inSession([&] { made = writePurchaseOrders("J10001", gatherVendorQueue("J10001")); });
  EXPECT_EQ(made.orders, 2);
  EXPECT_EQ(made.lines, 3);
  EXPECT_EQ(companyRecord().NextPONumber, 1003u);

  std::vector<std::string> orders;
  POMaster.clear();
  ASSERT_EQ(POMaster.setFileOrder(), 0);
  while (POMaster.next() == 0)
    orders.push_back(vlt::clip(POM.PONumber.str()) + " " + std::to_string(POM.VendorID) + " " +
                     vlt::clip(POM.JobID.str()) + " " + POM.Total.value().toString());
  EXPECT_EQ(orders, (std::vector<std::string>{"1001 1 J10001 42.00", "1002 2 J10001 45.00"}));

  PODetail.clear();
  ASSERT_EQ(PODetail.setFileOrder(), 0);
  // The first detail in file order belongs to the first budget line, the one of 120 units.
  ASSERT_EQ(PODetail.next(), 0);
  EXPECT_EQ(POD.QtyOrdered.value(), 10_d);
  EXPECT_EQ(POD.Amount.value(), 35_d);
  EXPECT_EQ(POD.Total.value(), 35_d);
  EXPECT_EQ(vlt::clip(POD.CostCode.str()), "01000M");
  EXPECT_EQ(vlt::clip(POD.Unit.str()), "BOX");
  EXPECT_EQ(vlt::clip(POD.VendorItemNumber.str()), "V-1");
  EXPECT_EQ(vlt::clip(POD.Description.str()), "Item BOLT");
  // Kept for the check that the budget line was given the ID of the detail made from it.
  const std::uint32_t detail = POD.DetailID;
  JCCost.clear();
  JCC.JobID = "J10001";
  JCC.EntryMask = "01000M";
  ASSERT_EQ(JCCost.fetch(JCCostFile::KEYJOBCODETYPE), 0);
  EXPECT_EQ(JCC.PurchaseOrderDetailID, detail);
}

TEST_F(PurchaseOrders, TheLinesOfAnOrderThatCannotBeWrittenAreSkipped) {
  addItem("BOLT", {{1, 1, 1, 1_d}});
  addLine("01000M", "BOLT", 1);
  // Starts from values no correct run leaves behind, so the zeros below must come from the call.
  PurchaseOrdersMade made{9, 9, true};
  must(driver_->start([&] {
    // Opened read-only, POMaster refuses the insert. The file is closed again after the call so
    // that the refusal does not outlast this session.
    ASSERT_EQ(POMaster.close(), 0);
    ASSERT_EQ(POMaster.open(vlt::data::kReadOnly), 0);
    made = writePurchaseOrders("J10001", gatherVendorQueue("J10001"));
    ASSERT_EQ(POMaster.close(), 0);
  }));
  EXPECT_TRUE(must(driver_->control("?Text")).text.ends_with(" Inserting POMaster"));
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(made.orders, 0);
  EXPECT_EQ(made.lines, 0);
  EXPECT_EQ(rows(PODetail), 0);
}

TEST_F(PurchaseOrders, TheJobFormAsksAndReports) {
  addJob([](JCHeaderRecord& j) {
    j.JobID = "J10001";
    j.BillingType = "B";
    j.Active = 1;
  });
  // The item has neither a master row nor a price, so the first press finds nothing to order.
  addLine("01000M", "MISSING", 1);
  auto openJob = [this] {
    must(driver_->start([] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCH.JobID = "J10001";
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      ui::GLOBALREQUEST() = ui::ChangeRecord;
      UpdateJCHeader();
    }));
    must(driver_->pickTab("?Tab2"));
  };
  openJob();
  must(driver_->press("?CREATEPOS"));
  EXPECT_EQ(driver_->top()->title, "Unable to Create Purchase Orders");
  must(driver_->answer("OK"));

  // These rows are added while the form is open; the second press must find them, so the lines are
  // gathered at the press. Vendors 1, 2 and 1 make two orders with three details, and the line for
  // MISSING still adds none.
  addItem("BOLT", {{1, 1, 1, 1_d}, {2, 2, 1, 1_d}});
  addLine("02000M", "BOLT", 1);
  addLine("03000M", "BOLT", 2);
  addLine("04000M", "BOLT", 1);
  must(driver_->press("?CREATEPOS"));
  EXPECT_EQ(driver_->top()->title, "Proceed with Purchase Order Creation?");
  EXPECT_NE(must(driver_->control("?Text")).text.find(" will now create purchase orders \nfor the eligible Cost Code Budgets."), std::string::npos);
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "Process Complete");
  EXPECT_EQ(must(driver_->control("?Text")).text,
            "The purchase orders have been created and can be viewed \nand edited using the Purchase Orders menu "
            "option.");
  must(driver_->answer("OK"));
  EXPECT_EQ(rows(POMaster), 2);
  EXPECT_EQ(rows(PODetail), 3);
}

}  // namespace
}  // namespace vltjc::test
