// Purchase orders from a job's items: one taxed, numbered order per vendor in
// one transaction, the material rows marked only once it is committed, and
// the order rows of the generate window.
#include "jobs/job_item_orders.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "job_items_fixture.h"
#include "platform/data/transaction.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;
using vlt::testing::must;

// Builds a tagged row that needs `needed` units, of which `issued` are already on purchase orders.
// The reconciled quantity is fixed at 1, so expected back-order figures come out one below the
// issued quantity. Tests that need an untagged row clear MQFLAG afterwards.
MaterialRow aMaterial(const char* item, std::uint32_t vendor, Decimal needed, Decimal issued = 0_d,
                      Decimal price = 12.50_d) {
  MaterialRow row;
  row.MQFLAG = 1;
  row.MQFLAGICON = kTagOnIcon;
  row.MQITEMID = item;
  row.MQDESCRIPTION = std::string("Item ") + item;
  row.MQQUANTITY = needed;
  row.MQPOQUANTITY = issued;
  row.MQRECONCILED = 1_d;
  row.MQVENDORID = vendor;
  row.MQVENDORPRICE = price;
  row.MQUNIT = "BOX";
  row.MQCOSTCODE = "01-100";
  row.MQVENDORCATALOG = std::string("CAT-") + item;
  return row;
}

// Gives each test two vendors with different payment terms, so an order row shows whose terms it
// took, plus automatic numbering from 1000 and an 8.25 % tax rate. Tests that need other settings
// call numbering() again before creating orders.
class JobItemOrders : public JobItemsCompany {
 protected:
  JobItemOrders() {
    apVendor(1, "Coastal Supply", "Net 10");
    apVendor(2, "Bay Hardware", "Net 30");
    numbering(1, 1000, 8.25);
    EXPECT_EQ(POMaster.ensureOpen(), 0);
    EXPECT_EQ(PODetail.ensureOpen(), 0);
  }
  // Sets the three company values that order creation depends on: whether numbers are drawn, which
  // comes next, and the tax rate in percent.
  static void numbering(int on, std::uint32_t next, double rate) {
    changeCompany([&](SystemsRecord& s) {
      s.AutoPONumber = static_cast<std::uint8_t>(on);
      s.NextPONumber = next;
      s.TaxRate = rate;
    });
  }
  // Calls the writer directly inside a session, bypassing tags and questions, so a test can check
  // the returned outcome itself.
  ItemOrdersMade write(const std::vector<ItemOrderLine>& lines) {
    ItemOrdersMade made;
    inSession([&] { made = writeItemOrders(kJob, lines); });
    return made;
  }
  // Runs the breakdown's creation over `materials`, answering its questions.
  void createFor(vlt::Queue<MaterialRow>& materials, bool viewOrders = false) {
    // The session works on this local copy, so the updated rows are handed back to the caller only
    // after wait() has seen the session finish.
    JobItemLists lists;
    lists.MaterialQ = materials;
    must(driver_->start([&] { createOrdersForTaggedItems(lists, kJob); }));
    must(driver_->answer("&Yes"));
    // The text has to be read before the window is answered. An empty string means no window
    // followed the confirmation.
    answered_ = driver_->top() ? must(driver_->control("?Text")).text : "";
    // Only a run that created orders offers to view them; any other closing message has just an OK
    // to press. Viewing opens the order list, which must be closed before the session can end.
    if (driver_->top() && driver_->top()->title == "View Purchase Orders?") {
      must(driver_->answer(viewOrders ? "&Yes" : "&No"));
      if (viewOrders) {
        EXPECT_EQ(driver_->top()->title, "Purchase Orders");
        must(driver_->close());
      }
    } else if (driver_->top()) {
      must(driver_->answer("OK"));
    }
    must(driver_->wait());
    materials = lists.MaterialQ;
  }
  // "number vendor terms amount tax total" per order, in table order.
  static std::vector<std::string> orders() {
    // An empty result can also mean that file order could not be set, since both cases return no
    // rows.
    std::vector<std::string> out;
    POMaster.clear();
    if (POMaster.setFileOrder() != 0) return out;
    while (POMaster.next() == 0)
      out.push_back(POM.PONumber.str() + " " + std::to_string(POM.VendorID) + " " + POM.Terms.str() + " " +
                    POM.Subtotal.value().toString() + " " + POM.TaxAmount.value().toString() + " " +
                    POM.Total.value().toString());
    return out;
  }
  std::string answered_;
};

