// The Cost vs Budget analysis over the small company of analysis_fixture.h,
// read band by band from its pages and row by row from its export.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "analysis_fixture.h"
#include "platform/data/company.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using ::testing::ElementsAre;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using vlt::operator""_d;

// J1 in cost-code order: the second-level series (the code) closes before
// the first-level one (the tens); both close again at the job's end.
const std::vector<std::string> kAlphaInCodeOrder{
    "J1 Alpha Tower",
    "120 L A Work 120L 15 000.00 10 000.00 30 000.00 25 000.00 25 000.00 10 0 50 33 5100",
    "Earthwork and Excava Subtotal: 15 000.00 10 000.00 30 000.00 25 000.00 25 000.00 10 50 33",
    "121 M B Work 121M 10 000.00 30 000.00 40 000.00 40 000.00 40 000.00 0 0 25 22 5100",
    "121 Series Subtotal: 10 000.00 30 000.00 40 000.00 40 000.00 40 000.00 0 25 22",
    "Earthwork and Excava Subtotal: 25 000.00 40 000.00 70 000.00 65 000.00 65 000.00 4 36 56",
    "130 S A Work 130S 20 000.00 -5 000.00 20 000.00 15 000.00 15 000.00 33 0 100 44 Ace Subcontracting 5100",
    "Concrete Subtotal: 20 000.00 -5 000.00 20 000.00 15 000.00 15 000.00 33 100 44",
    "Concrete Subtotal: 20 000.00 -5 000.00 20 000.00 15 000.00 15 000.00 33 100 44",
    "Job Totals: 45 000.00 35 000.00 90 000.00 80 000.00 80 000.00 9 50 100 Alpha Tower"};

// J2 has one line, so both series levels close on the same figures and the same subtotal row comes
// out twice. The five amounts are cost to date, remaining, projected, original and current budget.
// The percentages follow: on a line Over, Field Rpt, Calc and Cost, on a subtotal the same without
// Field Rpt. Here 2,000.00 of 10,000.00 is the Calc of 20, and the line holds 100 percent of its
// job's cost.
const std::vector<std::string> kBeta{"J2 Beta Plaza",
                                     "200 L Work 200L 2 000.00 8 000.00 10 000.00 10 000.00 10 000.00 0 0 20 100 5100",
                                     "200 Series Subtotal: 2 000.00 8 000.00 10 000.00 10 000.00 10 000.00 0 20 100",
                                     "200 Series Subtotal: 2 000.00 8 000.00 10 000.00 10 000.00 10 000.00 0 20 100",
                                     "Job Totals: 2 000.00 8 000.00 10 000.00 10 000.00 10 000.00 0 20 100 Beta Plaza"};

// The grand Cost % is the grand cost over the printed jobs' total cost.
const std::string kGrandTotals = "Grand Totals this Report 47 000.00 43 000.00 100 000.00 90 000.00 90 000.00 8 47 100";

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Tells a budget line from the other rows by its shape: a digit first and a space after the
// three-character code. "121 Series Subtotal:" has that shape too, hence the test for the word.
// The length is checked first because row[0] and row[3] are read after it, and the cast keeps a
// negative char out of isdigit, where it would be undefined.
bool isLine(const std::string& row) {
  return row.size() > 4 && std::isdigit(static_cast<unsigned char>(row[0])) && row[3] == ' ' &&
         row.find("Subtotal") == std::string::npos;
}

// With no settings changed J1 and J2 print and the closed J3 does not. The grand Over sums the
// lines' overruns, 2,500.00 on 120 L and 5,000.00 on 130 S: 7,500.00 of the 90,000.00 budget is 8
// percent.
TEST_F(AnalysisTest, PrintsEachJobsLinesWithTheirSeriesSubtotalsThenTheGrandTotals) {
  const Printed printed = print(costVsBudget());
  EXPECT_TRUE(printed.completed);
  EXPECT_THAT(printed.body(), ElementsAreArray(joined({kAlphaInCodeOrder, kBeta, {kGrandTotals}})));
}

