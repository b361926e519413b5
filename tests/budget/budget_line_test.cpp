// The budget-line rules: identity, the two amount rules, the department
// digits of each writer, and the audit texts of a changed line.
#include "budget/budget_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget_fixture.h"
#include "jobs/audit_log.h"
#include "platform/runtime/datetime.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;

// Takes the value without a check, so the text must be a valid number.
Decimal dec(const char* text) { return Decimal::parse(text).value(); }

// In RecordID the job and the code are each padded to ten characters, then type and group follow:
// "J1" takes eight blanks and "0100" six. The mask leaves out the job and closes the gap after the
// code. The last case fills both ten-character fields, so no padding shows.
TEST(BudgetLineIdentity, RecordIDIsFullWidthAndTheEntryMaskTrimmed) {
  struct Case {
    const char *job, *code, *type, *group, *recordId, *mask;
  };
  for (const Case& c : {Case{"J1", "0100", "L", "", "J1        0100      L", "0100L"},
                        Case{"J1", "0100", "S", "002", "J1        0100      S002", "0100S002"},
                        Case{"JOB0000001", "ABCDEFGHIJ", "B", "Z9", "JOB0000001ABCDEFGHIJBZ9", "ABCDEFGHIJBZ9"}}) {
    JCCostRecord line;
    line.JobID = c.job;
    line.CostCode = c.code;
    line.CostType = c.type;
    line.GroupCode = c.group;
    // Both IDs are built from the four parts above, so those must be set before this call.
    ComposeBudgetLineIDs(line);
    EXPECT_EQ(line.RecordID.str(), c.recordId) << c.code;
    EXPECT_EQ(line.EntryMask.str(), c.mask) << c.code;
  }
}

// The quotient is rounded to four places: 1000 / 3 gives 333.3333 and -100 / 6 gives -16.6667.
TEST(BudgetLineAmounts, UnitCostIsBudgetOverUnitsAndZeroWithoutUnits) {
  struct Case {
    const char *budget, *units, *unitCost;
  };
  for (const Case& c : {Case{"1000.00", "3.00", "333.3333"}, Case{"500.00", "0.00", "0.0000"},
                        Case{"-100.00", "6.00", "-16.6667"}, Case{"0.00", "4.00", "0.0000"}}) {
    JCCostRecord line;
    // A starting value that matches no expected result, so the zero-unit case passes only if the
    // cost is really set to zero and not just left alone.
    line.UnitCost = dec("9.9999");
    line.CurrentBudget = dec(c.budget);
    line.CurrentUnitBudget = dec(c.units);
    UnitCostFromBudget(line);
    EXPECT_EQ(line.UnitCost.value().toString(), c.unitCost) << c.budget << "/" << c.units;
  }
}

// The original and current budgets are worked out separately, each from its own units, and a
// budget whose units are zero keeps its amount. With 12.505 per unit, 12 units give 150.06, 3
// units give 37.515 and so 37.52, and -2 units give -25.01.
TEST(BudgetLineAmounts, AnEnteredUnitCostChangesOnlyBudgetsThatHaveUnits) {
  struct Case {
    const char *originalUnits, *currentUnits, *original, *current;
  };
  for (const Case& c : {Case{"0.00", "12.00", "700.00", "150.06"}, Case{"10.00", "0.00", "125.05", "900.00"},
                        Case{"0.00", "0.00", "700.00", "900.00"}, Case{"3.00", "-2.00", "37.52", "-25.01"}}) {
    JCCostRecord line;
    line.OriginalBudget = dec("700");
    line.CurrentBudget = dec("900");
    line.OriginalUnitBudget = dec(c.originalUnits);
    line.CurrentUnitBudget = dec(c.currentUnits);
    line.UnitCost = dec("12.505");
    BudgetsFromUnitCost(line);
    EXPECT_EQ(line.OriginalBudget.value().toString(), c.original) << c.originalUnits;
    EXPECT_EQ(line.CurrentBudget.value().toString(), c.current) << c.currentUnits;
  }
}

