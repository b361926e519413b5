// A purchase option into a job: the confirmation's list, the change order
// and budget of "C", the original budget of "N", new budget lines with the
// dictionary's values, the job's contract, and a failure that leaves nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "changeorders/purchase_options.h"
#include "jobs/change_order_totals.h"
#include "jobs/job_form.h"
#include "options_fixture.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;
using vlt::testing::must;
namespace ui = vlt::ui;

// The six budget figures of one line as a single value, so one comparison covers money and units
// together. The initialisers in the tests give original, changes and current in money first, then
// the same three in units.
struct Amounts {
  Decimal original, changes, current, originalUnits, changeUnits, currentUnits;
  friend bool operator==(const Amounts&, const Amounts&) = default;
};

// GoogleTest finds this operator in the namespace of Amounts; without it a failed comparison would
// print the bytes of the struct instead of the figures.
std::ostream& operator<<(std::ostream& out, const Amounts& a) {
  return out << a.original.toString() << "/" << a.changes.toString() << "/" << a.current.toString() << " units "
             << a.originalUnits.toString() << "/" << a.changeUnits.toString() << "/" << a.currentUnits.toString();
}

// The order here must follow the members of Amounts: all six are Decimal, so the compiler would
// accept two swapped fields.
Amounts amountsOf(const JCCostRecord& line) {
  return {line.OriginalBudget.value(),     line.ChangeOrders.value(),     line.CurrentBudget.value(),
          line.OriginalUnitBudget.value(), line.ChangeOrderUnits.value(), line.CurrentUnitBudget.value()};
}

// Runs ImportPurchaseOption in the driver's session while the test works its windows. A test adds
// an option, calls open(), answers the windows and waits; contract_ and response_ mean something
// only after that wait.
class OptionInsertion : public OptionsCompany {
 protected:
  // The patio option: 0100 L 500.00 for 10 hours, which J1 budgets, and
  // 0200 M 300.00, which it does not.
  std::uint32_t patio() {
    // The option's price of 1200 differs from the sum of its lines, 500 + 300 = 800, so the tests
    // can tell which of the two an amount was taken from.
    return addOption("PATIO", "Covered patio", Decimal(1200), 4,
                     {{"0100", "L", Decimal(500), Decimal(10), "HRS"}, {"0200", "M", Decimal(300), Decimal(), "EA"}});
  }

  // Opens the confirmation for J1 as the job form does; the job buffer's
  // contract and the answer are kept when it returns.
  void open(std::uint32_t coid) {
    // coid is captured by value because open() returns while the confirmation is still on screen
    // and this work is not finished.
    must(driver_->start([this, coid] {
      // A failing ASSERT in here leaves only the lambda, not the test, so contract_ and response_
      // then keep their initial values.
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = "J1";
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      // The option's ID is handed over in DecimalVariable, so it must be set before the call.
      vlt::suite::DecimalVariable() = Decimal(static_cast<long long>(coid));
      ImportPurchaseOption();
      // Taken from the job buffer, not from the file: the import leaves the new contract there for
      // its caller to store.
      contract_ = JCH.CurrentContract.value();
      response_ = ui::GLOBALRESPONSE();
    }));
  }
  // The list as plain texts, so that a whole list compares in one step. The cells are the mark,
  // the code with its type, the description and the amount; a "*" marks a line for which the job
  // has no budget line yet.
  std::vector<std::vector<std::string>> listed() {
    std::vector<std::vector<std::string>> texts;
    for (const auto& row : must(driver_->control("?List1")).rows) {
      std::vector<std::string> cells;
      for (const auto& cell : row) cells.push_back(cell.text);
      texts.push_back(cells);
    }
    return texts;
  }
  // Only for an insertion that ends without a message. Waiting lets the work in open() run to its
  // end, which is when contract_ and response_ are filled.
  void proceed() {
    must(driver_->press("Proceed"));
    must(driver_->wait());
  }

  Decimal contract_;
  int response_ = 0;
};

