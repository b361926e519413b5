// The Revised Estimates report over the analysis company
// (analysis_fixture.h): hours, variances and percents worked out by hand,
// the type rows, the burden line and the profit block, export rows field
// by field.
//
// J1 by hand (budget, cost to date, percent complete of the calculation):
//   120 L A  25,000  15,000  50     121 M B  40,000  10,000  25
//   130 S A  15,000  20,000  100
// Job: budget 80,000, cost 45,000, 56 % complete; contract 100,000, billed
// 50,000.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <variant>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "reportdefs/analysis_definition.h"
#include "platform/data/company.h"
#include "platform/data/file.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/program.h"
#include "platform/data/tables/all.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/revised_estimates.h"
#include "reports/analysis/revised_estimates_figures.h"
#include "support/builders.h"
#include "support/driver.h"

namespace vltjc::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::operator""_d;
using vlt::tables::JCCostRecord;
using vlt::tables::JCLimitsRecord;

JCLimitsRecord revised(const std::function<void(JCLimitsRecord&)>& change = {}) { return savedAnalysis('K', change); }

PrintOptions revisedOptions() { return {.body = revisedEstimatesBody}; }

// Hours on J2: a labour line with units, and a material line whose units
// are no hours.
void addJ2Units() {
  vlt::test::aBudgetLine("J2", "201", "L", "")
      .withBudget(3000_d)
      .withCostToDate(1500_d)
      .withReportedCostAtCompletion(3000_d)
      .with(&JCCostRecord::CurrentUnitBudget, 120_d)
      .withUnitsToDate(70_d)
      .with(&JCCostRecord::Description, std::string("Framing"))
      .insert();
  vlt::test::aBudgetLine("J2", "202", "M", "")
      .withBudget(1000_d)
      .withCostToDate(1200_d)
      .withReportedCostAtCompletion(1200_d)
      .with(&JCCostRecord::CurrentUnitBudget, 9_d)
      .withUnitsToDate(3_d)
      .with(&JCCostRecord::Description, std::string("Lumber"))
      .insert();
}

TEST(RevisedBurdenText, NamesTheTypesOfTheMask) {
  struct Case {
    std::uint8_t mask;
    vlt::Decimal percent;
    const char* text;
  };
  for (const Case& c : {
           Case{7, 10_d, "Cost of Doing Business ( 10.0%) applied to Labor, Material and Subcontract cost types."},
           Case{63, 12.5_d, "Cost of Doing Business ( 12.5%) applied to all cost types."},
           Case{127, 5_d, "Cost of Doing Business (  5.0%) applied to all cost types."},
           Case{32, 7_d, "Cost of Doing Business (  7.0%) applied to Overhead cost types."},
           Case{1, 0_d, "Cost of Doing Business (  0.0%) applied to Labor cost types."},
           Case{9, 10_d, "Cost of Doing Business ( 10.0%) applied to Labor and Equipment cost types."},
           Case{30, 10_d,
                "Cost of Doing Business ( 10.0%) applied to Material, Subcontract, Equipment and General cost types."},
       }) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(burdenDescription(c.percent, burdenTypes(c.mask), "Overhead"), c.text);
  }
  EXPECT_EQ(burdenTypes(64), "");
}

TEST(RevisedLevelPercent, IsCappedAtAHundredAndAHundredWithoutBudget) {
  struct Case {
    vlt::Decimal cost, budget, percent;
  };
  for (const Case& c : {Case{45000_d, 80000_d, 56_d}, Case{20000_d, 15000_d, 100_d}, Case{5_d, 0_d, 100_d},
                        Case{0_d, 0_d, 0_d}, Case{-5_d, 0_d, 0_d}, Case{1_d, 8_d, 13_d}}) {
    EXPECT_EQ(levelPercent(c.cost, c.budget), c.percent) << c.cost.toString() << " of " << c.budget.toString();
  }
}

class RevisedEstimatesTest : public AnalysisTest {};