TEST_F(JobItemOrders, OneOrderPerVendorWithTaxAndNumbers) {
  vlt::Queue<MaterialRow> materials;
  materials.append(aMaterial("A1", 1, 3_d));
  materials.append(aMaterial("B1", 2, 2_d, 0_d, 10_d));
  materials.append(aMaterial("A2", 1, 1_d, 0_d, 4_d));
  createFor(materials);
  EXPECT_EQ(answered_, "The system has created 2 new Purchase Orders.\nWould you like to view the Purchase Orders now?");
  // A's order: 3 x 12.50 = 37.50 + 4.00; tax 8.25 %: 3.09 + 0.33.
  EXPECT_EQ(orders(), (std::vector<std::string>{"1000 1 Net 10 41.50 3.42 44.92", "1001 2 Net 30 20.00 1.65 21.65"}));
  // Two orders drew 1000 and 1001, so the counter stands at the next free number.
  EXPECT_EQ(companyRecord().NextPONumber, 1002u);
  POMaster.clear();
  POM.PONumber = "";
  ASSERT_EQ(POMaster.setFileOrder(), 0);
  ASSERT_EQ(POMaster.next(), 0);
  EXPECT_EQ(POM.Taxable, 1);
  EXPECT_DOUBLE_EQ(POM.TaxRate, 8.25);
  EXPECT_EQ(POM.AltPONumber.str(), "1000");
  EXPECT_EQ(POM.AltVendorID, 1u);
  EXPECT_EQ(POM.JobID.str(), kJob);

  PODetail.clear();
  ASSERT_EQ(PODetail.setFileOrder(), 0);
  ASSERT_EQ(PODetail.next(), 0);
  EXPECT_EQ(POD.POID, POM.POID);
  // The first detail line is A1 alone: 3 x 12.50 = 37.50, and 8.25 % of that is 3.09375, rounded
  // to 3.09, giving 40.59. Tax is therefore rounded per line, and the order carries the sum.
  EXPECT_EQ(POD.Amount.value(), 37.50_d);
  EXPECT_EQ(POD.TaxAmount.value(), 3.09_d);
  EXPECT_EQ(POD.Total.value(), 40.59_d);
  EXPECT_EQ(POD.DistributionType.str(), "Job");
  EXPECT_EQ(POD.CostCode.str(), "01-100");
  EXPECT_EQ(POD.VendorItemNumber.str(), "CAT-A1");
  EXPECT_EQ(POD.Unit.str(), "BOX");

  // Every row shows as issued and untagged: a second run makes nothing.
  for (const MaterialRow& row : materials) {
    EXPECT_EQ(row.MQPOQUANTITY.value(), row.MQQUANTITY.value());
    // The 1 is the reconciled quantity from aMaterial: A1 was ordered for 3, so 2 remain on back
    // order.
    EXPECT_EQ(row.MQBACKORDERED.value(), row.MQQUANTITY.value() - 1_d);
    EXPECT_EQ(row.MQFLAGICON, kTagOffIcon);
  }
  // Queue positions count from 1. The rows are tagged again so that the second run gets past the
  // check for tagged items and stops because nothing is left to order.
  for (std::size_t at = 1; at <= materials.records(); ++at) tagMaterial(materials, at, true);
  createFor(materials);
  EXPECT_EQ(answered_, "No new Purchase Orders were created.");
  EXPECT_EQ(rows(POMaster), 2);
}

