// The detail listing as printed: formats, cost-code sets, payroll rights,
// budgets, receipts, pages and readability bars.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "listing_fixture.h"
#include "platform/data/tables/all.h"
#include "support/builders.h"

namespace vltjc::detail_listing::testing {
namespace {

using namespace vlt::tables;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using vlt::operator""_d;

// The index of the first row holding `text` at or after `from`; -1 when none.
long at(const std::vector<std::string>& rows, std::string_view text, long from = 0) {
  for (long i = from; i < static_cast<long>(rows.size()); ++i)
    if (rows[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
  return -1;
}

class PrintedWalk : public ListingPrintTest {};

// Labour lines are summarized: their budget line keeps its header and
// footer, and the receipts still list their lines.
TEST_F(PrintedWalk, LabourSummarizedLeavesOutOnlyTheLabourLines) {
  job("J1", "Alpha", 300_d);
  code("J1", "100", "L", "Labor", 100_d, 8_d, "Hours");
  line("J1", "100", "L", 1, 100_d, "Crew time");
  code("J1", "200", "M", "Lumber", 200_d);
  line("J1", "200", "M", 2, 200_d, "Boards");
  receipt("J1", 9, 50_d);
  JCLimitsRecord d = definition("L");
  d.SUPPRESSJOBNAME = 1;
  const PrintedListing printed = print(d);
  EXPECT_EQ(printed.count("Crew time"), 0);
  EXPECT_EQ(printed.count("Boards"), 1);
  EXPECT_EQ(printed.count("100L Labor"), 1);
  EXPECT_EQ(printed.count("100L Totals:"), 1);
  EXPECT_EQ(printed.count("Payment 9"), 1);
  EXPECT_THAT(printed.body().front(), HasSubstr("100L"));
  // The export leaves the labour line out too.
  EXPECT_EQ(std::count_if(printed.rows.begin(), printed.rows.end(),
                          [](const std::string& row) { return row.find("Crew time") != std::string::npos; }),
            0);
}

// A set of three lines prints its total before the next code; a set of one
// prints none; the job's last set prints its total before the job footers.
TEST_F(PrintedWalk, CostCodeSetsOfTwoLinesOrMoreTotalBeforeTheNextCodeAndTheJobFooters) {
  job("J1", "Alpha", 1000_d);
  code("J1", "100", "L", "Labor", 100_d);
  code("J1", "100", "M", "Material", 200_d);
  code("J1", "100", "S", "Sub", 300_d);
  code("J1", "200", "M", "Single", 50_d);
  code("J1", "300", "L", "Last labour", 150_d);
  code("J1", "300", "M", "Last material", 200_d);
  JCLimitsRecord d = definition();
  d.CTDEXCEPTION = 1_d;
  const PrintedListing printed = print(d);
  const std::vector<std::string> body = printed.body();
  const long first = at(body, "Cost Code 100 Totals:");
  ASSERT_GE(first, 0);
  EXPECT_THAT(body[static_cast<std::size_t>(first)], HasSubstr("Totals: 60 % of Total Cost"));
  EXPECT_THAT(body[static_cast<std::size_t>(first)], HasSubstr("600.00"));
  EXPECT_GT(first, at(body, "100S Sub"));
  EXPECT_LT(first, at(body, "200M Single"));
  EXPECT_EQ(printed.count("Cost Code 200 Totals:"), 0);
  const long last = at(body, "Cost Code 300 Totals:");
  ASSERT_GE(last, 0);
  EXPECT_GT(last, at(body, "300M Totals:"));
  EXPECT_LT(last, at(body, "$/HOUR"));
  EXPECT_EQ(printed.count("Totals: 35% of Total Cost"), 0);
  EXPECT_THAT(printed.rows, ::testing::Contains(HasSubstr("Cost Code 300 Totals:\t   35% of Total Cost\t\t\t\t         350.00")));
}

// Payroll lines of employee 1 (a worker) and 2 (an executive); 3 is on no file.
class PayrollListing : public PrintedWalk {
 protected:
  PayrollListing() {
    vlt::test::aRow(PREmp).with(&PREmpRecord::EMPLOYEEID, std::uint16_t{1}).insert();
    vlt::test::aRow(PREmp)
        .with(&PREmpRecord::EMPLOYEEID, std::uint16_t{2})
        .with(&PREmpRecord::Executive, std::uint8_t{1})
        .insert();
    job("J1", "Alpha", 500_d);
    code("J1", "100", "L", "Worker pay", 100_d);
    payroll(1, 1, "Worker line");
    code("J1", "110", "L", "Executive pay", 200_d);
    payroll(2, 2, "Executive line");
    code("J1", "120", "L", "Unknown pay", 50_d);
    payroll(3, 3, "Unknown line");
    code("J1", "200", "M", "Lumber", 150_d);
    line("J1", "200", "M", 4, 150_d, "Boards");
  }
  void payroll(std::uint32_t employee, std::uint32_t record, std::string text) {
    const std::string costCode = std::string(codes_.back().COSTCODE.str());
    LineRow& row = line("J1", costCode, "L", record, 10_d, std::move(text));
    row.EMPLOYEENUMBER = employee;
    row.PRTRANSID = 70 + record;
  }
  PrintedListing printAs(PayrollRights rights, std::string_view format = "D") {
    DetailWalkInputs inputs = allRights();
    inputs.rights = rights;
    return print(definition(format), inputs);
  }
};

TEST_F(PayrollListing, WithoutPayrollAccessNoPayrollLinePrintsAndTheirFootersAreWithheld) {
  const PrintedListing printed = printAs({false, false});
  for (const char* text : {"Worker line", "Executive line", "Unknown line", "100L Totals:", "110L Totals:",
                           "120L Totals:"})
    EXPECT_EQ(printed.count(text), 0) << text;
  EXPECT_EQ(printed.count("Boards"), 1);
  EXPECT_EQ(printed.count("200M Totals:"), 1);
  // A withheld footer leaves its blank line: header, blank, next header.
  const std::vector<std::string> body = printed.body();
  EXPECT_EQ(at(body, "110L Executive pay"), at(body, "100L Worker pay") + 1);
  const auto header = std::find(printed.rows.begin(), printed.rows.end(), "100L\tWorker pay\t");
  ASSERT_NE(header, printed.rows.end());
  EXPECT_EQ(*(header + 1), "");
}

TEST_F(PayrollListing, WithoutExecutiveAccessOnlyTheExecutivesLinesAndTheirTotalsGo) {
  const PrintedListing printed = printAs({true, false});
  EXPECT_EQ(printed.count("Worker line"), 1);
  EXPECT_EQ(printed.count("Unknown line"), 1);  // an employee not found counts as visible
  EXPECT_EQ(printed.count("Executive line"), 0);
  EXPECT_EQ(printed.count("100L Totals:"), 1);
  EXPECT_EQ(printed.count("120L Totals:"), 1);
  EXPECT_EQ(printed.count("110L Totals:"), 0);
}

// The summary looks at the employee alone: one not found makes nothing visible.
TEST_F(PayrollListing, TheSummaryFollowsItsOwnRule) {
  const PrintedListing noExecutive = printAs({true, false}, "S");
  EXPECT_EQ(noExecutive.count("Worker pay"), 1);
  EXPECT_EQ(noExecutive.count("Executive pay"), 0);
  EXPECT_EQ(noExecutive.count("Unknown pay"), 0);
  EXPECT_EQ(noExecutive.count("Lumber"), 1);
  const PrintedListing none = printAs({false, false}, "S");
  EXPECT_EQ(none.count("Transaction Summary"), 1);
  const PrintedListing all = printAs({true, true}, "S");
  EXPECT_EQ(all.count("Transaction Summary"), 4);
}

// A budget line without its JCCost row shows blank budget figures, never
// those of the line before it.
TEST_F(PrintedWalk, ABudgetLineWithoutItsBudgetRowShowsNoBudgetFigures) {
  vlt::test::aBudgetLine("J1", "100", "M").withBudget(1234_d).withUnitBudget(7_d).insert();
  job("J1", "Alpha", 300_d);
  code("J1", "100", "M", "Budgeted", 100_d);
  line("J1", "100", "M", 1, 100_d);
  code("J1", "200", "M", "Unbudgeted", 200_d);
  line("J1", "200", "M", 2, 200_d);
  code("J1", "0000000000", "", "Income Cost Category", -50_d);
  line("J1", "0000000000", "", 3, -50_d);
  JCLimitsRecord d = definition();
  d.SELECTEDEQUIPMENT = 1;
  const PrintedListing printed = print(d);
  const std::vector<std::string> body = printed.body();
  EXPECT_THAT(body[static_cast<std::size_t>(at(body, "100M Budgeted"))], HasSubstr("Current Budget: 1 234.00"));
  const std::string unbudgeted = body[static_cast<std::size_t>(at(body, "200M Unbudgeted"))];
  EXPECT_THAT(unbudgeted, HasSubstr("Current Budget:"));
  EXPECT_THAT(unbudgeted, ::testing::Not(HasSubstr("Current Budget: 1 234.00")));
  EXPECT_THAT(unbudgeted, ::testing::Not(HasSubstr("7.00")));
  // Income shows its header alone.
  EXPECT_THAT(body[static_cast<std::size_t>(at(body, "0000000000 Income"))], ::testing::Not(HasSubstr("Budget")));
  EXPECT_THAT(printed.rows,
              ::testing::Contains("200M\tUnbudgeted\t\t\t\tCurrentBudget:    Current Quantity Budget: \t\t\t\t\t"));
}

TEST_F(PrintedWalk, ALineListedWithoutTransactionsPrintsOnlyWhenAsked) {
  job("J1", "Alpha", 100_d);
  code("J1", "100", "M", "Idle", 0_d).NODETAIL = 1;
  code("J1", "200", "M", "Busy", 100_d);
  line("J1", "200", "M", 1, 100_d);
  JCLimitsRecord d = definition();
  const PrintedListing asked = print(d);
  EXPECT_EQ(asked.count("***  No Transactions  ***"), 1);
  EXPECT_EQ(asked.count("100M Totals:"), 0);
  d.USEPRIORMONTHBUDGETS = 0;
  EXPECT_EQ(print(d).count("Idle"), 0);
}

// Two income codes: one heading, a block per code, then the job's total.
TEST_F(PrintedWalk, ReceiptsPrintByIncomeCodeWithTheJobsTotal) {
  job("J1", "Alpha", 100_d);
  job("J2", "Beta", 100_d);
  receipt("J1", 1, 100_d, "4000");
  receipt("J1", 2, 50_d, "4100");
  receipt("J1", 3, 25_d, "4100");
  JCLimitsRecord d = definition();
  d.SUPPRESSJOBNAME = 1;
  d.SKIP = 0;
  const PrintedListing detail = print(d);
  EXPECT_EQ(detail.count("Cash Receipts"), 1);
  EXPECT_EQ(detail.count("Cash Receipt Total:"), 2);
  EXPECT_THAT(detail.body()[static_cast<std::size_t>(at(detail.body(), "Job Receipt Total:"))], HasSubstr("175.00"));
  const long j1 = at(detail.rows, "Job: J1");
  EXPECT_THAT(std::vector<std::string>(detail.rows.begin() + at(detail.rows, "Cash Receipts"), detail.rows.begin() + at(detail.rows, "Job: J2") - 1),
              ElementsAre("\t\t\t\t\tCash Receipts", "4000   Income Cost Category", HasSubstr("Payment 1"),
                          "\t\t\t\t\t\t\t\tCash Receipt Total:\t\t100.00", "", "4100   Income Cost Category",
                          HasSubstr("Payment 2"), HasSubstr("Payment 3"), "\t\t\t\t\t\t\t\tCash Receipt Total:\t\t75.00", "",
                          "\t\t\t\t\t\t\t\tJob Receipt Total:\t\t175.00", std::string(110, '='), ""));
  EXPECT_GT(j1, 0);
  JCLimitsRecord s = definition("S");
  s.SUPPRESSJOBNAME = 1;
  const PrintedListing summary = print(s);
  EXPECT_EQ(summary.count("Payment"), 0);
  EXPECT_EQ(summary.count("*** Transaction Summary ***"), 2);
  EXPECT_EQ(summary.count("Job Receipt Total:"), 1);
}

// Two jobs: the second starts a page of its own, and the export an empty row.
TEST_F(PrintedWalk, EachJobAfterTheFirstStartsANewPage) {
  job("J2", "Beta", 100_d);
  job("J1", "Alpha", 100_d);
  code("J1", "100", "M", "Alpha lumber", 100_d);
  code("J2", "100", "M", "Beta lumber", 100_d);
  const PrintedListing printed = print(definition());
  ASSERT_EQ(printed.bodies.size(), 2u);
  EXPECT_GE(at(printed.bodies[0], "Alpha lumber"), 0);
  EXPECT_GE(at(printed.bodies[1], "Beta lumber"), 0);
  const long second = at(printed.rows, "Job: J2 - Beta");
  EXPECT_EQ(printed.rows[static_cast<std::size_t>(second - 1)], "");
  EXPECT_EQ(printed.rows[static_cast<std::size_t>(second - 2)], "");  // the first job's billing ends in one too
}

TEST_F(PrintedWalk, AnEmptyListingSaysWhyAndExportsNothing) {
  auto budget = vlt::test::aBudgetLine("J1", "100", "M");
  budget.insert();
  vlt::test::aLedgerLine(budget).insert();
  JCLimitsRecord d = definition();
  d.UNFINISHED = 0;
  d.PRINTNOTES = 0;
  d.NAMEFROM = "All";
  const PrintedListing printed = print(d);
  EXPECT_THAT(printed.body(),
              ElementsAre(HasSubstr("There are no Job Cost records that match the Limits you have set."),
                          HasSubstr("Possible reasons for this include:"),
                          HasSubstr("You have not checked the box to include Inactive Jobs."),
                          HasSubstr("You have not checked the box to include Closed Jobs.")));
  EXPECT_EQ(printed.rows.size(), 4u);
}

TEST_F(PrintedWalk, ReadabilityBarsShadeThreeBandsOfSixAndStartAgainOnEachJob) {
  job("J1", "Alpha", 100_d);
  job("J2", "Beta", 100_d);
  for (const char* j : {"J1", "J2"}) {
    code(j, "100", "M", "Lumber", 100_d);
    for (std::uint32_t r = 1; r <= 4; ++r) line(j, "100", "M", r, 25_d);
  }
  JCLimitsRecord d = definition();
  d.SKIP = 0;
  d.COLORBARS = 1;
  d.BarColor = 0xD7FFD7;
  const PrintedListing printed = print(d);
  ASSERT_EQ(printed.pages.size(), 2u);
  // The rows with text: the header and two lines shaded; two lines and the
  // footer plain; then, after the blank line that opens the next three,
  // the two job footers shaded.
  const std::vector<bool> expected{true, true, true, false, false, false, true, true};
  for (const vlt::report::Page& page : printed.pages) {
    EXPECT_EQ(shadedRows(page), expected);
  }
}

}  // namespace
}  // namespace vltjc::detail_listing::testing
