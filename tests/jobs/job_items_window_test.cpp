// The item breakdown worked by the driver: the tree's expand and contract,
// the material list's header sort and tags, the detail window, the lists of
// two breakdowns open at once, and the generate window with its form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job_items_fixture.h"
#include "jobs/job_form.h"
#include "jobs/job_item_orders.h"
#include "jobs/job_items_windows.h"
#include "platform/suite/outside_windows.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::must;

// Works the item breakdown and its generate window through a driver, then checks what the controls
// show and, where orders are made, what was stored. The constructor writes the job's data on the
// test's thread; a test then starts a window in the driver's session, acts on it, closes it and
// waits for the session to end before reading the stored rows. The test's thread and the session
// fill their own record buffers, so a job is fetched inside the session before its window opens.
class JobItemsWindow : public JobItemsCompany {
 protected:
  JobItemsWindow() {
    apVendor(1, "Coastal Supply");
    apVendor(2, "Bay Hardware");
    bundle("KIT");
    bundle("S1");
    bundle("S2");
    item("X");
    item("Y", "EA", "3");
    item("Z");
    member("KIT", "S1", 1);
    member("KIT", "S2", 2);
    member("S1", "X", 4);
    member("S2", "Y", 1);
    sells("X", 2, 1, "5");
    sells("Z", 1, 1, "9");
    line("01", "KIT", "1");
    line("02", "Z", "4");
    line("03", "Y", "2");
    // Two tests read PODetail without writing an order line first, so it has to be open already.
    // EXPECT_EQ is used because ASSERT_EQ contains a return that a constructor does not accept.
    EXPECT_EQ(PODetail.ensureOpen(), 0);
  }
  // The job id is captured by value because the window goes on running after this call has
  // returned. If the fetch fails, the lambda returns early and no window opens.
  void openBreakdown(vlt::ui::Driver& driver, const std::string& job = kJob) {
    must(driver.start([job] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = job;
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      BrowseJobItems();
    }));
  }
  // Columns count from 0 here, while clickHeader counts from 1: column 1 is the item id, whose
  // header is number 2.
  std::vector<std::string> column(const char* list, std::size_t col) {
    std::vector<std::string> out;
    for (const auto& row : must(driver_->control(list)).rows) out.push_back(row.at(col).text);
    return out;
  }
  std::vector<std::string> icons() {
    std::vector<std::string> out;
    for (const auto& row : must(driver_->control("?MaterialList")).rows) out.push_back(row.at(0).icon);
    return out;
  }
  // Numbers come back padded on the left, so only leading spaces are dropped; a text of spaces
  // alone becomes empty.
  static std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
  }
  std::vector<std::string> tree() {
    std::vector<std::string> out;
    for (const std::string& text : column("?ItemTree", 0)) out.push_back(text);
    return out;
  }
};

TEST_F(JobItemsWindow, TheTreeExpandsAndContractsInPlace) {
  openBreakdown(*driver_);
  EXPECT_EQ(driver_->top()->title, "Item Breakdown for Job (J100) Harbor Clinic");
  // Lines are ordered by item and not by cost code: KIT (01), Y (03), Z (02).
  EXPECT_EQ(tree(), (std::vector<std::string>{"+  Cost Code 01 - Line 01", "+  Cost Code 03 - Line 03",
                                              "+  Cost Code 02 - Line 02"}));
  must(driver_->pick("?ItemTree", 1));
  // Space opens the kit, which puts S1 on row 2 for the right click that follows.
  must(driver_->type("?ItemTree", " "));
  must(driver_->click("?ItemTree", 2, 1, "MouseRight"));  // S1: a contracted bundle
  EXPECT_EQ(driver_->top()->kind, "menu");
  must(driver_->pickMenu("Expand Highlighted"));
  EXPECT_EQ(tree(), (std::vector<std::string>{"-   Cost Code 01 - Line 01", "    -   (S1) Item S1",
                                              "            (X) Item X", "    +  (S2) Item S2",
                                              "+  Cost Code 03 - Line 03", "+  Cost Code 02 - Line 02"}));
  must(driver_->click("?ItemTree", 3, 1, "MouseRight"));  // a plain item: only the whole-tree entries
  must(driver_->pickMenu("Expand All"));
  EXPECT_EQ(tree().size(), 7u);
  // "-" on S1 hides X alone; S2 keeps its expanded state and stays highlighted by number.
  must(driver_->pick("?ItemTree", 2));
  must(driver_->type("?ItemTree", "-"));
  EXPECT_EQ(tree(), (std::vector<std::string>{"-   Cost Code 01 - Line 01", "    +  (S1) Item S1",
                                              "    -   (S2) Item S2", "            (Y) Item Y",
                                              "-   Cost Code 03 - Line 03", "-   Cost Code 02 - Line 02"}));
  EXPECT_EQ(must(driver_->control("?ItemTree")).selection, 2);
  must(driver_->type("?ItemTree", "+"));
  EXPECT_EQ(tree().size(), 7u);
  // Index 2 is the third row, X, now that S1 is open again.
  EXPECT_EQ(trimmed(column("?ItemTree", 1)[2]), "4.00");  // one kit: one S1 of 4 X
  must(driver_->press("?Close"));
  must(driver_->wait());
}

