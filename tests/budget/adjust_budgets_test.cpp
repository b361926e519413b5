// Scaling imported budgets by a percentage: the row rule and the all-lines
// rule, rounding, the percentage's limits, the row-by-row editing of the
// list, the session's percentage and a transaction that cannot start.
#include "budget/adjust_budgets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "budget_fixture.h"
#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "platform/data/transaction.h"
#include "platform/suite/data_globals.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::testing::must;

// Amounts are parsed from text so that a value such as 1.25 reaches the rounding rule as written,
// not as a binary fraction.
Decimal adjAmount(const char* text) { return Decimal::parse(text).value(); }

// Figures of a line are kept as text, so a comparison also checks the number of decimals: "1100"
// would not equal "1100.00". The order original, current, contract, percent is the one the braces
// in the tests rely on.
struct AdjFigures {
  std::string original, current, contract, percent;
  friend bool operator==(const AdjFigures&, const AdjFigures&) = default;
};

// GoogleTest finds this operator through the argument's namespace and prints the four figures when
// a comparison fails; without it the failure message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const AdjFigures& f) {
  return out << "{" << f.original << " " << f.current << " " << f.contract << " " << f.percent << "}";
}

AdjFigures adjFiguresOf(const JCCostRecord& c) {
  return {c.OriginalBudget.value().toString(), c.CurrentBudget.value().toString(),
          c.OriginalContract.value().toString(), c.ModifyPercent.value().toString()};
}

// Calls the row rule on a record in memory, with no table or window. Each line starts with
// original 900, current 1,100 and contract 700, so a line that was left as it was can be told from
// one that was computed.
TEST(AdjustLineBudgets, TheOriginalBudgetIsTheScaledImportValueAndTheCurrentAddsChangeOrders) {
  struct Case {
    const char *importValue, *changeOrders, *percent;
    bool fits;
    const char *original, *current;
  };
  // Traced for the first case: 1000.00 x 110 % = 1100.00, and 200.00 of change orders make the
  // current budget 1300.00. For 1.25 at 50 % the product 0.625 becomes 0.63. In the last case the
  // product is about ten times an import value that already has 13 digits before the point: the
  // call returns false and both figures stay. A line without import value also stays, yet returns
  // true.
  const Case cases[] = {
      {"1000.00", "200.00", "110", true, "1100.00", "1300.00"},
      {"1000.00", "200.00", "0", true, "0.00", "200.00"},
      {"1000.00", "200.00", "-50", true, "-500.00", "-300.00"},
      {"1.25", "0.00", "50", true, "0.63", "0.63"},          // half a cent away from zero
      {"-1.25", "0.00", "50", true, "-0.63", "-0.63"},       // and below zero too
      {"0.00", "200.00", "110", true, "900.00", "1100.00"},  // no import value: as it was
      {"9999999999999.99", "0.00", "999.99", false, "900.00", "1100.00"},
  };
  for (const Case& c : cases) {
    JCCostRecord line;
    line.ImportValue = adjAmount(c.importValue);
    line.ChangeOrders = adjAmount(c.changeOrders);
    line.OriginalBudget = Decimal(900);
    line.CurrentBudget = Decimal(1100);
    line.OriginalContract = Decimal(700);
    EXPECT_EQ(adjustLineBudgets(line, adjAmount(c.percent)), c.fits) << c.importValue << " " << c.percent;
    EXPECT_EQ(line.OriginalBudget.value().toString(), c.original) << c.importValue << " " << c.percent;
    EXPECT_EQ(line.CurrentBudget.value().toString(), c.current) << c.importValue << " " << c.percent;
    // The row rule leaves the contract alone in every case, unlike the all-lines rule, which the
    // Adjust All test below expects to set it.
    EXPECT_EQ(line.OriginalContract.value().toString(), "700.00");
  }
}

// The lines are written on the test's thread before a window opens. The first line's original
// budget of 900 differs from its import value of 1,000, so a budget computed from the wrong one of
// the two would show.
class AdjustBudgetsTest : public BudgetCompany {
 protected:
  // J1: 0100 L imported at 1,000.00 with 200.00 of change orders, 0200 M
  // without import value, 0300 S imported at 1.25; J2 has an imported line.
  AdjustBudgetsTest() {
    addJob("J1", "");
    // The second job is there to prove that adjusting J1 does not reach the lines of another job.
    addJob("J2", "");
    addLine("J1", "0100", "L", [](JCCostRecord& c) {
      c.ImportValue = Decimal(1000);
      c.ChangeOrders = Decimal(200);
      c.OriginalBudget = Decimal(900);
      c.CurrentBudget = Decimal(1100);
      c.OriginalContract = Decimal(700);
    });
    addLine("J1", "0200", "M", [](JCCostRecord& c) {
      c.OriginalBudget = Decimal(300);
      c.CurrentBudget = Decimal(300);
    });
    addLine("J1", "0300", "S", [](JCCostRecord& c) { c.ImportValue = adjAmount("1.25"); });
    addLine("J2", "0100", "L", [](JCCostRecord& c) { c.ImportValue = Decimal(1000); });
  }

