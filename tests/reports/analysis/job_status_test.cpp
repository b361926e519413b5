// The job status report over the small company of analysis_fixture.h: the
// job's block with its change orders by status, its lines and totals, the
// summary by cost type, the burden line, the profit block, the billing
// schedule and the grand totals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/job_status_figures.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::operator""_d;

// Passes the type letter 'L' and the caller's change to savedAnalysis. The default is an empty
// function, so a test that needs no special limits calls this with no argument.
JCLimitsRecord jobStatus(const std::function<void(JCLimitsRecord&)>& change = {}) {
  return savedAnalysis('L', change);
}

// Takes the options by value, so a test can write only the members it needs in braces. The body is
// set last and replaces one the caller may have given.
PrintOptions statusOptions(PrintOptions options = {}) {
  options.body = jobStatusBody;
  return options;
}

// Three amounts are kept apart because the report reads a different one by status: an approved
// order counts its approved amount, an internal one its budget amount, and a pending one its
// approved amount or, where that is zero, the requested one. The description is built from the id,
// so "A1" becomes "Order A1".
void changeOrder(const char* job, const char* id, const char* status, vlt::Decimal requested, vlt::Decimal approved,
                 vlt::Decimal budget, std::int32_t dated) {
  aRow(Access_JCCOH)
      .with(&JCCOHRecord::JobID, std::string(job))
      .with(&JCCOHRecord::ChangeOrderID, std::string(id))
      .with(&JCCOHRecord::Description, std::string("Order ") + id)
      .with(&JCCOHRecord::Status, std::string(status))
      .with(&JCCOHRecord::RequestedAmt, requested)
      .with(&JCCOHRecord::ApprovedAmt, approved)
      .with(&JCCOHRecord::BudgetAmt, budget)
      .with(&JCCOHRecord::OriginationDate, dated)
      .insert();
}

// The rows of the body from the first that starts `from`, `count` of them.
std::vector<std::string> rowsFrom(const std::vector<std::string>& body, const std::string& from, std::size_t count) {
  // rfind with position 0 can match only at the start of the row, so a caption further along a row
  // is not taken for the first one.
  const auto at = std::find_if(body.begin(), body.end(), [&](const std::string& row) { return row.rfind(from, 0) == 0; });
  // A start that no row has gives an empty list. ElementsAre then fails with a readable message,
  // but a comparison of two such lists would pass, so a caller that compares two bodies must first
  // make sure that something was found.
  if (at == body.end()) return {};
  // The count is cut to the rows that are left, so a large count means "to the end". The explicit
  // ptrdiff_t is needed because the count is unsigned and the iterator distance signed, and
  // std::min wants one type.
  return std::vector<std::string>(at, at + std::min<std::ptrdiff_t>(count, body.end() - at));
}

// Zero orders read "No", take the plural and lose the colon; one order takes the singular; from
// two on the number stands before the plural.
TEST(JobStatusFigures, ChangeOrderCaptionsCountTheirOrders) {
  EXPECT_EQ(changeOrderStatusCaption(0, "Approved"), "No Approved Changes");
  EXPECT_EQ(changeOrderStatusCaption(1, "Approved"), "1 Approved Change:");
  EXPECT_EQ(changeOrderStatusCaption(2, "Approved"), "2 Approved Changes:");
  EXPECT_EQ(changeOrderStatusCaption(0, "Internal"), "No Internal Changes");
}

TEST(JobStatusFigures, TheGrandTotalsStayFlatWhileEverySumFitsByItsSize) {
  struct Case {
    vlt::Decimal current;
    bool flat;
  };
  // The limit for this sum is 9,999,999 inclusive, and one cent more breaks it. The negative cases
  // show that size decides, not sign: -9,999,999.01 no longer fits either.
  for (const Case& c : {Case{9999999_d, true}, Case{9999999.01_d, false}, Case{-9999999.01_d, false},
                        Case{-9999999_d, true}}) {
    // Fresh sums for each case, so the sum under test is the only one set and no earlier case can
    // decide the answer.
    LayoutSums sums;
    sums.current = c.current;
    EXPECT_EQ(sums.fitFlat(), c.flat) << c.current.toString();
  }
  LayoutSums original;
  original.original = 99999999_d;
  EXPECT_TRUE(original.fitFlat()) << "original budgets have room for eight digits";
  // The same object is asked again after the change, so fitFlat has to judge the sums as they
  // stand at the call and not keep an earlier answer.
  original.original = 100000000_d;
  EXPECT_FALSE(original.fitFlat());
}