TEST_F(JobItemsWindow, HeaderSortTagsAndDetail) {
  // The order line must exist before the breakdown opens, because the order figures are put into
  // the material rows while the lists are built.
  orderLine("X", "3", "1", "1");
  openBreakdown(*driver_);
  // Materials in the order they were reached: X (kit), Y (kit), Z, Y (line 03).
  EXPECT_EQ(column("?MaterialList", 1), (std::vector<std::string>{"X", "Y", "Z", "Y"}));
  must(driver_->pick("?MaterialList", 3));
  must(driver_->clickHeader("?MaterialList", 4));
  EXPECT_EQ(must(driver_->control("?MaterialList")).columns[3].header, "Qty Needed[+]");
  EXPECT_EQ(column("?MaterialList", 1), (std::vector<std::string>{"Y", "Y", "X", "Z"}));  // 2, 2 (tie), 4, 4
  EXPECT_EQ(must(driver_->control("?MaterialList")).selection, 4);  // Z stays highlighted
  must(driver_->clickHeader("?MaterialList", 4));
  EXPECT_EQ(must(driver_->control("?MaterialList")).columns[3].header, "Qty Needed[-]");
  EXPECT_EQ(column("?MaterialList", 1), (std::vector<std::string>{"X", "Z", "Y", "Y"}));  // ties still by item
  // Sorting by another column starts ascending again and takes the mark off the old header.
  must(driver_->clickHeader("?MaterialList", 2));
  EXPECT_EQ(must(driver_->control("?MaterialList")).columns[1].header, "Item ID[+]");
  EXPECT_EQ(must(driver_->control("?MaterialList")).columns[3].header, "Qty Needed");

  // A row that was never tagged has no icon at all, which differs from the unchecked icon it gets
  // after UntagAll.
  EXPECT_EQ(icons(), (std::vector<std::string>{"", "", "", ""}));
  must(driver_->pick("?MaterialList", 1));
  must(driver_->press("?Tag"));
  // The rows are now X, Y, Y, Z, and a double click on the second one tags it just as the button
  // did the first.
  must(driver_->activate("?MaterialList", 2));
  EXPECT_EQ(icons(), (std::vector<std::string>{"~Checkon.ico", "~Checkon.ico", "", ""}));
  must(driver_->press("?Tag"));  // the double click left row 2 highlighted
  // TagAll must end with four marks whatever the button before it did to row 2, and must leave the
  // highlight there.
  must(driver_->press("?TagAll"));
  EXPECT_EQ(icons(), (std::vector<std::string>(4, "~Checkon.ico")));
  EXPECT_EQ(must(driver_->control("?MaterialList")).selection, 2);
  must(driver_->press("?UntagAll"));
  EXPECT_EQ(icons(), (std::vector<std::string>(4, "~Checkoff.ico")));

  // X: needed 4 from vendor 2, with one order line of 3.
  must(driver_->pick("?MaterialList", 1));
  EXPECT_EQ(must(driver_->control("?MQVENDORSTRING")).value, "Vendor (2) Bay Hardware");
  // Back-ordered is 3 ordered less 1 received and 1 invoiced, so 1.00; the order line in the
  // detail window shows the same figure.
  EXPECT_EQ(trimmed(must(driver_->control("?MQBACKORDERED")).value), "1.00");
  must(driver_->press("?ViewItem"));
  EXPECT_EQ(driver_->top()->title, "Detail for Item (X) Item X");
  const auto lines = must(driver_->control("?OrderLines")).rows;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(trimmed(lines[0][7].text), "1.00");
  // Emptying the record of outside calls first lets the size check below count this one double
  // click only.
  vlt::suite::clearOutsideCalls();
  must(driver_->activate("?OrderLines", 1));
  must(driver_->answer("OK"));
  ASSERT_EQ(vlt::suite::outsideCalls().size(), 1u);
  EXPECT_EQ(vlt::suite::outsideCalls()[0].procedure, "OVVIEWPO");
  // The first Close ends the detail window and the second the breakdown beneath it.
  must(driver_->press("?Close"));
  must(driver_->press("?Close"));
  must(driver_->wait());
}

