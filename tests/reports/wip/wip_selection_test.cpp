// Which jobs a summary definition takes, and how its description reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/summary_definition.h"
#include "reports/analysis/job_selection.h"
#include "reports/wip/wip_description.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;

// Adds three jobs to those of WipCompany and gives the tests two probes. selected() returns the
// IDs of the jobs a stored definition takes, in the order they are walked, and described() returns
// the lines of its description. Both work inside a session and hand back plain strings, so the
// assertions can run after the session is over.
class WipSelection : public WipCompany {
 protected:
  // GoogleTest builds the fixture anew for every test, so each starts with these jobs. A job added
  // here belongs in kEveryJob too.
  WipSelection() {
    // Beside W1-W5: " 10" sorts before "0", "a1" after every capital; S1 is
    // of customer 7 through its second customer, marked for bonding, with
    // user-defined field 11 "North".
    vlt::test::aJob(" 10").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
    vlt::test::aJob("a1").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
    vlt::test::aJob("S1")
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .with(&JCHeaderRecord::CustomerID2, 7u)
        .with(&JCHeaderRecord::PrintBonding, std::uint8_t{1})
        .with(&JCHeaderRecord::UD11, std::string("North"))
        .insert();
  }

  // Reads the definition's job list rows into a queue first, because JobSelection is given the
  // list ready made. Without such rows the queue is simply empty. A forcedManager of 0 restricts
  // nothing; another number narrows the walk to that manager's jobs.
  std::vector<std::string> selected(const JCLimitsRecord& d, std::int32_t forcedManager = 0) {
    std::vector<std::string> ids;
    inSession([&] {
      vlt::Queue<JobListEntry> listed;
      forEachListRow(d.LimitID, list_type::Jobs, [&listed](const LIMLISTRecord& row) {
        JobListEntry entry;
        entry.JobID = row.StringValue.str();
        listed.append(entry);
      });
      const JobSelection selection(d, listed, forcedManager, JobRules::WorkInProgress);
      // Returning true keeps the walk going, so every job taken is collected.
      selection.forEach([&ids](const JCHeaderRecord& job) {
        ids.push_back(job.JobID.str());
        return true;
      });
    });
    return ids;
  }

  // Keeps the lines in the order they come, which lets a test check their sequence as well as
  // their wording.
  std::vector<std::string> described(const JCLimitsRecord& d, const ManagerRestriction& restriction,
                                     const SummaryDescriptionOptions& options) {
    std::vector<std::string> out;
    inSession([&] {
      for (const DescriptionLine& line : describeSummaryDefinition(d, restriction, options)) out.push_back(line.str());
    });
    return out;
  }
};

// Key order by character code: the space comes first, then the capitals S and W, then the
// lower-case a.
const std::vector<std::string> kEveryJob{" 10", "S1", "W1", "W2", "W3", "W4", "W5", "a1"};

// A walk starting at "0" would lose " 10", and one ending at "Z" would lose "a1".
TEST_F(WipSelection, AllJobsStartAtTheFirstKey) { EXPECT_EQ(selected(saved()), kEveryJob); }

TEST_F(WipSelection, AListRunsFromTheFirstKeyToo) {
  // Only the kind of selection is set in the definition; the jobs themselves are list rows tied to
  // it by LimitID.
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectList; });
  addListRow(d.LimitID, "JobID", " 10");
  addListRow(d.LimitID, "JobID", "W2");
  EXPECT_THAT(selected(d), ElementsAre(" 10", "W2"));
}

// One option set and the jobs it should leave. The vectors are compared whole, so jobs must be
// written in key order.
struct WalkCase {
  const char* name;
  std::function<void(JCLimitsRecord&)> change;
  std::vector<std::string> jobs;
};

class Walks : public WipSelection, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Walks, TakeTheJobsTheirOptionsSay) { EXPECT_EQ(selected(saved(GetParam().change)), GetParam().jobs); }

