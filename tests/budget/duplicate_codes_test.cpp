// Copying a job's budget lines under another group code: the three modes,
// Keep and Zero, what a copy leaves behind, the refusals, the count
// messages, the two lists and a transaction that cannot start.
#include "budget/duplicate_codes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "budget_fixture.h"
#include "jobs/procedures.h"
#include "platform/data/transaction.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::testing::must;

// Every posted figure of a line, by name, so a failure names the field.
std::vector<std::pair<std::string, Decimal>> dupPostedFigures(const JCCostRecord& c) {
  // Flags, the percentage and the order ID are turned into Decimal as well, so one isZero() check
  // serves the whole list. A figure added here also needs a value in dupFillPosted, or the check
  // that the source keeps its figures fails.
  return {{"CostToDate", c.CostToDate},
          {"UnitsToDate", c.UnitsToDate},
          {"UnitsThisPosting", c.UnitsThisPosting},
          {"PercentComplete", Decimal::fromDouble(c.PercentComplete, 2)},
          {"FieldReportValue", c.FieldReportValue},
          {"CostToCompleteReported", c.CostToCompleteReported},
          {"AddlCostToCompleteReported", c.AddlCostToCompleteReported},
          {"FieldReportValueChanged", Decimal(c.FieldReportValueChanged)},
          {"FieldReportQuantity", c.FieldReportQuantity},
          {"FieldReportQuantityChanged", Decimal(c.FieldReportQuantityChanged)},
          {"PastYearCosts", c.PastYearCosts},
          {"CommittedCosts", c.CommittedCosts},
          {"CostThisPosting", c.CostThisPosting},
          {"TemporaryFieldCosts", c.TemporaryFieldCosts},
          {"BilledThisPosting", c.BilledThisPosting},
          {"BilledToDate", c.BilledToDate},
          {"NewCostToDate", c.NewCostToDate},
          {"NewUnitsToDate", c.NewUnitsToDate},
          {"RetentionPercent", c.RetentionPercent},
          {"Backcharged", c.Backcharged},
          {"ActualBurdenExpense", c.ActualBurdenExpense},
          {"AppliedBurdenExpense", c.AppliedBurdenExpense},
          {"UnpaidAmount", c.UnpaidAmount},
          {"TaxAmount", c.TaxAmount},
          {"TemporaryFieldUnits", c.TemporaryFieldUnits},
          {"InstalledUnits", c.InstalledUnits},
          {"TrackingUnitsToDate", c.TrackingUnitsToDate},
          {"BillingRevenue", c.BillingRevenue},
          {"PurchaseOrderDetailID", Decimal(c.PurchaseOrderDetailID)}};
}

// Each figure gets a value other than zero. A zero in a copy then proves that the copy cleared it,
// and not that it was never set.
void dupFillPosted(JCCostRecord& c) {
  const Decimal seven(7);
  // The loop holds pointers to fields of one type, DecimalField<15, 2>. The figures set one by one
  // below it are the remaining ones that dupPostedFigures lists.
  for (vlt::DecimalField<15, 2>* field : {&c.CostToDate,
                                          &c.UnitsToDate,
                                          &c.UnitsThisPosting,
                                          &c.FieldReportValue,
                                          &c.CostToCompleteReported,
                                          &c.AddlCostToCompleteReported,
                                          &c.FieldReportQuantity,
                                          &c.PastYearCosts,
                                          &c.CommittedCosts,
                                          &c.CostThisPosting,
                                          &c.TemporaryFieldCosts,
                                          &c.BilledThisPosting,
                                          &c.BilledToDate,
                                          &c.NewCostToDate,
                                          &c.NewUnitsToDate,
                                          &c.Backcharged,
                                          &c.ActualBurdenExpense,
                                          &c.AppliedBurdenExpense,
                                          &c.UnpaidAmount,
                                          &c.TaxAmount,
                                          &c.TemporaryFieldUnits,
                                          &c.InstalledUnits,
                                          &c.TrackingUnitsToDate,
                                          &c.BillingRevenue})
    *field = seven;
  c.PercentComplete = 40;
  c.FieldReportValueChanged = 1;
  c.FieldReportQuantityChanged = 1;
  c.RetentionPercent = Decimal(10);
  c.PurchaseOrderDetailID = 42;
}

