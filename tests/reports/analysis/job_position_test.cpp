// The Job Position report over the analysis company (analysis_fixture.h):
// its earned-value figures worked out by hand, its subtotals, totals and
// export rows field by field, and its runs through the frame.
//
// J1's lines by hand (budget, cost to date, projected; earned = cost less
// the variance the calculation gives):
//   120 L A  25,000  15,000  30,000  earned 12,500  variance 2,500  overrun 5,000  remaining 10,000
//   121 M B  40,000  10,000  40,000  earned 10,000  variance     0  overrun     0  remaining 30,000
//   130 S A  15,000  20,000  20,000  earned 15,000  variance 5,000  overrun 5,000  remaining -5,000
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "frame/report_output.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/program.h"
#include "platform/suite/data_globals.h"
#include "reports/analysis/analysis_batch.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/report_fixture.h"

namespace vltjc::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::operator""_d;
using vlt::tables::JCCostRecord;
using vlt::tables::JCLimitsRecord;

// Saves a definition of this report's kind and returns it. The optional change adjusts single
// settings, so each test names only what it depends on.
JCLimitsRecord jobPosition(const std::function<void(JCLimitsRecord&)>& change = {}) {
  return savedAnalysis('F', change);
}

// Returns a new object on each call, so a test can add a hook or a cancel point to its own copy
// without touching another run.
PrintOptions positionOptions() { return {.body = jobPositionBody}; }

// Adds nothing to AnalysisTest; gtest names a suite after its fixture class, so these tests get a
// suite of their own.
class JobPositionTest : public AnalysisTest {};

TEST_F(JobPositionTest, ExportsTheHeadingAndEachDetailLineFieldByField) {
  const Printed printed = print(jobPosition(), positionOptions());
  ASSERT_TRUE(printed.completed);
  // Has to stop the test on failure, because rows 1, 3 and 4 are read by index right after it.
  ASSERT_GE(printed.rows.size(), 5u);
  EXPECT_EQ(printed.rows[1], "Job Position Report");
  EXPECT_EQ(printed.rows[3], "\t\t\tQuantity\t\t% Complete\t\tBudget\t\tActual\tCurrent\tProjected\tRemaining");
  EXPECT_EQ(printed.rows[4],
            "Cost Code\tDescription\tEstimate\tTo-Date\tEstimate\tActual\tCurrent\tEarned\tCost To-Date\tVariance\t"
            "Overrun\tBudget");
  // A line without a vendor: its quantities (no units: both unit costs 0).
  EXPECT_THAT(printed.rows, Contains("120 L A\tWork 120L\t0.00\t0.00\t\t0.00\t0.00\t25,000.00\t12,500.00\t15,000.00\t"
                                     "2,500.00\t5,000.00\t10,000.00"));
  EXPECT_THAT(printed.rows, Contains("121 M B\tWork 121M\t0.00\t0.00\t\t0.00\t0.00\t40,000.00\t10,000.00\t10,000.00\t"
                                     "0.00\t0.00\t30,000.00"));
  // A subcontract line: its vendor in place of the quantities.
  EXPECT_THAT(printed.rows, Contains("130 S A\tWork 130S\tAce Subcontracting\t\t\t0.00\t0.00\t15,000.00\t15,000.00\t"
                                     "20,000.00\t5,000.00\t5,000.00\t-5,000.00"));
}

TEST_F(JobPositionTest, UnitCostsDivideBudgetByUnitsAndCostByUnitsToDate) {
  // The budget and cost are picked so that neither division comes out even. Cost equals earned
  // value and the projection equals the budget, so variance and overrun stay 0 and only the unit
  // costs are of interest; 10,000 - 2,000 = 8,000 remains.
  vlt::test::aBudgetLine("J2", "210", "M", "")
      .withBudget(10000_d)
      .withCostToDate(2000_d)
      .withReportedCostAtCompletion(10000_d)
      .with(&JCCostRecord::CurrentUnitBudget, 300_d)
      .withUnitsToDate(70_d)
      .with(&JCCostRecord::UnitName, std::string("CY"))
      .with(&JCCostRecord::Description, std::string("Fill"))
      .insert();
  const Printed printed = print(jobPosition(), positionOptions());
  // 10,000 / 300 = 33.333... and 2,000 / 70 = 28.571...: rounded half away from zero.
  EXPECT_THAT(printed.rows, Contains("210 M\tFill\t300.00\t70.00\tCY\t33.33\t28.57\t10,000.00\t2,000.00\t2,000.00\t"
                                     "0.00\t0.00\t8,000.00"));
}

