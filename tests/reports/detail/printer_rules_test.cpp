// The budget-line rules of the printed listing: the per-unit text and which
// payroll lines, and which totals, a user may see.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/data/tables/pr.h"
#include "platform/runtime/decimal.h"
#include "reports/detail/payroll_visibility.h"
#include "reports/detail/per_unit_text.h"
#include "support/temp_company.h"
#include "platform/data/tables/all.h"

namespace vltjc::detail_listing {
namespace {

// The parse result is dereferenced without a check, so the text passed in must be a valid decimal.
vlt::Decimal dec(const char* text) { return *vlt::Decimal::parse(text); }

struct PerUnitCase {
  const char* amount;
  const char* quantity;
  std::string unit;
  std::string text;
};

// The plain TEST below reuses this name without clashing: GoogleTest lists the parameterised cases
// under "Units/PerUnitText" and the plain one under "PerUnitText". The same holds for PayrollRule
// further down.
class PerUnitText : public ::testing::TestWithParam<PerUnitCase> {};

TEST_P(PerUnitText, ReadsInTheSingularWithinTwentyCharacters) {
  const PerUnitCase& c = GetParam();
  EXPECT_EQ(perUnit(dec(c.amount), dec(c.quantity), c.unit).text, c.text);
}

// The amount is divided by the quantity, put before the unit, cut to 20 characters, and only then
// loses a plural ending. 54 / 12 gives "$4.50 per Boxes", which becomes "$4.50 per Box". "es" goes
// as a whole, which is why "Pieces" ends as "Piec". Swapping the cut and the singular would change
// the last letters of long texts.
INSTANTIATE_TEST_SUITE_P(
    Units, PerUnitText,
    ::testing::Values(PerUnitCase{"54", "12", "Hours", "$4.50 per Hour"},
                      PerUnitCase{"54", "12", "Boxes", "$4.50 per Box"},
                      PerUnitCase{"54", "12", "Pieces", "$4.50 per Piec"},  // kept as the listing prints it
                      PerUnitCase{"54", "12", "Each", "$4.50 per Each"},
                      // "$1,234,567.89 per Yards" is cut to 20 first: "... per Ya", no plural left.
                      PerUnitCase{"1234567.89", "1", "Yards", "$1,234,567.89 per Ya"},
                      // Cut to "$1,234.50 per Pieces" first; the plural ending then goes.
                      PerUnitCase{"1234.5", "1", "Piecesx", "$1,234.50 per Piec"},
                      PerUnitCase{"-10", "4", "Tons", "-$2.50 per Ton"}));

// Division by zero is answered with a zero cost and empty texts, so a caller can tell the case by
// the blank unit.
TEST(PerUnitText, AZeroQuantityLeavesUnitCostAndTextBlank) {
  const PerUnit none = perUnit(dec("54"), dec("0"), "Hours");
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(none.unit, "");
  EXPECT_EQ(none.unitCost.value(), dec("0"));
  // The unit cost rounds half away from zero.
  EXPECT_EQ(perUnit(dec("1"), dec("8"), "Feet").unitCost.value(), dec("0.13"));
  // 1 / 8 is 0.125 and becomes 0.13; the negative mirrors it as -0.13, where rounding half up
  // would give -0.12.
  EXPECT_EQ(perUnit(dec("-1"), dec("8"), "Feet").unitCost.value(), dec("-0.13"));
}

// Employees 1 (a worker), 2 (an executive); 9 is not on file.
std::optional<bool> staffLookup(std::uint32_t employee) {
  static const std::map<std::uint32_t, bool> staff{{1, false}, {2, true}};
  const auto found = staff.find(employee);
  if (found == staff.end()) return std::nullopt;
  return found->second;
}

struct PayrollCase {
  // Used as the GoogleTest case name, so it must be unique and hold letters, digits or
  // underscores, without blanks.
  std::string name;
  PayrollRights rights;
  std::uint32_t employee;
  bool linePrints, footerPrints, summaryPrints;
};

class PayrollRule : public ::testing::TestWithParam<PayrollCase> {};

TEST_P(PayrollRule, DecidesLinesFooterAndSummary) {
  const PayrollCase& c = GetParam();
  BudgetLinePayroll detail(c.rights, staffLookup);
  EXPECT_EQ(detail.admitsLine(c.employee, 77), c.linePrints);
  // Asked before the totals on purpose: admitting an ordinary line must not bring back a footer
  // that a refused payroll line has suppressed.
  EXPECT_TRUE(detail.admitsLine(0, 0));  // a line that is not payroll always prints
  EXPECT_EQ(detail.totalsShown(), c.footerPrints);

  // A second object is needed because each one remembers the lines it has met, and the detail
  // calls above would colour the summary's answer.
  BudgetLinePayroll summary(c.rights, staffLookup);
  if (summary.needsSummaryScan()) summary.noteSummaryLine(c.employee);
  EXPECT_EQ(summary.totalsShown(), c.summaryPrints);
}

// The rights are given as payroll access, then executive access. Employee 9 shows the two paths
// parting: the lookup returns nullopt, so the line and footer print while the summary total is
// withheld.
INSTANTIATE_TEST_SUITE_P(
    Rights, PayrollRule,
    ::testing::Values(PayrollCase{"NoPayrollAccess", {false, true}, 1, false, false, false},
                      PayrollCase{"NoExecutiveAccessWorker", {true, false}, 1, true, true, true},
                      PayrollCase{"NoExecutiveAccessExecutive", {true, false}, 2, false, false, false},
                      // Not found: visible to the detail formats, nothing to the summary.
                      PayrollCase{"NoExecutiveAccessUnknown", {true, false}, 9, true, true, false},
                      PayrollCase{"FullAccessExecutive", {true, true}, 2, true, true, true},
                      PayrollCase{"NoRightsAtAll", {false, false}, 1, false, false, false}),
    [](const auto& info) { return info.param.name; });

// The totals follow the lines met so far: the refused executive's line hides them, and the first
// admitted payroll line brings them back for good in this sequence.
TEST(PayrollRule, OneVisibleLineLetsTheFooterPrintBesideAnExecutivesLine) {
  BudgetLinePayroll line({true, false}, staffLookup);
  EXPECT_FALSE(line.admitsLine(2, 5));
  EXPECT_FALSE(line.totalsShown());
  EXPECT_TRUE(line.admitsLine(1, 6));
  EXPECT_TRUE(line.totalsShown());
}

// A zero transaction number decides before rights or employee do, so even an executive's line
// passes with no rights at all, and the totals stay visible.
TEST(PayrollRule, ALineWithoutPayrollTransactionIsNoPayrollLineInTheDetail) {
  BudgetLinePayroll line({false, false}, staffLookup);
  EXPECT_TRUE(line.admitsLine(2, 0));
  EXPECT_TRUE(line.totalsShown());
}

TEST(PayrollRule, ExecutivesAreLookedUpInPayroll) {
  vlt::test::TempCompany company{vlt::tables::allTables()};
  using namespace vlt::tables;
  ASSERT_EQ(PREmp.ensureOpen(), 0);
  PREmp.clear();
  PRE.EMPLOYEEID = 3;
  PRE.Executive = 1;
  ASSERT_EQ(PREmp.insert(), 0);
  // PRE is the buffer that insert writes from. Without this clear, the Executive flag set for
  // employee 3 could be carried into employee 4.
  PREmp.clear();
  PRE.EMPLOYEEID = 4;
  ASSERT_EQ(PREmp.insert(), 0);
  EXPECT_EQ(executiveInPayroll(3), std::optional<bool>{true});
  EXPECT_EQ(executiveInPayroll(4), std::optional<bool>{false});
  EXPECT_EQ(executiveInPayroll(5), std::nullopt);
  // A number too large for 16 bits is also answered as not on file, not as some other employee.
  EXPECT_EQ(executiveInPayroll(70000), std::nullopt);
}

}  // namespace
}  // namespace vltjc::detail_listing