// Budget amounts and the fields a copy keeps, as text.
struct DupAmounts {
  // The amounts are compared as text, so the number of decimals counts too: a unit cost reads
  // 50.0000 where a budget reads 500.00. The constants and dupAmountsOf fill the members by
  // position, so their order must stay the same in all three places.
  std::string original, changeOrders, current, priorMonth, units, changeUnits, currentUnits, contract, unitCost;
  friend bool operator==(const DupAmounts&, const DupAmounts&) = default;
};

// GoogleTest uses this operator to print both sides of a failed comparison in readable form.
std::ostream& operator<<(std::ostream& out, const DupAmounts& a) {
  return out << "{" << a.original << " " << a.changeOrders << " " << a.current << " " << a.priorMonth << " " << a.units
             << " " << a.changeUnits << " " << a.currentUnits << " " << a.contract << " " << a.unitCost << "}";
}

DupAmounts dupAmountsOf(const JCCostRecord& c) {
  return {c.OriginalBudget.value().toString(),
          c.ChangeOrders.value().toString(),
          c.CurrentBudget.value().toString(),
          c.PriorMonthBudget.value().toString(),
          c.OriginalUnitBudget.value().toString(),
          c.ChangeOrderUnits.value().toString(),
          c.CurrentUnitBudget.value().toString(),
          c.OriginalContract.value().toString(),
          c.UnitCost.value().toString()};
}

// These repeat what the fixture stores for 0100 L A01: 500 plus 100 of change orders makes 600, 10
// plus 2 units makes 12, and 600 over 12 units is the 50 unit cost. Change them together with the
// fixture.
const DupAmounts kLaborAmounts{"500.00", "100.00", "600.00", "550.00", "10.00", "2.00", "12.00", "0.00", "50.0000"};
// The subcontract line has a contract amount and no units, which lets the Zero case show that the
// contract is kept while the budgets are cleared.
const DupAmounts kSubAmounts{"9000.00", "0.00", "9000.00", "0.00", "0.00", "0.00", "0.00", "9000.00", "0.0000"};

class DuplicateCodesTest : public BudgetCompany {
 protected:
  // J1: 0100 L and 0200 S in group A01 (the labour line with posted
  // figures, the subcontract line with its contract), 0300 M in A02 and
  // 0100 L already in B01; J2 has a line of its own.
  DuplicateCodesTest() {
    addJob("J1", "");
    addJob("J2", "");
    // The window lists this line as 0100LA01: the code, the type and the group code run together.
    // The tests name lines by that mask.
    addLine("J1", "0100", "L", [](JCCostRecord& c) {
      c.GroupCode = "A01";
      c.Description = "Forms labour";
      c.OriginalBudget = Decimal(500);
      c.ChangeOrders = Decimal(100);
      c.CurrentBudget = Decimal(600);
      c.PriorMonthBudget = Decimal(550);
      c.OriginalUnitBudget = Decimal(10);
      c.ChangeOrderUnits = Decimal(2);
      c.CurrentUnitBudget = Decimal(12);
      c.UnitCost = Decimal(50);
      c.ControlAccount = "5101";
      dupFillPosted(c);
    });
    addLine("J1", "0200", "S", [](JCCostRecord& c) {
      c.GroupCode = "A01";
      c.Description = "Rebar subcontract";
      c.OriginalBudget = Decimal(9000);
      c.CurrentBudget = Decimal(9000);
      c.OriginalContract = Decimal(9000);
      c.VendorNo = 17;
      c.ContractNumber = "SC-1";
    });
    // This line is outside group A01, so a copy by group code must pass it over, while a copy of
    // all lines takes it.
    addLine("J1", "0300", "M", [](JCCostRecord& c) { c.GroupCode = "A02"; });
    // This line already occupies the mask that 0100 L A01 would get when copied to B01, which
    // forces an insert to fail.
    addLine("J1", "0100", "L", [](JCCostRecord& c) {
      c.GroupCode = "B01";
      c.Description = "Already there";
    });
    // It has the same mask as a line of J1, so only the job tells them apart. It must neither be
    // listed nor copied when J1 is worked on.
    addLine("J2", "0100", "L", [](JCCostRecord& c) { c.GroupCode = "A01"; });
  }

