// What the detail listing says of its definition: the description lines
// of its footer and export, and the reasons an empty listing gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/tables/all.h"
#include "platform/data/tables/ar.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/detail_listing_definition.h"
#include "reportdefs/limit_description.h"
#include "reports/detail/listing_description.h"
#include "support/builders.h"
#include "support/temp_company.h"

namespace vltjc::detail_listing {
namespace {

using namespace vlt::tables;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The fixture opens a company with its tables, so a description that looks up a name or a chosen
// list reads rows the test inserted itself. The definition and its list rows are tied by the
// number 21 alone.
class DescriptionLines : public ::testing::Test {
 protected:
  DescriptionLines() : company_(allTables()) {}

  // Starts from the same definition a new listing gets. The number must stay equal to the one
  // listRow writes, or rows a test adds would belong to another definition.
  static JCLimitsRecord defaults() {
    JCLimitsRecord d = newDetailListingDefinition("ABC");
    d.LimitID = 21;
    d.ReportTitle = "Test";
    return d;
  }
  // Returns every line in the job listing's order, before keptLines cuts the run, so the result
  // can be longer than what is kept. The third source, the manager a user is restricted to, stays
  // empty here.
  static std::vector<std::string> describe(const JCLimitsRecord& d, PayrollRights rights = {true, true}) {
    std::vector<std::string> lines;
    const ListingDescriptionSources sources{std::string(kDetailListingMenuPath), rights, {}};
    for (const DescriptionLine& line : describeListing(detailListingLines(), d, sources)) lines.push_back(line.str());
    return lines;
  }
  // Adds one chosen value to a list. The type says which list it belongs to. Text and number are
  // both written, and a customer is found by its number, so its text stays blank.
  static void listRow(std::string type, std::string text, std::int32_t number = 0) {
    vlt::test::aRow(LIMLIST)
        .with(&LIMLISTRecord::TableName, std::string("JCLimits"))
        .with(&LIMLISTRecord::LimitID, std::int32_t{21})
        .with(&LIMLISTRecord::LimitType, type)
        .with(&LIMLISTRecord::StringValue, text)
        .with(&LIMLISTRecord::NumericValue, number)
        .insert();
  }

