/*
 * Runs the pick lists for printable forms in a scripted UI session and checks what each one shows
 * and what a choice leaves behind. A test fills a temporary company, opens one window through the
 * driver, reads the list's columns and then presses, picks or double-clicks. The choice travels
 * through the shared form keys, which are set to known values before the window runs and copied
 * into the fixture once it returns. Assertions on the chosen keys therefore have to come after the
 * driver's wait.
 */
#include "reports/forms/form_selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/ui/driver.h"
#include "reports/forms/form_keys.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vlt::forms {
namespace {

using namespace vlt::tables;
using vlt::testing::columnTexts;
using vlt::testing::must;

// Two jobs (J1 of customer 7, K2 of a customer that does not exist), a
// subcontract line and a material line on J1, a subcontract line on K2, and
// change orders with lines on the subcontract line, the material line and a
// cost code without a budget line.
class FormSelection : public ::testing::Test {
 protected:
  FormSelection()
      : company({&JCHeaderTable::def(), &JCCostTable::def(), &APVendorTable::def(), &ARCustTable::def(),
                 &JCCOHTable::def(), &JCCODTable::def(), &USERFILETable::def(), &PREmpTable::def(),
                 &JCManagerTable::def()}),
        driver(ui::SessionOptions{.userId = "ADM", .company = company.folder()}) {}

  // Customer 99 and the vendor of the K2 line are left without records, so the tests can expect
  // blank name columns instead of missing rows. Budget lines and change orders go in before the
  // change order lines, which need their masks and generated COIDs.
  void addChangeOrders() {
    test::aJob("J1").with(&JCHeaderRecord::CustomerID, 7u).insert();
    test::aJob("K2").with(&JCHeaderRecord::CustomerID, 99u).insert();
    test::aRow(ARCust).with(&ARCustRecord::CustomerID, 7u).with(&ARCustRecord::CustomerName, "Acme Owner").insert();
    test::aRow(APVendor).with(&APVendorRecord::VendorID, 12u).with(&APVendorRecord::VendorName, "Steel Subs").insert();
    steel = test::aBudgetLine("J1", "0100", "S").with(&JCCostRecord::VendorNo, 12u).withBudget(Decimal(5000));
    steel.insert();
    const auto material = test::aBudgetLine("J1", "0200", "M");
    material.insert();
    // Kept in the fixture, unlike the material line, because a test later compares the printed
    // contract with this builder's recordId().
    k2Line = test::aBudgetLine("K2", "0300", "S");
    k2Line.insert();
    co1 = test::aRow(Access_JCCOH).with(&JCCOHRecord::JobID, "J1").with(&JCCOHRecord::ChangeOrderID, "CO1").insert().COID;
    co2 = test::aRow(Access_JCCOH).with(&JCCOHRecord::JobID, "K2").with(&JCCOHRecord::ChangeOrderID, "CO2").insert().COID;
    auto line = [&](const std::string& code, std::uint32_t coid, const std::string& job) {
      return test::aRow(Access_JCCOD)
          .with(&JCCODRecord::JobID, job)
          .with(&JCCODRecord::CostCode, code)
          .with(&JCCODRecord::COID, coid)
          .with(&JCCODRecord::Specs, "work on " + code)
          .insert()
          .CODID;
    };
    // All three lines belong to CO1, but only this one sits on a subcontract budget line, so only
    // its CODID is kept. CO2 gets no lines at all and must still appear among the owner change
    // orders.
    steelChange = line(steel.entryMask(), co1, "J1");
    line(material.entryMask(), co1, "J1");
    line("0900", co1, "J1");
  }

  // Opens a pick list in the session; its choice lands in `chosen`.
  void open(std::function<void()> window) {
    // The window is captured by value because it is still running after open returns. The values
    // 4242 and "before" are markers: if a test finds them afterwards, the window did not write
    // that key.
    must(driver.start([this, window] {
      formKeys().RecordChosen = 0;
      formKeys().PrintChangeOrder = 4242;
      formKeys().PrintContract = "before";
      window();
      chosen = formKeys();
    }));
  }

  std::vector<std::string> column(std::size_t number) { return columnTexts(must(driver.control("?List")), number); }