// The matcher takes in the whole export, so the empty rows after the subtotals count too. The
// job's total is exported under the job's name, "Beta Plaza Subtotal:", where the page says "Job
// Totals:", and no grand total follows a single job.
TEST_F(AnalysisTest, ExportsTheHeadingThenARowForEveryPrintedBand) {
  const Printed printed = print(costVsBudget([](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }), {.jobList = {"J2"}});
  EXPECT_THAT(
      printed.rows,
      ElementsAre("Test Company", "Cost vs Budget Job Cost Analysis", "",
                  "\t\t\tCosts\t\tBudgets\t\tPercent\t\t\t\t\tAccount",
                  "Cost Code\tDescription\tTo-Date\tRemaining\tProjected\tOriginal\tCurrent\tOver\tField "
                  "Rpt\tCalc\tCost\tSubcontractor\tNumber",
                  "J2  Beta Plaza",
                  "200 L\tWork 200L\t2,000.00\t8,000.00\t10,000.00\t10,000.00\t10,000.00\t0\t0\t20\t100\t\t5100\t",
                  "200 Series Subtotal:\t\t2,000.00\t8,000.00\t10,000.00\t10,000.00\t10,000.00\t0\t\t20\t100\t", "",
                  "200 Series Subtotal:\t\t2,000.00\t8,000.00\t10,000.00\t10,000.00\t10,000.00\t0\t\t20\t100\t", "",
                  "Beta Plaza Subtotal:\t\t2,000.00\t8,000.00\t10,000.00\t10,000.00\t10,000.00\t0\t\t20\t100\t", ""));
}

TEST_F(AnalysisTest, SummaryLevelPrintsTheDetailLevelsTotalsWithoutTheLines) {
  // The expected rows are made from a detail run rather than written out, so the two levels have
  // to agree in their totals.
  const std::vector<std::string> detail = print(costVsBudget()).body();
  std::vector<std::string> withoutLines;
  std::copy_if(detail.begin(), detail.end(), std::back_inserter(withoutLines),
               [](const std::string& row) { return !isLine(row); });
  // Makes sure that the filter took something out; otherwise the comparison below would pass for a
  // summary that still lists its lines.
  ASSERT_LT(withoutLines.size(), detail.size());
  const Printed summary = print(costVsBudget([](JCLimitsRecord& d) { d.DETAILSUMMARY = "S"; }));
  EXPECT_THAT(summary.body(), ElementsAreArray(withoutLines));
}

TEST_F(AnalysisTest, GroupCodeOrderSubtotalsEachGroupCodeBetweenKeptLines) {
  const Printed printed = print(costVsBudget([](JCLimitsRecord& d) {
    d.PRINTORDER = 'G';
    d.SELECTEDJOBS = 1;
    d.JobFrom = d.JobTo = "J1";
  }));
  EXPECT_THAT(
      printed.body(),
      ElementsAre(
          "J1 Alpha Tower", "120 L A Work 120L 15 000.00 10 000.00 30 000.00 25 000.00 25 000.00 10 0 50 33 5100",
          "Earthwork and Excava Subtotal: 15 000.00 10 000.00 30 000.00 25 000.00 25 000.00 10 50 33",
          "Earthwork and Excava Subtotal: 15 000.00 10 000.00 30 000.00 25 000.00 25 000.00 10 50 33",
          "130 S A Work 130S 20 000.00 -5 000.00 20 000.00 15 000.00 15 000.00 33 0 100 44 Ace Subcontracting 5100",
          "Concrete Subtotal: 20 000.00 -5 000.00 20 000.00 15 000.00 15 000.00 33 100 44",
          "Concrete Subtotal: 20 000.00 -5 000.00 20 000.00 15 000.00 15 000.00 33 100 44",
          // Over 7,500 of 40,000, Calc 35,000 of 50,000, Cost 35,000 of 45,000.
          "Group A Total: 35 000.00 5 000.00 50 000.00 40 000.00 40 000.00 19 70 78",
          "121 M B Work 121M 10 000.00 30 000.00 40 000.00 40 000.00 40 000.00 0 0 25 22 5100",
          "121 Series Subtotal: 10 000.00 30 000.00 40 000.00 40 000.00 40 000.00 0 25 22",
          "Earthwork and Excava Subtotal: 10 000.00 30 000.00 40 000.00 40 000.00 40 000.00 0 25 22",
          "Group B Total: 10 000.00 30 000.00 40 000.00 40 000.00 40 000.00 0 25 22",
          "Job Totals: 45 000.00 35 000.00 90 000.00 80 000.00 80 000.00 9 50 100 Alpha Tower"));
  EXPECT_THAT(
      printed.rows,
      ::testing::Contains("Group B Total:\t\t10,000.00\t30,000.00\t40,000.00\t40,000.00\t40,000.00\t0\t\t25\t22\t"));
}