TEST_F(OptionInsertion, AsAChangeOrderTheJobGetsAnApprovedOrderAndItsContractGrows) {
  // Holds the clock for the whole test, since the order takes its origination date from it when
  // Proceed is pressed.
  const vlt::ScopedClock clock(vlt::date(3, 14, 2026), 1);
  const std::uint32_t coid = patio();
  open(coid);
  EXPECT_EQ(driver_->top()->title, "Confirm Insert of Purchase Option (Covered patio)");
  EXPECT_EQ(must(driver_->control("?JCCOH1:RequestedAmt")).text, "1,200.00");
  EXPECT_EQ(listed(), (std::vector<std::vector<std::string>>{{"", "0100L", "Concrete Forms", "500.00"},
                                                           {"*", "0200M", "Lumber", "300.00"}}));
  proceed();
  EXPECT_EQ(response_, ui::RequestCompleted);

  const std::vector<JCCOHRecord> orders = ordersOf("J1");
  ASSERT_EQ(orders.size(), 1u);
  const JCCOHRecord& order = orders.front();
  EXPECT_EQ(clip(order.ChangeOrderID.str()), "PATIO");
  EXPECT_EQ(clip(order.Status.str()), "Approved");
  EXPECT_EQ(clip(order.Description.str()), "Covered patio");
  EXPECT_EQ(order.OriginationDate, vlt::date(3, 14, 2026));
  EXPECT_EQ(order.RequestedAmt.value(), Decimal(1200));
  EXPECT_EQ(order.ApprovedAmt.value(), Decimal(1200));
  EXPECT_EQ(order.RequestedTime.value(), Decimal(4));
  EXPECT_EQ(order.ApprovedTime.value(), Decimal(4));
  // The budget amount is the sum of the lines, 500 + 300, while the requested and approved amounts
  // are the option's price of 1200.
  EXPECT_EQ(order.BudgetAmt.value(), Decimal(800));
  EXPECT_EQ(order.PhaseID, 0u);

  const std::vector<JCCODRecord> details = linesOf(order.COID);
  // An ASSERT, because the lines below index both details.
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(clip(details[0].CostCode.str()), "0100L");
  EXPECT_EQ(details[0].BudgetRevisionAmt.value(), Decimal(500));
  EXPECT_EQ(details[0].QuantityRevisionAmt.value(), Decimal(10));
  EXPECT_EQ(clip(details[0].UnitName.str()), "HRS");
  EXPECT_EQ(clip(details[1].CostCode.str()), "0200M");
  for (const JCCODRecord& detail : details) {
    EXPECT_EQ(clip(detail.JobID.str()), "J1");
    EXPECT_EQ(clip(detail.ChangeOrderID.str()), "PATIO");
    // The type is already the last letter of the cost code, as in "0100L", and the separate field
    // stays blank.
    EXPECT_EQ(clip(detail.CostType.str()), "");
  }

  // The order's 500 and 10 hours go to the changes: 2000 + 500 = 2500 and 40 + 10 = 50, with the
  // original budget left alone.
  EXPECT_EQ(amountsOf(*budgetLine("0100", "L")),
            (Amounts{Decimal(2000), Decimal(500), Decimal(2500), Decimal(40), Decimal(10), Decimal(50)}));
  const std::optional<JCCostRecord> added = budgetLine("0200", "M");
  ASSERT_TRUE(added);
  // A line that exists only through the order has no original budget; its 300 is all change.
  EXPECT_EQ(amountsOf(*added), (Amounts{Decimal(), Decimal(300), Decimal(300), Decimal(), Decimal(), Decimal()}));
  EXPECT_EQ(clip(added->EntryMask.str()), "0200M");
  EXPECT_EQ(clip(added->QuantitySource.str()), "I");
  EXPECT_EQ(clip(added->UnitName.str()), "EA");

  // The contract grows as for any new approved order, and so agrees with
  // what the stored orders give.
  EXPECT_EQ(contract_, Decimal(101200));
  // Worked out again from the stored orders on an original contract of 100000. It grows by the
  // approved 1200, not by the 800 of the budget lines.
  EXPECT_EQ(recalculatedContract("J1", Decimal(100000)), Decimal(101200));
  EXPECT_EQ(countedChangeOrders("J1", "0200M").amount, Decimal(300));
  // The option itself is as it was.
  EXPECT_EQ(linesOf(coid).size(), 2u);
}

// The same option as above, but its amounts land in the original budget: 2000 + 500 = 2500 and 40
// + 10 = 50, with the changes at zero. No order exists to carry the price of 1200, so the contract
// keeps its 100000.
TEST_F(OptionInsertion, WithoutAChangeOrderTheOriginalBudgetGrowsAndTheContractStays) {
  open(patio());
  must(driver_->pickRadio("No Change Order (this will change Original and Current Budget amounts)"));
  proceed();
  EXPECT_EQ(response_, ui::RequestCompleted);
  EXPECT_TRUE(ordersOf("J1").empty());
  EXPECT_EQ(amountsOf(*budgetLine("0100", "L")),
            (Amounts{Decimal(2500), Decimal(), Decimal(2500), Decimal(50), Decimal(), Decimal(50)}));
  const std::optional<JCCostRecord> added = budgetLine("0200", "M");
  ASSERT_TRUE(added);
  EXPECT_EQ(amountsOf(*added), (Amounts{Decimal(300), Decimal(), Decimal(300), Decimal(), Decimal(), Decimal()}));
  EXPECT_EQ(clip(added->EntryMask.str()), "0200M");
  EXPECT_EQ(contract_, Decimal(100000));
}