  // Must stay declared before the driver: members are initialised in declaration order, and the
  // driver's options use this company's folder.
  test::TempCompany company;
  ui::Driver driver;
  test::BudgetLineBuilder steel = test::aBudgetLine("", "", "");
  test::BudgetLineBuilder k2Line = test::aBudgetLine("", "", "");
  std::uint32_t co1 = 0, co2 = 0, steelChange = 0;
  // Filled only after the window has closed, so it is stale until driver.wait() has returned.
  FormKeys chosen;
};

TEST_F(FormSelection, SubcontractsListOnlySubcontractLinesAndADoubleClickPrintsTheLocatedOne) {
  addChangeOrders();
  open(LimitSubcontract);
  EXPECT_EQ(driver.top()->title, "Select a Subcontract to Print");
  EXPECT_EQ(column(1), (std::vector<std::string>{"J1", "K2"}));
  EXPECT_EQ(column(4), (std::vector<std::string>{"Steel Subs", ""}));
  must(driver.type("?List", "k"));  // the locator ignores case
  // Rows count from 1 here: J1 is the first, so typing "k" has to land on row 2, the K2 line.
  EXPECT_EQ(must(driver.control("?List")).selection, 2);
  EXPECT_EQ(upper(must(driver.control("?LOCATORSTRING")).value), "K");
  must(driver.activate("?List", 2));
  must(driver.wait());
  EXPECT_EQ(chosen.RecordChosen, 1);
  EXPECT_EQ(clip(chosen.PrintContract), clip(k2Line.recordId()));
  EXPECT_EQ(chosen.PrintChangeOrder, 4242u);
}

// CO1 has three lines yet gives one row, since the material line and the line on 0900 are filtered
// out. Nothing is picked before Print, so the test relies on the first row being selected already.
// The key returned is the line's CODID, not the change order's COID.
TEST_F(FormSelection, SubcontractChangeOrdersListOnlyLinesOfASubcontractBudgetLine) {
  addChangeOrders();
  open(LimitSubChangeOrder);
  EXPECT_EQ(driver.top()->title, "Select a Subcontract Change Order to Print");
  EXPECT_EQ(column(1), (std::vector<std::string>{"CO1"}));
  EXPECT_EQ(column(5), (std::vector<std::string>{"Steel Subs"}));
  must(driver.press("?Print"));
  must(driver.wait());
  EXPECT_EQ(chosen.RecordChosen, 1);
  EXPECT_EQ(chosen.PrintChangeOrder, steelChange);
}

TEST_F(FormSelection, OwnerChangeOrdersShowTheJobsCustomerOrBlankAndCancelChoosesNothing) {
  addChangeOrders();
  open(LimitOwnerChangeOrder);
  EXPECT_EQ(driver.top()->title, "Select an Owner Change Order to Print");
  EXPECT_EQ(column(2), (std::vector<std::string>{"CO1", "CO2"}));
  EXPECT_EQ(column(4), (std::vector<std::string>{"7 - Acme Owner", ""}));
  must(driver.pick("?List", 2));
  // Row 2 is already picked at this point, so the unchanged marker shows that Cancel drops a
  // selection and does not merely find none.
  must(driver.press("?Cancel"));
  must(driver.wait());
  EXPECT_EQ(chosen.RecordChosen, 0);
  EXPECT_EQ(chosen.PrintChangeOrder, 4242u);

  // Opening again resets the keys, so the values checked below can come only from this second run.
  open(LimitOwnerChangeOrder);
  must(driver.pick("?List", 2));
  must(driver.press("?Print"));
  must(driver.wait());
  EXPECT_EQ(chosen.RecordChosen, 1);
  EXPECT_EQ(chosen.PrintChangeOrder, co2);
}

// With no rows added, Print must neither record a choice nor close the window. Cancel is then
// needed to end the session before the wait.
TEST_F(FormSelection, PrintOnAnEmptyListChoosesNothing) {
  open(LimitSubcontract);
  EXPECT_TRUE(column(1).empty());
  must(driver.press("?Print"));
  EXPECT_EQ(driver.top()->title, "Select a Subcontract to Print");
  must(driver.press("?Cancel"));
  must(driver.wait());
  EXPECT_EQ(chosen.RecordChosen, 0);
  EXPECT_EQ(chosen.PrintContract, "before");
}

}  // namespace
}  // namespace vlt::forms