TEST(JobStatusFigures, LevelsShowVarianceAndPercentSpentOfTheirBudget) {
  struct Case {
    vlt::Decimal budget, cost, variance, spent;
  };
  // Variance is cost less budget, so money still unspent is negative: 45,000 - 80,000 = -35,000.
  // Percent spent is cost over budget: 45,000 / 80,000 = 56.25. A zero budget gives 0 percent
  // instead of a division by zero, and 1 / 3 shows the rounding to two places.
  for (const Case& c : {Case{80000_d, 45000_d, -35000_d, 56.25_d}, Case{0_d, 125_d, 125_d, 0_d},
                        Case{3_d, 1_d, -2_d, 33.33_d}}) {
    StatusSums sums;
    sums.add(c.budget, c.cost);
    EXPECT_EQ(sums.variance(), c.variance);
    EXPECT_EQ(sums.spent(), c.spent);
  }
}

// The profit block has three views. Estimate: 100,000 - 80,000 = 20,000, which is 25.00% of the
// 80,000 budget. Actual: 50,000 - 45,000 = 5,000, which is 11.11% of the 45,000 cost. Working: the
// current contract less the cost so far, 55,000, with a margin of the actual profit over the
// contract, 5,000 / 100,000 = 5.00%.
TEST_F(AnalysisTest, JobStatusPrintsTheJobsBlockLinesTotalsTypesAndProfit) {
  const Printed printed =
      print(jobStatus([](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }), statusOptions({.jobList = {"J1"}}));
  EXPECT_TRUE(printed.completed);
  EXPECT_TRUE(printed.rows.empty()) << "the report has no export";
  const std::vector<std::string> body = printed.body();
  // The balances chain: contract 100,000 less billed 50,000 leaves 50,000 unbilled, and billed
  // 50,000 less received 30,000 leaves 20,000 unpaid.
  for (const char* row : {"No Approved Changes 0.00", "Revised Contract: 100 000.00", "No Pending Changes 0.00",
                          "Billed to Date: 50 000.00", "Unbilled Balance: 50 000.00", "Received to Date: 30 000.00",
                          "Unpaid Balance: 20 000.00"})
    EXPECT_THAT(body, Contains(HasSubstr(row))) << row;
  // The twelve rows run without a gap from the first line to the last cost type, so a stray or
  // missing subtotal shows. Percents of subtotals are worked out from their sums, not averaged:
  // 25,000 / 65,000 = 38.46. The row without a caption is the job's total, and the three cost
  // types below it add up to the same 80,000 and 45,000.
  EXPECT_THAT(rowsFrom(body, "120 L A", 12),
              ElementsAre("120 L A Work 120L 25 000.00 15 000.00 -10 000.00 60.00",
                          "Earthwork and Excava Subtotal: 25 000.00 15 000.00 -10 000.00 60.00",
                          "121 M B Work 121M 40 000.00 10 000.00 -30 000.00 25.00",
                          "121 Series Subtotal: 40 000.00 10 000.00 -30 000.00 25.00",
                          "Earthwork and Excava Subtotal: 65 000.00 25 000.00 -40 000.00 38.46",
                          "130 S A Work 130S 15 000.00 20 000.00 5 000.00 133.33",
                          "Concrete Subtotal: 15 000.00 20 000.00 5 000.00 133.33",
                          "Concrete Subtotal: 15 000.00 20 000.00 5 000.00 133.33",
                          "80 000.00 45 000.00 -35 000.00 56.25",
                          "LABOR 25 000.00 15 000.00 -10 000.00 60.00",
                          "MATERIAL 40 000.00 10 000.00 -30 000.00 25.00",
                          "SUBCONTRACT 15 000.00 20 000.00 5 000.00 133.33"));
  // Contract 100,000, budget 80,000, billed 50,000, cost 45,000.
  EXPECT_THAT(rowsFrom(body, "Estimate Actual Working", 5),
              ElementsAre("Estimate Actual Working Profit Margin",
                          "Contract Amount: 100 000.00 Billed to Date: 50 000.00 Current Contract: 100 000.00",
                          "Total Budget: 80 000.00 Total Costs: 45 000.00 Total Costs: 45 000.00",
                          "Gross Profit: 20 000.00 Gross Profit: 5 000.00 Difference: 55 000.00 5.00%",
                          "Profit % of Cost: 25.00% Profit % of Cost: 11.11%"));
  // The grand totals block is left out when a single job prints, as it would only repeat that
  // job's figures.
  EXPECT_THAT(body, Not(Contains(HasSubstr("Grand Totals")))) << "one job";
  EXPECT_THAT(body, Not(Contains(HasSubstr("Billing Description")))) << "J1 has no billing phases";
}