TEST_F(JobItemOrders, OnlyWhatIsStillNeededIsOrdered) {
  numbering(0, 1000, 0);
  vlt::Queue<MaterialRow> materials;
  materials.append(aMaterial("SHORT", 1, 10_d, 4_d, 2_d));  // a line for 6
  materials.append(aMaterial("FULL", 1, 10_d, 10_d));       // nothing left
  materials.append(aMaterial("OVER", 1, 10_d, 12_d));
  materials.append(aMaterial("NOVENDOR", 0, 10_d));
  MaterialRow untagged = aMaterial("UNTAGGED", 2, 10_d);
  // Only the flag is cleared; the icon still shows a tag. Vendor 2 has no other row here, so an
  // order for it would reveal that the flag was ignored.
  untagged.MQFLAG = 0;
  materials.append(untagged);
  createFor(materials, true);
  // Numbering off and no tax: a blank number, the counter where it was.
  EXPECT_EQ(orders(), (std::vector<std::string>{" 1 Net 10 12.00 0.00 12.00"}));
  EXPECT_EQ(companyRecord().NextPONumber, 1000u);
  PODetail.clear();
  ASSERT_EQ(PODetail.setFileOrder(), 0);
  ASSERT_EQ(PODetail.next(), 0);
  EXPECT_EQ(POD.QtyOrdered.value(), 6_d);
  EXPECT_EQ(POD.Taxable, 0);
  EXPECT_EQ(rows(PODetail), 1);
  // The order list was viewed: the figures are the job's order lines again (the
  // 4 this row claimed before had no line behind it).
  EXPECT_EQ(materials.get(1)->MQPOQUANTITY.value(), 6_d);
  // The full 6 is on back order, not 5: after the refresh the reconciled 1 set by aMaterial no
  // longer counts either.
  EXPECT_EQ(materials.get(1)->MQBACKORDERED.value(), 6_d);
  EXPECT_EQ(materials.get(4)->MQPOQUANTITY.value(), 0_d);
}

TEST_F(JobItemOrders, AFailedLineWritesNothingAndMarksNothing) {
  vlt::Queue<MaterialRow> materials;
  materials.append(aMaterial("A1", 1, 3_d));
  JobItemLists lists;
  lists.MaterialQ = materials;
  // Reopening the detail table read-only makes the line insert fail while the order table stays
  // writable, which is how the test gets a failure partway through the write.
  must(driver_->start([&] {
    ASSERT_EQ(PODetail.close(), 0);
    ASSERT_EQ(PODetail.open(vlt::data::kReadOnly), 0);
    createOrdersForTaggedItems(lists, kJob);
    ASSERT_EQ(PODetail.close(), 0);
  }));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "Purchase Orders Not Created");
  EXPECT_NE(must(driver_->control("?Text")).text.find(" Inserting PODetail\nNo Purchase Orders were created."),
            std::string::npos);
  must(driver_->answer("OK"));
  must(driver_->wait());
  // Neither an order without lines nor a used-up number may remain, so both tables are empty and
  // the counter is still 1000.
  EXPECT_EQ(rows(POMaster), 0);
  EXPECT_EQ(rows(PODetail), 0);
  EXPECT_EQ(companyRecord().NextPONumber, 1000u);
  EXPECT_EQ(lists.MaterialQ.get(1)->MQPOQUANTITY.value(), 0_d);
  // The tag is cleared even though the write failed, while the issued quantity stays 0. The row
  // can thus be tagged again and ordered in full.
  EXPECT_EQ(lists.MaterialQ.get(1)->MQFLAG, 0);
}

TEST_F(JobItemOrders, NothingTaggedAsksNothing) {
  vlt::Queue<MaterialRow> materials;
  MaterialRow row = aMaterial("A1", 1, 3_d);
  row.MQFLAG = 0;
  materials.append(row);
  JobItemLists lists;
  lists.MaterialQ = materials;
  must(driver_->start([&] { createOrdersForTaggedItems(lists, kJob); }));
  // The first window is already the message, with no confirmation question before it.
  EXPECT_EQ(driver_->top()->title, "No Items Tagged");
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(rows(POMaster), 0);
}

