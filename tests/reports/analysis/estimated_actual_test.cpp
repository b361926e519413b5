// The Estimated vs Actual report over the analysis company
// (analysis_fixture.h): unit costs, Calc per level, what is left to budget
// and to projected, the type rows, page breaks per job and export rows
// field by field.
//
// J1 by hand (budget, cost to date, projected; to budget, to projected):
//   120 L A  25,000  15,000  30,000   10,000  15,000
//   121 M B  40,000  10,000  40,000   30,000  30,000
//   130 S A  15,000  20,000  20,000   -5,000       0
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "reportdefs/analysis_definition.h"
#include "platform/runtime/datetime.h"
#include "platform/data/tables/all.h"
#include "reports/analysis/estimated_actual.h"
#include "reports/analysis/estimated_actual_figures.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::operator""_d;
using vlt::tables::JCCostRecord;
using vlt::tables::JCLimitsRecord;

// Saves a definition of analysis type 'H' through the fixture, so a test states just the options
// it changes. The record that comes back is what print takes.
JCLimitsRecord estimated(const std::function<void(JCLimitsRecord&)>& change = {}) {
  return savedAnalysis('H', change);
}

// Returned by value, so a test can add a job list to its own copy without touching another run.
PrintOptions estimatedOptions() { return {.body = estimatedActualBody}; }

// J2 gains a labour line with units and a material line without units to
// date.
void addJ2Units() {
  // Projected 2,800 is kept below the budget of 3,000 so that the two remainders differ: 3,000 -
  // 1,400 = 1,600 to budget, but 2,800 - 1,400 = 1,400 to projected. Calc is 1,400 / 2,800 = 50.
  vlt::test::aBudgetLine("J2", "201", "L", "")
      .withBudget(3000_d)
      .withCostToDate(1400_d)
      .withReportedCostAtCompletion(2800_d)
      .with(&JCCostRecord::CurrentUnitBudget, 120_d)
      .withUnitsToDate(70_d)
      .with(&JCCostRecord::UnitName, std::string("HR"))
      .with(&JCCostRecord::Description, std::string("Framing"))
      .insert();
  // Nine units against 1,000 give 111.11 per unit, a quotient that has to be rounded. Leaving
  // units to date unset tests the division by zero on the actual side, and Calc is 300 / 1,000 =
  // 30.
  vlt::test::aBudgetLine("J2", "202", "M", "")
      .withBudget(1000_d)
      .withCostToDate(300_d)
      .withReportedCostAtCompletion(1000_d)
      .with(&JCCostRecord::CurrentUnitBudget, 9_d)
      .with(&JCCostRecord::Description, std::string("Lumber"))
      .insert();
}

// Calc divides cost by projected cost, not by budget: 50 of 200 is 25 although the budget is 100.
// 300 of 200 would be 150 and stops at 100. A projection of zero or below gives 0 instead of a
// division. The flag changes that in the cases here for a line with cost but neither budget nor
// projection, which then counts as 100; with a budget of 10 the result stays 0 even when the flag
// is set.
TEST(EstimatedCalc, IsCostOverProjectedCappedAndZeroWithoutProjection) {
  struct Case {
    vlt::Decimal budget, cost, projected;
    bool fullWithoutBudget;
    vlt::Decimal calc;
  };
  for (const Case& c : {Case{100_d, 50_d, 200_d, false, 25_d}, Case{100_d, 300_d, 200_d, false, 100_d},
                        Case{100_d, 50_d, 0_d, false, 0_d}, Case{100_d, 50_d, -10_d, false, 0_d},
                        Case{0_d, 50_d, 0_d, false, 0_d}, Case{0_d, 50_d, 0_d, true, 100_d},
                        Case{10_d, 50_d, 0_d, true, 0_d}}) {
    // Fresh sums for each case, filled directly, so the rule is tested without a database or a
    // printed report.
    EstimatedSums sums;
    sums.budget = c.budget;
    sums.cost = c.cost;
    sums.projected = c.projected;
    EXPECT_EQ(sums.calc(c.fullWithoutBudget), c.calc)
        << c.budget.toString() << " " << c.cost.toString() << " " << c.projected.toString();
  }
}

class EstimatedActualTest : public AnalysisTest {};