TEST_F(AnalysisTest, JobStatusCountsChangeOrdersByStatusWithinTheDates) {
  // Approved orders inside the dates give 500 + 100 = 600.00 and a count of two. The one of
  // September 2023 is not counted, yet it still moves the revised contract.
  changeOrder("J1", "A1", "Approved", 0_d, 500_d, 0_d, vlt::date(3, 1, 2024));
  changeOrder("J1", "A2", "Approved", 0_d, 250_d, 0_d, vlt::date(9, 1, 2023));  // before the dates
  changeOrder("J1", "A3", "Approved", 0_d, 100_d, 0_d, vlt::date(4, 1, 2024));
  // P1 has both amounts and counts its approved 250, not the requested 300; P2 has no approved
  // amount and counts the requested 120. Together that is the 370.00 expected below.
  changeOrder("J1", "P1", "Pending", 300_d, 250_d, 0_d, vlt::date(3, 2, 2024));
  changeOrder("J1", "P2", "Pending", 120_d, 0_d, 0_d, vlt::date(3, 3, 2024));
  changeOrder("J1", "P3", "Pending", 900_d, 0_d, 0_d, vlt::date(9, 3, 2023));  // before the dates
  // Only the budget amount is filled, so the 80.00 in the internal row can have come from nowhere
  // else.
  changeOrder("J1", "I1", "Internal", 0_d, 0_d, 80_d, vlt::date(3, 4, 2024));
  // A voided order falls under none of the four captions. Its 999 is large enough to show in a
  // total if it were counted by mistake.
  changeOrder("J1", "X1", "Voided", 0_d, 999_d, 0_d, vlt::date(3, 4, 2024));
  const Printed printed = print(jobStatus([](JCLimitsRecord& d) {
                                  // The start date works together with this switch. Without a job
                                  // list both jobs print, which the grand totals further down
                                  // need.
                                  d.SELECTEDDATES = 1;
                                  d.DATEFROM = vlt::date(1, 1, 2024);
                                }),
                                statusOptions());
  const std::vector<std::string> body = printed.body();
  // Revised contract: 100,000 - 250 = 99,750. The unbilled balance follows from the revised
  // figure, not the stored one: 99,750 - 50,000 = 49,750.
  for (const char* row : {"2 Approved Changes: 600.00", "2 Pending Changes: 370.00", "No Rejected Changes 0.00",
                          "1 Internal Change: 80.00",
                          // The approved order before the dates comes off the contract.
                          "Revised Contract: 99 750.00", "Unbilled Balance: 49 750.00"})
    EXPECT_THAT(body, Contains(HasSubstr(row))) << row;
  // J1's 99,750 and J2's 50,000; the grand change orders are the contracts'
  // growth since the original (100,000 and 50,000 as stored).
  EXPECT_THAT(body, Contains(HasSubstr("Revised Contract Totals: 149 750.00")));
  EXPECT_THAT(body, Contains(HasSubstr("Total Change Orders(2): -250.00")));
  EXPECT_THAT(body, Contains(HasSubstr("Contract Amount: 149 750.00 149 750.00")));
}

