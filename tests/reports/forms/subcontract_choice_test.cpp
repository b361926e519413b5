/*
 * Runs the choice of a subcontract line in a driven session and checks the form keys it leaves
 * behind. A filter handed over with DecimalVariable at 1 settles the choice without a list; at 0
 * the user picks from one. The session's callback copies its results into the fixture's members,
 * and a test reads them after waiting for the session to end. The last test fills the budgets in
 * words by the same route.
 */
#include "reports/forms/subcontract_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/tables/ap.h"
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

// Vendor 12 has three subcontract lines and a material line on J1; vendor 13
// one subcontract line between them.
class SubcontractChoice : public ::testing::Test {
 protected:
  SubcontractChoice()
      : company({&JCHeaderTable::def(), &JCCostTable::def(), &APVendorTable::def(), &USERFILETable::def(),
                 &PREmpTable::def(), &JCManagerTable::def()}),
        driver(ui::SessionOptions{.userId = "ADM", .company = company.folder()}) {
    test::aJob("J1").insert();
    auto line = [](const char* code, const char* type, std::uint32_t vendor, int budget, const std::string& memo) {
      auto builder = test::aBudgetLine("J1", code, type)
                         .with(&JCCostRecord::VendorNo, vendor)
                         .with(&JCCostRecord::Description, std::string("Work ") + code)
                         .with(&JCCostRecord::Memo, memo)
                         .withBudget(Decimal(budget));
      builder.insert();
      return builder;
    };
    first = line("0100", "S", 12, 1000, "Frame");
    line("0150", "M", 12, 50, "Studs");
    line("0200", "S", 13, 70, "Other vendor");
    second = line("0300", "S", 12, 200, "Walls");
    third = line("0400", "S", 12, 30, "two|words");
  }

  // Hands `filter` over (DecimalVariable 1) and chooses in the session.
  void handOver(const std::string& filter) {
    // Reset for each run, so that a later 0 or 1 comes from this call and not from an earlier one
    // in the same test.
    chosen = -1;
    // The filter is captured by value because the session can outlast this call: with an unknown
    // line it is still waiting on its message when handOver returns.
    must(driver.start([this, filter] {
      suite::DecimalVariable() = Decimal(1);
      suite::REPORTFILTER() = filter;
      chosen = chooseSubcontractLine() ? 1 : 0;
      keys = formKeys();
      filterAfter = suite::REPORTFILTER().str();
    }));
  }

  // Declared ahead of the driver, because members are initialised in this order and the driver
  // takes the company's folder.
  test::TempCompany company;
  ui::Driver driver;
  // Empty builders stand here until the constructor's body assigns the inserted lines, whose
  // record ids and entry masks the tests then use.
  test::BudgetLineBuilder first = test::aBudgetLine("", "", "");
  test::BudgetLineBuilder second = test::aBudgetLine("", "", "");
  test::BudgetLineBuilder third = test::aBudgetLine("", "", "");
  FormKeys keys;
  int chosen = -1;  // -1 until the choosing has returned
  std::string filterAfter;
};

TEST_F(SubcontractChoice, ACombinedHandOverGathersTheVendorsSubcontractLinesOfTheJob) {
  // The word and its two blanks before the record id ask for the gathering; a bare record id, as
  // in the next test, gives that one line.
  const std::string filter = "Combined  " + second.recordId();
  handOver(filter);
  must(driver.wait());
  EXPECT_EQ(chosen, 1);
  // Three line breaks follow each gathered entry, the last one too.
  const std::string breaks = "\r\n\r\n\r\n";
  EXPECT_EQ(keys.MemoText, "(" + first.entryMask() + ") Work 0100\r\nFrame" + breaks + "(" + second.entryMask() +
                               ") Work 0300\r\nWalls" + breaks + "(" + third.entryMask() +
                               ") Work 0400\r\ntwo\r\nwords" + breaks);
  // 1000 + 200 + 30, without the material line's 50 and the other vendor's 70.
  EXPECT_EQ(keys.OriginalContract, Decimal(1230));
  EXPECT_EQ(keys.RecordChosen, 1);
  // The contract stays the line that was handed over, 0300, although 0100 comes first in the
  // gathered text.
  EXPECT_EQ(clip(keys.PrintContract), clip(second.recordId()));
  EXPECT_EQ(filterAfter, clip(filter));  // left as found
}