// The tab that ends each field also follows the last one, so a line of thirteen fields holds
// thirteen tabs. A reader of the export that splits on tabs depends on empty fields, such as a
// missing unit name, keeping their place.
TEST_F(EstimatedActualTest, ExportsTheHeadingAndLinesWithThirteenFieldsEachEndingInATab) {
  addJ2Units();
  const Printed printed = print(estimated(), estimatedOptions());
  ASSERT_TRUE(printed.completed);
  ASSERT_GE(printed.rows.size(), 5u);
  EXPECT_EQ(printed.rows[1], "Estimated vs Actual Job Cost Analysis");
  EXPECT_EQ(printed.rows[3], "\t\t% Complete\t\t\tCurrent Estimates\t\t\t\tActual Costs\t\tCost to Complete");
  EXPECT_EQ(printed.rows[4], "Cost Code\tDescription\tFld Rpt\tCalc\tQuantity\t\tBudget\tPer Unit\tUnits To-Date\t"
                             "Cost To-Date\tPer Unit\tto Budget\tto Projected");
  // 3,000 / 120 = 25.00, 1,400 / 70 = 20.00; a line without units to date
  // has an actual unit cost of 0.
  EXPECT_THAT(printed.rows, Contains("201 L\tFraming\t0\t50\t120.00\tHR\t3,000.00\t25.00\t70.0\t1,400.00\t20.00\t"
                                     "1,600.00\t1,400.00\t"));
  EXPECT_THAT(printed.rows, Contains("202 M\tLumber\t0\t30\t9.00\t\t1,000.00\t111.11\t0.0\t300.00\t0.00\t700.00\t"
                                     "700.00\t"));
  for (const std::string& row : rowsStarting(printed, "20")) EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 13);
}

// A level works out Calc from its own summed cost and projection and does not average its lines.
// Series 120 sums 15,000 + 10,000 of 30,000 + 40,000, which rounds to 36; measured against the
// budget of 65,000 it would show 38.
TEST_F(EstimatedActualTest, LevelsShowCalcAgainstProjectedAndLabourHours) {
  // With these two lines J2 has cost 2,000 + 1,400 + 300 = 3,700 of 10,000 + 2,800 + 1,000 =
  // 13,800 projected, so its job total shows 27. Against the budget of 14,000 it would be 26,
  // which is how the expected row tells the two apart.
  addJ2Units();
  const Printed printed = print(estimated(), estimatedOptions());
  // Series "120": cost 25,000 of projected 70,000 = 36 %; series "130": over
  // its projection, capped.
  EXPECT_THAT(printed.rows, Contains("Earthwork and Excava Subtotal:\t\t\t36\t0.00\tHours\t65,000.00\t\t0.0\t"
                                     "25,000.00\t\t40,000.00\t45,000.00\t"));
  EXPECT_THAT(printed.rows, Contains("Concrete Subtotal:\t\t\t100\t0.00\tHours\t15,000.00\t\t0.0\t20,000.00\t\t"
                                     "-5,000.00\t0.00\t"));
  // J2: hours of the labour lines only (120 and 70 of 201; 200 has none).
  EXPECT_THAT(rowsAfter(printed, "Beta Plaza Job Totals:", 2),
              ElementsAre("Beta Plaza Job Totals:\t\t\t27\t120.00\tHours\t14,000.00\t\t70.0\t3,700.00\t\t10,300.00\t"
                          "10,100.00\t",
                          ""));
}

// The per-unit columns of a type row are sums of the lines' unit costs, not the row's cost divided
// by its units. Labour shows 45.00 for 14,000 over 170 units, where a division would give 82.35.
// Quantities and amounts are plain sums: 120 + 50 = 170 units and 70 + 10 = 80.0 to date.
TEST_F(EstimatedActualTest, TypeRowsSumTheLinesUnitCostsInLetterOrderAtEveryLevel) {
  addJ2Units();
  vlt::test::aBudgetLine("J2", "203", "L", "")
      .withBudget(1000_d)
      .withCostToDate(300_d)
      .withReportedCostAtCompletion(1000_d)
      .with(&JCCostRecord::CurrentUnitBudget, 50_d)
      .withUnitsToDate(10_d)
      .insert();
  // The equipment line is inserted last and under the highest cost code, yet its row must come
  // first, because type rows follow the type letter. J1 has no equipment, so the first EQUIPMENT
  // row found below belongs to J2.
  vlt::test::aBudgetLine("J2", "204", "E", "")
      .withBudget(500_d)
      .withCostToDate(100_d)
      .withReportedCostAtCompletion(500_d)
      .with(&JCCostRecord::CurrentUnitBudget, 4_d)
      .withUnitsToDate(2_d)
      .insert();
  // Summary level prints no budget lines, but they must still be added up: the same three rows are
  // expected at both levels.
  for (const char* level : {"D", "S"}) {
    SCOPED_TRACE(level);
    const Printed printed = print(estimated([level](JCLimitsRecord& d) { d.DETAILSUMMARY = level; }), estimatedOptions());
    // Labour: 25.00 + 20.00 (200 has no units: 0) and 20.00 + 30.00.
    EXPECT_THAT(rowsAfter(printed, "\tEQUIPMENT\t", 3),
                ElementsAre("\tEQUIPMENT\t\t\t4.00\t\t500.00\t125.00\t2.0\t100.00\t50.00\t400.00\t400.00\t",
                            "\tLABOR\t\t\t170.00\t\t14,000.00\t45.00\t80.0\t3,700.00\t50.00\t10,300.00\t10,100.00\t",
                            "\tMATERIAL\t\t\t9.00\t\t1,000.00\t111.11\t0.0\t300.00\t0.00\t700.00\t700.00\t"));
  }
}

