// What a budget line takes from the dictionary and the company, read
// directly: accounts with and without a department, burden percents taken
// to 2 places, and the owner ID of a line's notes.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "budget/budget_line.h"
#include "budget/budget_line_defaults.h"
#include "budget_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;

class BudgetLineDefaultsOf : public BudgetCompany {
 protected:
  BudgetLineDefaultsOf() {
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0100";
      d.LaborControl = "5101";
      d.GeneralControl = "500500000012";
      d.LaborBurden = 0.125;     // exact halves: away from zero
      d.MaterialBurden = -2.625;
      d.SubcontractBurden = 1e9;  // no line could hold it
      d.LaborUnitBurden = vlt::Decimal::parse("0.75").value();
      d.MaterialUnit = "CY";
      d.LBID = "GL01";
    });
  }
};

TEST_F(BudgetLineDefaultsOf, ACodeGivesItsOwnAccountsElseTheCompanysWithTheDepartmentPutIn) {
  struct Case {
    const char* department;
    std::array<const char*, 6> accounts;
  };
  const Case cases[] = {
      {"", {"5101", "5002", "5003", "5004", "500500000012", "5006"}},
      {"None", {"5101", "5002", "5003", "5004", "500500000012", "5006"}},
      {"07", {"5071", "5072", "5073", "5074", "5075", "5076"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.department);
    const BudgetLineDefaults defaults = loadBudgetDefaults("0100", c.department);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(defaults.accounts[i], c.accounts[i]) << i;
  }
  const BudgetLineDefaults own = loadBudgetDefaults("0100", "");
  EXPECT_EQ(own.percents[0], vlt::Decimal::parse("0.13").value());
  EXPECT_EQ(own.percents[1], vlt::Decimal::parse("-2.63").value());
  EXPECT_EQ(own.percents[2], vlt::Decimal());
  EXPECT_EQ(own.unitBurdens[0], vlt::Decimal::parse("0.75").value());
  EXPECT_EQ(own.unitBurdens[3], vlt::Decimal());  // the row's, not the company's 2.50
  EXPECT_EQ(own.liability, "GL01");
  EXPECT_EQ(own.materialUnit, "CY");

  const BudgetLineDefaults none = loadBudgetDefaults("0999", "");
  EXPECT_EQ(none.accounts[0], "5001");
  EXPECT_EQ(none.percents[0], vlt::Decimal(30));
  EXPECT_EQ(none.unitBurdens[3], vlt::Decimal::parse("2.50").value());
  EXPECT_EQ(none.liability, "");
  EXPECT_EQ(vlt::clip(JCD.CostCode.str()), "");  // the dictionary buffer says: no row
}

TEST(BudgetLineNoteOwner, IsTheTrimmedJobAndMaskInTwentyCharacters) {
  EXPECT_EQ(budgetLineNoteOwner("J1        ", "0100L"), "J10100L");
  EXPECT_EQ(budgetLineNoteOwner("JOB-2026-1", "0100LABC"), "JOB-2026-10100LABC");
  EXPECT_EQ(budgetLineNoteOwner("JOB-2026-1", "0100000000LABC"), "JOB-2026-10100000000");
}

}  // namespace
}  // namespace vltjc::test
