/*
 * Runs both change-order choosers in a scripted user session over a temporary company with one
 * owner change order and one line on it. The fixture stores the ids it inserted; run() sets the
 * hand-over, calls a chooser and copies the resulting keys out, and the tests then work the list
 * and compare. When the list opens, the test has to answer it and wait for the session before it
 * reads chosen or keys.
 */
#include "reports/forms/change_order_choice.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "reports/forms/form_keys.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vlt::forms {
namespace {

using namespace vlt::tables;
using vlt::testing::must;

// One change order of J1 with a line on J1's subcontract line (budget 5000).
class ChangeOrderChoice : public ::testing::Test {
 protected:
  ChangeOrderChoice()
      : company({&JCHeaderTable::def(), &JCCostTable::def(), &APVendorTable::def(), &ARCustTable::def(),
                 &JCCOHTable::def(), &JCCODTable::def(), &USERFILETable::def(), &PREmpTable::def(),
                 &JCManagerTable::def()}),
        driver(ui::SessionOptions{.userId = "ADM", .company = company.folder()}) {
    test::aJob("J1").insert();
    const auto steel = test::aBudgetLine("J1", "0100", "S").withBudget(Decimal(5000));
    steel.insert();
    // COID and CODID are taken from the inserted records, so the tests compare with the ids the
    // tables hold and not with assumed numbers.
    coid = test::aRow(Access_JCCOH).with(&JCCOHRecord::JobID, "J1").with(&JCCOHRecord::ChangeOrderID, "CO1").insert().COID;
    codid = test::aRow(Access_JCCOD)
                .with(&JCCODRecord::JobID, "J1")
                .with(&JCCODRecord::CostCode, steel.entryMask())
                .with(&JCCODRecord::COID, coid)
                .insert()
                .CODID;
  }

  // Runs `choose` in the session with DecimalVariable `handedOver` and an
  // amount an earlier print left in CurrentBudget.
  void run(const std::function<bool()>& choose, int handedOver) {
    // Reset on each run because one test may call run() twice; a leftover 0 or 1 would otherwise
    // pass for the new answer.
    chosen = -1;
    must(driver.start([this, choose, handedOver] {
      suite::DecimalVariable() = Decimal(handedOver);
      formKeys().PrintChangeOrder = 0;
      // 999 differs from both zero and the line's budget of 5000, so a test can tell a kept amount
      // from a cleared or a replaced one.
      formKeys().CurrentBudget = Decimal(999);
      chosen = choose() ? 1 : 0;
      keys = formKeys();
    }));
  }

  // Must stay above driver, whose options take this company's folder: members are built in order
  // of declaration and destroyed in reverse.
  test::TempCompany company;
  ui::Driver driver;
  std::uint32_t coid = 0, codid = 0;
  int chosen = -1;  // -1 until the choosing has returned
  FormKeys keys;
};

TEST_F(ChangeOrderChoice, AHandedOverIdIsTheChoiceAndNoListOpens) {
  const std::function<bool()> forms[] = {chooseOwnerChangeOrder, chooseSubChangeOrder};
  for (const auto& choose : forms) {
    run(choose, 12);
    must(driver.wait());
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(keys.RecordChosen, 1);
    EXPECT_EQ(keys.PrintChangeOrder, 12u);
    EXPECT_EQ(keys.CurrentBudget, Decimal(999));  // the caller's amount stays
  }
}

TEST_F(ChangeOrderChoice, WithoutAHandOverTheListChoosesOrCancelChoosesNothing) {
  run(chooseOwnerChangeOrder, 0);
  EXPECT_EQ(driver.top()->title, "Select an Owner Change Order to Print");
  must(driver.press("?Cancel"));
  must(driver.wait());
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(keys.RecordChosen, 0);

  run(chooseOwnerChangeOrder, 0);
  // No row is picked first; the company's only owner change order is what Print takes.
  must(driver.press("?Print"));
  must(driver.wait());
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(keys.PrintChangeOrder, coid);
}

TEST_F(ChangeOrderChoice, ALinePickedInItsListPrintsItsBudgetLinesCurrentBudget) {
  run(chooseSubChangeOrder, 0);
  EXPECT_EQ(driver.top()->title, "Select a Subcontract Change Order to Print");
  must(driver.press("?Print"));
  must(driver.wait());
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(keys.PrintChangeOrder, codid);
  // The 999 set by run() has been replaced by the budget of the line's cost code, 5000.
  EXPECT_EQ(keys.CurrentBudget, Decimal(5000));
}

}  // namespace
}  // namespace vlt::forms