TEST_F(JobPositionTest, JobTotalsShowSixTypeRowsAndTheJobsSums) {
  const Printed printed = print(jobPosition(), positionOptions());
  // The count includes the matched row itself: six type rows, the job's sums and a blank row make
  // eight. Types without figures still print as zeros here. The sums run over the types, for
  // example 12,500 + 10,000 + 15,000 = 37,500 earned and 10,000 + 30,000 - 5,000 = 35,000
  // remaining.
  EXPECT_THAT(rowsAfter(printed, "Alpha Tower Job Totals:", 8),
              ElementsAre("Alpha Tower Job Totals:\t\t\t\t\t\tLabor:\t25,000.00\t12,500.00\t15,000.00\t2,500.00\t"
                          "5,000.00\t10,000.00\t",
                          "\t\t\t\t\t\tMaterial:\t40,000.00\t10,000.00\t10,000.00\t0.00\t0.00\t30,000.00\t",
                          "\t\t\t\t\t\tSubcontract:\t15,000.00\t15,000.00\t20,000.00\t5,000.00\t5,000.00\t-5,000.00\t",
                          "\t\t\t\t\t\tEquipment:\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t",
                          "\t\t\t\t\t\tGeneral:\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t",
                          "\t\t\t\t\t\tBurden:\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t",
                          "\t\t0.00\t0.00\tHours\t\t\t80,000.00\t37,500.00\t45,000.00\t7,500.00\t10,000.00\t35,000.00\t",
                          ""));
}

// Unlike the job totals, a series block leaves out types that have no figures. Its subtotal adds
// the rows above it: 25,000 + 40,000 = 65,000 budget and 12,500 + 10,000 = 22,500 earned.
TEST_F(JobPositionTest, ASeriesBlockShowsOnlyTheTypesWithFiguresThenItsSubtotals) {
  const Printed printed = print(jobPosition(), positionOptions());
  // 120 and 121 form series "120"; 130 opens the next one. A series caption
  // holds 20 characters.
  EXPECT_THAT(rowsAfter(printed, "\t\t\t\t\t\tLabor:", 4),
              ElementsAre("\t\t\t\t\t\tLabor:\t25,000.00\t12,500.00\t15,000.00\t2,500.00\t5,000.00\t10,000.00",
                          "\t\t\t\t\t\tMaterial:\t40,000.00\t10,000.00\t10,000.00\t0.00\t0.00\t30,000.00",
                          "Earthwork and Excava Subtotals:\t\t0.00\t0.0\tHours\t\t\t65,000.00\t22,500.00\t"
                          "25,000.00\t2,500.00\t5,000.00\t40,000.00",
                          ""));
  // The second level closes first: 121 alone.
  EXPECT_THAT(printed.rows, Contains("\t121 Series Subtotal:\t\t0.00\t0.0\tHours\t\t\t40,000.00\t10,000.00\t10,000.00\t"
                                     "0.00\t0.00\t30,000.00"));
  // The last series of the job closes at its end: the subcontract row alone.
  EXPECT_THAT(rowsAfter(printed, "\t\t\t\t\t\tSubcontract:", 2),
              ElementsAre("\t\t\t\t\t\tSubcontract:\t15,000.00\t15,000.00\t20,000.00\t5,000.00\t5,000.00\t-5,000.00",
                          HasSubstr("Concrete Subtotals:")));
}

TEST_F(JobPositionTest, SummaryLevelPrintsNoLinesButTheSameTotals) {
  const Printed detail = print(jobPosition(), positionOptions());
  // Only the level differs between the two runs. Lines that are not printed must still be added
  // up, or the totals compared below would part.
  const Printed summary = print(jobPosition([](JCLimitsRecord& d) { d.DETAILSUMMARY = "S"; }), positionOptions());
  EXPECT_THAT(summary.rows, Not(Contains(HasSubstr("Work 120L"))));
  for (const char* total : {"Alpha Tower Job Totals:", "Beta Plaza Job Totals:", "Grand Totals for this Report"}) {
    SCOPED_TRACE(total);
    EXPECT_EQ(rowsAfter(summary, total, 7), rowsAfter(detail, total, 7));
    // Guards the comparison above, since two runs that both lacked the caption would give equal,
    // empty lists.
    EXPECT_FALSE(rowsAfter(summary, total, 1).empty());
  }
}