// The option asks for the grand totals on a separate page, and this report keeps them on the one
// page it has. Calc at this level is 47,000 of 100,000 projected, again not of the 90,000 budget.
TEST_F(EstimatedActualTest, GrandTotalsIgnoreTheSeparatePageOption) {
  const Printed printed = print(estimated([](JCLimitsRecord& d) { d.SJOURNAL = 1; }), estimatedOptions());
  ASSERT_EQ(printed.pages.size(), 1u);
  EXPECT_THAT(rowsStarting(printed, "Grand Totals for this Report"),
              ElementsAre("Grand Totals for this Report\t\t\t47\t0.00\tHours\t90,000.00\t\t0.0\t47,000.00\t\t"
                          "43,000.00\t53,000.00\t"));
}

// Two jobs take three pages because the grand totals follow on their own; a single job takes one,
// with no page for grand totals.
TEST_F(EstimatedActualTest, EachJobGetsOnePageWhenAsked) {
  struct Case {
    const char* name;
    std::vector<std::string> jobs;
    std::size_t pages;
  };
  for (const Case& c : {Case{"all jobs", {}, 3u}, Case{"a list", {"J1", "J2"}, 3u}, Case{"one job", {"J2"}, 1u}}) {
    SCOPED_TRACE(c.name);
    PrintOptions options = estimatedOptions();
    options.jobList = c.jobs;
    const Printed printed = print(estimated([&c](JCLimitsRecord& d) {
                                    d.PAGINATEJOBS = 1;
                                    // The selection mode has to be set together with the job list
                                    // in the options. The case without a list leaves both alone
                                    // and so takes in the whole company.
                                    if (!c.jobs.empty()) d.SELECTEDJOBS = 2;  // a list
                                  }),
                                  options);
    // Each job its own page, then the grand totals on the next one; no page
    // holds the header and footer alone.
    EXPECT_EQ(printed.pages.size(), c.pages);
    for (const auto& page : printed.bodies) EXPECT_FALSE(page.empty());
  }
}

TEST_F(EstimatedActualTest, TheCostCaptionIsMarkedWhenSpecialCostsAreIncluded) {
  const Printed printed = print(estimated([](JCLimitsRecord& d) { d.ECJOURNAL = 1; }), estimatedOptions());
  EXPECT_THAT(printed.rows[4], HasSubstr("\tCost To-Date*\tPer Unit\t"));
  // The printed caption is spelled differently from the export's, so the mark is checked in both.
  // The whole page is searched here, not just its body.
  EXPECT_THAT(pageRows(printed.pages.front()), Contains(HasSubstr("Units-To-Date Cost to-Date* Per Unit")));
}

TEST_F(EstimatedActualTest, NotesComeBeforeTheHeadingWhoseUnbilledBalanceIsOfTheContractTheDatesLeave) {
  vlt::test::aRow(vlt::tables::Notes)
      .with(&vlt::tables::NotesRecord::JobID, std::string("J2"))
      .with(&vlt::tables::NotesRecord::Heading, std::string("Access"))
      .with(&vlt::tables::NotesRecord::Note, std::string("Gate code 1234"))
      .insert();
  addChangeOrder("J2", "200L", "CO2", "Approved", 250_d, vlt::date(9, 1, 2023));
  // DATEFROM is set without DATETO, so the range has a start but no end.
  const Printed printed = print(estimated([](JCLimitsRecord& d) {
                                  d.PRINTNOTES = 1;
                                  d.JCJOURNAL = 1;
                                  d.SELECTEDDATES = 1;
                                  d.DATEFROM = vlt::date(1, 1, 2024);
                                }),
                                estimatedOptions());
  // Gives the index of the first row with this start, or the number of rows when there is none.
  // That is why the notes row is first asserted to exist: a missing row would otherwise still
  // compare as a late position.
  const auto at = [&printed](std::string_view start) {
    return std::find_if(printed.rows.begin(), printed.rows.end(),
                        [start](const std::string& row) { return row.starts_with(start); }) -
           printed.rows.begin();
  };
  const auto notes = at("Job Notes");
  ASSERT_LT(notes, static_cast<std::ptrdiff_t>(printed.rows.size()));
  // The notes must fall between the end of J1 and the heading of J2, which shows that they belong
  // to J2 and are printed ahead of its heading.
  EXPECT_LT(notes, at("Job #:\tJ2"));
  EXPECT_GT(notes, at("Alpha Tower Job Totals:"));
  // Contract 50,000.00 less the order before the dates, less 10,000.00 billed.
  EXPECT_THAT(printed.rows, Contains(HasSubstr("Unbilled Balance:\t39,750.00")));
}