  void openWindow() {
    must(driver_->start([] {
      // The job is set before the procedure opens, since the window works on the lines of the job
      // in this field.
      vlt::suite::JobField() = "J1";
      openProcedure("DuplicateCodes");
    }));
    ASSERT_EQ(driver_->top()->title, "Duplicate Cost Code Budgets");
  }

  // Returns the first column, which holds the entry mask, in the order the list shows it.
  std::vector<std::string> codes(const char* list) {
    std::vector<std::string> shown;
    for (const auto& row : must(driver_->control(list)).rows) shown.push_back(row.at(0).text);
    return shown;
  }

  std::string messageText() { return must(driver_->control("?Text")).text; }
  // Gives the icon of the first image in the top window, or empty text when it has none. A window
  // must be open when this is called.
  std::string messageIcon() {
    const std::optional<vlt::ui::WindowSnapshot> box = driver_->top();
    for (const vlt::ui::ControlSnapshot& control : box->controls)
      if (control.kind == vlt::ui::ControlKind::Image) return control.icon;
    return "";
  }

  static int linesOf(const std::string& job) {
    int count = 0;
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    JCCost.clear();
    // With the buffer cleared and only the job set, the read starts at the job's first line. It
    // ends at the first line of another job or at the end of the file. The stored job is clipped
    // because the field can be padded with blanks.
    JCC.JobID = job;
    if (JCCost.setFrom(JCCostFile::KEYJOBID) == 0)
      while (JCCost.next() == 0 && vlt::clip(JCC.JobID.str()) == job) ++count;
    return count;
  }

  // Answers the amounts question and the closing message; the window stays.
  void proceedWith(const char* amounts) {
    // The closing message is left on top, so the caller can check its text and icon and then
    // answer OK. After "&Cancel" there is no such message and the window itself is on top again.
    must(driver_->press("?Proceed"));
    ASSERT_EQ(driver_->top()->title, "Duplicate Budget Amounts?");
    must(driver_->answer(amounts));
  }
};

