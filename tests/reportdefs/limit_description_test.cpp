// The description lines of an analysis definition: one case per option, the
// order of the lines in each server, and the 14 lines kept of more.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/reportdefs_fixture.h"

namespace vltjc::testing {
namespace {

using vlt::Decimal;
using vlt::operator""_d;
using vlt::tables::JCLimitsRecord;

const std::int32_t kMar31 = vlt::date(3, 31, 2024);

// One option and the lines it should add. The cases are built by position, so one that needs a
// later member such as restricted has to spell out the server, letter and jobs before it.
struct DescriptionCase {
  const char* name;
  std::function<void(JCLimitsRecord&)> set;
  std::vector<std::string> lines;  // after the heading and the title
  AnalysisServer server = AnalysisServer::First;
  // Goes into ANALYSISTYPE. Some lines depend on it: committed costs carry an asterisk for B and F
  // and none for D and d.
  char letter = 'B';
  std::vector<std::string> jobs = {};
  bool restricted = false;
};

// gtest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const DescriptionCase& c, std::ostream* out) { *out << c.name; }

class Description : public ReportDefsTest {
 protected:
  // The list rows are spread over LimitIDs 57 to 61, while definition() uses 56, which has none. A
  // case reaches a list only by changing LimitID, so rows meant for one case cannot add lines to
  // another.
  void SetUp() override {
    // Only periods 3 and 5 get labels here; a range from 3 to 4 therefore ends in a bare (4).
    addPeriod(3, "MAR24");
    addPeriod(5, "MAY24");
    addCustomer(12, "Acme Builders");
    addCustomer(15, "Birch & Co");
    // The only employee this setup adds. Manager 7 reads as Pat Doe even if the definition holds
    // another name, while ids 8 and 99 find nobody.
    addEmployee(7, "Pat Doe", true, false);
    addRoleTitles("Proj. Mgr", "Site Super");
    // Captions belong to a table and a field number. A user-defined filter finds its caption by
    // both: JCHeaderUD with 3 reads Region, ARCustUD with 2 reads Tier.
    addCaption("JCHeader", 3, "Region");
    addCaption("ARCust", 2, "Tier");
    addListRow(57, "CostCode", "100");
    addListRow(57, "CostCode", "200");
    addListRow(57, "JobID", "J1");  // another list of the same definition
    addListRow(61, "CostCode", "999");  // another definition's list
    // One listed customer gives the singular line with the name, (12) Acme Builders; the two of 59
    // give only the numbers, 12 15.
    addListRow(58, "CustomerID", "", 12);
    addListRow(59, "CustomerID", "", 12);
    addListRow(59, "CustomerID", "", 15);
    // A job row is added before the customer row, yet the customer line is expected first: the
    // lines follow key order, not insertion order.
    addListRow(60, "JCHeaderUD", "North", 3);
    addListRow(60, "ARCustUD", "Gold", 2);
    // Number 99 has no caption, and its line shows neither a caption nor the value x, only "Job
    // User Defined:" by itself.
    addListRow(60, "JCHeaderUD", "x", 99);
  }

  // Value-initialised, so each option starts at zero or blank and a case gets only the lines of
  // what it sets. NothingChosen proves that by expecting just the heading and title.
  static JCLimitsRecord definition(char letter) {
    JCLimitsRecord d{};
    d.LimitID = 56;
    d.ReportTitle = "Quarterly Costs";
    // The letter is stored as its character code in a one-byte field, so B is held as 66.
    d.ANALYSISTYPE = static_cast<std::uint8_t>(letter);
    return d;
  }