// 130 S has cost 20,000.00 of a projected 20,000.00 and is finished. It is dropped before the
// series are closed, so no Concrete subtotal appears and the rows up to the second Earthwork
// subtotal are those of the full run. The job's Cost figure becomes 56, from 25,000.00 of
// 45,000.00.
TEST_F(AnalysisTest, AnUnfinishedOnlyRunPassesOverAFinishedLineBeforeItClosesAnything) {
  const Printed printed = print(costVsBudget([](JCLimitsRecord& d) {
                                  d.UNFINISHED = 1;
                                  d.SELECTEDJOBS = 2;
                                }),
                                {.jobList = {"J1"}});
  EXPECT_THAT(printed.body(),
              ElementsAre(kAlphaInCodeOrder[0], kAlphaInCodeOrder[1], kAlphaInCodeOrder[2], kAlphaInCodeOrder[3],
                          kAlphaInCodeOrder[4], kAlphaInCodeOrder[5],
                          // The line's share stays of all the job's cost.
                          "Job Totals: 25 000.00 40 000.00 70 000.00 65 000.00 65 000.00 4 36 56 Alpha Tower"));
}

TEST_F(AnalysisTest, TheExtendedFooterShowsTheProfitOfTheJobAndOfTheRun) {
  const Printed printed = print(costVsBudget([](JCLimitsRecord& d) {
    d.CRJOURNAL = 1;
    d.SELECTEDJOBS = 1;
    d.JobFrom = d.JobTo = "J1";
  }));
  // After the contract come the estimated, actual and projected profit. Estimated: 100,000.00 -
  // 80,000.00 = 20,000.00, which is 25.00% of the cost and 20.00% of the contract. Actual:
  // 50,000.00 billed - 45,000.00 = 5,000.00, 11.11% of the cost and 5.00% of the contract.
  // Projected: 100,000.00 - 90,000.00 = 10,000.00, 11.11% and 10.00%.
  const std::vector<std::string> block{
      "Original Contract 100 000.00 Contract Amount: 100 000.00 Billed to Date: 50 000.00 Contract Amount: 100 000.00",
      "Total Change Orders(0): 0.00 Budget: 80 000.00 Total Costs: 45 000.00 Projected Costs: 90 000.00",
      "Revised Contract: 100 000.00 Gross Profit: 20 000.00 Gross Profit: 5 000.00 Gross Profit: 10 000.00",
      "Actual Billed to Date: 50 000.00 Profit % of Cost: 25.00% Profit % of Cost: 11.11% Profit % of Cost: 11.11%",
      "Unbilled Balance: 50 000.00 Profit Margin: 20.00% Profit Margin: 5.00% Profit Margin: 10.00%",
      "Total Amount Retained: 5 000.00",
      "Retention Outstanding: 4 000.00"};
  const std::vector<std::string> body = printed.body();
  const auto job = std::find(body.begin(), body.end(), kAlphaInCodeOrder.back());
  ASSERT_NE(job, body.end());
  EXPECT_EQ(*(job + 1), "Estimate Actual Projected");
  EXPECT_TRUE(std::equal(block.begin(), block.end(), job + 2));
  // One job: the run's footer repeats it, under the grand totals.
  EXPECT_EQ(*(job + 2 + block.size()),
            "Grand Totals this Report 45 000.00 35 000.00 90 000.00 80 000.00 80 000.00 9 50 100");
  // The seven rows of the block start at job + 2, so the grand totals stand at job + 9. The first
  // amounts of the run's own footer follow two rows later, at job + 11, with Totals in their
  // label.
  EXPECT_EQ(*(job + 4 + block.size()),
            "Original Contract Totals: 100 000.00 Contract Amount: 100 000.00 Billed to Date: "
            "50 000.00 Contract Amount: 100 000.00");
  EXPECT_EQ(body.back(), "Retention Outstanding: 4 000.00");
  EXPECT_THAT(printed.rows,
              ::testing::Contains("\tActual Billed to Date:\t50,000.00\t\tProfit % of Cost:\t25.00%\t\tProfit "
                                  "% of Cost:\t11.11%\t\tProfit % of Cost:\t11.11%"));
  EXPECT_THAT(printed.rows,
              ::testing::Contains("\tRevised Contract Totals:\t100,000.00\t\tGross Profit:\t20,000.00\t\tGross "
                                  "Profit:\t5,000.00\t\tGross Profit:\t10,000.00"));
  // The run's retention is also left in the module's grand fields, which with a single job equal
  // that job's 5,000.00 and 4,000.00.
  EXPECT_EQ(printed.module.GrandAmountRetained.value(), 5000_d);
  EXPECT_EQ(printed.module.GrandRetentionOutstanding.value(), 4000_d);
}