  // Opens the window on J1. The job is handed over in the JCHeader buffer, since openProcedure
  // gets no more than a name, so the fetch has to come first. An ASSERT that fails inside the
  // lambda leaves the lambda, not the test.
  void openWindow(int enterTab = 0) {
    must(driver_->start([enterTab] {
      vlt::suite::ENTERTAB() = static_cast<std::uint8_t>(enterTab);
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = "J1";
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      openProcedure("AdjustBudgets");
    }));
    ASSERT_EQ(driver_->top()->title, "Adjust Imported Cost Code Budgets");
  }

  // Rows and columns count from 1, as the driver's pick does, hence the two subtractions: cell(1,
  // 4) reads rows.at(0).at(3). A position outside the list throws instead of reading past the end.
  std::string cell(int row, int column) {
    return vlt::ui::trimmed(must(driver_->control("?List"))
                                .rows.at(static_cast<std::size_t>(row - 1))
                                .at(static_cast<std::size_t>(column - 1))
                                .text);
  }
  std::string messageText() { return must(driver_->control("?Text")).text; }
};

// Walks one editing session through its keys: Tab, Down and Enter save and go to the next row, Up
// saves and goes to the previous one, Esc ends the editing without saving, and closing the window
// saves the open cell. The steps build on each other, because each key leaves the editing on the
// row the next step types into.
TEST_F(AdjustBudgetsTest, APercentTypedInARowRecomputesItAndEditingMovesOnRowByRow) {
  openWindow();
  EXPECT_EQ(cell(1, 1), "0100L");
  EXPECT_FALSE(must(driver_->control("?ModifyPercent")).visible);
  must(driver_->pick("?List", 1));
  must(driver_->press("?AdjustHighlighted"));
  must(driver_->type("?ModifyPercent", "110"));
  must(driver_->key("Tab", "?ModifyPercent"));
  // 1,000.00 x 110 % = 1,100.00, plus 200.00 of change orders = 1,300.00; the contract keeps its
  // 700.00. The stored row is checked first, then the list, which must show the same figures.
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0100L")), (AdjFigures{"1100.00", "1300.00", "700.00", "110.00"}));
  EXPECT_EQ(cell(1, 4), "1,100.00");
  EXPECT_EQ(cell(1, 5), "1,300.00");
  // Editing went on with the next row.
  EXPECT_TRUE(must(driver_->control("?ModifyPercent")).focused);
  EXPECT_EQ(must(driver_->control("?List")).selection, 2);

  must(driver_->type("?ModifyPercent", "50"));  // no import value: only the percentage is kept
  must(driver_->key("Down", "?ModifyPercent"));
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0200M")), (AdjFigures{"300.00", "300.00", "0.00", "50.00"}));
  EXPECT_EQ(must(driver_->control("?List")).selection, 3);

  must(driver_->type("?ModifyPercent", "-50"));
  must(driver_->key("Up", "?ModifyPercent"));
  // 1.25 x -50 % = -0.625, rounded away from zero to -0.63. Up then leads from row 3 back to row
  // 2, the row the refused percentage below is typed in.
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0300S")), (AdjFigures{"-0.63", "-0.63", "0.00", "-50.00"}));
  EXPECT_EQ(must(driver_->control("?List")).selection, 2);

  // 1,000 % cannot be kept by the line: refused as it is typed.
  must(driver_->type("?ModifyPercent", "1000"));
  EXPECT_FALSE(must(driver_->control("?ModifyPercent")).error.empty());
  // After the refusal the cell shows the 50.00 saved for this row earlier, so Esc has nothing of
  // the refused entry to leave behind.
  EXPECT_EQ(must(driver_->control("?ModifyPercent")).value, "50.00");
  must(driver_->key("Esc", "?ModifyPercent"));
  EXPECT_FALSE(must(driver_->control("?ModifyPercent")).visible);
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0200M")).percent, "50.00");

  // Enter saves and goes on as well; leaving the list saves without asking.
  must(driver_->pick("?List", 1));
  must(driver_->press("?AdjustHighlighted"));
  must(driver_->type("?ModifyPercent", "0"));
  must(driver_->key("Enter", "?ModifyPercent"));
  // Zero is a percentage like any other here: the original budget becomes 0.00 and the current one
  // is left with the 200.00 of change orders.
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0100L")), (AdjFigures{"0.00", "200.00", "700.00", "0.00"}));
  // Enter has moved the editing to row 2, so this percentage belongs to 0200M. No key follows it;
  // closing the window is what saves it.
  must(driver_->type("?ModifyPercent", "10"));
  must(driver_->press("?Close"));
  must(driver_->wait());
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0200M")).percent, "10.00");
  EXPECT_TRUE(driver_->finished());
}

