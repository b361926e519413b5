// The listings by employee as printed and exported: the employee groups and
// their totals, payroll rights, the summary, sorting, page breaks, receipts
// and the empty listing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <variant>

#include "listing_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/datetime.h"
#include "support/builders.h"

namespace vltjc::detail_listing::testing {
namespace {

using namespace vlt::tables;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::operator""_d;

// The search takes `text` anywhere in a row, and the result is signed so that -1 can mean no row
// has it. Tests that compare two positions must first rule out -1, which would count as the
// earliest.
long indexOf(const std::vector<std::string>& rows, std::string_view text) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].find(text) != std::string::npos) return static_cast<long>(i);
  return -1;
}

// Employees 7 (Ann Worker), 12 (Bo Boss, an executive); 30 is on no file.
class ByEmployee : public ListingPrintTest {
 protected:
  ByEmployee() {
    employee(7, "Ann Worker", 0);
    employee(12, "Bo Boss", 1);
    vlt::test::aBudgetLine("J1", "100", "L").insert();
    job("J1", "Alpha", 1000_d);
    // The job's totals are set by hand and not summed from the lines a test adds. Four lines of 2
    // hours make 8, yet the job's total row prints 10.00 Hours, and its $/UNIT is 100 / 10 =
    // 10.00.
    JobRow& j = jobs_.back();
    j.AMOUNT = 100_d;
    j.SUBSIDIARYQUANTITY = 10_d;
  }
  static void employee(std::uint16_t id, std::string name, std::uint8_t executive) {
    vlt::test::aRow(PREmp)
        .with(&PREmpRecord::EMPLOYEEID, id)
        .with(&PREmpRecord::FULLNAME, name)
        .with(&PREmpRecord::Executive, executive)
        .insert();
  }
  // Hands back the row itself so that a test can change it before printing. The 2 hours are the
  // same for any amount, so an employee with two lines totals 4.00.
  LineRow& labour(std::uint32_t employee, std::uint32_t record, int day, const vlt::Decimal& amount,
                  std::string text = "time") {
    LineRow& row = line("J1", "100", "L", record, amount, std::move(text));
    row.EMPLOYEENUMBER = employee;
    // Employee 0 stands for no employee and gets no payroll transaction; for the others the number
    // follows the record, as record 3 gives 503.
    row.PRTRANSID = employee == 0 ? 0 : 500 + record;
    row.SUBSIDIARYQUANTITY = 2_d;
    row.SUBSIDIARYUNIT = "Hours";
    row.TRANSDATE = vlt::date(3, day, 2026);
    return row;
  }
  static JCLimitsRecord byEmployee(std::string_view letter = "E") {
    JCLimitsRecord d = definition(letter);
    // Leaves the billing block out, so a listing ends with the job's totals; tests that read
    // "Total Billing:" set this to 1 again.
    d.SKIP = 0;
    return d;
  }
};