// Of the four lines of J1, 0100LA01 and 0100LB01 both lead to 0100LB01, which exists. 0200SA01 and
// 0300MA02 lead to free masks, so two inserts fail and two succeed.
TEST_F(DuplicateCodesTest, AllLinesUnderB01FailWhereTheLineExistsAndTheRestAreCountedAndReloaded) {
  openWindow();
  EXPECT_FALSE(must(driver_->control("?SourceGroup")).enabled);
  EXPECT_FALSE(must(driver_->control("?AvailableList")).enabled);
  // All four lines of J1 appear in mask order, and the line of J2 does not.
  EXPECT_EQ(codes("?AvailableList"), (std::vector<std::string>{"0100LA01", "0100LB01", "0200SA01", "0300MA02"}));
  must(driver_->type("?TargetGroup", "B01"));
  must(driver_->pickRadio("Duplicate All Budgets"));
  EXPECT_FALSE(must(driver_->control("?SourceGroup")).enabled);
  must(driver_->press("?Proceed"));
  EXPECT_EQ(messageText(),
            "This process will create exact duplicates of\nthe indicated budgets, with the exception of\nthe group "
            "code, which will be B01 on the\nnew budget.\n\nWould you like to create the new budgets with\nthe same "
            "budget amounts, or with zero budgets?");
  must(driver_->answer("&Keep Amount"));
  // 0100 L A01 would become the existing 0100 L B01, which cannot copy onto itself either.
  for (int failure = 0; failure < 2; ++failure) {
    // Each failed insert stops with its own message, which must be answered before the run goes
    // on. Only the end of the text is compared.
    EXPECT_TRUE(messageText().ends_with(" Inserting JCCost")) << messageText();
    must(driver_->answer("OK"));
  }
  EXPECT_EQ(driver_->top()->title, "Process Complete");
  // Failures along the way do not change the icon: the tick depends on lines having been created.
  // The count in the text covers successful inserts only.
  EXPECT_EQ(messageIcon(), vlt::ui::iconName(vlt::ui::Icon::Tick));
  EXPECT_EQ(messageText(), "The process has been completed, 2 new\nbudget codes have been created.");
  must(driver_->answer("OK"));

  // The window has read the lines again, so the two copies show up as available and could serve as
  // sources in a further run.
  EXPECT_EQ(codes("?AvailableList"),
            (std::vector<std::string>{"0100LA01", "0100LB01", "0200SA01", "0200SB01", "0300MA02", "0300MB01"}));
  EXPECT_TRUE(codes("?SelectedList").empty());
  // The failed insert must not have overwritten the line that was there first.
  EXPECT_EQ(storedLine("J1", "0100LB01").Description.str(), "Already there");
  const JCCostRecord sub = storedLine("J1", "0200SB01");
  EXPECT_EQ(dupAmountsOf(sub), kSubAmounts);
  EXPECT_EQ(sub.VendorNo, 17u);
  EXPECT_EQ(sub.ContractNumber.str(), "SC-1");
  // The record ID holds the job filled to 10 characters, the code filled to 10, the type and the
  // group code. A copy therefore needs it rebuilt with the new group.
  EXPECT_EQ(sub.RecordID.str(), "J1        0200      SB01");
  // The primary ID must be a new one, because a copied one would give two lines the same identity.
  EXPECT_NE(sub.PrimaryRecordID, storedLine("J1", "0200SA01").PrimaryRecordID);
  // Four lines plus two copies make six, and J2 still has its single line.
  EXPECT_EQ(linesOf("J1"), 6);
  EXPECT_EQ(linesOf("J2"), 1);
}