// The job's contract summary counts its change orders before the colon, the
// report's after it.
TEST_F(EstimatedActualTest, TheReportsSummaryCountsTheChangeOrdersAfterTheColon) {
  // The only change order added, and no dates are selected, so both summaries must show a count of
  // 1 and 250.00. Just the place of the colon tells their rows apart.
  addChangeOrder("J2", "200L", "CO2", "Approved", 250_d, vlt::date(9, 1, 2024));
  const Printed printed = print(estimated([](JCLimitsRecord& d) { d.CRJOURNAL = 1; }), estimatedOptions());
  EXPECT_THAT(printed.rows, Contains(HasSubstr("\tTotal Change Orders(1):\t250.00\t")));
  EXPECT_THAT(printed.rows, Contains(HasSubstr("\tTotal Change Orders:(1)\t250.00\t")));
  EXPECT_THAT(printed.body(), Contains(HasSubstr("Total Change Orders:(1) 250.00")));
}

TEST_F(EstimatedActualTest, AGroupCodesTotalHoldsItsOwnLabourHoursAtDetailLevelOnly) {
  // Adds labour with hours to group B. Group A's total is then 120 L and 130 S, 35,000 of 50,000
  // projected or 70, with no hours. Group B's is 121 M and 122 L, 10,500 of 42,000 or 25, with
  // this line's 40 and 10 hours.
  vlt::test::aBudgetLine("J1", "122", "L", "B")
      .withBudget(2000_d)
      .withCostToDate(500_d)
      .withReportedCostAtCompletion(2000_d)
      .with(&JCCostRecord::CurrentUnitBudget, 40_d)
      .withUnitsToDate(10_d)
      .insert();
  const Printed detail = print(estimated([](JCLimitsRecord& d) { d.PRINTORDER = 'G'; }), estimatedOptions());
  EXPECT_THAT(detail.rows, Contains("\tGroup A Total:\t\t70\t0.00\tHours\t40,000.00\t\t0.0\t35,000.00\t\t"
                                    "5,000.00\t15,000.00\t"));
  EXPECT_THAT(detail.rows, Contains("\tGroup B Total:\t\t25\t40.00\tHours\t42,000.00\t\t10.0\t10,500.00\t\t"
                                    "31,500.00\t31,500.00\t"));
  const Printed summary = print(estimated([](JCLimitsRecord& d) {
                                  d.PRINTORDER = 'G';
                                  d.DETAILSUMMARY = "S";
                                }),
                                estimatedOptions());
  EXPECT_THAT(rowsStarting(summary, "\tGroup "), ::testing::IsEmpty());
}

TEST_F(EstimatedActualTest, AFailedCalculationIsMarkedAndAddsNothing) {
  // A definition that is not saved: the engine cannot read its options.
  JCLimitsRecord unsaved = newAnalysisDefinition("ABC");
  // The ID must match no stored definition, since that is what makes the calculation fail.
  unsaved.LimitID = 999;
  unsaved.ANALYSISTYPE = 'H';
  unsaved.SELECTEDJOBS = kSelectList;
  PrintOptions options = estimatedOptions();
  options.jobList = {"J2"};
  const Printed printed = print(unsaved, options);
  // The marker stands in the third field. Quantity and budget are still shown, the remaining
  // figures are blank, and the row keeps its thirteen fields. The job total below stays at zero,
  // so the 10,000 shown here must not reach it.
  EXPECT_THAT(printed.rows, Contains("200 L\tWork 200L\tNot calculated\t\t0.00\t\t10,000.00\t\t\t\t\t\t\t"));
  EXPECT_THAT(printed.rows, Contains("Beta Plaza Job Totals:\t\t\t0\t0.00\tHours\t0.00\t\t0.0\t0.00\t\t0.00\t0.00\t"));
}

}  // namespace
}  // namespace vltjc::testing