TEST_F(ByEmployee, EachEmployeeHasAHeadingHisLinesAndATotal) {
  // The lines go in with the employees mixed, so the groups checked below must come from the
  // printing and not from the order of adding. Employee 7 totals 10 + 20 = 30 and employee 12
  // totals 30 + 40 = 70.
  labour(12, 3, 4, 30_d);
  labour(7, 1, 2, 10_d);
  labour(12, 4, 5, 40_d);
  labour(7, 2, 3, 20_d);
  const PrintedListing printed = printByEmployee(byEmployee());
  const std::vector<std::string> body = printed.body();
  // Stops the test here if the page is short, since the checks below index up to body[9].
  ASSERT_GE(body.size(), 10u);
  EXPECT_THAT(body[0], HasSubstr("J1 Alpha"));
  EXPECT_EQ(body[1], "(7) Ann Worker");
  EXPECT_THAT(body[4], HasSubstr("Ann Worker (7) Totals: 4.00 30.00"));
  EXPECT_EQ(body[5], "(12) Bo Boss");
  EXPECT_THAT(body[8], HasSubstr("Bo Boss (12) Totals: 4.00 70.00"));
  EXPECT_THAT(body[9], HasSubstr("Quantity Total: 10.00 Hours Cost Total: 100.00"));
  EXPECT_THAT(printed.rows,
              ElementsAre("J1  Alpha\t", "(7) Ann Worker", HasSubstr("\t1\t3/02/26\t."), HasSubstr("\t2\t3/03/26\t."),
                          "\t\t\t\t\t\tAnn Worker (7) Totals:\t         4.00\t\t        30.00", "(12) Bo Boss",
                          HasSubstr("\t3\t"), HasSubstr("\t4\t"),
                          "\t\t\t\t\t\tBo Boss (12) Totals:\t         4.00\t\t        70.00", "",
                          "\t\t          \t\t\t$/UNIT10.00    Quantity Total: 10.00 Hours    Cost Total: 100.00",
                          std::string(110, '=')));
  // Cuts the first exported line at its tabs and keeps empty fields, so a column that moves is
  // noticed. The row's leading tab gives the empty first field, and the text after the last tab is
  // added once the loop ends.
  const std::vector<std::string> fields = [&] {
    std::vector<std::string> out;
    std::string row = printed.rows[2];
    for (std::size_t tab; (tab = row.find('\t')) != std::string::npos; row.erase(0, tab + 1)) out.push_back(row.substr(0, tab));
    out.push_back(row);
    return out;
  }();
  EXPECT_THAT(fields, ElementsAre("", "1", "3/02/26", ".", "", "(100L)", "time", "      2.00", "Hours",
                                  "          10.00"));
}

TEST_F(ByEmployee, LinesOfNoEmployeeComeFirstWithTheirOwnDescription) {
  labour(7, 1, 2, 10_d);
  // Added after employee 7's line but expected before it, as 0 is the lowest employee number.
  labour(0, 2, 3, 5_d, "Crane hire");
  const PrintedListing printed = printByEmployee(byEmployee());
  const std::vector<std::string> body = printed.body();
  EXPECT_EQ(body[1], "Non Employee Labor Transactions");
  EXPECT_THAT(body[2], HasSubstr("(100L) Crane hire"));
  EXPECT_THAT(body[3], HasSubstr("(0) Totals:"));
  EXPECT_THAT(printed.rows, Contains(HasSubstr("\t\t\t\t\t\t (0) Totals:\t")));  // no name before the number
  EXPECT_EQ(body[4], "(7) Ann Worker");
}

// One setting of the two payroll rights with the descriptions that must print under it, listed in
// the order in which the test looks them up.
struct RightsCase {
  std::string name;
  PayrollRights rights;
  std::vector<std::string> shown;
};

// A line of no employee prints even without rights. Employee 30 has no record to mark him as an
// executive, so his line prints like an ordinary worker's and needs just the first right.
TEST_F(ByEmployee, PayrollRightsDecideWhoseLinesPrint) {
  labour(0, 1, 2, 1_d, "plant");
  labour(7, 2, 2, 2_d, "worker");
  labour(12, 3, 2, 3_d, "executive");
  labour(30, 4, 2, 4_d, "unknown");
  const std::vector<RightsCase> cases{
      {"none", {false, false}, {"plant"}},
      {"no executive", {true, false}, {"plant", "worker", "unknown"}},
      {"all", {true, true}, {"plant", "worker", "executive", "unknown"}},
  };
  for (const RightsCase& c : cases) {
    DetailWalkInputs inputs = allRights();
    inputs.rights = c.rights;
    const PrintedListing printed = printByEmployee(byEmployee(), inputs);
    std::vector<std::string> shown;
    // The tabs on both sides make the text match a whole exported field and not part of a longer
    // one.
    for (const char* text : {"plant", "worker", "executive", "unknown"})
      if (indexOf(printed.rows, std::string("\t") + text + "\t") >= 0) shown.push_back(text);
    EXPECT_EQ(shown, c.shown) << c.name;
  }
}