// With ENTERTAB set, Enter does the work of Tab. The row has a single cell to edit, so leaving it
// must save the row and not merely move the focus.
TEST_F(AdjustBudgetsTest, EnterActingAsTabStillSavesTheOnlyCellAndMovesOn) {
  openWindow(1);
  must(driver_->activate("?List", 3));  // a double click edits the row
  must(driver_->type("?ModifyPercent", "50"));
  must(driver_->key("Enter", "?ModifyPercent"));
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0300S")).original, "0.63");
  // The last row: the editing stops there.
  EXPECT_FALSE(must(driver_->control("?ModifyPercent")).visible);
}

// Runs the all-lines rule through its window: a missing percentage, a refused one, a good one, and
// a second visit that is cancelled. The figures are read back after each outcome that could have
// written.
TEST_F(AdjustBudgetsTest, AdjustAllScalesEveryImportedLineAndKeepsThePercentForTheSession) {
  openWindow();
  must(driver_->press("?AdjustAll"));
  ASSERT_EQ(driver_->top()->title, "Adjust All Codes");
  must(driver_->press("?Proceed"));
  EXPECT_EQ(driver_->top()->title, "No Percentage Entered");
  EXPECT_EQ(messageText(), "Please enter an Adjustment Percentage.");
  must(driver_->answer("OK"));
  // Proceeding without a percentage has only shown the message; the line still has the figures the
  // fixture gave it.
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0100L")), (AdjFigures{"900.00", "1100.00", "700.00", "0.00"}));
  must(driver_->type("?AdjustmentPercent", "1000"));
  EXPECT_FALSE(must(driver_->control("?AdjustmentPercent")).error.empty());
  EXPECT_EQ(must(driver_->control("?AdjustmentPercent")).value, "0.00");
  must(driver_->type("?AdjustmentPercent", "110"));
  must(driver_->press("?Proceed"));
  EXPECT_EQ(driver_->top()->title, "Finished");
  EXPECT_EQ(messageText(), "Process Complete");
  must(driver_->answer("OK"));
  EXPECT_EQ(driver_->top()->title, "Adjust Imported Cost Code Budgets");
  EXPECT_EQ(cell(1, 3), "1,000.00");
  EXPECT_EQ(cell(1, 5), "1,100.00");  // the list shows the new figures
  // The all-lines rule sets original, current and contract alike to the scaled import value,
  // 1,000.00 x 110 % = 1,100.00. The 200.00 of change orders are not added, where the row rule
  // would give a current budget of 1,300.00.
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0100L")), (AdjFigures{"1100.00", "1100.00", "1100.00", "110.00"}));
  // Without an import value not even the percentage is written, whereas typing one in the row does
  // keep it.
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0200M")), (AdjFigures{"300.00", "300.00", "0.00", "0.00"}));
  // 1.25 x 110 % = 1.375, rounded to 1.38 in all three figures.
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0300S")), (AdjFigures{"1.38", "1.38", "1.38", "110.00"}));
  EXPECT_EQ(adjFiguresOf(storedLine("J2", "0100L")).original, "0.00");

  must(driver_->press("?AdjustAll"));
  // The second visit offers the percentage of the first run. The -20 typed next is followed by
  // Cancel, so the line must still show 1,100.00.
  EXPECT_EQ(must(driver_->control("?AdjustmentPercent")).value, "110.00");
  must(driver_->type("?AdjustmentPercent", "-20"));
  must(driver_->press("?Cancel"));
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0100L")).original, "1100.00");
  must(driver_->press("?Close"));
  must(driver_->wait());
}

// A transaction held on the test's thread keeps the one in the driver's session from starting. The
// function is called directly, without its window, so that its result can be examined.
TEST_F(AdjustBudgetsTest, WithoutATransactionInTimeNothingIsWritten) {
  vlt::data::Transaction other(std::chrono::seconds(1), {&JCCost});  // another user writing
  ASSERT_EQ(other.begin(), 0);
  AdjustAllRun run;
  // The lambda writes to run by reference; it may be read only after the wait below, when the
  // session's work has ended.
  must(driver_->start([&] { run = adjustAllBudgets("J1", Decimal(110)); }));
  EXPECT_EQ(driver_->top()->title, "Transaction Framing Error");
  must(driver_->answer("OK"));
  must(driver_->wait());
  // The blocking transaction is given up before the line is read back, so the figures compared are
  // those of the table and not of an open transaction.
  ASSERT_EQ(other.rollback(), 0);
  EXPECT_FALSE(run.started);
  EXPECT_EQ(adjFiguresOf(storedLine("J1", "0100L")), (AdjFigures{"900.00", "1100.00", "700.00", "0.00"}));
}

}  // namespace
}  // namespace vltjc::test