// Each case changes one kind of option on an otherwise default definition. ActiveOnly and
// InactiveAndClosed split the eight jobs between them, six and two, with none in both.
INSTANTIATE_TEST_SUITE_P(
    Options, Walks,
    ::testing::Values(
        // An open "To" job is no upper bound: lower-case IDs, which sort after "Z", are reached.
        WalkCase{"RangeWithOpenEnd", [](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectRange; d.JobFrom = "W4"; },
                 {"W4", "W5", "a1"}},
        WalkCase{"ActiveOnly", [](JCLimitsRecord& d) { summary::printActiveJobs(d) = 1; },
                 {" 10", "S1", "W1", "W2", "W5", "a1"}},
        WalkCase{"InactiveAndClosed",
                 [](JCLimitsRecord& d) {
                   // Both marks are set together, so W3 and W4 are expected as a pair and neither
                   // mark is tried alone.
                   summary::printInactiveJobs(d) = 1;
                   summary::printClosedJobs(d) = 1;
                 },
                 {"W3", "W4"}},
        WalkCase{"Bonding", [](JCLimitsRecord& d) { summary::bondingReportJobsOnly(d) = "1"; }, {"S1"}},
        // Customer range 5 to open: S1 through its second customer, the W jobs' customer 1 is below.
        WalkCase{"EitherCustomer",
                 [](JCLimitsRecord& d) {
                   d.SELECTEDREF = kSelectRange;
                   d.REFFROM = 5;
                 },
                 {"S1"}},
        WalkCase{"Department", [](JCLimitsRecord& d) { summary::printForDepartment(d) = "20"; }, {"W3", "W4"}},
        WalkCase{"ProjectManager", [](JCLimitsRecord& d) { d.ManagerID = 9; }, {"W1", "W3"}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// User-defined field 11 is tested; a criterion numbered 16 tests nothing.
TEST_F(WipSelection, UserDefinedCriteria) {
  const JCLimitsRecord eleven = saved();
  // The row holds "north" while S1 holds "North": the match ignores case.
  addListRow(eleven.LimitID, "JCHeaderUD", "north", 11);
  EXPECT_THAT(selected(eleven), ElementsAre("S1"));
  // Needs a definition of its own. If the row for field 11 counted here as well, only S1 would be
  // left.
  const JCLimitsRecord sixteen = saved();
  addListRow(sixteen.LimitID, "JCHeaderUD", "north", 16);
  EXPECT_EQ(selected(sixteen), kEveryJob);
}

// The definition names no manager; the 9 comes from outside it and still leaves the same two jobs
// as the ProjectManager case.
TEST_F(WipSelection, ARestrictedManagerSeesHisJobsInAnyRole) {
  EXPECT_THAT(selected(saved(), 9), ElementsAre("W1", "W3"));
}

TEST_F(WipSelection, TheDescriptionFollowsTheFamilyOrder) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    d.ReportTitle = "Surety";
    d.SELECTEDJOBS = kSelectRange;
    d.JobFrom = "W1";
    d.JobTo = "W5";
    summary::selectDates(d) = 1;
    d.DATEFROM = wipDay(3, 1);
    d.DATETO = wipDay(3, 31);
    summary::printForDepartment(d) = "10";
    // The value 2 adds "from non-repeating batches" to the timesheet line, while the 1 for
    // invoices gives a line without that ending.
    summary::costsFromUnpostedTimesheets(d) = 2;
    summary::costsFromUnpostedInvoices(d) = 1;
    summary::incomeFromUnpostedBillings(d) = 1;
    // Switched on although the options below say that no committed costs were gathered.
    // ElementsAre allows no extra line, so this also proves that the committed cost line is left
    // out.
    summary::includeCommittedCosts(d) = 1;
    // Billing type 2 is what brings the "Draw Request Jobs Only" line.
    d.BillingType = 2;
    summary::colorCodingByStatus(d) = 1;
  });
  const SummaryDescriptionOptions options{.datesAsOf = true, .unpostedGathered = true, .unpostedBillings = true,
                                          .committedGathered = false};
  EXPECT_THAT(described(d, {}, options),
              ElementsAre("Job Costing > Reports > Summary Reports", "Report Title: Surety", "Jobs: W1 TO W5",
                          "Dates: 03/01/26 TO 03/31/26", "Department 10",
                          "Costs Include Unposted Timesheets from non-repeating batches",
                          "Costs Include Unposted A/P Invoices", "Income Includes Unposted A/R Billings",
                          "Draw Request Jobs Only", "Open jobs in Black, Inactive jobs in Green, Closed jobs in Red"));
}

// No line claims what the figures leave out: with a period range no batch
// is gathered, and committed costs only join budget-line cost.
TEST_F(WipSelection, TheDescriptionClaimsOnlyWhatWasGathered) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    summary::costsFromUnpostedTimesheets(d) = 1;
    summary::incomeFromUnpostedBillings(d) = 1;
    summary::includeCommittedCosts(d) = 1;
  });
  // unpostedBillings stays true here while unpostedGathered is false: the first alone must not
  // bring the income line.
  const std::vector<std::string> lines = described(
      d, ManagerRestriction{.employee = 9, .employeeName = "Pat Manager"},
      {.unpostedGathered = false, .unpostedBillings = true, .committedGathered = false});
  // Contains compares whole lines, so the text must be exactly what option 1 would print, without
  // the ending that option 2 adds.
  EXPECT_THAT(lines, Not(Contains("Costs Include Unposted Timesheets")));
  EXPECT_THAT(lines, Not(Contains("Income Includes Unposted A/R Billings")));
  EXPECT_THAT(lines, Not(Contains("Cost to Date includes Committed Costs")));
  EXPECT_THAT(lines, Contains("Jobs managed by Pat Manager only"));
}

}  // namespace
}  // namespace vltjc::test
