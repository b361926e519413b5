// The user-defined analysis over the analysis company (analysis_fixture.h):
// the chosen columns on the page and in the export, the three line bands,
// the labour rows' hours and hourly rate, and every level's sums.
//
// J1 by hand (estimate = current; cost to date; projected; variance to date):
//   120 L A  25,000  15,000  30,000  2,500
//   121 M B  40,000  10,000  40,000      0
//   130 S A  15,000  20,000  20,000  5,000  100 % with a variance: OVER PAID
#include "reportdefs/column_designer.h"
#include "reports/analysis/user_defined_analysis.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::operator""_d;
using vlt::tables::JCC;
using vlt::tables::JCCost;
using vlt::tables::JCCostRecord;
using vlt::tables::JCLimitsRecord;

constexpr const char* kCommitments = "25Code 60Desc 28CBud 28Cost 28CCost28TCost28OvC  28TOU  60Vend ";

JCLimitsRecord userDefined(const std::string& layout, const std::function<void(JCLimitsRecord&)>& change = {}) {
  return savedAnalysis('U', [&](JCLimitsRecord& d) {
    vlt::tables::ColumnLayout(d) = layout;
    d.NameTo = std::string("Commitments and Vendors by Budget Line");
    if (change) change(d);
  });
}

PrintOptions udOptions() { return {.body = userDefinedAnalysisBody}; }

// J1's labour line: 40 hours to date of 50 budgeted, and its unit name.
void giveLabourHours() {
  vlt::test::ensureOpen(JCCost);
  JCCost.clear();
  JCC.RecordID = vlt::test::aBudgetLine("J1", "120", "L", "A").recordId();
  ASSERT_EQ(JCCost.fetch(JCCost.KEYRECORDID), 0);
  JCC.CurrentUnitBudget = 50_d;
  JCC.OriginalUnitBudget = 50_d;
  JCC.UnitsToDate = 40_d;
  JCC.UnitName = std::string("HRS");
  JCC.ControlAccount = std::string("5000-00");
  ASSERT_EQ(JCCost.update(), 0);
}

class UserDefinedAnalysisTest : public AnalysisTest {};

TEST_F(UserDefinedAnalysisTest, ExportsTheHeadingLineTheChosenColumnsAndTheVendor) {
  const Printed printed = print(userDefined(kCommitments), udOptions());
  ASSERT_TRUE(printed.completed);
  ASSERT_GE(printed.rows.size(), 6u);
  EXPECT_EQ(printed.rows[1], "Commitments and Vendors by Budget Line");
  EXPECT_EQ(printed.rows[2], "");
  // Each job's block starts with the heading lines.
  EXPECT_EQ(std::count(printed.rows.begin(), printed.rows.end(),
                       "Cost "
                       "Code\tDescription\tBudget\tTo-"
                       "Date\tCosts\tCosts\tCurrent\tOver/Under\tInformation\t"),
            2);
  EXPECT_THAT(printed.rows, Contains("\t\tCurrent\tActual Cost\tCommitted\tTotal\tOriginal "
                                     "vs.\tTotal\tVendor\t"));
  // 130 S: 5,000 over its budget of 15,000 with nothing committed.
  EXPECT_THAT(printed.rows, Contains("130 S A\tWork "
                                     "130S\t15,000.00\t20,000.00\t0.00\t20,000.00\t0.00\t5,000.00\t"
                                     "(7) Ace Subcontracting\t"));
  EXPECT_THAT(printed.rows, Contains("120 L A\tWork "
                                     "120L\t25,000.00\t15,000.00\t0.00\t15,000.00\t0.00\t2,500.00\t\t"));
  // Totals leave the cost code's cell empty and put their label in the
  // description's.
  EXPECT_THAT(rowsStarting(printed, "\tGrand Totals this Report"),
              ElementsAre("\tGrand Totals this "
                          "Report\t90,000.00\t47,000.00\t0.00\t47,000.00\t0.00\t7,500.00\t\t"));
  EXPECT_THAT(printed.rows, Contains("\tAlpha Tower Job "
                                     "Totals:\t80,000.00\t45,000.00\t0.00\t45,000.00\t0.00\t"
                                     "7,500.00\t\t"));
  // The page shows the heading line and the chosen columns only.
  const std::vector<std::string> body = printed.body();
  EXPECT_THAT(printed.pages.size(), 1u);
  EXPECT_THAT(body, Contains(HasSubstr("(7) Ace Subcontracting")));
  EXPECT_THAT(body, Not(Contains(HasSubstr("OVER PAID"))));
}