// Both conditions are needed, so each of the other two cases breaks exactly one of them.
TEST_F(JobPositionTest, GroupCodeTotalsOnlyAtDetailLevelInGroupOrder) {
  struct Case {
    const char* name;
    const char* level;
    char order;
    bool totalled;
  };
  for (const Case& c : {Case{"detail, group order", "D", 'G', true}, Case{"summary, group order", "S", 'G', false},
                        Case{"detail, code order", "D", 'C', false}}) {
    SCOPED_TRACE(c.name);
    const Printed printed = print(jobPosition([&c](JCLimitsRecord& d) {
                                    d.DETAILSUMMARY = c.level;
                                    d.PRINTORDER = c.order;
                                  }),
                                  positionOptions());
    // Compares presence with the expected flag, so the test also fails when a group total prints
    // where it should not.
    EXPECT_EQ(!rowsStarting(printed, "\tGroup A Total:").empty(), c.totalled);
    if (c.totalled) {  // group A: 120 and 130
      EXPECT_THAT(printed.rows, Contains("\tGroup A Total:\t\t\t\t\t\t40,000.00\t27,500.00\t35,000.00\t7,500.00\t"
                                         "10,000.00\t5,000.00"));
    }
  }
}

TEST_F(JobPositionTest, HoursComeFromLabourLinesAndALeftOutOneStillAddsThem) {
  // Cost has reached the projected cost: "Unfinished Only" leaves it out.
  vlt::test::aBudgetLine("J2", "201", "L", "")
      .withBudget(5000_d)
      .withCostToDate(5000_d)
      .withReportedCostAtCompletion(5000_d)
      .with(&JCCostRecord::CurrentUnitBudget, 100_d)
      .withUnitsToDate(40_d)
      .insert();
  // Still has 900 to go, so it stays in both runs. Its 9 and 3 units are there to be noticed:
  // counted as hours, they would turn 100 and 40 into 109 and 43.
  vlt::test::aBudgetLine("J2", "202", "M", "")
      .withBudget(1000_d)
      .withCostToDate(100_d)
      .withReportedCostAtCompletion(1000_d)
      .with(&JCCostRecord::CurrentUnitBudget, 9_d)
      .withUnitsToDate(3_d)
      .insert();
  const Printed all = print(jobPosition(), positionOptions());
  const Printed unfinished = print(jobPosition([](JCLimitsRecord& d) { d.UNFINISHED = 1; }), positionOptions());
  // The material line's units are no hours; the labour line's count in both runs.
  EXPECT_THAT(rowsAfter(all, "Beta Plaza Job Totals:", 7).back(),
              HasSubstr("\t\t100.00\t40.00\tHours\t\t\t16,000.00\t"));
  // The budget falls from 10,000 + 5,000 + 1,000 = 16,000 to 11,000 because the finished line is
  // left out, yet its 100 and 40 hours remain. Hours must therefore be added before the line is
  // skipped.
  EXPECT_THAT(rowsAfter(unfinished, "Beta Plaza Job Totals:", 7).back(),
              HasSubstr("\t\t100.00\t40.00\tHours\t\t\t11,000.00\t"));
  EXPECT_THAT(unfinished.rows, Not(Contains(HasSubstr("201 L"))));
}

TEST_F(JobPositionTest, GrandTotalsAfterMoreThanOneJobAndTheExtendedFooterWhenAsked) {
  const Printed plain = print(jobPosition(), positionOptions());
  // J1 and J2 together: 80,000 + 10,000 = 90,000 budget and 45,000 + 2,000 = 47,000 cost. Variance
  // and overrun are J1's alone.
  EXPECT_THAT(rowsStarting(plain, "Grand Totals for this Report"),
              ElementsAre("Grand Totals for this Report\t\t0.00\t0.0\tHours\t\t\t90,000.00\t39,500.00\t47,000.00\t"
                          "7,500.00\t10,000.00\t43,000.00"));
  // A range from J1 to J1 leaves a single job, whose own totals already say everything; no grand
  // total row may follow.
  const Printed one = print(jobPosition([](JCLimitsRecord& d) {
                              d.SELECTEDJOBS = 1;
                              d.JobFrom = "J1";
                              d.JobTo = "J1";
                            }),
                            positionOptions());
  EXPECT_TRUE(rowsStarting(one, "Grand Totals for this Report").empty());

  // In this report CRJOURNAL turns on the extended footer and the summary after each job, whatever
  // the field's name suggests.
  const Printed extended = print(jobPosition([](JCLimitsRecord& d) { d.CRJOURNAL = 1; }), positionOptions());
  const std::vector<std::string> footer = rowsAfter(extended, "Grand Totals for this Report", 8);
  // The rows are read by index below, so a short footer has to end the test here.
  ASSERT_EQ(footer.size(), 8u);
  EXPECT_EQ(footer[2], "\t\t\t\t\tEstimate\t\t\tActual\t\t\tProjected");
  // Contracts 150,000 and billed 60,000 against 90,000 budgeted and 47,000 spent.
  EXPECT_THAT(footer[3], HasSubstr("\tOriginal Contract Totals:\t150,000.00\t\tContract Amount:\t150,000.00\t\t"
                                   "Billed to Date:\t60,000.00"));
  EXPECT_THAT(footer[4], HasSubstr("\tBudget:\t90,000.00\t\tTotal Costs:\t47,000.00"));
  // Each job's own summary follows its totals.
  EXPECT_THAT(extended.rows, Contains(HasSubstr("\tOriginal Contract:\t100,000.00\t")));
}