TEST_F(AnalysisTest, GrandTotalsPrintOnlyWhenMoreThanOneJobPrinted) {
  // The list names two jobs, but the closed one does not print.
  const Printed listed = print(costVsBudget([](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }), {.jobList = {"J1", "J3"}});
  EXPECT_THAT(listed.body(), ElementsAreArray(kAlphaInCodeOrder));
  const Printed range = print(costVsBudget([](JCLimitsRecord& d) {
    d.SELECTEDJOBS = 1;
    d.JobFrom = "J2";
  }));
  EXPECT_THAT(range.body(), ElementsAreArray(kBeta));
}

TEST_F(AnalysisTest, ARestrictedUserSeesNothingOfAJobTheyDoNotManage) {
  // Manager 9 gets J1 alone and therefore no grand totals. Manager 5 gets neither job, which
  // leaves no page at all while the export still has its heading.
  EXPECT_THAT(print(costVsBudget(), {.forcedManager = 9}).body(), ElementsAreArray(kAlphaInCodeOrder));
  const Printed none = print(costVsBudget(), {.forcedManager = 5});
  EXPECT_TRUE(none.pages.empty());
  EXPECT_EQ(none.rows.size(), 5u) << "the export's heading only";
}

TEST_F(AnalysisTest, ALineThatCannotBeCalculatedIsMarkedAndAddsNothing) {
  // A definition that is not saved: the engine cannot read its options.
  JCLimitsRecord unsaved = newAnalysisDefinition("ABC");
  unsaved.LimitID = 999;
  unsaved.SELECTEDJOBS = 2;
  const Printed printed = print(unsaved, {.jobList = {"J2"}});
  // The line still prints, with its 10,000.00 budget shown as remaining and nothing as projected,
  // but none of its amounts reach the subtotals, the budgets included.
  EXPECT_THAT(printed.body(),
              ElementsAre("J2 Beta Plaza",
                          "200 L Work 200L 0.00 10 000.00 0.00 10 000.00 10 000.00 0 0 0 0 Not calculated 5100",
                          "200 Series Subtotal: 0.00 0.00 0.00 0.00 0.00 0 0 0",
                          "200 Series Subtotal: 0.00 0.00 0.00 0.00 0.00 0 0 0",
                          "Job Totals: 0.00 0.00 0.00 0.00 0.00 0 0 0 Beta Plaza"));
  EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                          [](const std::string& line) { return line.find("JCLimits") != std::string::npos; }),
            1)
      << "the engine's message is shown once for the run";
}