TEST_F(DuplicateCodesTest, OneGroupIsCopiedWithKeptOrZeroAmountsAndNoPostedFigures) {
  struct Case {
    const char* answer;
    DupAmounts labor, sub;
  };
  // Zero clears budgets, change orders, the prior month and the units, but the unit cost of 50
  // stays.
  const DupAmounts zeroLabor{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "50.0000"};
  // The contract amount of 9000 also survives Zero, although the budget beside it is cleared.
  const DupAmounts zeroSub{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "9000.00", "0.0000"};
  const Case cases[] = {{"&Keep Amount", kLaborAmounts, kSubAmounts}, {"&Zero Amount", zeroLabor, zeroSub}};
  for (const Case& c : cases) {
    // Both rounds copy to the same masks, so the copies of the Keep round are removed before the
    // Zero round, or its inserts would fail as duplicates. In the first round the fetch finds
    // nothing and the removal is skipped.
    for (const char* mask : {"0100LA02", "0200SA02"}) {
      JCCost.clear();
      JCC.JobID = "J1";
      JCC.EntryMask = mask;
      if (JCCost.fetch(JCCostFile::KEYJOBCODETYPE) == 0) {
        ASSERT_EQ(JCCost.remove(), 0);
      }
    }
    openWindow();
    must(driver_->type("?TargetGroup", "A02"));
    must(driver_->pickRadio("Duplicate Budgets containing Group Code:"));
    // Choosing this mode enables the source field, which has to happen before a group can be typed
    // into it.
    EXPECT_TRUE(must(driver_->control("?SourceGroup")).enabled);
    must(driver_->type("?SourceGroup", "A01"));
    proceedWith(c.answer);
    EXPECT_EQ(messageText(), "The process has been completed, 2 new\nbudget codes have been created.") << c.answer;
    must(driver_->answer("OK"));
    must(driver_->press("?Close"));
    // The session must have ended before the stored lines are read and before the next round
    // starts another window.
    must(driver_->wait());

    const JCCostRecord labor = storedLine("J1", "0100LA02");
    EXPECT_EQ(dupAmountsOf(labor), c.labor) << c.answer;
    EXPECT_EQ(dupAmountsOf(storedLine("J1", "0200SA02")), c.sub) << c.answer;
    EXPECT_EQ(labor.Description.str(), "Forms labour");
    EXPECT_EQ(labor.ControlAccount.str(), "5101");
    // The source line had a value in each of these figures, so a zero here means that the copy
    // dropped it, under Keep as well as under Zero.
    for (const auto& [name, value] : dupPostedFigures(labor)) EXPECT_TRUE(value.isZero()) << name << " " << c.answer;
    // The source keeps what was posted to it.
    for (const auto& [name, value] : dupPostedFigures(storedLine("J1", "0100LA01")))
      EXPECT_FALSE(value.isZero()) << name;
    EXPECT_EQ(linesOf("J1"), 6) << "the A02 line is no source";
  }
}

TEST_F(DuplicateCodesTest, PickedLinesAndTheZeroAndOneMessages) {
  openWindow();
  must(driver_->pickRadio("Duplicate Selected Budgets"));
  EXPECT_TRUE(must(driver_->control("?AvailableList")).enabled);
  must(driver_->type("?TargetGroup", "C01"));
  // The target group is already filled in, so the empty selection is what stops the run.
  must(driver_->press("?Proceed"));
  EXPECT_EQ(driver_->top()->title, "No Budgets Selected");
  EXPECT_EQ(messageText(), "Please select which budgets should be duplicated.");
  must(driver_->answer("OK"));

  // Moving everything there and back must lose no line: all four are available again.
  must(driver_->press("?MoveAll"));
  EXPECT_TRUE(codes("?AvailableList").empty());
  must(driver_->press("?RemoveAll"));
  EXPECT_EQ(codes("?AvailableList").size(), 4u);
  // Row 3 is 0200SA01. It is moved first and 0100LA01 second, yet the selected list shows them in
  // mask order and not in the order they were picked.
  must(driver_->activate("?AvailableList", 3));  // a double click moves the row
  must(driver_->pick("?AvailableList", 1));
  must(driver_->press("?MoveOne"));
  EXPECT_EQ(codes("?SelectedList"), (std::vector<std::string>{"0100LA01", "0200SA01"}));
  EXPECT_EQ(codes("?AvailableList"), (std::vector<std::string>{"0100LB01", "0300MA02"}));
  // Taking 0100LA01 back returns it to its place in the available list and leaves 0200SA01 as the
  // only source. The run therefore creates one line and uses the singular message.
  must(driver_->pick("?SelectedList", 1));
  must(driver_->press("?RemoveOne"));
  EXPECT_EQ(codes("?AvailableList"), (std::vector<std::string>{"0100LA01", "0100LB01", "0300MA02"}));
  proceedWith("&Zero Amount");
  EXPECT_EQ(messageIcon(), vlt::ui::iconName(vlt::ui::Icon::Tick));
  EXPECT_EQ(messageText(), "The process has been completed, one new\nbudget code has been created.");
  must(driver_->answer("OK"));
  EXPECT_EQ(storedLine("J1", "0200SC01").OriginalContract.value().toString(), "9000.00");
  // Four lines plus the one copy, 0200SC01.
  EXPECT_EQ(linesOf("J1"), 5);

  must(driver_->pickRadio("Duplicate Budgets containing Group Code:"));
  // No line has this group, so the run finishes normally with nothing to copy. It says so with
  // another icon, and the count stays at five.
  must(driver_->type("?SourceGroup", "Z99"));
  proceedWith("&Keep Amount");
  EXPECT_EQ(messageIcon(), vlt::ui::iconName(vlt::ui::Icon::Exclamation));
  EXPECT_EQ(messageText(), "The process has been completed; however, no new\nbudget codes were created.");
  must(driver_->answer("OK"));
  EXPECT_EQ(linesOf("J1"), 5);
}