// The accounts split into segments of 1, 2 and 1 digits, with the department in the middle.
// BudgetForm puts the department in at its own length, so "7" shortens 5009 to 579 and "007"
// lengthens it to 50079, and it ignores "None". Import and ForcedDefaults fill exactly two places,
// padding "7" with a blank and cutting "007" to "00"; Import even takes "No" from "None".
TEST(DepartmentDigits, EachWriterPutsTheDepartmentInByItsOwnRule) {
  SystemsRecord company;
  company.UseDepartments = 1;
  company.AccountFormat = 2;
  company.AccountDigits1 = 1;
  company.AccountDigits2 = 2;
  company.AccountDigits3 = 1;
  using D = DepartmentDigits;
  struct Case {
    const char* department;
    D rule;
    const char* account;
  };
  for (const Case& c : {Case{"07", D::BudgetForm, "5079"},   Case{"07", D::Import, "5079"},
                        Case{"07", D::ForcedDefaults, "5079"}, Case{"7", D::BudgetForm, "579"},
                        Case{"7", D::Import, "57 9"},          Case{"7", D::ForcedDefaults, "57 9"},
                        Case{"007", D::BudgetForm, "50079"},   Case{"007", D::ForcedDefaults, "5009"},
                        Case{"None", D::BudgetForm, "5009"},   Case{"None", D::Import, "5No9"},
                        Case{"", D::BudgetForm, "5009"},       Case{"", D::ForcedDefaults, "5009"},
                        Case{"CON", D::Import, "5CO9"}})
    EXPECT_EQ(departmentAccount("5009", c.department, c.rule, company), c.account)
        << "'" << c.department << "' rule " << static_cast<int>(c.rule);

  // The first two segments keep "500". BudgetForm then appends the whole "07", while
  // ForcedDefaults has room for one digit and keeps just the "0".
  SystemsRecord third = company;  // the department is the last segment: nothing follows it
  third.AccountFormat = 3;
  EXPECT_EQ(departmentAccount("5009", "07", D::BudgetForm, third), "50007");
  EXPECT_EQ(departmentAccount("5009", "07", D::ForcedDefaults, third), "5000");

  // Either setting alone, departments switched off or account format 1, leaves the account as it
  // was under all three rules.
  SystemsRecord unused = company;
  unused.UseDepartments = 0;
  SystemsRecord otherFormat = company;
  otherFormat.AccountFormat = 1;
  for (const SystemsRecord* settings : {&unused, &otherFormat})
    for (const D rule : {D::BudgetForm, D::Import, D::ForcedDefaults})
      EXPECT_EQ(departmentAccount("5009", "07", rule, *settings), "5009");

  // Putting in "0707" uncut would give 12345678, 0707 and 99, which is 14 characters. The result
  // stops at 12, so the last segment is what gets lost.
  SystemsRecord wide = company;  // a longer department may not push the account past its field
  wide.AccountDigits1 = 8;
  wide.AccountDigits2 = 2;
  wide.AccountDigits3 = 2;
  EXPECT_EQ(departmentAccount("123456780099", "0707", D::BudgetForm, wide), "123456780707");
}

class BudgetLineAudit : public BudgetCompany {};