TEST_F(AnalysisTest, ADateRangeBacksOutChangeOrdersDatedOutsideIt) {
  // J2's line: 9,250.00 originally, plus two approved orders of 500.00
  // (inside the dates) and 250.00 (before them); 2,000.00 of cost inside.
  ensureOpen(JCCost);
  // Reads the existing line back by its record id, so that the lower original budget changes the
  // row the report will read rather than adding a second one.
  JCCost.clear();
  JCC.RecordID = aBudgetLine("J2", "200", "L").recordId();
  ASSERT_EQ(JCCost.fetch(JCCost.KEYRECORDID), 0);
  JCC.OriginalBudget = 9250_d;
  ASSERT_EQ(JCCost.update(), 0);
  aLedgerLine(aBudgetLine("J2", "200", "L")).debit(2000_d).on(vlt::date(2, 10, 2024)).inPeriod(2).insert();
  const auto order = [](const char* id, const char* status, vlt::Decimal amount, std::int32_t dated) {
    const std::uint32_t coid = aRow(Access_JCCOH)
                                   .with(&JCCOHRecord::JobID, std::string("J2"))
                                   .with(&JCCOHRecord::ChangeOrderID, std::string(id))
                                   .with(&JCCOHRecord::Description, std::string("Order ") + id)
                                   .with(&JCCOHRecord::Status, std::string(status))
                                   .with(&JCCOHRecord::ApprovedAmt, amount)
                                   .with(&JCCOHRecord::OriginationDate, dated)
                                   .insert()
                                   .COID;
    aRow(Access_JCCOD)
        .with(&JCCODRecord::JobID, std::string("J2"))
        .with(&JCCODRecord::CostCode, std::string("200L"))
        .with(&JCCODRecord::ChangeOrderID, std::string(id))
        .with(&JCCODRecord::COID, coid)
        .with(&JCCODRecord::BudgetRevisionAmt, amount)
        .insert();
  };
  order("CO1", "Approved", 500_d, vlt::date(3, 1, 2024));
  order("CO2", "Approved", 250_d, vlt::date(9, 1, 2023));
  const Printed printed = print(costVsBudget([](JCLimitsRecord& d) {
                                  d.SELECTEDJOBS = 2;
                                  d.SELECTEDDATES = 1;
                                  d.DATEFROM = vlt::date(1, 1, 2024);
                                  d.JCJOURNAL = 1;
                                  d.CHANGEORDERDETAIL = 1;
                                }),
                                {.jobList = {"J2"}});
  // For the line, 9,250.00 + 500.00 gives the current budget of 9,750.00, and 9,750.00 - 2,000.00
  // the 7,750.00 remaining. The projected cost stays at 10,000.00, of which the 2,000.00 is the
  // Calc of 20.
  const std::vector<std::string> body = printed.body();
  EXPECT_THAT(body, ::testing::Contains("Job Name: Beta Plaza Change Orders(1): 500.00"));
  EXPECT_THAT(body, ::testing::Contains("Revised Contract: 49 750.00"));
  EXPECT_THAT(body, ::testing::Contains("Unbilled Balance: 40 000.00")) << "of the contract as stored";
  // Current budget 10,000.00 less the order before the dates; the order
  // inside them is listed, the other is not.
  EXPECT_THAT(body,
              ::testing::Contains("200 L Work 200L 2 000.00 7 750.00 10 000.00 9 250.00 9 750.00 0 0 20 100 5100"));
  EXPECT_THAT(body, ::testing::Contains("C/O: CO1 Order CO1 Approved 500.00"));
  EXPECT_THAT(body, ::testing::Not(::testing::Contains(HasSubstr("CO2"))));
  EXPECT_THAT(printed.rows, ::testing::Contains("\tC/O: CO1 Order CO1    Approved\t\t\t\t500.00"));
}