// Both jobs need item X, but in different quantities, so an order made from the wrong session's
// list would show as 99 instead of 4.
TEST_F(JobItemsWindow, EachBreakdownOrdersItsOwnJob) {
  addJob([](JCHeaderRecord& j) {
    j.JobID = "J200";
    j.JobName = "Pier";
  });
  // The line helper writes to J100 only, so the row for J200 is filled by hand. The table is
  // already open from the constructor's calls.
  JCCost.clear();
  JCC.JobID = "J200";
  JCC.EntryMask = "09";
  JCC.RecordID = vlt::left("J200", 10) + "09";
  JCC.ItemID = "X";
  JCC.CurrentUnitBudget = 99_d;
  ASSERT_EQ(JCCost.insert(), 0);
  // A second driver on the same company folder has a session of its own, so both breakdowns stay
  // open together.
  vlt::ui::Driver other(vlt::ui::SessionOptions{.userId = "ADM", .company = company_.folder()});
  openBreakdown(*driver_);
  // J200 opens last: if the two sessions shared their lists, they would now hold its rows when
  // J100 places the order.
  openBreakdown(other, "J200");
  must(driver_->pick("?MaterialList", 1));  // X of J100: 4 needed
  must(driver_->press("?Tag"));
  must(driver_->press("?CreatePOs"));
  must(driver_->answer("&Yes"));
  must(driver_->answer("&No"));
  must(driver_->press("?Close"));
  must(driver_->wait());
  must(other.press("?Close"));
  must(other.wait());
  PODetail.clear();
  // No order line was written before, so the first row in file order is the one the window
  // created.
  ASSERT_EQ(PODetail.setFileOrder(), 0);
  ASSERT_EQ(PODetail.next(), 0);
  EXPECT_EQ(POD.JobID.str(), kJob);
  EXPECT_EQ(POD.QtyOrdered.value(), 4_d);
}

TEST_F(JobItemsWindow, TheGenerateWindowAndItsForm) {
  PurchaseOrderRow row;
  row.POQVENDORID = 1;
  row.POQITEMID = "Z";
  row.POQITEMDESCRIPTION = "Item Z";
  row.POQQTYNEEDED = 10_d;
  row.POQQTYORDERED = 4_d;
  row.POQQTYONHAND = 3_d;
  row.POQQTYPICKED = 2_d;
  must(driver_->start([row] {
    // The row is appended inside the session because the queue belongs to it, and before the
    // window opens so that the list has something to show.
    jobItemsSession().PurchaseOrderQ.append(row);
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCH.JobID = kJob;
    BrowseJobItemsGeneratePOs();
  }));
  must(driver_->press("?OrderHighlighted"));
  // The proposed quantity is what is still uncovered: 10 needed - 4 ordered - 3 on hand - 2 picked
  // = 1.
  EXPECT_EQ(trimmed(column("?OrderRows", 10)[0]), "1.00");
  EXPECT_EQ(column("?OrderRows", 0).size(), 1u);
  EXPECT_EQ(must(driver_->control("?OrderRows")).rows[0][0].icon, "~Checkon.ico");

  must(driver_->press("?EditOrderForm"));
  EXPECT_EQ(must(driver_->control("?ItemLine")).value, "(Z) Item Z");
  EXPECT_EQ(must(driver_->control("?VendorName")).value, "Coastal Supply");
  must(driver_->type("?POQQTYTHISORDER", "-2"));
  must(driver_->press("?OK"));
  // The refused entry leaves the form open, so once the message is answered a new quantity can be
  // typed into the same field.
  EXPECT_EQ(driver_->top()->title, "Invalid Entry");
  EXPECT_EQ(must(driver_->control("?Text")).text, "Negative Quantity is not allowed.");
  must(driver_->answer("OK"));
  must(driver_->type("?POQQTYTHISORDER", "2"));
  must(driver_->press("?OK"));
  EXPECT_EQ(trimmed(column("?OrderRows", 10)[0]), "2.00");

  // Its "Create Purchase Orders" orders the tagged rows' quantities.
  changeCompany([](SystemsRecord& s) { s.NextPONumber = 7; s.AutoPONumber = 1; });
  must(driver_->press("?CreatePOs"));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "View Purchase Orders?");
  must(driver_->answer("&No"));
  // The 2 just ordered join the 4 from before, and the quantity for this order goes blank so that
  // it is not ordered twice.
  EXPECT_EQ(trimmed(column("?OrderRows", 7)[0]), "6.00");
  EXPECT_EQ(trimmed(column("?OrderRows", 10)[0]), "");
  must(driver_->press("?Close"));
  must(driver_->wait());
  PODetail.clear();
  ASSERT_EQ(PODetail.setFileOrder(), 0);
  ASSERT_EQ(PODetail.next(), 0);
  EXPECT_EQ(POD.QtyOrdered.value(), 2_d);
  // The amount is 2 ordered at 9 each.
  EXPECT_EQ(POD.Amount.value(), 18_d);  // vendor 1's price of Z
}

TEST_F(JobItemsWindow, TheJobFormOpensIt) {
  must(driver_->start([] {
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCH.JobID = kJob;
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    // The request is set in the session right before the call, so the form opens to change the
    // fetched job and not to add one.
    vlt::ui::GLOBALREQUEST() = vlt::ui::ChangeRecord;
    UpdateJCHeader();
  }));
  must(driver_->pickTab("?Tab2"));
  must(driver_->press("?VIEWITEMS"));
  EXPECT_EQ(driver_->top()->title, "Item Breakdown for Job (J100) Harbor Clinic");
  must(driver_->press("?Close"));
}

}  // namespace
}  // namespace vltjc::test