// Open retainage of a billing is what was retained less what was paid and what was reconciled,
// summed over the job's billings that are not voided.
TEST_F(AnalysisTest, JobStatusOpenRetainageLeavesVoidedBillingsOut) {
  const auto billing = [](vlt::Decimal retention, vlt::Decimal paid, vlt::Decimal reconciled, std::uint8_t status) {
    aRow(ARInv)
        .with(&ARInvRecord::JobID, std::string("J1"))
        .with(&ARInvRecord::Retention, retention)
        .with(&ARInvRecord::RetentionPaid, paid)
        .with(&ARInvRecord::RetentionReconciled, reconciled)
        .with(&ARInvRecord::Status, status)
        .insert();
  };
  // 1,000 - 200 - 100 = 700 is open here, and the next billing adds its whole 400, which makes
  // 1,100. Statuses 0 and 1 both count; with the voided one the row would read 6,100.
  billing(1000_d, 200_d, 100_d, 0);
  billing(400_d, 0_d, 0_d, 1);
  billing(5000_d, 0_d, 0_d, 3);  // voided
  const Printed printed =
      print(jobStatus([](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }), statusOptions({.jobList = {"J1"}}));
  EXPECT_THAT(printed.body(), Contains(HasSubstr("Open Retainage: 1 100.00")));
}

TEST_F(AnalysisTest, JobStatusSummarisesTypesInLetterOrderAndAddsTheBurden) {
  // The settings record is read before it is changed, so that the update writes back a full record
  // with one field altered. Each step is asserted because the later ones work on the record the
  // earlier ones loaded.
  ensureOpen(Systems);
  Systems.clear();
  ASSERT_EQ(Systems.setFileOrder(), 0);
  ASSERT_EQ(Systems.next(), 0);
  // This text names the cost type with the letter B. The summary prints it in capitals, as
  // OVERHEAD.
  SYS.UDCostType = "Overhead";
  ASSERT_EQ(Systems.update(), 0);
  aJob("J4").named("Delta Types").withContract(10000_d).with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
  int code = 400;
  // The types are inserted out of letter order, and their codes rise in that same order. The
  // summary's B, E, G, L, M, S can therefore come only from sorting by letter, not from the order
  // of the lines.
  for (const char* type : {"L", "M", "S", "E", "G", "B"})
    aBudgetLine("J4", std::to_string(code++), type)
        .withBudget(1000_d)
        .withCostToDate(100_d)
        .withReportedCostAtCompletion(1000_d)
        .insert();
  const Printed printed = print(jobStatus([](JCLimitsRecord& d) {
                                  d.SELECTEDJOBS = 2;
                                  d.BurdenCostTypes = 1;  // burden on every cost type
                                  // Here the field carries the burden rate in percent: 10 % of the
                                  // 600.00 of cost is 60.00.
                                  d.AMOUNTFROM = 10;
                                }),
                                statusOptions({.jobList = {"J4", "J2"}}));
  const std::vector<std::string> body = printed.body();
  // Nine rows: the total before the burden, six types, the burden line and the total after it. The
  // burden raises cost but not budget, so the last row has 660 - 6,000 = -5,340 and 660 / 6,000 =
  // 11.00.
  EXPECT_THAT(rowsFrom(body, "6 000.00 600.00", 9),
              ElementsAre("6 000.00 600.00 -5 400.00 10.00", "OVERHEAD 1 000.00 100.00 -900.00 10.00",
                          "EQUIPMENT 1 000.00 100.00 -900.00 10.00", "GENERAL 1 000.00 100.00 -900.00 10.00",
                          "LABOR 1 000.00 100.00 -900.00 10.00", "MATERIAL 1 000.00 100.00 -900.00 10.00",
                          "SUBCONTRACT 1 000.00 100.00 -900.00 10.00",
                          // 10 % of the 600.00 of cost, added to the job's cost.
                          "Cost of Doing Business (10.0%) 60.00", "6 000.00 660.00 -5 340.00 11.00"));

  // A group limit that leaves out a group no line has changes nothing: the
  // burden line, its share of the job's cost and the profit stay.
  const Printed excluded = print(jobStatus([](JCLimitsRecord& d) {
                                   d.SELECTEDJOBS = 2;
                                   d.SELECTEDGROUPS = "1";
                                   d.Groups = "ZZ";
                                   // Turns the group limit round, so that the named group is left
                                   // out instead of picked. Picking ZZ would leave J4 without
                                   // lines.
                                   d.GJOURNAL = 1;
                                   d.BurdenCostTypes = 1;
                                   d.AMOUNTFROM = 10;
                                 }),
                                 statusOptions({.jobList = {"J4", "J2"}, .groups = {"ZZ"}}));
  EXPECT_EQ(rowsFrom(excluded.body(), "6 000.00 600.00", 9), rowsFrom(body, "6 000.00 600.00", 9));
  // The burden also reaches the cost of the profit block: 600.00 + 60.00.
  EXPECT_THAT(excluded.body(), Contains(HasSubstr("Total Costs: 660.00")));
  // The run's totals and profit take the burden alike.
  const std::vector<std::string> grand = rowsFrom(body, "Grand Totals", 20);
  // Two empty lists would compare equal, so the block must be there before the comparison below
  // means anything. J2 is in the job list for this reason: with J4 alone there would be no grand
  // totals.
  ASSERT_FALSE(grand.empty());
  EXPECT_EQ(rowsFrom(excluded.body(), "Grand Totals", 20), grand);
}