TEST_F(AnalysisTest, NotesPrintAfterTheJobTitleBeforeTheLines) {
  // The text holds a tab and a line break. On the page the break starts a new row; in the export,
  // where tabs part the columns and a note takes one row, the tab becomes one space and the break
  // two.
  aRow(Notes)
      .with(&NotesRecord::JobID, std::string("J2"))
      .with(&NotesRecord::Date, vlt::date(4, 2, 2024))
      .with(&NotesRecord::Heading, std::string("Site"))
      .with(&NotesRecord::Note, std::string("Gate code\t4411\r\nask the foreman"))
      .insert();
  const Printed printed = print(costVsBudget([](JCLimitsRecord& d) {
                                  d.SELECTEDJOBS = 2;
                                  d.PRINTNOTES = 1;
                                }),
                                {.jobList = {"J2"}});
  EXPECT_THAT(printed.body(),
              ElementsAre("J2 Beta Plaza", "Job Notes", "Date Heading Text", "4/02/24 Site Gate code 4411",
                          "ask the foreman", kBeta[1], kBeta[2], kBeta[3], kBeta[4]));
  EXPECT_THAT(printed.rows, ::testing::IsSupersetOf({std::string("Job Notes"), std::string("Date\tHeading\tText"),
                                                     std::string("4/02/24\tSite\tGate code 4411  ask the foreman")}));
}

TEST_F(AnalysisTest, SpecialCostsMarkTheCostToDateHeading) {
  const Printed printed = print(costVsBudget([](JCLimitsRecord& d) { d.ECJOURNAL = 1; }));
  EXPECT_THAT(pageRows(printed.pages.front()), ::testing::Contains(HasSubstr("Description To-Date* Remaining")));
  // Row 4 is the second heading row, the one with the column names: the company, the title, an
  // empty row and the first heading row come before it.
  EXPECT_THAT(printed.rows[4], HasSubstr("\tTo-Date*\t"));
}

TEST_F(AnalysisTest, PageBreaksSeparateTheJobsAndTheGrandTotals) {
  const Printed printed = print(costVsBudget([](JCLimitsRecord& d) {
    d.PAGINATEJOBS = 1;
    d.SJOURNAL = 1;
  }));
  // One page for J1, one for J2 and one for the grand totals. The count is asserted first because
  // the bodies are then read by index.
  ASSERT_EQ(printed.bodies.size(), 3u);
  EXPECT_THAT(printed.bodies[0], ElementsAreArray(kAlphaInCodeOrder));
  EXPECT_THAT(printed.bodies[1], ElementsAreArray(kBeta));
  EXPECT_THAT(printed.bodies[2], ElementsAre(kGrandTotals));
}

TEST_F(AnalysisTest, ALandscapeDefinitionSpreadsTheColumnsOverTheWiderPage) {
  const Printed portrait = print(costVsBudget());
  const Printed landscape = print(costVsBudget([](JCLimitsRecord& d) { d.ORIENTATION = 'L'; }));
  // Gives the left edge of the first text equal to the one asked for, or -1 when the page has
  // none, which cannot match the positions expected below.
  const auto x = [](const vlt::report::Page& page, const std::string& text) {
    for (const vlt::report::Item& item : page.items)
      if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->text == text) return run->x;
    return -1;
  };
  EXPECT_EQ(portrait.pages[0].size, (vlt::report::Size{8500, 11000}));
  EXPECT_EQ(landscape.pages[0].size, (vlt::report::Size{11000, 8500}));
  const int margin = 500;
  EXPECT_EQ(x(portrait.pages[0], "Work 120L") - margin, 630);
  // With 500 off both sides the widths are 10,000 and 7,500, a ratio of 1.3333. The product has to
  // be formed before the division: whole numbers then give 839 for 839.979, while 13333 / 10000
  // alone would give 1.
  EXPECT_EQ(x(landscape.pages[0], "Work 120L") - margin, 630 * 13333 / 10000);
  // The same rows; only the subcontractor's name, cut in portrait, shows whole.
  ASSERT_EQ(landscape.body().size(), portrait.body().size());
  EXPECT_EQ(landscape.body()[6],
            kAlphaInCodeOrder[6].substr(0, kAlphaInCodeOrder[6].rfind("Ace")) + "Ace Subcontracting 5100");
}