TEST_F(UserDefinedAnalysisTest, TheThreeLineBandsShowWhatTheirLinesHave) {
  giveLabourHours();
  const Printed printed = print(userDefined("25Code 20EstQ 20QTD  15Unit 28Over 28GLAcc"), udOptions());
  // Labour: its units and unit name; the subcontract line paid over its
  // budget exports its overrun and prints "OVER PAID"; the material line
  // has no vendor and prints as a units line.
  EXPECT_THAT(printed.rows, Contains("120 L A\t50.0\t40.0\tHRS\t5,000.00\t5000-00\t"));
  EXPECT_THAT(printed.rows, Contains("130 S A\t\t\t\t5,000.00\t5100\t"));
  EXPECT_THAT(printed.rows, Contains("121 M B\t0.0\t0.0\t\t0.00\t5100\t"));
  const std::vector<std::string> body = printed.body();
  EXPECT_THAT(body, Contains(HasSubstr("OVER PAID")));
  EXPECT_THAT(body, Contains(HasSubstr("Ace Subcontracting")));
  // Hours come from labour lines only, at every level: J1's series, its
  // job and the report.
  EXPECT_THAT(printed.rows, Contains("\t50.0\t40.0\tHours\t5,000.00\t\t"));
  EXPECT_THAT(printed.rows, Contains("\t0.0\t0.0\tHours\t5,000.00\t\t"));
  ASSERT_GE(printed.rows.size(), 2u);
  EXPECT_EQ(printed.rows[printed.rows.size() - 2], "\t50.0\t40.0\tHours\t10,000.00\t\t");
}

TEST_F(UserDefinedAnalysisTest, CostTypeRowsShiftTheirCellsAndShowTheLabourRate) {
  giveLabourHours();
  const Printed printed =
      print(userDefined("25Code 60Desc 20QTD  15Unit 28Cost ", [](JCLimitsRecord& d) { d.COSTTYPESUMMARY = 1; }),
            udOptions());
  // 15,000 of cost over 40 hours: 375.00 an hour.
  EXPECT_THAT(printed.rows, Contains("\t\tLabor Subtotal:\t40.0\t375.00 per Hour\t15,000.00\t"));
  EXPECT_THAT(printed.rows, Contains("\t\tMaterial Subtotal:\t0.0\t\t10,000.00\t"));
  EXPECT_THAT(printed.body(), Contains("Labor Subtotal: 40.0 375.00 15000.00"));
}

TEST_F(UserDefinedAnalysisTest, AGroupCodeTotalsWithItsOwnPercentAndShiftsItsCells) {
  const Printed printed =
      print(userDefined("25Code 60Desc 12Calc%28Cost ", [](JCLimitsRecord& d) { d.PRINTORDER = 'G'; }), udOptions());
  // Group A of J1 (120 and 130): 35,000 spent of 50,000 projected; group
  // B (121): 10,000 of 40,000.
  EXPECT_THAT(printed.rows, Contains("\t\tGroup A Total:\t70\t35,000.00\t"));
  EXPECT_THAT(printed.rows, Contains("\t\tGroup B Total:\t25\t10,000.00\t"));
}