  vlt::test::TempCompany company_;
};

TEST_F(DescriptionLines, DefaultsGiveTheMenuPathTitleAndTheThreeStandingOptions) {
  // ElementsAre fixes number and order as well: five lines, and with both rights held none of them
  // is about payroll.
  EXPECT_THAT(describe(defaults()), ElementsAre("Job Costing > Reports > Job Cost Detail Listing", "Report Title: Test",
                                                "Print Transaction Amounts", "Print Billing and Profit Information",
                                                "Codes with No Transactions Excluded"));
  // The first right is payroll, the second executive pay. Losing only the second names the
  // executives; losing both gives the payroll line.
  EXPECT_THAT(describe(defaults(), {true, false}), Contains("Executive Payroll Records Excluded"));
  EXPECT_THAT(describe(defaults(), {false, false}),
              Contains("Payroll Transactions Excluded, Insufficient User Access"));
}

// Each case ticks journals on a definition that has none ticked, and gives the whole line expected
// from it.
struct JournalCase {
  std::string name;
  std::function<void(JCLimitsRecord&)> tick;
  std::string line;
};

TEST_F(DescriptionLines, JournalIdsAreListedWithoutATrailingComma) {
  const std::vector<JournalCase> cases{
      {"AP and JC", [](JCLimitsRecord& d) { d.APJOURNAL = d.JCJOURNAL = 1; }, "Including: A/P,J/C"},
      {"none", [](JCLimitsRecord&) {}, "Including:"},  // lines are kept without trailing blanks
      {"two letters",
       [](JCLimitsRecord& d) {
         // A user's own journal needs both its flag and its text. Two letters come out with a
         // slash between them, PR as P/R, while three letters stay as they are.
         d.UDJOURNAL1 = 1;
         d.UDJOURNAL1TEXT = "PR";
       },
       "Including: P/R"},
      {"three letters",
       [](JCLimitsRecord& d) {
         d.UDJOURNAL2 = 1;
         d.UDJOURNAL2TEXT = "ABC";
       },
       "Including: ABC"},
  };
  for (const JournalCase& c : cases) {
    JCLimitsRecord d = defaults();
    // Clears the six standard journals whatever the new definition ticks, so the line can hold
    // only what the case adds.
    d.APJOURNAL = d.SJOURNAL = d.PRJOURNAL = d.JCJOURNAL = d.GJOURNAL = d.ECJOURNAL = 0;
    d.SELECTEDJOURNALIDS = 1;
    c.tick(d);
    // Contains compares whole lines, so a comma left at the end would fail here.
    EXPECT_THAT(describe(d), Contains(c.line)) << c.name;
  }
}

TEST_F(DescriptionLines, OneListedCustomerIsNamedAndSeveralAreNumbered) {
  // Only customer 7 is on file. Numbers 8 and 9 need no row, because a list of several prints
  // numbers without names.
  vlt::test::aRow(ARCust)
      .with(&ARCustRecord::CustomerID, 7u)
      .with(&ARCustRecord::CustomerName, std::string("Acme Builders"))
      .insert();
  JCLimitsRecord d = defaults();
  d.SELECTEDREF = kSelectList;
  listRow("CustomerID", "", 7);
  EXPECT_THAT(describe(d), Contains("Customer: (7) Acme Builders"));
  // These rows join the one already there, so the second description sees three customers and
  // changes to the plural heading.
  listRow("CustomerID", "", 8);
  listRow("CustomerID", "", 9);
  EXPECT_THAT(describe(d), Contains("Customers: 7 8 9"));
}

// Options enough for 16 lines: the run keeps 14, so the fifteenth is gone.
TEST_F(DescriptionLines, TheRunKeepsTheFirstFourteenLines) {
  JCLimitsRecord d = defaults();
  d.SELECTEDJOURNALS = 1;
  d.NAMEFROM = "01";
  d.SELECTEDJOURNALIDS = 1;
  d.SELECTEDJOBS = kSelectRange;
  d.COMPLETEINPROCESS = "C";
  d.SELECTEDCOSTCODES = kSelectRange;
  d.TYPEB = 0;
  d.SELECTEDACCOUNTS = 1;
  d.SELECTMANAGER = 1;
  d.SELECTSUPERVISOR = 2;
  d.COLORCODING = 1;
  // Takes the uncut run first, so the test can tell which lines the cut should remove.
  const std::vector<std::string> lines = describe(d);
  // Stops the test before lines[13] and lines[14] are read, should the run come out shorter.
  ASSERT_EQ(lines.size(), 16u);
  const ListingDescriptionSources sources{std::string(kDetailListingMenuPath), {true, true}, {}};
  // Described again because keptLines takes the DescriptionLine values, not the strings describe
  // returns.
  const LimitDescriptionLines kept = keptLines(describeListing(detailListingLines(), d, sources));
  // Fourteen lines kept means indexes 0 to 13, so the last kept is lines[13] and lines[14] is the
  // first one dropped.
  EXPECT_EQ(kept.back().str(), lines[13]);
  EXPECT_THAT(std::vector<std::string>(kept.begin(), kept.end()), Not(Contains(lines[14])));
  EXPECT_EQ(lines[14], "Includes Unposted A/P Invoices from non-repeating batches");
}

// The listings by employee and by day, from a definition with no limit set.
TEST_F(DescriptionLines, TheEmployeeAndDailyOrdersAddTheirOwnLines) {
  // Starts from zeros rather than from newDetailListingDefinition, so no default option adds a
  // line of its own.
  JCLimitsRecord d{};
  d.LimitID = 21;
  d.REPORT = std::string(kDetailListing);
  d.ReportTitle = "Plain";
  // While this is set, the line about codes with no transactions stays out. It is cleared further
  // down, and the daily order then ends with that line.
  d.USEPRIORMONTHBUDGETS = 1;
  const ListingDescriptionSources all{std::string(kDetailListingMenuPath), {true, true}, {}};
  // Holds the definition by reference, so each call describes it as it stands then, including the
  // changes made between the checks.
  auto lines = [&](std::span<const ListingLine> order, const ListingDescriptionSources& sources) {
    std::vector<std::string> out;
    for (const DescriptionLine& line : describeListing(order, d, sources)) out.push_back(line.str());
    return out;
  };
  // No cost type is set, yet this order says Labor Only. Amounts are off as well, but only the
  // daily order says so.
  EXPECT_THAT(lines(employeeListingLines(), all),
              ElementsAre("Job Costing > Reports > Job Cost Detail Listing", "Report Title: Plain",
                          "Cost Types: Labor Only"));
  ListingDescriptionSources noExecutive = all;
  noExecutive.rights.executive = false;
  EXPECT_THAT(lines(employeeListingLines(), noExecutive), Contains("Executive Payroll Records Excluded"));
  EXPECT_THAT(lines(dailyListingLines(), all),
              ElementsAre("Job Costing > Reports > Job Cost Detail Listing", "Report Title: Plain",
                          "Transaction Amounts Excluded"));
  d.USEPRIORMONTHBUDGETS = 0;
  d.TYPEL = 1;
  // The same groups get a different heading in each order: Include Groups in the daily one, plain
  // Groups in the one by employee.
  d.SELECTEDGROUPS = "1";
  d.Groups = "A*";
  // The daily order speaks of timesheet records where the job listing speaks of payroll
  // transactions.
  ListingDescriptionSources noPayroll = all;
  noPayroll.rights.payroll = false;
  EXPECT_THAT(lines(dailyListingLines(), noPayroll),
              ElementsAre("Job Costing > Reports > Job Cost Detail Listing", "Report Title: Plain",
                          "Cost Types: L", "Transaction Amounts Excluded", "Include Groups: A*",
                          "Timesheet Records Excluded, Insufficient User Access",
                          "Codes with No Transactions Excluded"));
  EXPECT_THAT(lines(employeeListingLines(), noPayroll), Contains("Groups: A*"));
}

// Holds the selection modes, the two ends and the lines expected between the title and the two
// closing lines.
struct CodeRangeCase {
  std::string name;
  std::uint8_t jobs, codes;
  std::string from, to;
  std::vector<std::string> lines;  // after the title
};

TEST_F(DescriptionLines, TheCostCodeRangeFollowsTheJobsOnlyWithBothEnds) {
  const std::vector<CodeRangeCase> cases{
      {"jobs and codes", kSelectRange, kSelectRange, "100", "200", {"Jobs: A TO B", "Cost Codes: 100 TO 200"}},
      {"codes alone", kSelectAll, kSelectRange, "100", "200", {"Cost Codes: 100 TO 200"}},
      {"one end", kSelectAll, kSelectRange, "100", "", {}},
      {"a list", kSelectAll, kSelectList, "100", "200", {}},
  };
  for (const CodeRangeCase& c : cases) {
    JCLimitsRecord d{};
    d.LimitID = 21;
    d.PRINTAMOUNTS = 1;
    d.SELECTEDJOBS = c.jobs;
    // The job ends are filled in every case, so the mode alone decides whether the jobs line
    // appears.
    d.JobFrom = "A";
    d.JobTo = "B";
    d.SELECTEDCOSTCODES = c.codes;
    // With 100 and a blank end no line is printed, not even half a range. A list ignores both ends
    // although they are filled.
    d.CostCodeFrom = c.from;
    d.CostCodeTo = c.to;
    std::vector<std::string> lines;
    const ListingDescriptionSources sources{std::string(kDetailListingMenuPath), {true, true}, {}};
    for (const DescriptionLine& line : describeListing(employeeListingLines(), d, sources)) lines.push_back(line.str());
    // The title was never set, and the blank after its heading is trimmed away.
    std::vector<std::string> expected{"Job Costing > Reports > Job Cost Detail Listing", "Report Title:"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.insert(expected.end(), {"Cost Types: Labor Only", "Print Transaction Amounts"});
    // Compares the complete run, so a stray line or a range placed after the cost types also
    // fails.
    EXPECT_EQ(lines, expected) << c.name;
  }
}

TEST_F(DescriptionLines, ARestrictedUserSeesOnlyTheRestrictionsManagerLine) {
  JCLimitsRecord d = defaults();
  // The definition names its own manager and superintendent, while the restriction names manager
  // 9. Only the restriction's name may show.
  d.ManagerID = 5;
  d.SuperintendentID = 6;
  d.SuperintendentName = "Sam Super";
  d.SELECTEDJOURNALS = 1;
  d.JOURNALFROM = vlt::Decimal(1);
  d.JOURNALTO = vlt::Decimal(250);
  const ListingDescriptionSources restricted{std::string(kDetailListingMenuPath), {true, true}, {9, "Pat Manager"}};
  std::vector<std::string> lines;
  for (const DescriptionLine& line : describeListing(employeeListingLines(), d, restricted)) lines.push_back(line.str());
  EXPECT_THAT(lines, Contains("Jobs managed by Pat Manager only"));
  EXPECT_THAT(lines, Contains("Journals: 1 TO 250"));
  EXPECT_THAT(lines, Not(Contains(::testing::HasSubstr("Sam Super"))));
  // The same definition without a restriction names its superintendent, which proves the line was
  // held back above and not simply missing.
  EXPECT_THAT(describe(d), Contains("Superintendent: Sam Super"));
}

// The count includes the closing suggestion when tooMany is set.
struct ReasonsCase {
  std::string name;
  std::function<void(JCLimitsRecord&)> limit;
  std::size_t reasons;
  bool tooMany;
};

TEST(EmptyListingReasons, CountTheLimitsAndSuggestFewerAboveFour) {
  const std::vector<ReasonsCase> cases{
      {"defaults", [](JCLimitsRecord&) {}, 2, false},
      {"job and code ranges",
       [](JCLimitsRecord& d) {
         // Each range has one end only and still adds a reason: the two of the defaults and these
         // two make 4, which is not yet too many.
         d.SELECTEDJOBS = 1;
         d.JobFrom = "A";
         d.SELECTEDCOSTCODES = 1;
         d.CostCodeTo = "200";
       },
       4, false},
      {"and a date range",
       [](JCLimitsRecord& d) {
         // Two defaults, jobs, codes and dates make 5 limits. That is above four, so the
         // suggestion follows and the count is 6.
         d.SELECTEDJOBS = 1;
         d.SELECTEDCOSTCODES = 1;
         d.CostCodeTo = "200";
         d.SELECTEDDATES = 1;
       },
       6, true},
  };
  for (const ReasonsCase& c : cases) {
    JCLimitsRecord d = newDetailListingDefinition("ABC");
    // Without this the blank department would add a reason to every case.
    d.NAMEFROM = "All";
    c.limit(d);
    const std::vector<std::string> reasons = emptyListingReasons(d, false, RoleTitles{});
    EXPECT_EQ(reasons.size(), c.reasons) << c.name;
    EXPECT_EQ(reasons.back() == "You may have too many limits set.  Try reducing the number of limits your using.",
              c.tooMany)
        << c.name;
  }
}

TEST(EmptyListingReasons, NamesTheEmptyTablesAlone) {
  // With the tables empty, the job limit set here is not mentioned: no limit can be to blame.
  JCLimitsRecord d = newDetailListingDefinition("ABC");
  d.SELECTEDJOBS = 1;
  EXPECT_THAT(emptyListingReasons(d, true, RoleTitles{}),
              ElementsAre("There are no records in the JCCost or GLTrans file!"));
  // A blank department counts as a department chosen.
  d.SELECTEDJOBS = 0;
  // Ticking both boxes removes the two default reasons, about inactive and closed jobs, and leaves
  // the department alone.
  d.UNFINISHED = d.PRINTNOTES = 1;
  EXPECT_THAT(emptyListingReasons(d, false, RoleTitles{}),
              ElementsAre("You have selected a Department that has no costs posted to it or should have selected ALL."));
  // Now no limit is left to blame, and the general reason takes its place so that the answer is
  // not empty.
  d.NAMEFROM = "All";
  EXPECT_THAT(emptyListingReasons(d, false, RoleTitles{}),
              ElementsAre("You might have no transactions to Jobs and Cost Codes."));
}

}  // namespace
}  // namespace vltjc::detail_listing