TEST_F(OptionInsertion, CancelWritesNothing) {
  open(patio());
  must(driver_->press("Cancel"));
  must(driver_->wait());
  EXPECT_EQ(response_, ui::RequestCancelled);
  EXPECT_TRUE(ordersOf("J1").empty());
  EXPECT_FALSE(budgetLine("0200", "M"));
  // contract_ comes from the job buffer, so this also shows that Cancel leaves the caller's record
  // unchanged.
  EXPECT_EQ(contract_, Decimal(100000));
}

// Lines the job has only under a group, twice the same code, a code the
// dictionary does not know, and burden and subcontract lines: each makes a
// budget line of its own code and type without a group, with what the
// dictionary holds for it.
TEST_F(OptionInsertion, NewBudgetLinesTakeTheDictionaryValuesOfTheirCodeAndType) {
  // The only 0300M line of the job belongs to group "A1". It must not count as the budget line for
  // the option's 0300M, which has no group.
  addBudgetLine("0300", "M", "A1", Decimal(700), Decimal(7));
  const std::uint32_t coid = addOption("MIX", "Mixed", Decimal(50), 0,
                                       {{"0300", "M", Decimal(100), Decimal(1), "EA"},
                                        {"0200", "M", Decimal(40), Decimal(2), "BF"},
                                        {"0200", "M", Decimal(60), Decimal(3), "BF"},
                                        {"9999", "E", Decimal(75), Decimal(), ""},
                                        {"0100", "B", Decimal(20), Decimal(), ""},
                                        {"0100", "S", Decimal(30), Decimal(), "", 12}});
  open(coid);
  std::vector<std::string> marks, descriptions;
  for (const auto& row : listed()) {
    marks.push_back(row[0]);
    descriptions.push_back(row[2]);
  }
  // Six stars for six lines: the grouped 0300M does not count, and both 0200M lines are marked
  // since neither has been written yet.
  EXPECT_EQ(marks, std::vector<std::string>(6, "*"));
  EXPECT_EQ(descriptions, (std::vector<std::string>{"Rebar", "Lumber", "Lumber", "", "Concrete Forms",
                                                    "Concrete Forms"}));
  must(driver_->pickRadio("No Change Order (this will change Original and Current Budget amounts)"));
  proceed();

  // The grouped line keeps its 700, and the option's 100 goes to a new line without a group.
  EXPECT_EQ(budgetLine("0300", "M", "A1")->CurrentBudget.value(), Decimal(700));
  EXPECT_EQ(budgetLine("0300", "M")->CurrentBudget.value(), Decimal(100));
  // The second 0200M line adds to the budget line made by the first: 40 + 60 = 100 and 2 + 3 = 5
  // units.
  EXPECT_EQ(amountsOf(*budgetLine("0200", "M")),
            (Amounts{Decimal(100), Decimal(), Decimal(100), Decimal(5), Decimal(), Decimal(5)}));

  struct Expected {
    const char* code;
    const char* type;
    const char* description;
    const char* account;
    Decimal burden;
    const char* craft;
    std::uint32_t vendor;
  };
  // The unknown code 9999 gets blanks and zeros and still makes a line. The vendor 12 is the one
  // given with the option's subcontract line.
  const Expected expected[] = {
      {"0200", "M", "Lumber", "5110-00", Decimal::fromDouble(7.25, 2), "", 0},
      {"9999", "E", "", "", Decimal(), "", 0},
      {"0100", "B", "Concrete Forms", "", Decimal(), "CARP", 0},
      {"0100", "S", "Concrete Forms", "5200-00", Decimal::fromDouble(3.5, 2), "CARP", 12}};
  for (const Expected& e : expected) {
    const std::optional<JCCostRecord> line = budgetLine(e.code, e.type);
    // The code and type are printed with each check, as the loop would otherwise not say which row
    // failed.
    ASSERT_TRUE(line) << e.code << e.type;
    EXPECT_EQ(clip(line->Description.str()), e.description) << e.code << e.type;
    EXPECT_EQ(clip(line->ControlAccount.str()), e.account) << e.code << e.type;
    EXPECT_EQ(line->PercentBurden.value(), e.burden) << e.code << e.type;
    EXPECT_EQ(clip(line->WorkersComp.str()), e.craft) << e.code << e.type;
    EXPECT_EQ(line->VendorNo, e.vendor) << e.code << e.type;
    EXPECT_EQ(clip(line->QuantitySource.str()), "I") << e.code << e.type;
  }
  const JCCostRecord subcontract = *budgetLine("0100", "S");
  EXPECT_EQ(clip(subcontract.Liability.str()), "LB1");
  EXPECT_EQ(clip(subcontract.CertifiedCraft.str()), "CC1");
}