TEST_F(AnalysisTest, JobStatusShowsAJobWithoutLinesAndItsBillingSchedule) {
  // The contract and billed amounts equal the sums of the two phases below, so the schedule's
  // total row and the profit block show the same 20,000 and 5,000.
  aJob("J5").named("Echo Empty").withContract(20000_d).withBilled(5000_d).with(&JCHeaderRecord::Active, std::uint8_t{1})
      .insert();
  // The sort number follows the phase number, so the schedule prints in the order of the numbers.
  const auto phase = [](std::uint32_t number, const char* description, vlt::Decimal scheduled, vlt::Decimal billed) {
    aRow(JCPhase)
        .with(&JCPhaseRecord::JobID, std::string("J5"))
        .with(&JCPhaseRecord::PhaseNumber, number)
        .with(&JCPhaseRecord::SortID, static_cast<std::uint16_t>(number))
        .with(&JCPhaseRecord::Description, std::string(description))
        .with(&JCPhaseRecord::ContractAmount, scheduled)
        .with(&JCPhaseRecord::PriorBilled, billed)
        .insert();
  };
  phase(1, "Mobilisation", 2000_d, 2000_d);
  // Balance 18,000 - 3,000 = 15,000 and percent billed 3,000 / 18,000 = 16.67. The first phase is
  // fully billed and covers the other end, a zero balance at 100.00.
  phase(2, "Foundations", 18000_d, 3000_d);
  const Printed printed =
      print(jobStatus([](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }), statusOptions({.jobList = {"J5"}}));
  const std::vector<std::string> body = printed.body();
  // No lines: no job totals row and no types, but the profit block.
  EXPECT_THAT(rowsFrom(body, "0.00 0.00 0.00 0.00", 6),
              ElementsAre("0.00 0.00 0.00 0.00", "Estimate Actual Working Profit Margin",
                          "Contract Amount: 20 000.00 Billed to Date: 5 000.00 Current Contract: 20 000.00",
                          "Total Budget: 0.00 Total Costs: 0.00 Total Costs: 0.00",
                          "Gross Profit: 20 000.00 Gross Profit: 5 000.00 Difference: 20 000.00 25.00%",
                          "Profit % of Cost: 0.00% Profit % of Cost: 0.00%"));
  // A job totals row of a job without lines would read exactly the same, so the count is what
  // proves that only one of the two rows prints.
  EXPECT_EQ(std::count(body.begin(), body.end(), "0.00 0.00 0.00 0.00"), 1);
  // Five rows: a heading on two rows, the two phases and their total.
  EXPECT_THAT(rowsFrom(body, "Scheduled", 5),
              ElementsAre("Scheduled Billed", "Item Billing Description Value To-Date Balance % Billed",
                          "1 Mobilisation 2 000.00 2 000.00 0.00 100.00",
                          "2 Foundations 18 000.00 3 000.00 15 000.00 16.67",
                          "20 000.00 5 000.00 15 000.00 25.00"));
}