TEST_F(ByEmployee, TheSummaryPrintsOneLinePerEmployeeInHours) {
  labour(7, 1, 2, 10_d);
  labour(12, 2, 3, 20_d);
  // With "e" the body is exactly four rows: the employees' headings and single lines are gone, and
  // the unit joins the total.
  const PrintedListing printed = printByEmployee(byEmployee("e"));
  const std::vector<std::string> body = printed.body();
  EXPECT_THAT(body, ElementsAre(HasSubstr("J1 Alpha"), "Ann Worker (7) Totals: 2.00 Hours 10.00",
                                "Bo Boss (12) Totals: 2.00 Hours 20.00", HasSubstr("Quantity Total:")));
  EXPECT_THAT(printed.rows, Contains("\t\t\t\tAnn Worker (7) Totals:\t\t\t           2.00\tHours\t          10.00"));
}

TEST_F(ByEmployee, ALineOfNothingIsPassedOverAndSortTwoPutsTheNewestFirst) {
  labour(7, 1, 2, 10_d, "older");
  labour(7, 2, 9, 20_d, "newer");
  LineRow& nothing = labour(7, 3, 5, 0_d, "nothing");
  nothing.SUBSIDIARYQUANTITY = 0_d;
  JCLimitsRecord d = byEmployee();
  d.BONDINGFORMAT = "2";
  const PrintedListing printed = printByEmployee(d);
  // Needed before the comparison below: a missing "newer" would give -1 and pass as standing
  // first.
  EXPECT_GE(indexOf(printed.rows, "\tnewer\t"), 0);
  EXPECT_LT(indexOf(printed.rows, "\tnewer\t"), indexOf(printed.rows, "\tolder\t"));
  EXPECT_EQ(indexOf(printed.rows, "\tnothing\t"), -1);
  const std::vector<std::string> body = printed.body();
  // "Totals:" finds the employee's row and not the job's, which reads "Quantity Total:". The sums
  // are 2 + 2 hours and 10 + 20.
  EXPECT_THAT(body[static_cast<std::size_t>(indexOf(body, "Totals:"))], HasSubstr("4.00 30.00"));
}

TEST_F(ByEmployee, ANewPageForEachEmployeeNeedsAmounts) {
  labour(7, 1, 2, 10_d);
  labour(12, 2, 3, 20_d);
  JCLimitsRecord d = byEmployee();
  // Asks for a page per employee, so two employees make two pages. The flag stays set below, where
  // turning the amounts off alone brings the listing back to one page.
  d.PROJECTEDOVERRUNPERCENT = 1;
  EXPECT_EQ(printByEmployee(d).pages.size(), 2u);
  d.PRINTAMOUNTS = 0;
  const PrintedListing noAmounts = printByEmployee(d);
  EXPECT_EQ(noAmounts.pages.size(), 1u);
  EXPECT_THAT(noAmounts.rows, Contains("\t\t\t\t\t\tAnn Worker (7) Totals:\t         2.00"));
}

TEST_F(ByEmployee, ReceiptsKeepTheirOwnRowsAndTheBillingFollows) {
  labour(7, 1, 2, 10_d);
  receipt("J1", 90, -25_d);
  JCLimitsRecord d = byEmployee();
  d.SUPPRESSJOBNAME = 1;
  d.SKIP = 1;
  const PrintedListing printed = printByEmployee(d);
  const long heading = indexOf(printed.rows, "Cash Receipts");
  ASSERT_GT(heading, 0);
  // Compares everything from the receipts' heading to the last row, so an extra or misplaced row
  // in the receipts or the billing fails the test.
  EXPECT_THAT(std::vector<std::string>(printed.rows.begin() + heading, printed.rows.end()),
              ElementsAre("\t\t\t\t\tCash Receipts", "4000   Income Cost Category",
                          "\t90\t\t.\t\t\tPayment 90\t\t\t-25.00", "\t\t\t\t\t\t\t\tCash Receipt Total:\t-25.00", "",
                          "\t\t\t\t\t\t\t\tJob Receipt Total:\t-25.00", std::string(110, '='),
                          HasSubstr("Total Billing:"), HasSubstr("Gross Profit as a Percent"), std::string(110, '='),
                          ""));
  // The summary replaces the single payment with one row for the cost category, carrying the same
  // -25.00.
  JCLimitsRecord summary = byEmployee("e");
  summary.SUPPRESSJOBNAME = 1;
  EXPECT_THAT(printByEmployee(summary).rows,
              Contains("4000   Income Cost Category\t\t\t\t\t*** Transaction Summary ***\t\t\t\t-25.00"));
}