// The texts come back at full length and in a fixed field order, whatever order the fields were
// set in. The cut to 100 characters happens only when AuditLog stores them.
TEST_F(BudgetLineAudit, AChangedLineGivesOneTextPerFieldInOrderEachCutAt100) {
  JCCostRecord before;
  before.JobID = "J1";
  before.CostCode = "0100";
  before.CostType = "S";
  ComposeBudgetLineIDs(before);
  before.OriginalBudget = dec("1000");
  before.CurrentBudget = dec("1000");
  before.VendorNo = 42;
  before.ContractDate = vlt::date(3, 1, 2025);
  before.Description = "Framing";
  // Copied after the IDs are composed, so both records name the same line and differ only in the
  // fields set below. OriginalBudget is left alone and therefore gives no text.
  JCCostRecord after = before;
  after.Inactive = 1;  // listed last although set first
  after.ContractDate = 0;
  after.Description = std::string(90, 'D');
  after.VendorNo = 1234567;
  after.CurrentBudget = dec("-2500.5");
  after.OriginalContract = dec("1234567.891");

  const std::vector<std::string> texts = changedBudgetLineTexts("J1", before, after);
  const std::string head = "Job J1, Cost Code 0100S";
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], head + "; Changed Original Contract from 0.00 to 1,234,567.89");
  EXPECT_EQ(texts[1], head + "; Changed Current Budget from 1,000.00 to -2,500.50");
  // Vendor numbers are written without thousands separators, unlike the amounts above.
  EXPECT_EQ(texts[2], head + "; Changed Vendor Number from 42 to 1234567");
  // This text runs to 151 characters: 23 for the head, 38 for the wording and 90 for the new
  // description. That makes it the one that shows the cut further down.
  EXPECT_EQ(texts[3], head + "; Changed Description from Framing to " + std::string(90, 'D'));
  EXPECT_EQ(texts[4], head + "; Removed Contract Date");
  EXPECT_EQ(texts[5], head + "; Marked Inactive");
  EXPECT_TRUE(changedBudgetLineTexts("J1", before, before).empty());

  // A contract date of 0 means no date. Going from 0 to a date reads as Added, from a date to 0 as
  // Removed, and from one date to another as Changed.
  JCCostRecord dated = before;
  dated.ContractDate = 0;
  JCCostRecord redated = before;
  redated.ContractDate = vlt::date(4, 15, 2025);
  JCCostRecord active = after;
  active.Inactive = 0;
  EXPECT_EQ(changedBudgetLineTexts("J1", dated, before),
            std::vector<std::string>{head + "; Added Contract Date: 3/01/25"});
  EXPECT_EQ(changedBudgetLineTexts("J1", before, redated),
            std::vector<std::string>{head + "; Changed Contract Date from 3/01/25 to 4/15/25"});
  EXPECT_EQ(changedBudgetLineTexts("J1", after, active).back(), head + "; Marked Active");
  // The added text shows the amounts of the record it is given, so the current budget is the
  // changed -2,500.50.
  EXPECT_EQ(addedBudgetLineText("J1", after), "Added Budget: Job J1, Cost Code 0100S, Original Budget: 1,000.00, "
                                              "Current Budget: -2,500.50");

  // Through the audit writer the rows keep their order and 100 characters.
  inSession([&] {
    // ASSERT_EQ in a lambda leaves only the lambda, so the size check after the session is what
    // keeps stored[3] and stored[5] within range.
    AuditLog log(kAuditAreaJobSetup);
    for (const std::string& text : texts) ASSERT_EQ(log.write(text), 0);
  });
  const std::vector<std::string> stored = auditTexts();
  ASSERT_EQ(stored.size(), texts.size());
  EXPECT_EQ(stored[3], texts[3].substr(0, 100));
  EXPECT_EQ(stored[5], texts[5]);
}

// A budget amount does not stop a deletion. Any posted cost or units other than zero do, be it a
// single cent or a negative count.
TEST(BudgetLineDeletion, OnlyALineWithoutPostedCostOrUnitsMayGo) {
  JCCostRecord line;
  line.OriginalBudget = dec("500");
  EXPECT_TRUE(budgetLineMayBeDeleted(line));
  line.CostToDate = dec("0.01");
  EXPECT_FALSE(budgetLineMayBeDeleted(line));
  // Cost goes back to zero so that the units alone decide the last check.
  line.CostToDate = dec("0");
  line.UnitsToDate = dec("-1");
  EXPECT_FALSE(budgetLineMayBeDeleted(line));
}

}  // namespace
}  // namespace vltjc::test