TEST_F(RevisedEstimatesTest, ExportsTheHeadingAndLinesFieldByField) {
  addJ2Units();
  const Printed printed = print(revised(), revisedOptions());
  ASSERT_TRUE(printed.completed);
  ASSERT_GE(printed.rows.size(), 5u);
  EXPECT_EQ(printed.rows[1], "Revised Estimates Job Cost Analysis");
  EXPECT_EQ(printed.rows[3], "\t\tEstimated\tActual\tHours\tActual\tEstimated\tActual\tCost");
  EXPECT_EQ(printed.rows[4], "Cost Code\tDescription\tHours\tHours\tVariance\t% Complete\tCosts\tCost To-Date\tVariance");
  // Hours only on a labour line; a material line's units are none.
  EXPECT_THAT(printed.rows, Contains("201 L\tFraming\t120.0\t70.0\t-50.0\t50\t3,000.00\t1,500.00\t-1,500.00"));
  EXPECT_THAT(printed.rows, Contains("202 M\tLumber\t0.0\t0.0\t0.0\t100\t1,000.00\t1,200.00\t200.00"));
  EXPECT_THAT(printed.rows, Contains("130 S A\tWork 130S\t0.0\t0.0\t0.0\t100\t15,000.00\t20,000.00\t5,000.00"));
}

TEST_F(RevisedEstimatesTest, TypeRowsCountUnitsOfEveryTypeWhileSubtotalsCountLabourHours) {
  addJ2Units();
  vlt::test::aBudgetLine("J2", "204", "E", "")
      .withBudget(500_d)
      .withCostToDate(100_d)
      .withReportedCostAtCompletion(500_d)
      .with(&JCCostRecord::CurrentUnitBudget, 4_d)
      .withUnitsToDate(2_d)
      .insert();
  for (const char* level : {"D", "S"}) {
    SCOPED_TRACE(level);
    const Printed printed = print(revised([level](JCLimitsRecord& d) { d.DETAILSUMMARY = level; }), revisedOptions());
    // Letter order B E G L M S; a type's percent is not capped; the job's
    // hours are its labour lines' alone.
    EXPECT_THAT(rowsAfter(printed, "\tEQUIPMENT\t", 4),
                ElementsAre("\tEQUIPMENT\t4.0\t2.0\t-2.0\t20\t500.00\t100.00\t-400.00",
                            "\tLABOR\t120.0\t70.0\t-50.0\t27\t13,000.00\t3,500.00\t-9,500.00",
                            "\tMATERIAL\t9.0\t3.0\t-6.0\t120\t1,000.00\t1,200.00\t200.00",
                            "Beta Plaza Job Totals:\t\t120.0\t70.0\t-50.0\t33\t14,500.00\t4,800.00\t-9,700.00"));
  }
}

TEST_F(RevisedEstimatesTest, SubtotalsCapTheirPercentAndShowVariances) {
  const Printed printed = print(revised(), revisedOptions());
  // 120 and 121 make series "120": 25,000 + 40,000 against 25,000; 130's
  // series is over budget: capped at 100.
  EXPECT_THAT(printed.rows, Contains("Earthwork and Excava Subtotal:\t\t0.0\t0.0\t0.0\t38\t65,000.00\t25,000.00\t"
                                     "-40,000.00"));
  EXPECT_THAT(printed.rows, Contains("Concrete Subtotal:\t\t0.0\t0.0\t0.0\t100\t15,000.00\t20,000.00\t5,000.00"));
}

TEST_F(RevisedEstimatesTest, BurdenLineAddsToTheJobAndGrandCostOnly) {
  const Printed plain = print(revised(), revisedOptions());
  EXPECT_THAT(plain.rows, Not(Contains(HasSubstr("Cost of Doing Business"))));

  const Printed burdened = print(revised([](JCLimitsRecord& d) {
                                   d.BurdenCostTypes = 7;  // L, M, S
                                   d.AMOUNTFROM = 10_d;
                                 }),
                                 revisedOptions());
  // 10 % of 45,000 on J1, of 2,000 on J2.
  EXPECT_THAT(rowsAfter(burdened, "Cost of Doing Business", 2),
              ElementsAre("Cost of Doing Business ( 10.0%) applied to Labor, Material and Subcontract cost types."
                          "\t\t\t\t\t\t\t4,500.00",
                          "Alpha Tower Job Totals:\t\t0.0\t0.0\t0.0\t62\t80,000.00\t49,500.00\t-30,500.00"));
  // Not in the subtotals nor the type rows.
  EXPECT_THAT(burdened.rows, Contains("Concrete Subtotal:\t\t0.0\t0.0\t0.0\t100\t15,000.00\t20,000.00\t5,000.00"));
  EXPECT_THAT(burdened.rows, Contains("\tSUBCONTRACT\t0.0\t0.0\t0.0\t133\t15,000.00\t20,000.00\t5,000.00"));
  // The grand cost holds both jobs' burdens: 47,000 + 4,700.
  EXPECT_THAT(rowsStarting(burdened, "Grand Totals this Report"),
              ElementsAre(HasSubstr("\t90,000.00\t90,000.00\t43,000.00\t")));
  EXPECT_THAT(rowsStarting(burdened, "Grand Totals this Report").front(), HasSubstr("\t51,700.00\t"));
}

