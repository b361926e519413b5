// The change-order listing over the small company of co_listing_fixture.h,
// read band by band from its pages and row by row from its export, against
// totals worked out by hand there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <variant>

#include "co_listing_fixture.h"
#include "platform/report/page.h"
#include "platform/runtime/text.h"
#include "support/page_rows.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// Each test saves a listing definition that a small lambda has altered, prints it and checks what
// comes out: text rows of the page bodies, tab-separated export rows, footer description lines, or
// positions on the page. The saved definition goes to print, which returns these results together
// in one ListingPrint; the sort test uses chosen instead, which yields just the order IDs. The
// expected totals are shared constants, because neither the detail or summary format nor the
// grouping by phase changes them. The class adds nothing to its fixture and only names the suite.
class Listing : public ListingCompany {};

// Each status row holds its own contract, budget and profit, then the running three. The running
// contract starts from the job's 100 000.00, so Internal gives 101 000.00, Approved 103 500.00 and
// Pending 107 500.00; budget and profit start from zero, as in 700.00 + 1 800.00 = 2 500.00.
// Rejected stands outside the running totals and its zero budget is left out, which leaves two
// numbers. The order on Hold appears in none of the rows.
const std::vector<std::string> kAlphaTotals{
    "Totals by Change Order Type Running Totals",
    " Contract   Budget   Profit   Contract   Budget   Profit ",
    "Internal: 1 000.00 700.00 300.00 101 000.00 700.00 300.00",
    "Approved: 2 500.00 1 800.00 700.00 103 500.00 2 500.00 1 000.00",
    "Pending: 4 000.00 850.00 3 150.00 107 500.00 3 350.00 4 150.00",
    "Rejected: 1 500.00 1 500.00"};

// J2 has approved orders only, so one status row prints. Its running contract is 50 000.00 +
// 800.00, which shows that nothing is carried over from J1.
const std::vector<std::string> kBetaTotals{
    "Totals by Change Order Type Running Totals", " Contract   Budget   Profit   Contract   Budget   Profit ",
    "Approved: 800.00 500.00 300.00 50 800.00 500.00 300.00"};