  // Builds the job queue and the sources and returns the lines as strings. The queue is a local
  // passed by pointer, so it must stay alive until describeAnalysisDefinition returns. Its entries
  // show up for SELECTEDJOBS 2, while a range prints JobFrom and JobTo.
  static std::vector<std::string> describe(const JCLimitsRecord& d, AnalysisServer server,
                                           const std::vector<std::string>& jobs = {}, bool restricted = false) {
    vlt::Queue<JobListEntry> queue;
    for (const std::string& job : jobs) queue.append(JobListEntry{job});
    DescriptionSources sources{server, &queue, {}};
    // Set only for restricted cases; otherwise no restriction is in place and the manager lines
    // come from the definition. The name Kim Roe is taken from here, as the setup adds no employee
    // 9.
    if (restricted) sources.restriction = ManagerRestriction{9, "Kim Roe", false};
    std::vector<std::string> lines;
    for (const DescriptionLine& line : describeAnalysisDefinition(d, sources)) lines.push_back(line.str());
    return lines;
  }
};

class DescriptionLineOf : public Description, public ::testing::WithParamInterface<DescriptionCase> {};

// Compares the whole vector, so a missing line, an extra one or a wrong order fails the case, and
// the cases with an empty list prove that the option adds nothing.
TEST_P(DescriptionLineOf, AnOptionGivesItsLine) {
  const DescriptionCase& c = GetParam();
  JCLimitsRecord d = definition(c.letter);
  c.set(d);
  std::vector<std::string> expected = {"Job Costing > Reports > Analysis Reports", "Report Title: Quarterly Costs"};
  expected.insert(expected.end(), c.lines.begin(), c.lines.end());
  EXPECT_EQ(describe(d, c.server, c.jobs, c.restricted), expected);
}

const AnalysisServer kSecond = AnalysisServer::Second;

// Some cases belong together. GJOURNAL 1 and 36 both read Exclude Groups, so the value is not
// simply compared with 1. Category X, job-date kind 12 and department All drop the line rather
// than print a blank one, and groups need both switch and text. For timesheets and invoices, 1
// adds the plain line and 2 the one about non-repeating batches. A restricted user's line replaces
// both manager lines. A period or customer range with equal ends turns singular: 12 to 12 is
// Customer, 12 to 15 is Customers.
INSTANTIATE_TEST_SUITE_P(
    Options, DescriptionLineOf,
    ::testing::Values(
        DescriptionCase{"NothingChosen", [](JCLimitsRecord&) {}, {}},
        DescriptionCase{"OneFiscalPeriod",
                        [](JCLimitsRecord& d) { d.SELECTEDFP = 1; d.FPFROM = Decimal(3); d.FPTO = Decimal(3); },
                        {"Fiscal Period (3)MAR24"}},
        DescriptionCase{"FiscalPeriods",
                        [](JCLimitsRecord& d) { d.SELECTEDFP = 1; d.FPFROM = Decimal(3); d.FPTO = Decimal(5); },
                        {"Fiscal Periods from (3)MAR24 to (5)MAY24"}},
        DescriptionCase{"UnknownPeriodHasNoLabel",
                        [](JCLimitsRecord& d) { d.SELECTEDFP = 1; d.FPFROM = Decimal(3); d.FPTO = Decimal(4); },
                        {"Fiscal Periods from (3)MAR24 to (4)"}},
        DescriptionCase{"Dates", [](JCLimitsRecord& d) { d.SELECTEDDATES = 1; d.DATEFROM = kJan5; d.DATETO = kMar31; },
                        {"Dates: 01/05/24 TO 03/31/24"}},
        DescriptionCase{"JobRange", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 1; d.JobFrom = "100"; d.JobTo = "200"; },
                        {"Jobs: 100 TO 200"}},
        DescriptionCase{"JobListFromTheRunsJobList",
                        [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; d.JobFrom = "100"; d.JobTo = "200"; },
                        {"Jobs: 100 105"},
                        AnalysisServer::First,
                        'B',
                        {"100", "105"}},
        DescriptionCase{"Category", [](JCLimitsRecord& d) { d.COMPLETEINPROCESS = "G"; }, {"Governmental Jobs Only"}},
        DescriptionCase{"UnknownCategory", [](JCLimitsRecord& d) { d.COMPLETEINPROCESS = "X"; }, {}},
        DescriptionCase{"CostCodeRange",
                        [](JCLimitsRecord& d) { d.SELECTEDCOSTCODES = 1; d.CostCodeFrom = "1000"; d.CostCodeTo = "2999"; },
                        {"Cost Codes: 1000 TO 2999"}},
        DescriptionCase{"CostCodeListOfThisDefinitionOnly",
                        [](JCLimitsRecord& d) { d.LimitID = 57; d.SELECTEDCOSTCODES = 2; },
                        {"Cost Codes: 100 200"}},
        DescriptionCase{"IncludedGroups",
                        [](JCLimitsRecord& d) { d.SELECTEDGROUPS = "1"; d.Groups = "A01,B2"; },
                        {"Include Groups: A01,B2"}},
        DescriptionCase{"ExcludedGroups",
                        [](JCLimitsRecord& d) { d.SELECTEDGROUPS = "1"; d.Groups = "A01,B2"; d.GJOURNAL = 1; },
                        {"Exclude Groups: A01,B2"}},
        DescriptionCase{"BurdenMaskReadsAsExclude",
                        [](JCLimitsRecord& d) { d.SELECTEDGROUPS = "1"; d.Groups = "A01"; d.GJOURNAL = 36; },
                        {"Exclude Groups: A01"},
                        kSecond,
                        'K'},
        DescriptionCase{"GroupsNotSelected", [](JCLimitsRecord& d) { d.Groups = "A01"; }, {}},
        DescriptionCase{"NoGroupsWritten", [](JCLimitsRecord& d) { d.SELECTEDGROUPS = "1"; }, {}},
        DescriptionCase{"FieldReports", [](JCLimitsRecord& d) { d.FIELDREPORTSCURRENT = 1; },
                        {"Field Reports are Current"}},
        DescriptionCase{"NewPagePerJob", [](JCLimitsRecord& d) { d.PAGINATEJOBS = 1; }, {"New Page for Each Job"}},
        DescriptionCase{"GroupOrder", [](JCLimitsRecord& d) { d.PRINTORDER = 'G'; }, {"Sorted by Group Code"}},
        DescriptionCase{"ChangeOrderDetail", [](JCLimitsRecord& d) { d.CHANGEORDERDETAIL = 1; },
                        {"Print Change Order Detail for Current Budgets"}},
        DescriptionCase{"InactiveJobs", [](JCLimitsRecord& d) { d.SKIP = 1; }, {"Includes Inactive Jobs"}},
        DescriptionCase{"ClosedJobs", [](JCLimitsRecord& d) { d.PRINTAMOUNTS = 1; }, {"Includes Closed Jobs"}},
        DescriptionCase{"InactiveCodes", [](JCLimitsRecord& d) { d.TYPEINCOME = 1; },
                        {"Excludes Inactive Cost Codes"}},
        DescriptionCase{"InactiveCodesSecondServer", [](JCLimitsRecord& d) { d.TYPEINCOME = 1; },
                        {"Excludes Incative Cost Codes"},
                        kSecond,
                        'F'},
        DescriptionCase{"ActivityDate", [](JCLimitsRecord& d) { d.ACTIVITYDATE = kMar31; },
                        {"Activity has occurred since: 03/31/24"}},
        DescriptionCase{"Unfinished", [](JCLimitsRecord& d) { d.UNFINISHED = 1; },
                        {"Projected Cost is greater than Cost to Date"}},
        DescriptionCase{"CostToDateException", [](JCLimitsRecord& d) { d.CTDEXCEPTION = 12345.5_d; },
                        {"Cost to Date is greater than $12,345.50"}},
        DescriptionCase{"Department", [](JCLimitsRecord& d) { d.NAMEFROM = "D01"; }, {"Department D01 only"}},
        DescriptionCase{"EveryDepartment", [](JCLimitsRecord& d) { d.NAMEFROM = "All"; }, {}},
        DescriptionCase{"Managers",
                        [](JCLimitsRecord& d) {
                          // Employee 7 is on file, so the file's Pat Doe wins over the stored Old
                          // Name. Employee 8 is not, so the stored Sam Lee is used. With 99 and no
                          // stored name, the next case leaves only the title and its colon.
                          d.ManagerID = 7; d.ManagerName = "Old Name"; d.SuperintendentID = 8,
                          d.SuperintendentName = "Sam Lee";
                        },
                        {"Proj. Mgr: Pat Doe", "Site Super: Sam Lee"}},
        DescriptionCase{"ManagerNotFound", [](JCLimitsRecord& d) { d.ManagerID = 99; }, {"Proj. Mgr:"}},
        DescriptionCase{"RestrictedUserReplacesTheManagers",
                        [](JCLimitsRecord& d) { d.ManagerID = 7; d.SuperintendentID = 8; },
                        {"Jobs managed by Kim Roe only"},
                        AnalysisServer::First,
                        'B',
                        {},
                        true},
        DescriptionCase{"RestrictedUserOnSecondServer", [](JCLimitsRecord&) {}, {"Jobs managed by Kim Roe only"},
                        kSecond, 'L', {}, true},
        DescriptionCase{"UnpostedTimesheets", [](JCLimitsRecord& d) { d.UDJOURNAL1 = 1; },
                        {"*Cost to Date includes Unposted Timesheets"}},
        DescriptionCase{"UnpostedTimesheetsNonRepeating", [](JCLimitsRecord& d) { d.UDJOURNAL1 = 2; },
                        {"*Cost to Date includes Unposted Timesheets from non-repeating batches"}},
        DescriptionCase{"UnpostedInvoices", [](JCLimitsRecord& d) { d.UDJOURNAL2 = 1; },
                        {"*Cost to Date includes Unposted A/P Invoices"}},
        DescriptionCase{"UnpostedInvoicesNonRepeating", [](JCLimitsRecord& d) { d.UDJOURNAL2 = 2; },
                        {"*Cost to Date includes Unposted A/P Invoices from non-repeating batches"}},
        DescriptionCase{"CommittedCosts", [](JCLimitsRecord& d) { d.ECJOURNAL = 1; },
                        {"*Cost to Date includes Committed Costs"}},
        DescriptionCase{"CommittedCostsOfPurchaseOrderReview", [](JCLimitsRecord& d) { d.ECJOURNAL = 1; },
                        {"Cost to Date includes Committed Costs"}, AnalysisServer::First, 'D'},
        DescriptionCase{"CommittedCostsOfReviewWithQuantities", [](JCLimitsRecord& d) { d.ECJOURNAL = 1; },
                        {"Cost to Date includes Committed Costs"}, AnalysisServer::First, 'd'},
        DescriptionCase{"CommittedCostsSecondServer", [](JCLimitsRecord& d) { d.ECJOURNAL = 1; },
                        {"*Cost to Date includes Committed Costs"}, kSecond, 'F'},
        DescriptionCase{"CustomerRange", [](JCLimitsRecord& d) { d.SELECTEDREF = 1; d.REFFROM = 12; d.REFTO = 15; },
                        {"Customers: (12) Acme Builders to (15) Birch & Co"}},
        DescriptionCase{"OneCustomerRange", [](JCLimitsRecord& d) { d.SELECTEDREF = 1; d.REFFROM = 12; d.REFTO = 12; },
                        {"Customer: (12) Acme Builders"}},
        DescriptionCase{"OneListedCustomer", [](JCLimitsRecord& d) { d.LimitID = 58; d.SELECTEDREF = 2; },
                        {"Customer: (12) Acme Builders"}},
        DescriptionCase{"ListedCustomers", [](JCLimitsRecord& d) { d.LimitID = 59; d.SELECTEDREF = 2; },
                        {"Customers: 12 15"}},
        DescriptionCase{"NoCustomersLineOnSecondServer",
                        [](JCLimitsRecord& d) { d.SELECTEDREF = 1; d.REFFROM = 12; d.REFTO = 15; }, {}, kSecond, 'F'},
        DescriptionCase{"JobDates",
                        [](JCLimitsRecord& d) {
                          // The kind in SELECTEDJOURNALS picks the name of the date: 1 is Job
                          // Entry Dates, 5 Actual Completion Dates, 11 Closing Dates. JOURNALFROM
                          // and JOURNALTO then hold dates in Decimal fields, hence the conversion.
                          d.SELECTEDJOURNALS = 5; d.JOURNALFROM = Decimal(kJan5); d.JOURNALTO = Decimal(kMar31);
                        },
                        {"Jobs with Actual Completion Dates from 01/05/24 to 03/31/24"}},
        DescriptionCase{"ClosingDates",
                        [](JCLimitsRecord& d) {
                          d.SELECTEDJOURNALS = 11; d.JOURNALFROM = Decimal(kJan5); d.JOURNALTO = Decimal(kMar31);
                        },
                        {"Jobs with Closing Dates from 01/05/24 to 03/31/24"}},
        DescriptionCase{"UnknownJobDateKind", [](JCLimitsRecord& d) { d.SELECTEDJOURNALS = 12; }, {}},
        DescriptionCase{"DrawRequestJobs", [](JCLimitsRecord& d) { d.BillingType = 2; },
                        {"Contractor Draw Request Jobs Only"}},
        DescriptionCase{"TimeAndMaterialJobs", [](JCLimitsRecord& d) { d.BillingType = 4; },
                        {"T&M Billing Jobs Only"}},
        DescriptionCase{"UserDefinedFiltersInKeyOrder", [](JCLimitsRecord& d) { d.LimitID = 60; },
                        {"Customer User Defined: Tier = Gold", "Job User Defined: Region = North",
                         "Job User Defined:"}},
        DescriptionCase{"ColorCoding", [](JCLimitsRecord& d) { d.COLORCODING = 1; },
                        {"Open jobs in Black, Inactive jobs in Green, Closed jobs in Red"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A definition whose options touch the lines that the servers place apart.
JCLimitsRecord orderedDefinition(char letter) {
  // LimitID stays 0, for which the setup adds no list rows, so no user-defined line slips into the
  // order being checked.
  JCLimitsRecord d{};
  d.ReportTitle = "Order";
  d.ANALYSISTYPE = static_cast<std::uint8_t>(letter);
  d.SELECTEDGROUPS = "1";
  d.Groups = "A01";
  d.FIELDREPORTSCURRENT = 1;
  d.PAGINATEJOBS = 1;
  d.PRINTORDER = 'G';
  d.CHANGEORDERDETAIL = 1;
  d.SELECTEDREF = 1;
  d.REFFROM = 12;
  d.REFTO = 12;
  // Kind 1 reads as Job Entry Dates. Where this line lands separates the servers: ninth, after the
  // customer, for the first and fourth, after the groups, for the second.
  d.SELECTEDJOURNALS = 1;
  d.JOURNALFROM = Decimal(kJan5);
  d.JOURNALTO = Decimal(kMar31);
  d.BillingType = 1;
  return d;
}

TEST_F(Description, FirstServerPutsTheJobDatesAfterTheCustomers) {
  EXPECT_EQ(describe(orderedDefinition('B'), AnalysisServer::First),
            (std::vector<std::string>{"Job Costing > Reports > Analysis Reports", "Report Title: Order",
                                      "Include Groups: A01", "Field Reports are Current", "New Page for Each Job",
                                      "Sorted by Group Code", "Print Change Order Detail for Current Budgets",
                                      "Customer: (12) Acme Builders",
                                      "Jobs with Job Entry Dates from 01/05/24 to 03/31/24",
                                      "Auto Job Billing Jobs Only"}));
}

// Nine lines from the options that gave ten on the first server, because the customer line is gone
// while the job dates only move up.
TEST_F(Description, SecondServerPutsTheJobDatesAfterTheGroupsAndNamesNoCustomers) {
  EXPECT_EQ(describe(orderedDefinition('F'), AnalysisServer::Second),
            (std::vector<std::string>{"Job Costing > Reports > Analysis Reports", "Report Title: Order",
                                      "Include Groups: A01", "Jobs with Job Entry Dates from 01/05/24 to 03/31/24",
                                      "Field Reports are Current", "New Page for Each Job", "Sorted by Group Code",
                                      "Print Change Order Detail for Current Budgets", "Auto Job Billing Jobs Only"}));
}

// Same server and options as for F, only the letter differs: O drops three of the nine lines and
// keeps the order of the other six.
TEST_F(Description, CostSheetByCodeLeavesOutFieldReportsGroupOrderAndChangeOrders) {
  EXPECT_EQ(describe(orderedDefinition('O'), AnalysisServer::Second),
            (std::vector<std::string>{"Job Costing > Reports > Analysis Reports", "Report Title: Order",
                                      "Include Groups: A01", "Jobs with Job Entry Dates from 01/05/24 to 03/31/24",
                                      "New Page for Each Job", "Auto Job Billing Jobs Only"}));
}

// Thirty jobs of 7 characters each, space included, make 5 + 210 = 215 characters. The first 100
// hold "Jobs:" and 13 whole jobs (5 + 91 = 96), then a space and the JOB of the fourteenth, so the
// cut falls inside a job number and not at its end.
TEST_F(Description, ALongJobListIsCutAtOneHundredCharacters) {
  JCLimitsRecord d = definition('B');
  d.SELECTEDJOBS = 2;
  std::vector<std::string> jobs;
  std::string full = "Jobs:";
  for (int i = 1; i <= 30; ++i) {
    jobs.push_back(fmt::format("JOB{:03}", i));
    full += " " + jobs.back();
  }
  const std::vector<std::string> lines = describe(d, AnalysisServer::First, jobs);
  // Heading, title and the job line: the excess is dropped, not wrapped onto a fourth line.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], full.substr(0, 100));
}

// The trailing numbers count lines, starting at 3 because heading and title take 1 and 2. Sixteen
// are described; keptLines keeps the first 14, which loses the inactive cost codes line and the
// projected cost line.
TEST_F(Description, SixteenLinesKeepFourteenOfWhichTwelveAreShown) {
  JCLimitsRecord d = definition('B');
  d.SELECTEDFP = 1; d.FPFROM = Decimal(3); d.FPTO = Decimal(3);  // 3
  d.SELECTEDDATES = 1; d.DATEFROM = kJan5; d.DATETO = kMar31;      // 4
  d.SELECTEDJOBS = 1; d.JobFrom = "1"; d.JobTo = "9";              // 5
  d.COMPLETEINPROCESS = "C";                                       // 6
  // The switch alone gives the line, even with both codes blank; groups, by contrast, need text
  // besides their switch.
  d.SELECTEDCOSTCODES = 1;                                         // 7
  d.SELECTEDGROUPS = "1"; d.Groups = "A";                          // 8
  d.FIELDREPORTSCURRENT = 1;                                       // 9
  d.PAGINATEJOBS = 1;                                              // 10
  d.PRINTORDER = 'G';                                              // 11
  d.CHANGEORDERDETAIL = 1;                                         // 12
  d.SKIP = 1;                                                      // 13
  d.PRINTAMOUNTS = 1;                                              // 14
  d.TYPEINCOME = 1;                                                // 15
  d.UNFINISHED = 1;                                                // 16
  // Stays empty because SELECTEDJOBS is 1 and the line is built from JobFrom and JobTo.
  vlt::Queue<JobListEntry> none;
  const std::vector<DescriptionLine> lines = describeAnalysisDefinition(d, {AnalysisServer::First, &none, {}});
  ASSERT_EQ(lines.size(), 16u);
  const LimitDescriptionLines kept = keptLines(lines);
  EXPECT_EQ(kept[11], "Print Change Order Detail for Current Budgets");  // the last shown
  EXPECT_EQ(kept[12], "Includes Inactive Jobs");                         // kept, not shown
  EXPECT_EQ(kept[13], "Includes Closed Jobs");
  // Ties the indexes above to the constants at compile time: changing either limit stops the build
  // here until the expectations are adapted.
  static_assert(kShownDescriptionLines == 12 && kDescriptionLines == 14);
}

TEST_F(Description, FewerLinesLeaveTheRestBlank) {
  // Two lines go in, so the positions from 2 on must come back empty rather than hold leftovers.
  const LimitDescriptionLines kept = keptLines({DescriptionLine("one"), DescriptionLine("two")});
  EXPECT_EQ(kept[1], "two");
  for (std::size_t i = 2; i < kept.size(); ++i) EXPECT_TRUE(kept[i].empty()) << i;
}

}  // namespace
}  // namespace vltjc::testing