TEST_F(SubcontractChoice, ASingleLineGivesItsMemoWithLineBreaksAndItsBudget) {
  handOver(third.recordId());
  must(driver.wait());
  EXPECT_EQ(chosen, 1);
  // The bar in the stored memo becomes a line break. A single line gets no entry mask, description
  // or closing breaks.
  EXPECT_EQ(keys.MemoText, "two\r\nwords");
  EXPECT_EQ(keys.OriginalContract, Decimal(30));
  EXPECT_EQ(clip(keys.PrintContract), clip(third.recordId()));

  // A memo that grows past 3000 characters with its line breaks is cut there.
  const std::string longMemo = std::string(2990, 'a') + "|||||||||";
  // The stored memo has 2990 + 9 = 2999 characters. Each bar turns into two, which makes 3008, so
  // the cut at 3000 leaves 10 characters after the letters: five whole line breaks.
  test::aBudgetLine("J1", "0500", "S").with(&JCCostRecord::Memo, longMemo).insert();
  // This builder is not inserted; it serves to spell the record id of the line stored above.
  handOver(test::aBudgetLine("J1", "0500", "S").recordId());
  must(driver.wait());
  EXPECT_EQ(keys.MemoText.size(), 3000u);
  EXPECT_EQ(keys.MemoText.substr(2990), "\r\n\r\n\r\n\r\n\r\n");
}

TEST_F(SubcontractChoice, ACombinedHandOverOfAnUnknownLineSaysSoAndChoosesNothing) {
  handOver("Combined  J9        9999S");
  // The choice has not returned yet: it waits behind this message, so OK must be answered before
  // the wait for the session's end.
  ASSERT_EQ(driver.top()->kind, "message");
  EXPECT_NE(must(driver.control("?Text")).text.find("does not exist"), std::string::npos);
  must(driver.answer("OK"));
  must(driver.wait());
  // Since handOver set -1, a 0 shows that the function did return, and returned false.
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(keys.RecordChosen, 0);
}

TEST_F(SubcontractChoice, WithoutAHandOverThePickedLineFillsTheTextAndAmountAndCancelChoosesNothing) {
  auto pick = [&] {
    chosen = -1;
    must(driver.start([&] {
      // Zero means that nothing was handed over, which leads to the list window instead of the
      // filter.
      suite::DecimalVariable() = Decimal(0);
      chosen = chooseSubcontractLine() ? 1 : 0;
      keys = formKeys();
    }));
  };
  pick();
  must(driver.press("?Cancel"));
  must(driver.wait());
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(keys.RecordChosen, 0);

  pick();
  must(driver.pick("?List", 1));  // J1's lines in code order: 0100 first
  must(driver.press("?Print"));
  must(driver.wait());
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(keys.MemoText, "Frame");
  EXPECT_EQ(keys.OriginalContract, Decimal(1000));
}

TEST_F(SubcontractChoice, BudgetsInWordsKeepTheirCents) {
  const struct {
    const char* amount;
    bool omitDollars;
    std::string words;
  } cases[] = {
      {"1234.05", false, "One Thousand Two Hundred Thirty Four and  5/100 Dollars"},
      {"0", false, "No/100 Dollars"},
      {"100000", false, "One Hundred Thousand and No/100 Dollars"},
      {"1234.50", true, "One Thousand Two Hundred Thirty Four and 50/100"},
      {"777777777.77", false,
       "Seven Hundred Seventy Seven Million Seven Hundred Seventy Seven Thousand Seven Hundred Seventy Seven "
       "and 77/100 Dollars"},
  };
  for (const auto& c : cases) {
    must(driver.start([&] {
      // Set for each case, so the flag of the case before does not carry over.
      SYS.OmitDollarsInWords = c.omitDollars ? 1 : 0;
      JCC.OriginalBudget = *Decimal::parse(c.amount);
      // A fixed second amount shows that the current budget gets its own words and follows the
      // same flag.
      JCC.CurrentBudget = Decimal(1);
      fillSubcontractWords();
      keys = formKeys();
    }));
    must(driver.wait());
    EXPECT_EQ(keys.OriginalBudgetInWords, c.words) << c.amount;
    EXPECT_EQ(keys.CurrentBudgetInWords, c.omitDollars ? "One and No/100" : "One and No/100 Dollars") << c.amount;
  }
}

}  // namespace
}  // namespace vlt::forms