TEST_F(DuplicateCodesTest, RefusalsAndCancelWriteNothing) {
  openWindow();
  must(driver_->press("?Proceed"));  // no target group: back to it
  EXPECT_TRUE(must(driver_->control("?TargetGroup")).focused);
  EXPECT_EQ(driver_->top()->title, "Duplicate Cost Code Budgets");

  // The source field still holds the target though all lines are asked for.
  must(driver_->pickRadio("Duplicate Budgets containing Group Code:"));
  // The code is typed while this mode is chosen, because the field is disabled under Duplicate All
  // Budgets. Switching the mode afterwards leaves the text in it.
  must(driver_->type("?SourceGroup", "A01"));
  must(driver_->pickRadio("Duplicate All Budgets"));
  must(driver_->type("?TargetGroup", "A01"));
  must(driver_->press("?Proceed"));
  EXPECT_EQ(driver_->top()->title, "Invalid Selections");
  EXPECT_EQ(messageText(), "The Source Group Code cannot be the\nsame as the Target Group Code.");
  must(driver_->answer("OK"));

  // A new target removes the clash with A01, so the emptied source field is the only thing left to
  // refuse.
  must(driver_->type("?TargetGroup", "B02"));
  must(driver_->pickRadio("Duplicate Budgets containing Group Code:"));
  must(driver_->type("?SourceGroup", ""));
  must(driver_->press("?Proceed"));
  EXPECT_TRUE(must(driver_->control("?SourceGroup")).focused);

  must(driver_->pickRadio("Duplicate All Budgets"));
  // The source is still empty here, which does not matter when all lines are copied, so the
  // amounts question appears. Cancel at that question goes back to the window without a closing
  // message.
  proceedWith("&Cancel");
  EXPECT_EQ(driver_->top()->title, "Duplicate Cost Code Budgets");
  must(driver_->press("?Close"));
  must(driver_->wait());
  // The count is still the four lines of the fixture after three refusals and one cancelled run.
  EXPECT_EQ(linesOf("J1"), 4);
}

TEST_F(DuplicateCodesTest, WithoutATransactionInTimeNothingIsWritten) {
  // This transaction holds the cost file for as long as the run tries to start its own, so the run
  // has to give up.
  vlt::data::Transaction other(std::chrono::seconds(1), {&JCCost});  // another user writing
  ASSERT_EQ(other.begin(), 0);
  DuplicateRun run;
  must(driver_->start([&] {
    // The result is captured by reference and assigned only when the call returns, after the error
    // message is answered. It must not be read before wait().
    run = duplicateBudgetLines({"C01", DuplicateMode::All, "", true, {"J1        0300      MA02"}});
  }));
  EXPECT_EQ(driver_->top()->title, "Transaction Framing Error");
  must(driver_->answer("OK"));
  must(driver_->wait());
  // The blocking transaction is ended before the lines are counted.
  ASSERT_EQ(other.rollback(), 0);
  // The result itself reports that the run never started, so a caller can tell this from a run
  // that found nothing to copy.
  EXPECT_FALSE(run.started);
  EXPECT_EQ(linesOf("J1"), 4);
}

}  // namespace
}  // namespace vltjc::test