TEST_F(AnalysisTest, JobStatusPrintsNothingOfAJobTheUserMayNotSeeOrOfAnotherDepartment) {
  // J2 is moved to another department in the stored table. The fetch by job id loads the whole
  // record first, so the update changes the department and keeps the rest.
  ensureOpen(JCHeader);
  JCHeader.clear();
  JCH.JobID = "J2";
  ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
  JCH.DepartmentID = "EAST";
  ASSERT_EQ(JCHeader.update(), 0);
  const auto jobsShown = [](const Printed& printed) {
    std::vector<std::string> jobs;
    // Job blocks are recognised by their opening "Job # ", which is six characters long. The id is
    // taken as the next two, which suits ids like J1 and J2 but would cut a longer one.
    for (const std::string& row : printed.body())
      if (row.rfind("Job # ", 0) == 0) jobs.push_back(row.substr(6, 2));
    return jobs;
  };
  // With this manager forced, J2 drops out. The job that is left counts as a single one, so the
  // grand totals go as well.
  const Printed restricted = print(jobStatus(), statusOptions({.forcedManager = 9}));
  EXPECT_THAT(jobsShown(restricted), ElementsAre("J1"));
  EXPECT_THAT(restricted.body(), Not(Contains(HasSubstr("Grand Totals"))));
  // For this report NAMEFROM limits the department, and J2 is the job that was moved to it.
  const Printed east = print(jobStatus([](JCLimitsRecord& d) { d.NAMEFROM = "EAST"; }), statusOptions());
  EXPECT_THAT(jobsShown(east), ElementsAre("J2"));
  // The control run: without limits both jobs print, so the absences above come from the limits
  // and not from the data.
  const Printed all = print(jobStatus(), statusOptions());
  EXPECT_THAT(jobsShown(all), ElementsAre("J1", "J2"));
  // J1 and J2 together: budgets 90,000, costs 47,000; contracts 150,000,
  // billed 60,000.
  EXPECT_THAT(rowsFrom(all.body(), "Grand Totals this Report", 1),
              ElementsAre("Grand Totals this Report 90 000.00 47 000.00 -43 000.00 52.22"));
  // Profit over contract: estimated (150,000 - 90,000) / 150,000 = 40.00%, actual (60,000 -
  // 47,000) / 150,000 = 8.67%.
  EXPECT_THAT(all.body(), Contains("Unbilled Balance: 90 000.00 Profit % of Contract: 40.00% 8.67%"));
}

TEST_F(AnalysisTest, JobStatusMarksALineThatCannotBeCalculatedAndAddsNothing) {
  // The definition is built in memory and goes straight to print without savedAnalysis, so its id
  // has no saved limits behind it and the line's figures cannot be worked out.
  JCLimitsRecord unsaved = newAnalysisDefinition("ABC");
  unsaved.ANALYSISTYPE = 'L';
  unsaved.LimitID = 999;
  unsaved.SELECTEDJOBS = 2;
  const Printed printed = print(unsaved, statusOptions({.jobList = {"J2"}}));
  const std::vector<std::string> body = printed.body();
  // The line still prints with its budget, but its cost shows as zero and the row ends in the
  // remark.
  EXPECT_THAT(body, Contains("200 L Work 200L 10 000.00 0.00 -10 000.00 0.00 Not calculated"));
  // Zero in the budget column too: the 10,000.00 shown on the line is not added to the totals, nor
  // to a cost type, which is why no LABOR row follows.
  EXPECT_THAT(body, Contains("0.00 0.00 0.00 0.00")) << "the job's totals";
  EXPECT_THAT(body, Not(Contains(HasSubstr("LABOR"))));
}

TEST_F(AnalysisTest, JobStatusPrintsTheJobsNotesAtItsEnd) {
  aRow(Notes)
      .with(&NotesRecord::JobID, std::string("J2"))
      .with(&NotesRecord::Date, vlt::date(4, 2, 2024))
      .with(&NotesRecord::Heading, std::string("Site"))
      .with(&NotesRecord::Note, std::string("Gate code 4411"))
      .insert();
  const Printed printed = print(jobStatus([](JCLimitsRecord& d) {
                                  d.SELECTEDJOBS = 2;
                                  d.PRINTNOTES = 1;
                                }),
                                statusOptions({.jobList = {"J2"}}));
  const std::vector<std::string> body = printed.body();
  // The last row of the profit block marks where the job's figures end. With one job in the list
  // there is just one such row to find.
  const auto profit = std::find_if(body.begin(), body.end(),
                                   [](const std::string& row) { return row.rfind("Profit % of Cost:", 0) == 0; });
  // Has to stop the test here, since stepping one past the end iterator below would be undefined.
  ASSERT_NE(profit, body.end());
  // Compares all that remains of the body, so it also proves that nothing prints after the notes.
  EXPECT_THAT(std::vector<std::string>(profit + 1, body.end()),
              ElementsAre("Job Notes", "Date Heading Text", "4/02/24 Site Gate code 4411"));
}

}  // namespace
}  // namespace vltjc::testing