TEST_F(RevisedEstimatesTest, BurdenOfTypesWithoutLinesIsZeroAndTheSpaceComesOnlyWithIt) {
  const Printed printed = print(revised([](JCLimitsRecord& d) {
                                  d.BurdenCostTypes = 8;  // Equipment: no such line on J1
                                  d.AMOUNTFROM = 10_d;
                                }),
                                revisedOptions());
  EXPECT_THAT(printed.rows, Contains("Cost of Doing Business ( 10.0%) applied to Equipment cost types.\t\t\t\t\t\t\t0.00"));
}

// Without a page for each job, two blank lines stand between one job's
// totals and the next job's title.
TEST_F(RevisedEstimatesTest, JobsOnOnePageStandTwoBlankLinesApart) {
  const Printed printed = print(revised(), revisedOptions());
  ASSERT_FALSE(printed.pages.empty());
  // The top of the first block of runs of `band` from `from` on, and where the block ends.
  std::vector<vlt::report::TextRun> runs;
  for (const vlt::report::Item& item : printed.pages.front().items)
    if (const auto* run = std::get_if<vlt::report::TextRun>(&item)) runs.push_back(*run);
  const auto blockTop = [&runs](std::string_view band, std::size_t from) {
    std::size_t i = from;
    while (i < runs.size() && runs[i].band != band) ++i;
    int y = -1;
    for (; i < runs.size() && runs[i].band == band; ++i)
      if (y < 0 || runs[i].y < y) y = runs[i].y;
    return std::pair{y, i};
  };
  const auto [totalsTop, afterTotals] = blockTop("JOBTOTALS", 0);
  const int titleTop = blockTop("JOBTITLE", afterTotals).first;
  ASSERT_GE(totalsTop, 0);
  ASSERT_GT(titleTop, totalsTop);
  // The totals' first row stands 50 into their band of 8 rows and 60; then
  // two blank lines of 156 each; the title's row is its band's first.
  constexpr int kTotalsBand = 8 * layout::kRow + 60;
  constexpr int kBlankLine = 156;
  EXPECT_EQ(titleTop - totalsTop, kTotalsBand - 50 + 2 * kBlankLine);
}

TEST_F(RevisedEstimatesTest, ProfitBlockStandsOnTheJobsContract) {
  const Printed printed = print(revised([](JCLimitsRecord& d) {
                                  d.BurdenCostTypes = 1;
                                  d.AMOUNTFROM = 20_d;
                                }),
                                revisedOptions());
  // J1: cost 45,000 + 20 % of 15,000 = 48,000; contract 100,000, billed
  // 50,000, budget 80,000.
  EXPECT_THAT(rowsAfter(printed, "Alpha Tower Job Totals:", 8),
              ElementsAre("Alpha Tower Job Totals:\t\t0.0\t0.0\t0.0\t60\t80,000.00\t48,000.00\t-32,000.00", "",
                          "\t\tEstimate\t\t\tActual\t\t\tWorking",
                          "\tContract Amount:\t100,000.00\t\tBilled to Date:\t50,000.00\t\tCurrent Contract:\t100,000.00",
                          "\tTotal Budget:\t80,000.00\t\tTotal Costs:\t48,000.00\t\tTotal Costs:\t48,000.00",
                          "\tGross Profit:\t20,000.00\t\tGross Profit:\t2,000.00\t\tDifference:\t52,000.00\t\t"
                          "Profit Margin",
                          "\tProfit % of Cost:\t25%\t\tProfit % of Cost:\t4%\t\t\t\t\t2%", ""));
}