TEST_F(UserDefinedAnalysisTest, SpecialCostsMarkTheCostHeadingAndABlankLayoutExportsNoColumns) {
  // Wide enough for the marked caption in bold.
  const Printed marked = print(userDefined("25Code 40Cost ", [](JCLimitsRecord& d) { d.ECJOURNAL = 1; }), udOptions());
  ASSERT_FALSE(marked.pages.empty());
  EXPECT_THAT(pageRows(marked.pages[0]), Contains(HasSubstr("Cost to-Date*")));
  EXPECT_THAT(pageRows(marked.pages[0]), Contains(HasSubstr("Commitments and Vendors by Budget Line")));

  const Printed blank = print(userDefined(""), udOptions());
  ASSERT_TRUE(blank.completed);
  EXPECT_THAT(rowsStarting(blank, "Grand Totals this Report"), ::testing::IsEmpty());
  EXPECT_THAT(blank.rows, Contains(""));
  for (const std::string& row : blank.rows) EXPECT_EQ(row.find("Work 1"), std::string::npos) << row;
}

TEST_F(UserDefinedAnalysisTest, EveryLevelSumsEachLinesOwnRemainingBudget) {
  const Printed printed = print(userDefined("25Code 60Desc 28RBud "), udOptions());
  // J1: 10,000 + 30,000 - 5,000; J2: its one line's 8,000, not J1's last.
  EXPECT_THAT(printed.rows, Contains("130 S A\tWork 130S\t-5,000.00\t"));
  EXPECT_THAT(printed.rows, Contains("\tAlpha Tower Job Totals:\t35,000.00\t"));
  EXPECT_THAT(printed.rows, Contains("\tBeta Plaza Job Totals:\t8,000.00\t"));
  EXPECT_THAT(printed.rows, Contains("\tGrand Totals this Report\t43,000.00\t"));
}

TEST_F(UserDefinedAnalysisTest, LandscapeStretchesThePlacedColumns) {
  const Printed printed = print(userDefined(std::string(kDefaultColumnLayout), [](JCLimitsRecord& d) {
                                  d.ORIENTATION = 'L';
                                }),
                                udOptions());
  ASSERT_FALSE(printed.pages.empty());
  // The first run of each heading on the first page.
  const auto heading = [&](std::string_view words) -> const vlt::report::TextRun* {
    for (const vlt::report::Item& item : printed.pages[0].items)
      if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->text == words) return run;
    return nullptr;
  };
  const vlt::report::TextRun* code = heading("Cost Code");
  const vlt::report::TextRun* description = heading("Description");
  const vlt::report::TextRun* overrun = heading("Overrun");
  ASSERT_TRUE(code && description && overrun);
  // 520 x 1.3333 from the left edge, 1,200 x 1.3333 wide; "Over" ends at
  // 7,460 x 1.3333.
  EXPECT_NEAR(description->x - code->x, 693, 1);
  EXPECT_NEAR(description->width, 1600, 1);
  EXPECT_NEAR(overrun->x + overrun->width - code->x, 9946, 2);
}

TEST_F(UserDefinedAnalysisTest, GarbageLayoutsPrintAndExportWithoutFault) {
  std::string garbage;
  for (int i = 0; garbage.size() < 500; ++i) garbage += "x" + std::to_string(i) + "Cost;";
  garbage.resize(500);
  for (const std::string& layout : {garbage, std::string("99Desc 99Vend 99Desc 99TCost")}) {
    const Printed printed = print(userDefined(layout, [](JCLimitsRecord& d) { d.ORIENTATION = 'L'; }), udOptions());
    EXPECT_TRUE(printed.completed) << layout;
    EXPECT_FALSE(printed.pages.empty()) << layout;
  }
}

TEST_F(UserDefinedAnalysisTest, TheGrandTotalsTakeTwoLinesWhenTheirFiguresOutgrowOne) {
  vlt::test::aBudgetLine("J2", "290", "E", "")
      .withBudget(vlt::Decimal::fromUnits(1000000000, 2))
      .withReportedCostAtCompletion(vlt::Decimal::fromUnits(1000000000, 2))
      .insert();
  const Printed printed = print(userDefined("28CBud "), udOptions());
  const std::vector<std::string> body = printed.body();
  // 10,000,000.00 + 90,000.00 on J1 + 10,000.00 on J2: beyond what one
  // line holds.
  ASSERT_GE(body.size(), 2u);
  EXPECT_EQ(body[body.size() - 2], "Grand Totals this Report");
  EXPECT_THAT(body.back(), HasSubstr("10090000.00"));
}

}  // namespace
}  // namespace vltjc::testing