TEST_F(JobItemOrders, ABusyRunWritesNothing) {
  // A transaction held open on the order table makes the session's own write report Busy. It is
  // rolled back before the rows are counted.
  vlt::data::Transaction other(std::chrono::seconds(1), {&POMaster});
  ASSERT_EQ(other.begin(), 0);
  const ItemOrdersMade made = write({{1, "A1", "Item A1", "BOX", "", "", 1_d, 1_d}});
  EXPECT_EQ(made.outcome, ItemOrdersMade::Outcome::Busy);
  ASSERT_EQ(other.rollback(), 0);
  EXPECT_EQ(rows(POMaster), 0);
  EXPECT_EQ(companyRecord().NextPONumber, 1000u);
}

TEST_F(JobItemOrders, TwoSessionsAtOnceDrawDistinctNumbers) {
  vlt::ui::Driver second(vlt::ui::SessionOptions{.userId = "RO1", .company = company_.folder()});
  const std::vector<ItemOrderLine> lines{{1, "A1", "Item A1", "BOX", "", "", 1_d, 1_d},
                                         {2, "B1", "Item B1", "BOX", "", "", 1_d, 1_d}};
  ItemOrdersMade first, other;
  // Both sessions are started before either is waited for, so their writes can overlap. The
  // results belong to the sessions until both wait() calls return.
  must(driver_->start([&] { first = writeItemOrders(kJob, lines); }));
  must(second.start([&] { other = writeItemOrders(kJob, lines); }));
  must(driver_->wait());
  must(second.wait());
  ASSERT_EQ(first.outcome, ItemOrdersMade::Outcome::Written);
  ASSERT_EQ(other.outcome, ItemOrdersMade::Outcome::Written);
  std::vector<std::string> numbers = first.numbers;
  numbers.insert(numbers.end(), other.numbers.begin(), other.numbers.end());
  // Which session draws which numbers depends on timing, so only the combined, sorted set is
  // compared: two orders each from 1000 makes 1000 to 1003, with 1004 next.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<std::string>{"1000", "1001", "1002", "1003"}));
  EXPECT_EQ(companyRecord().NextPONumber, 1004u);
}

TEST_F(JobItemOrders, OrderRowsComputeWhatToOrder) {
  struct Case {
    const char* what;
    Decimal thisOrder, onHand;
    std::uint32_t vendor;
    Decimal expected;
    std::uint8_t tag;
    bool handled;
  };
  // The quantity is needed less ordered, on hand and picked: 10 - 4 - 3 - 2 = 1. With 5 on hand it
  // would be -1, which becomes 0.
  const Case cases[] = {
      {"needed 10, ordered 4, on hand 3, picked 2", 0_d, 3_d, 7, 1_d, 1, true},
      {"on hand 5: negative, so none and the tag kept", 0_d, 5_d, 7, 0_d, 0, true},
      {"a quantity already: back to none, untagged", 6_d, 3_d, 7, 0_d, 0, true},
      {"no vendor: the form instead", 0_d, 3_d, 0, 0_d, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh queue for each case keeps the row under test at position 1.
    vlt::Queue<PurchaseOrderRow> rows;
    PurchaseOrderRow row;
    row.POQVENDORID = c.vendor;
    row.POQQTYNEEDED = 10_d;
    row.POQQTYORDERED = 4_d;
    row.POQQTYPICKED = 2_d;
    row.POQQTYONHAND = c.onHand;
    row.POQQTYTHISORDER = c.thisOrder;
    // The tag starts in step with the quantity, so the case starting at 6 shows it going from 1 to
    // 0.
    row.POQTAG = c.thisOrder.isZero() ? 0 : 1;
    rows.append(row);
    // False tells the caller that the row was not dealt with here; the vendorless row keeps its
    // quantity and tag.
    EXPECT_EQ(orderHighlighted(rows, 1), c.handled);
    EXPECT_EQ(rows.get(1)->POQQTYTHISORDER.value(), c.expected);
    EXPECT_EQ(rows.get(1)->POQTAG, c.tag);
  }
}

}  // namespace
}  // namespace vltjc::test