TEST_F(RevisedEstimatesTest, TypeRowsTakeTheBudgetBeforeTheDatesBackChangeOrdersOut) {
  // J2's line: 10,000.00 with an approved order of 250.00 before the dates;
  // 2,000.00 of cost inside them.
  vlt::test::aLedgerLine(vlt::test::aBudgetLine("J2", "200", "L"))
      .debit(2000_d)
      .on(vlt::date(2, 10, 2024))
      .inPeriod(2)
      .insert();
  addChangeOrder("J2", "200L", "CO2", "Approved", 250_d, vlt::date(9, 1, 2023));
  const Printed printed = print(revised([](JCLimitsRecord& d) {
                                  d.SELECTEDDATES = 1;
                                  d.DATEFROM = vlt::date(1, 1, 2024);
                                }),
                                revisedOptions());
  EXPECT_THAT(rowsAfter(printed, "\tLABOR\t0.0\t0.0\t0.0\t20\t10,000.00", 5),
              ElementsAre("\tLABOR\t0.0\t0.0\t0.0\t20\t10,000.00\t2,000.00\t-8,000.00",
                          "Beta Plaza Job Totals:\t\t0.0\t0.0\t0.0\t21\t9,750.00\t2,000.00\t-7,750.00", "",
                          "\t\tEstimate\t\t\tActual\t\t\tWorking",
                          "\tContract Amount:\t49,750.00\t\tBilled to Date:\t10,000.00\t\tCurrent Contract:\t"
                          "49,750.00"));
}

TEST_F(RevisedEstimatesTest, ADefinitionStoredWithItsBurdenInTheGroupByteKeepsItsBurdenAndItsExcludedGroups) {
  // Stored before the burden had a field of its own: L, M and S in the byte
  // that also says "Exclude the Following Groups".
  const JCLimitsRecord before = revised([](JCLimitsRecord& d) {
    d.GJOURNAL = 7;
    d.AMOUNTFROM = 10_d;
    d.SELECTEDGROUPS = "1";
    d.Groups = "B";
  });
  vlt::testing::must(driver_.start([] {
    ASSERT_EQ(vlt::tables::JCLimits.isOpen() ? vlt::tables::JCLimits.close() : 0, 0);
  }));
  vlt::testing::must(driver_.wait());
  const std::string store = vlt::data::Company(company_.folder()).storePath().string();
  const vlt::Result<vlt::ProgramRun> dropped =
      vlt::runProgram({"sqlite3", "-batch", store, "ALTER TABLE JCLimits DROP COLUMN BurdenCostTypes"});
  ASSERT_TRUE(dropped && dropped->exitCode == 0);

  JCLimitsRecord after{};
  vlt::testing::must(driver_.start([&] {
    vlt::data::File<vlt::tables::JCLimitsTable> reader(vlt::tables::JCLimits.name());
    ASSERT_EQ(reader.open(), 0);
    reader.record.LimitID = before.LimitID;
    ASSERT_EQ(reader.fetch(vlt::tables::JCLimits.KEYLIMITID), 0);
    after = reader.record;
    ASSERT_EQ(reader.close(), 0);
  }));
  vlt::testing::must(driver_.wait());
  ASSERT_EQ(after.BurdenCostTypes, 7);

  PrintOptions options = revisedOptions();
  options.groups = {"B"};
  const Printed printed = print(after, options);
  EXPECT_THAT(printed.rows, Not(Contains(HasSubstr("121 M B"))));
  // 10 % of J1's 120 L and 130 S.
  EXPECT_THAT(printed.rows, Contains("Cost of Doing Business ( 10.0%) applied to Labor, Material and Subcontract "
                                     "cost types.\t\t\t\t\t\t\t3,500.00"));
}

TEST_F(RevisedEstimatesTest, AFailedCalculationIsMarkedAndAddsNothing) {
  // A definition that is not saved: the engine cannot read its options.
  JCLimitsRecord unsaved = newAnalysisDefinition("ABC");
  unsaved.LimitID = 999;
  unsaved.ANALYSISTYPE = 'K';
  unsaved.SELECTEDJOBS = kSelectList;
  PrintOptions options = revisedOptions();
  options.jobList = {"J2"};
  const Printed printed = print(unsaved, options);
  EXPECT_THAT(printed.rows, Contains("200 L\tWork 200L\tNot calculated\t\t\t\t10,000.00"));
  EXPECT_THAT(printed.rows, Contains("Beta Plaza Job Totals:\t\t0.0\t0.0\t0.0\t0\t0.00\t0.00\t0.00"));
}

}  // namespace
}  // namespace vltjc::testing