// Flattens the parts in the order given, so that a test can set shared totals between the rows of
// its own jobs and compare the result as one list.
std::vector<std::string> joinedRows(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Covers the fullest output, with descriptions, notes and cost detail texts switched on together.
// An order's profit is its amount less its total costs, as in 2 500.00 - 1 800.00 = 700.00 for
// order 002.
TEST_F(Listing, DetailFormatPrintsEachOrderWithItsCostsThenTheJobsTotalsByStatus) {
  const ListingPrint printed = print(saved([](JCLimitsRecord& d) {
    d.APJOURNAL = 1;  // description
    d.SJOURNAL = 1;   // notes
    d.CRJOURNAL = 1;  // cost detail description
  }));
  // The match is exact in content, order and number of rows, so a band that is added, dropped or
  // moved fails here even if the amounts stay right.
  EXPECT_THAT(
      printed.body(),
      ElementsAreArray(joinedRows(
          {{"Job: J1 Alpha Tower",
            // Internal: the approved amount.
            "001 01/10/26 Fence Internal 1 000.00", "Cost Detail:",
            "100L - Framing labor 10.00 HRS 400.00 400.00 0.00 0.00 0.00 0.00 0.00",
            "200M - Lumber 300.00 0.00 300.00 0.00 0.00 0.00 0.00",
            "Total Costs: 700.00 400.00 300.00 0.00 0.00 0.00 0.00", "Estimated Profit: 300.00",
            // The memo's empty line holds a no-break space.
            "002 02/10/26 Footings Approved 2 500.00", "Detailed Description: Dig deeper.", "\u00a0", "By hand.",
            "2/15/26 Owner call Owner agreed by phone.", "3/15/26 Site visit Checked.", "Cost Detail:",
            "300S - Roofer 1 000.00 0.00 0.00 1 000.00 0.00 0.00 0.00",
            "400E - Crane 500.00 0.00 0.00 0.00 500.00 0.00 0.00",
            "500G - Permits 200.00 0.00 0.00 0.00 0.00 200.00 0.00",
            "600B - Payroll burden 100.00 0.00 0.00 0.00 0.00 0.00 100.00",
            "Total Costs: 1 800.00 0.00 0.00 1 000.00 500.00 200.00 100.00", "Estimated Profit: 700.00",
            // Pending: the requested amount. Type X has no column; 800L has
            // no budget line and shows its code alone.
            "003 03/10/26 Roof Pending 4 000.00", "Cost Detail:", "700X - Other costs 600.00 0.00 0.00 0.00 0.00 0.00 0.00",
            "800L 250.00 0.00 0.00 0.00 0.00 0.00 0.00", "Detailed Description: Tear off and", "replace",
            "Total Costs: 850.00 0.00 0.00 0.00 0.00 0.00 0.00", "Estimated Profit: 3 150.00",
            // No detail lines: the profit is the whole requested amount.
            "004 04/10/26 Paint Rejected 1 500.00", "Total Costs: 0.00 0.00 0.00 0.00 0.00 0.00 0.00",
            "Estimated Profit: 1 500.00 (Rejected)",
            // Another status prints but counts in no status's totals.
            "005 01/10/26 Stairs Hold 50.00", "Total Costs: 0.00 0.00 0.00 0.00 0.00 0.00 0.00",
            "Estimated Profit: 50.00"},
           kAlphaTotals,
           {"Job: J2 Beta Plaza", "010 02/10/26 Extra Approved 800.00", "Cost Detail:",
            "100L - Framing labor 500.00 500.00 0.00 0.00 0.00 0.00 0.00",
            "Total Costs: 500.00 500.00 0.00 0.00 0.00 0.00 0.00", "Estimated Profit: 300.00"},
           kBetaTotals})));
}

// Uses the same options as the detail print, so the export rows can be compared with the bands
// above. The export writes amounts with commas and dates without a leading zero, 1,000.00 and
// 1/10/26 where the page rows read 1 000.00 and 01/10/26.
TEST_F(Listing, TheExportFollowsThePrintedBandsAndKeepsEveryRowWhole) {
  const ListingPrint printed = print(saved([](JCLimitsRecord& d) {
    d.APJOURNAL = 1;
    d.SJOURNAL = 1;
    d.CRJOURNAL = 1;
  }));
  // The next check takes an iterator five rows in, which is undefined on a shorter export; hence
  // an assertion that stops the test.
  ASSERT_GE(printed.rows.size(), 5u);
  EXPECT_THAT(std::vector<std::string>(printed.rows.begin(), printed.rows.begin() + 5),
              ElementsAre("Test Company", "Detail Change Order Listing", "", "Change Order\t\t\t\t\t\tCost Distribution",
                          "ID\tDate\tDescription\t\tStatus\tAmount\tLabor\tMaterials\tSubcontracts\tEquipment\tGeneral\tBurden"));
  EXPECT_EQ(std::count(printed.rows[4].begin(), printed.rows[4].end(), '\t'), 11);  // 12 columns
  EXPECT_THAT(printed.rows, Contains("Job: J1 Alpha Tower"));
  EXPECT_THAT(printed.rows, Contains("001\t1/10/26\tFence\t\tInternal\t1,000.00"));
  EXPECT_THAT(printed.rows, Contains("\t100L - Framing labor\t10.00\tHRS\t400.00\t400.00\t0.00\t0.00\t0.00\t0.00\t0.00"));
  EXPECT_THAT(printed.rows, Contains("\t\t\t\tTotal Costs\t700.00\t400.00\t300.00\t0.00\t0.00\t0.00\t0.00"));
  // The mark for a rejected order gets a column of its own, so the profit before it stays a plain
  // number.
  EXPECT_THAT(printed.rows, Contains("\t\t\t\tEstimated Profit\t1,500.00\t(Rejected)"));
  // Memos, work texts and notes: tabs, line breaks and the empty line's
  // no-break space become blanks.
  EXPECT_THAT(printed.rows, Contains("Detailed Description:\t\tDig deeper.     By hand."));
  // Two blanks stand between the words because each character of the line break is replaced by one
  // blank. The memo above gets five in the same way: two for each of its two line breaks and one
  // for the no-break space.
  EXPECT_THAT(printed.rows, Contains("Detailed Description:\t\tTear off and  replace"));
  EXPECT_THAT(printed.rows, Contains("\t2/15/26\tOwner call\tOwner agreed by phone."));
  EXPECT_THAT(printed.rows, Contains("\t\t\t\t\tPending:\t4,000.00\t850.00\t3,150.00\t107,500.00\t3,350.00\t4,150.00"));
  // Unlike the page, the export writes the zero budget out, which keeps the profit in its column.
  // The three running columns are absent here too.
  EXPECT_THAT(printed.rows, Contains("\t\t\t\t\tRejected\t1,500.00\t0.00\t1,500.00"));
  // A line break left in a text would split one record into two, so every row is checked and not
  // just those with memos. The bound of 12 tabs is reached by the column heading of the totals:
  // six tabs before its first title and one after each of its six titles.
  for (const std::string& row : printed.rows) {
    EXPECT_EQ(row.find_first_of("\r\n"), std::string::npos) << row;
    EXPECT_EQ(row.find("\u00a0"), std::string::npos) << row;
    EXPECT_LE(std::count(row.begin(), row.end(), '\t'), 12) << row;
  }
  // Two jobs are parted by one empty row; J2's totals end the export.
  EXPECT_THAT(std::vector<std::string>(printed.rows.end() - 3, printed.rows.end()),
              ElementsAre("\t\t\t\t\t\tTotals by Change Order Type\t\t\tRunning Totals",
                          "\t\t\t\t\t\tContract\tBudget\tProfit\tContract\tBudget\tProfit\t",
                          "\t\t\t\t\tApproved:\t800.00\t500.00\t300.00\t50,800.00\t500.00\t300.00"));
}

// The amount column and the profit follow different rules in this format. Order 003 is pending, so
// its amount shows 0.00, yet its profit is still 4 000.00 - 850.00 = 3 150.00. Each order's line
// carries the amount and the six cost columns, without a total cost.
TEST_F(Listing, SummaryFormatShowsTheApprovedAmountButTheProfitOfTheOrdersAmount) {
  const ListingPrint printed = print(saved([](JCLimitsRecord& d) {
    d.DETAILSUMMARY = "S";
    d.CRJOURNAL = 1;
    d.SELECTEDJOBS = 1;
    // A range with equal ends picks the single job, which keeps J2 and its totals out of the
    // expected rows.
    d.JobFrom = d.JobTo = "J1";
  }));
  // The totals are the same constant as in the detail format: the pending 4 000.00 counts there
  // although its order's line shows 0.00.
  EXPECT_THAT(printed.body(),
              ElementsAreArray(joinedRows(
                  {{"Job: J1 Alpha Tower", "001 01/10/26 Fence Internal 1 000.00 400.00 300.00 0.00 0.00 0.00 0.00",
                    "Estimated Profit: 300.00",
                    "002 02/10/26 Footings Approved 2 500.00 0.00 0.00 1 000.00 500.00 200.00 100.00",
                    "Estimated Profit: 700.00",
                    // The work texts come before their order's line.
                    "Detailed Description: Tear off and", "replace",
                    "003 03/10/26 Roof Pending 0.00 0.00 0.00 0.00 0.00 0.00 0.00", "Estimated Profit: 3 150.00",
                    "004 04/10/26 Paint Rejected 0.00 0.00 0.00 0.00 0.00 0.00 0.00",
                    "Estimated Profit: 1 500.00 (Rejected)",
                    "005 01/10/26 Stairs Hold 50.00 0.00 0.00 0.00 0.00 0.00 0.00", "Estimated Profit: 50.00"},
                   kAlphaTotals})));
  EXPECT_EQ(printed.rows[1], "Summary Change Order Listing");
  EXPECT_THAT(printed.rows, Contains("003\t3/10/26\tRoof\t\tPending\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00"));
}

// SUPPRESSJOBNAME is the option that groups the orders by billing phase here. Phase (2) prints
// before phase (1), so the order comes from the sort number and not from the number in the
// heading.
TEST_F(Listing, ByBillingPhaseOrdersPhasesBySortNumberAndUnphasedOrdersLast) {
  const ListingPrint printed = print(saved([](JCLimitsRecord& d) {
    d.DETAILSUMMARY = "S";
    d.SUPPRESSJOBNAME = 1;
  }));
  // Reduces the body to its headings and order lines, each cut at its second blank: "002 02/10/26
  // Footings ..." becomes "002 02/10/26" and "Billing Phase (2) ..." becomes "Billing Phase". The
  // cast matters because isdigit is undefined for negative char values, and a row may start with a
  // byte of a UTF-8 sequence.
  std::vector<std::string> headings;
  for (const std::string& row : printed.body())
    if (row.starts_with("Job:") || row.starts_with("Billing") || row.starts_with("Change Orders Not") ||
        (row.size() > 3 && std::isdigit(static_cast<unsigned char>(row[0]))))
      headings.push_back(row.substr(0, row.find(' ', row.find(' ') + 1)));
  EXPECT_THAT(headings, ElementsAre("Job: J1", "Billing Phase", "002 02/10/26", "Billing Phase", "001 01/10/26",
                                    "004 04/10/26", "Change Orders", "003 03/10/26", "005 01/10/26",
                                    // J2's unphased order opens its job: no heading.
                                    "Job: J2", "010 02/10/26"));
  // The current value is the original value plus the change orders of the heading, as in 40,000.00
  // + 1,500.00 = 41,500.00 for phase (1).
  EXPECT_THAT(printed.body(), Contains("Billing Phase (2) Building - Original Value: 60,000.00  Change Orders: 0.00  "
                                       "Current Value: 60,000.00"));
  EXPECT_THAT(printed.body(), Contains("Billing Phase (1) Site Work - Original Value: 40,000.00  Change Orders: "
                                       "1,500.00  Current Value: 41,500.00"));
  EXPECT_THAT(printed.body(), Contains("Change Orders Not Assigned to Any Billing Phase"));
  // The export sets this heading in by eight blanks and not by tabs, so it stays in the first
  // column.
  EXPECT_THAT(printed.rows, Contains("        Change Orders Not Assigned to Any Billing Phase"));
  // The running totals do not depend on the order the orders print in.
  EXPECT_THAT(printed.body(), Contains(kAlphaTotals[4]));
}

// The job comes before every sort key: "Extra" of order 010 would sort ahead of "Fence" and its
// Approved status ahead of Hold, yet 010 stays last because it belongs to J2.
TEST_F(Listing, SortKeysOrderTheOrdersWithinTheirJob) {
  struct Case {
    std::uint8_t order;
    std::vector<std::string> expected;
  };
  // C sorts by order ID, D by description, S by the status name and O by date. Under O, orders 001
  // and 005 share 01/10/26 and come out in ID order.
  for (const Case& c : {Case{'C', {"001", "002", "003", "004", "005", "010"}},
                        Case{'D', {"001", "002", "004", "003", "005", "010"}},  // Fence, Footings, Paint, Roof, Stairs
                        Case{'S', {"002", "005", "001", "003", "004", "010"}},  // Approved, Hold, Internal, ...
                        Case{'O', {"001", "005", "002", "003", "004", "010"}}}) {
    EXPECT_EQ(chosen(saved([&c](JCLimitsRecord& d) { d.PRINTORDER = c.order; })), c.expected)
        << static_cast<char>(c.order);
  }
}

// The same company is printed twice, with and without the page option, so the option alone
// accounts for the second page.
TEST_F(Listing, ANewPageForEachJobPutsTheSecondJobOnPageTwo) {
  const ListingPrint together = print(saved());
  // Both jobs must fit on one page without the option; otherwise two pages further down would
  // prove nothing.
  ASSERT_EQ(together.bodies.size(), 1u);
  const ListingPrint paged = print(saved([](JCLimitsRecord& d) { d.PAGINATEJOBS = 1; }));
  ASSERT_EQ(paged.bodies.size(), 2u);
  EXPECT_EQ(paged.bodies[1].front(), "Job: J2 Beta Plaza");
  // The first job's totals stay with it on page one and do not move over with the break.
  EXPECT_THAT(paged.bodies[0], Contains(kAlphaTotals[2]));
  EXPECT_THAT(paged.description, Contains("New Page for Each Job"));
}

// No job has the ID NONE, so the range matches nothing. The report still prints its totals
// heading, without a job heading or a status row.
TEST_F(Listing, ADefinitionThatChoosesNothingPrintsOnlyTheTotalsHeading) {
  const ListingPrint printed = print(saved([](JCLimitsRecord& d) {
    d.SELECTEDJOBS = 1;
    d.JobFrom = d.JobTo = "NONE";
  }));
  EXPECT_THAT(printed.body(), ElementsAre(kAlphaTotals[0], kAlphaTotals[1]));
  // Five heading rows, then the two rows of the totals heading, which puts the first of those at
  // index 5.
  ASSERT_EQ(printed.rows.size(), 7u);
  EXPECT_EQ(printed.rows[5], "\t\t\t\t\t\tTotals by Change Order Type\t\t\tRunning Totals");
}

// Where a run's text starts on its page, by its text.
std::map<std::string, int> leftEdges(const vlt::report::Page& page) {
  // emplace leaves an existing entry alone, so a text that occurs more than once, such as "Cost
  // Detail:", keeps the position of its first run among the page's items.
  std::map<std::string, int> edges;
  for (const vlt::report::Item& item : page.items)
    if (const auto* run = std::get_if<vlt::report::TextRun>(&item)) edges.emplace(run->text, run->x);
  return edges;
}

// Prints one definition in both orientations and compares where the same texts start. Amounts are
// left out, since the start of a right-aligned text also depends on its width.
TEST_F(Listing, LandscapeSpreadsTheColumnsOverTheWiderPage) {
  const ListingPrint portrait = print(saved());
  const ListingPrint landscape = print(saved([](JCLimitsRecord& d) { d.ORIENTATION = 'L'; }));
  ASSERT_FALSE(portrait.pages.empty());
  ASSERT_FALSE(landscape.pages.empty());
  EXPECT_GT(landscape.pages[0].size.width, landscape.pages[0].size.height);
  EXPECT_LT(portrait.pages[0].size.width, portrait.pages[0].size.height);
  const std::map<std::string, int> narrow = leftEdges(portrait.pages[0]);
  const std::map<std::string, int> wide = leftEdges(landscape.pages[0]);
  // Left-aligned texts: the left margin plus 1.3333 times the position.
  constexpr int kMargin = 500;
  for (const char* text : {"Fence", "Internal", "Description", "Status", "Cost Detail:", "Job: J1 Alpha Tower"}) {
    // Asserting that both pages hold the text keeps the at() calls below from throwing.
    ASSERT_TRUE(narrow.count(text) && wide.count(text)) << text;
    // Only the distance from the margin is stretched, and integer division drops the fraction. A
    // text at 2000 is 1500 from the margin; 1500 * 13333 / 10000 gives 1999, so it starts at 2499
    // in landscape.
    EXPECT_EQ(wide.at(text) - kMargin, (narrow.at(text) - kMargin) * 13333 / 10000) << text;
  }
  // The equation above would also hold if each text sat on the margin, 0 against 0; this shows
  // that a column really moved.
  EXPECT_GT(wide.at("Status"), narrow.at("Status"));
}

// Sets nearly every limit at once and expects one description line for each, in a fixed order.
// With TYPEL and TYPEE off, the status line is left with Approved and Pending.
TEST_F(Listing, DescribesTheDefinitionInTheFooterLines) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    d.SELECTEDJOBS = 1;
    d.JobFrom = "J1";  // an open "To"
    d.SELECTEDDATES = 1;
    d.DATEFROM = listingDay(2, 1);
    d.DATETO = listingDay(3, 31);
    d.TYPEL = 0;
    d.TYPEE = 0;
    d.ManagerID = 9;
    d.ManagerName = "Pat Manager";
    d.SuperintendentID = 12;
    d.SuperintendentName = "Sam Super";
    d.PRINTAMOUNTS = 1;
    d.SELECTEDREF = 1;
    d.REFFROM = 1;
    d.REFTO = 3;
  });
  // List rows belong to a definition through its LimitID, so the row can be added only once the
  // definition is saved, and must be there before it prints.
  addListRow(d.LimitID, "JCHeaderUD", "North", 11);
  const ListingPrint printed = print(d);
  EXPECT_THAT(printed.description,
              ElementsAre("Job Costing > Reports > Change Order Listing", "Report Title: Test", "Jobs: J1 TO",
                          "Dates: 02/01/26 TO 03/31/26", "Status: Approved, Pending",
                          "Project Manager: Pat Manager", "Superintendent: Sam Super", "Inactive Jobs Included",
                          "Customers: (1) First Customer to (3) Third Customer", "Job User Defined: Region = North"));
  // Restricted to a manager, the description names only that manager.
  const ListingPrint restricted = print(d, ManagerRestriction{12, "Sam Super", false});
  // The restriction names employee 12 while the definition asks for manager 9; the line for the
  // restriction takes the place of the definition's own manager line.
  EXPECT_THAT(restricted.description, Contains("Jobs managed by Sam Super only"));
  EXPECT_THAT(restricted.description, Not(Contains("Project Manager: Pat Manager")));
  // The footer prints the lines.
  ASSERT_FALSE(printed.pages.empty());
  EXPECT_THAT(vltjc::testing::pageRows(printed.pages[0]), Contains(HasSubstr("Dates: 02/01/26 TO 03/31/26")));
}

}  // namespace
}  // namespace vltjc::test