// The right edge of the first run that reads `text`; -1 when none does.
int rightEdgeOf(const vlt::report::Page& page, std::string_view text) {
  // Items that are not text give a null pointer and are passed over; the run must equal `text` in
  // full, not merely contain it.
  for (const vlt::report::Item& item : page.items)
    if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->text == text) return run->x + run->width;
  return -1;
}

TEST_F(ByEmployee, ReceiptAmountsStandUnderTheTransactionAmounts) {
  // The two amounts differ in length, so their right edges are compared. Neither can be mistaken
  // for the job's own total of 100.00.
  labour(7, 1, 2, 11.11_d);
  receipt("J1", 90, -25.25_d);
  JCLimitsRecord d = byEmployee();
  d.SUPPRESSJOBNAME = 1;
  const PrintedListing printed = printByEmployee(d);
  ASSERT_EQ(printed.pages.size(), 1u);
  const int line = rightEdgeOf(printed.pages[0], "11.11");
  // Without this check two missing amounts would both give -1 and count as aligned.
  ASSERT_GT(line, 0);
  EXPECT_EQ(rightEdgeOf(printed.pages[0], "-25.25"), line);
}

// The left edge of the first run that reads `text`; -1 when none does.
int leftEdgeOf(const vlt::report::Page& page, std::string_view text) {
  for (const vlt::report::Item& item : page.items)
    if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->text == text) return run->x;
  return -1;
}

TEST_F(ByEmployee, TheBillingShowsNoContractAndStandsInItsOwnColumns) {
  labour(7, 1, 2, 10_d);
  JCLimitsRecord d = byEmployee();
  d.SKIP = 1;
  const PrintedListing printed = printByEmployee(d);
  ASSERT_EQ(printed.pages.size(), 1u);
  const vlt::report::Page& page = printed.pages[0];
  // The other captions are measured from this one, so the test does not depend on where the band
  // starts on the page. A caption 3333 into the band must stand 188 + 3333 = 3521 to its right.
  const int billing = leftEdgeOf(page, "Total Billing:");
  ASSERT_GE(billing, 0);
  EXPECT_EQ(leftEdgeOf(page, "Contract Amount:"), -1);
  // "Total Billing:" and the percent's caption stand 188 left of the band's edge.
  EXPECT_EQ(leftEdgeOf(page, "Total Cost:") - billing, 188 + 3333);
  EXPECT_EQ(leftEdgeOf(page, "Gross Profit:") - billing, 188 + 5458);
  EXPECT_EQ(leftEdgeOf(page, "Gross Profit as a Percent of Total Billing:"), billing);
  EXPECT_EQ(leftEdgeOf(page, "(based on all job data, not just detail printed here)") - billing, 188 + 2438);
}

TEST_F(ByEmployee, AnEmptyListingGivesNoReasonsOfCostTypesOrJobStatus) {
  // Drops the job that the constructor added, leaving the printer no rows; the ledger line below
  // goes into the company's table instead.
  jobs_.clear();
  vlt::test::aLedgerLine(vlt::test::aBudgetLine("J1", "100", "L")).insert();
  JCLimitsRecord d = byEmployee();
  // Job status and cost types are both limited here, yet the exact match below allows just one
  // reason, the cost code range.
  d.UNFINISHED = 0;
  d.TYPEM = 0;
  d.NAMEFROM = "All";
  d.SELECTEDCOSTCODES = 1;
  d.CostCodeFrom = "100";
  const PrintedListing printed = printByEmployee(d);
  EXPECT_THAT(printed.body(),
              ElementsAre(HasSubstr("There are no Job Cost records"), HasSubstr("Possible reasons"),
                          HasSubstr("There are no Cost Codes budgeted between 100 and")));
  EXPECT_TRUE(printed.rows.empty());
}

}  // namespace
}  // namespace vltjc::detail_listing::testing