TEST_F(AnalysisTest, ReadabilityBarsShadeThreeBandsInSixAndColourCodingShowsTheStatus) {
  const Printed printed = print(costVsBudget([](JCLimitsRecord& d) {
    d.COLORBARS = 1;
    d.COLORCODING = 1;
    d.PRINTAMOUNTS = 1;
  }));
  const vlt::report::Page& page = printed.pages.front();
  // Finds the row by the first text equal to the argument, then asks whether a filled box covers
  // its y. The top edge counts and the bottom edge does not, so a text on the border of two bands
  // belongs to the lower one.
  const auto shaded = [&](const std::string& startsWith) {
    int y = -1;
    for (const vlt::report::Item& item : page.items)
      if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->text == startsWith) {
        y = run->y;
        break;
      }
    for (const vlt::report::Item& item : page.items)
      if (const auto* box = std::get_if<vlt::report::BoxItem>(&item);
          box && box->fill && y >= box->y && y < box->y + box->height)
        return true;
    return false;
  };
  // Job title, line, rule (shaded); subtotal, blank, line 121 M (plain);
  // rule, "121 Series" subtotal, blank (shaded).
  EXPECT_TRUE(shaded("J1"));
  EXPECT_TRUE(shaded("Work 120L"));
  EXPECT_FALSE(shaded("Work 121M"));
  EXPECT_TRUE(shaded("121 Series"));

  // A text's font index belongs to the page it stands on, so the colour is looked up in that
  // page's own fonts. The closing value is neither of the expected colours, so a missing text
  // fails its check.
  const auto color = [&](const std::string& text) {
    for (const vlt::report::Page& p : printed.pages)
      for (const vlt::report::Item& item : p.items)
        if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->text == text)
          return p.fonts[run->font].color;
    return vlt::report::Rgb{1, 2, 3};
  };
  EXPECT_EQ(color("Gamma Closed"), (vlt::report::Rgb{255, 0, 0}));
  EXPECT_EQ(color("Alpha Tower"), vlt::report::colors::Black);
}

TEST_F(AnalysisTest, ACancelBetweenJobsEndsTheRun) {
  // The run is let past one job and stopped before the next: J1 is complete with its job totals,
  // while J2 and the grand totals are absent.
  const Printed printed = print(costVsBudget(), {.jobsBeforeCancel = 1});
  EXPECT_FALSE(printed.completed);
  EXPECT_THAT(printed.body(), ElementsAreArray(kAlphaInCodeOrder));
}

// Another user's change made while the report runs, between two jobs, is not
// mixed in: the report shows the company as it was when the run began.
TEST_F(AnalysisTest, AChangeMadeDuringTheRunIsNotMixedIntoIt) {
  // Renames J2's line from a thread of its own, which sets up its own ThreadCompany and opens
  // JCCost for itself. get() waits for that thread, so the change is stored before the report goes
  // on. A failed ASSERT ends just the inner function but still marks the test as failed.
  const auto renameBetaLine = [this] {
    std::async(std::launch::async, [this] {
      const vlt::data::ThreadCompany otherUser(company_.company());
      ASSERT_EQ(JCCost.open(), 0);
      JCCost.clear();
      JCC.JobID = "J2";
      ASSERT_EQ(JCCost.fetch(JCCost.KEYJOBID), 0);
      JCC.Description = "Renamed meanwhile";
      ASSERT_EQ(JCCost.update(), 0);
    }).get();
  };
  const Printed during = print(costVsBudget(), {.beforeJob = [&](int job) {
                                                  if (job == 1) renameBetaLine();
                                                }});
  EXPECT_THAT(during.body(), ElementsAreArray(joined({kAlphaInCodeOrder, kBeta, {kGrandTotals}})));

  // A new run sees the new name. Without this check the test would also pass if the change had not
  // reached the table.
  const Printed after = print(costVsBudget());
  EXPECT_THAT(after.body(), Contains(HasSubstr("Renamed meanwhile")));
}

}  // namespace
}  // namespace vltjc::testing