// A line the budget cannot hold stops the insertion after the order, one
// detail line and a budget line were written: all of them go again.
TEST_F(OptionInsertion, AFailureMidwayLeavesNothingInserted) {
  // Thirteen nines: adding the option's 300 gives 10000000000299, one digit more. The line stands
  // last in the option, so there is earlier work to take back.
  addBudgetLine("0300", "M", "", Decimal(9999999999999LL), Decimal());
  const std::uint32_t coid = addOption("BIG", "Too big", Decimal(900), 2,
                                       {{"0100", "L", Decimal(500), Decimal(10), "HRS"},
                                        {"0200", "M", Decimal(300), Decimal(), "EA"},
                                        {"0300", "M", Decimal(300), Decimal(), "EA"}});
  open(coid);
  // Not proceed(), because the session now stops at a message and its work ends only after the
  // answer.
  must(driver_->press("Proceed"));
  const std::string text = must(driver_->control("?Text")).text;
  EXPECT_NE(text.find("0300M"), std::string::npos) << text;
  EXPECT_NE(text.find("Nothing of the purchase option was inserted."), std::string::npos) << text;
  must(driver_->answer("OK"));
  must(driver_->wait());
  // Proceed was pressed, yet the caller is told of a cancellation, so it treats the job as
  // unchanged.
  EXPECT_EQ(response_, ui::RequestCancelled);
  EXPECT_TRUE(ordersOf("J1").empty());
  EXPECT_EQ(rows(Access_JCCOD), 3);  // the option's own lines only
  // The 500 and 10 hours of the option's first line must not remain on a budget line that existed
  // before.
  EXPECT_EQ(amountsOf(*budgetLine("0100", "L")),
            (Amounts{Decimal(2000), Decimal(), Decimal(2000), Decimal(40), Decimal(), Decimal(40)}));
  EXPECT_FALSE(budgetLine("0200", "M"));
  EXPECT_EQ(contract_, Decimal(100000));
}

TEST_F(OptionInsertion, AUserWhoMayNotChangeJobsInsertsNothing) {
  const std::uint32_t coid = patio();
  // Signing on comes before open(), because the right is checked before the confirmation appears:
  // the first window is already the refusal.
  signOn("RO1");
  open(coid);
  EXPECT_EQ(driver_->top()->title, "Access Denied");
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(response_, ui::RequestCancelled);
  EXPECT_TRUE(ordersOf("J1").empty());
}

// From the job form: the pick list, the confirmation, the new line in the
// budget list, and the raised contract kept with the job.
TEST_F(OptionInsertion, TheJobFormPicksAnOptionAndKeepsTheRaisedContract) {
  // SHED is added before PATIO, so the pick below depends on the list being sorted and not on the
  // order of insertion.
  addOption("SHED", "Shed", Decimal(), 0, {});
  patio();
  must(driver_->start([] {
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCH.JobID = "J1";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    // The form reads its request from GLOBALREQUEST and its record from the job buffer, so both
    // are set before the call.
    ui::GLOBALREQUEST() = ui::ChangeRecord;
    UpdateJCHeader();
  }));
  must(driver_->pickTab("?Tab2"));
  EXPECT_EQ(must(driver_->control("?BROWSE:2")).rows.size(), 1u);
  must(driver_->press("?PURCHASEOPTIONS"));
  EXPECT_EQ(driver_->top()->title, "Purchase Options");
  must(driver_->pick("?Browse:1", 1));  // PATIO sorts before SHED
  must(driver_->press("&Select"));
  EXPECT_EQ(driver_->top()->title, "Confirm Insert of Purchase Option (Covered patio)");
  must(driver_->press("Proceed"));
  // Only 0200M is new to the job; 0100L was already listed, so one row becomes two.
  EXPECT_EQ(must(driver_->control("?BROWSE:2")).rows.size(), 2u);
  EXPECT_EQ(must(driver_->control("?CurrentContractShown")).text, "101,200.00");
  // The answer to warning 23 is set before ?Cancel is pressed, so that it is ready when the form
  // asks.
  warnings_.answer(23, ui::button::Yes);
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  // Read from the file this time: the form has stored the contract that the import left in the
  // buffer.
  EXPECT_EQ(storedJob("J1").CurrentContract.value(), Decimal(101200));
  EXPECT_EQ(ordersOf("J1").size(), 1u);
}

}  // namespace
}  // namespace vltjc::test