TEST_F(JobPositionTest, InactiveJobsAndTheDepartmentLimitApplyAsInTheOtherAnalyses) {
  // J4 is inactive and also in department NW, so one job serves both limits. Its budget line gives
  // the report something to print for it.
  vlt::test::aJob("J4")
      .named("Delta Idle")
      .with(&vlt::tables::JCHeaderRecord::Active, std::uint8_t{0})
      .with(&vlt::tables::JCHeaderRecord::DepartmentID, std::string("NW"))
      .insert();
  vlt::test::aBudgetLine("J4", "120", "L", "").withBudget(500_d).insert();
  struct Case {
    const char* name;
    std::function<void(JCLimitsRecord&)> change;
    bool printsJ4, printsJ1;
  };
  const Case cases[] = {
      {"inactive left out", [](JCLimitsRecord& d) { d.SKIP = 0; }, false, true},
      {"inactive included", [](JCLimitsRecord& d) { d.SKIP = 1; }, true, true},
      {"department NW", [](JCLimitsRecord& d) {
         // Inactive jobs must be let in here, or J4 would be dropped before the department could
         // matter. NAMEFROM carries the department, and J1 is not in NW.
         d.SKIP = 1;
         d.NAMEFROM = "NW";
       }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Printed printed = print(jobPosition(c.change), positionOptions());
    EXPECT_EQ(!rowsStarting(printed, "Delta Idle Job Totals:").empty(), c.printsJ4);
    EXPECT_EQ(!rowsStarting(printed, "Alpha Tower Job Totals:").empty(), c.printsJ1);
  }
}

TEST_F(JobPositionTest, TheActivityDateKeepsOnlyTheLinesTheServersListFlags) {
  // The date alone does not pick the lines; it switches on the check against the list of flagged
  // lines that the hook below fills.
  const JCLimitsRecord d = jobPosition([](JCLimitsRecord& r) { r.ACTIVITYDATE = vlt::date(1, 1, 2024); });
  PrintOptions options = positionOptions();
  options.module = [](AnalysisModule& module) {
    // The server found ledger activity on J1's material line alone.
    module.AQ.note(vlt::test::aBudgetLine("J1", "121", "M", "B").record(), true);
  };
  const Printed printed = print(d, options);
  EXPECT_THAT(printed.rows, Contains(HasSubstr("121 M B\tWork 121M")));
  EXPECT_THAT(printed.rows, Not(Contains(HasSubstr("120 L A"))));
  EXPECT_THAT(printed.rows, Not(Contains(HasSubstr("Beta Plaza\t")))) << "no line of J2 is flagged";
  // J2 still prints its totals although none of its lines is kept, and they are zero because
  // unflagged lines are not added.
  EXPECT_THAT(rowsAfter(printed, "Beta Plaza Job Totals:", 7).back(), HasSubstr("Hours\t\t\t0.00\t"));
}

TEST_F(JobPositionTest, ChangeOrdersBeforeTheDatesAreBackedOutOfTheLineAndTheContract) {
  // J2's line: 10,000.00 with two approved orders, 500.00 inside the dates
  // and 250.00 before them; 2,000.00 of cost inside.
  using namespace vlt::tables;
  // The cost has to be a ledger entry inside the dates, because a dated run takes cost to date
  // from the ledger. February 10 lies after the start date.
  vlt::test::aLedgerLine(vlt::test::aBudgetLine("J2", "200", "L"))
      .debit(2000_d)
      .on(vlt::date(2, 10, 2024))
      .inPeriod(2)
      .insert();
  addChangeOrder("J2", "200L", "CO1", "Approved", 500_d, vlt::date(3, 1, 2024));
  addChangeOrder("J2", "200L", "CO2", "Approved", 250_d, vlt::date(9, 1, 2023));
  // Only a start date is set, so CO2 of September 2023 falls before it and CO1 of March 2024
  // inside. The line goes from 10,000 to 9,750, and with 2,000 spent 7,750 remains. The contract
  // drops by the same 250, from 50,000 to 49,750.
  const Printed printed = print(jobPosition([](JCLimitsRecord& d) {
                                  d.SELECTEDDATES = 1;
                                  d.DATEFROM = vlt::date(1, 1, 2024);
                                  d.CHANGEORDERDETAIL = 1;
                                  d.CRJOURNAL = 1;
                                }),
                                positionOptions());
  // Current budget 9,750.00: remaining 7,750.00.
  EXPECT_THAT(printed.rows, Contains("200 L\tWork 200L\t0.00\t0.00\t\t0.00\t0.00\t9,750.00\t2,000.00\t2,000.00\t"
                                     "0.00\t0.00\t7,750.00"));
  // An order inside the dates is listed under its line, while CO2 shows only through the reduced
  // amounts.
  EXPECT_THAT(printed.rows, Contains("\tC/O: CO1 Order CO1    Approved\t\t\t\t\t500.00"));
  EXPECT_THAT(printed.rows, Not(Contains(HasSubstr("CO2"))));
  // The job's summary: its contract less the order before the dates.
  EXPECT_THAT(printed.rows, Contains(HasSubstr("\tRevised Contract:\t49,750.00\t")));
}

TEST_F(JobPositionTest, ALimitIdThatNamesNoDefinitionSaysHowManyLinesWereLeftOut) {
  // Called for its effect, the saved definition; the returned record is not used, since the run
  // below asks for a different ID.
  jobPosition();
  vlt::testing::must(driver_.start([] {
    // The definition's ID reaches the report through this suite-wide value rather than as an
    // argument, so it must be set before the report function is called.
    vlt::suite::REPORTFILTER() = "999";
    AnalysisModule module;
    PrintJobPositionReport(module);
  }));
  // The run has to be over before log_ is read, or the message might not be there yet.
  vlt::testing::must(driver_.wait());
  EXPECT_THAT(log_, Contains(HasSubstr("Your Limits have excluded all 5 records!")));
}

TEST_F(JobPositionTest, ABatchRunMakesItsPdf) {
  const fs::path target = company_.folder() / "out" / "position.pdf";
  // The folder is created first, so the run has somewhere to write its file.
  fs::create_directories(target.parent_path());
  const JCLimitsRecord d = jobPosition();
  // Starts out as a failure, so the check below cannot pass if the started function never assigns
  // a result.
  vlt::Result<fs::path> pdf = vlt::fail("not run");
  // The function captures d, target and pdf by reference. They must outlive the run, and pdf may
  // be read only after wait() returns.
  vlt::testing::must(driver_.start([&] { pdf = printAnalysisToPdf(d.LimitID, target); }));
  vlt::testing::must(driver_.wait());
  ASSERT_TRUE(pdf) << pdf.error().message;
  // Needs the pdftotext program on the machine. The final "-" sends the text to standard output,
  // where it is captured, and -layout keeps words in their places on the page.
  const vlt::Result<vlt::ProgramRun> text = vlt::runProgram({"pdftotext", "-layout", target.string(), "-"});
  // Checks that the program could be started before looking at its exit code; the text is read
  // only if both hold.
  ASSERT_TRUE(text && text->exitCode == 0);
  EXPECT_THAT(text->output, HasSubstr("Job Position Report"));
  EXPECT_THAT(text->output, HasSubstr("Grand Totals for this Report"));
}

TEST_F(JobPositionTest, CancellingBeforeTheSecondJobEndsTheRun) {
  PrintOptions options = positionOptions();
  // Lets one job through and then cancels. J1's totals are therefore complete in the output, while
  // J2 and the grand totals, which would cover only part of the jobs, are missing.
  options.jobsBeforeCancel = 1;
  const Printed printed = print(jobPosition(), options);
  EXPECT_FALSE(printed.completed);
  EXPECT_FALSE(rowsStarting(printed, "Alpha Tower Job Totals:").empty());
  EXPECT_TRUE(rowsStarting(printed, "Beta Plaza Job Totals:").empty());
  EXPECT_TRUE(rowsStarting(printed, "Grand Totals for this Report").empty());
}

}  // namespace
}  // namespace vltjc::testing
