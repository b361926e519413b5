// Which jobs and budget lines a definition prints: each test alone, as a
// table of cases over one job and one budget line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/job_selection.h"
#include "reports/analysis/line_selection.h"
#include "support/builders.h"
#include "support/temp_company.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using vlt::Decimal;
using vlt::operator""_d;

// Puts one hand-made job or budget line against a definition and checks whether it is accepted.
// Each table case changes a fresh definition through a small function, adds its list rows to the
// company's tables, and only then has JobSelection or LineSelection built and asked. The
// definition and the list rows share the number kLimit, which ties a list to its definition.
// JobWalk goes further: it inserts several jobs and checks which ones come out, in what order, and
// when no more may follow.
constexpr std::uint32_t kLimit = 50;

// The meaning of the two values depends on the type: "CustomerID" rows use the number, "CostCode"
// rows the text, and the "UD" rows both, with the field's number in one and the wanted value in
// the other.
struct ListRow {
  const char* type;
  const char* text;
  std::int32_t number;
};

// Writes to the tables of the fixture's company. An empty vector adds nothing, so a case without
// list rows runs with no list filter from this table.
void addListRows(const std::vector<ListRow>& rows) {
  for (const ListRow& row : rows)
    aRow(LIMLIST)
        .with(&LIMLISTRecord::TableName, std::string("JCLimits"))
        .with(&LIMLISTRecord::LimitID, static_cast<std::int32_t>(kLimit))
        .with(&LIMLISTRecord::LimitType, std::string(row.type))
        .with(&LIMLISTRecord::StringValue, std::string(row.text))
        .with(&LIMLISTRecord::NumericValue, row.number)
        .insert();
}

// Returns a new record on each call, so one case's changes cannot reach the next. The record stays
// in memory; its LimitID must equal the one addListRows writes, or the definition would not belong
// to those rows.
JCLimitsRecord definition() {
  JCLimitsRecord d = newAnalysisDefinition("ABC");
  d.LimitID = kLimit;
  return d;
}

// ---- jobs ----------------------------------------------------------------

struct JobCase {
  // Shown when a check fails, because the generated test names carry only the case's index.
  const char* name;
  // Called without a check, so it must be set: an empty std::function would throw. Cases that
  // change nothing pass the function none.
  std::function<void(JCLimitsRecord&)> limits;
  // May stay empty; the test looks before calling it.
  std::function<void(JCHeaderRecord&)> job = {};
  std::vector<ListRow> listRows = {};
  // Goes into the queue whether or not the definition chooses by list, which lets a case show that
  // a list not chosen has no effect.
  std::vector<std::string> jobList = {};
  // With 0 no manager is imposed. The job's employees are 9 and 8, so 9 lets it through and 7
  // keeps it out.
  std::int32_t forcedManager = 0;
  // True by default, so accepted cases can end early. The initialisers are positional, so a
  // rejected case has to spell out each member before this one.
  bool selected = true;
};

class JobTest : public ::testing::TestWithParam<JobCase> {
 protected:
  // GoogleTest builds a new fixture for each case, so rows inserted by one case are gone in the
  // next.
  TempCompany company_{allTables()};
};

// Job J100: active, category "C", customers 10 and 20, department "D1",
// billing type "A", entered on 1 June 2024, managed by employees 9 (project
// manager) and 8 (superintendent); its field 11 reads "eleven" and its
// primary customer's field 12 "Twelve".
TEST_P(JobTest, Selects) {
  const JobCase& c = GetParam();
  JCHeaderRecord job = aJob("J100")
                           .with(&JCHeaderRecord::Active, std::uint8_t{1})
                           .with(&JCHeaderRecord::Category, std::string("C"))
                           .with(&JCHeaderRecord::CustomerID, 10u)
                           .with(&JCHeaderRecord::CustomerID2, 20u)
                           .with(&JCHeaderRecord::DepartmentID, std::string("D1"))
                           .with(&JCHeaderRecord::BillingType, std::string("A"))
                           .with(&JCHeaderRecord::CreationDate, vlt::date(6, 1, 2024))
                           .with(&JCHeaderRecord::UD11, std::string("eleven"))
                           .record();
  // Runs after the base values are set, so a case names only the fields in which its job differs.
  if (c.job) c.job(job);
  // Stored with a capital while the case's list row says "twelve", so that case passes only if
  // letter case is ignored.
  aRow(ARCust).with(&ARCustRecord::CustomerID, 10u).with(&ARCustRecord::UD12, std::string("Twelve")).insert();
  aRow(ARCust).with(&ARCustRecord::CustomerID, 20u).insert();
  // Two employees with different roles on one job. Choosing 8 as project manager still selects the
  // job although 8 is its superintendent, so that choice must not depend on the role.
  for (const auto& [employee, role] : {std::pair{9u, "Project Manager"}, std::pair{8u, "Superintendent"}})
    aRow(JCManager)
        .with(&JCManagerRecord::JobID, std::string("J100"))
        .with(&JCManagerRecord::EmployeeID, employee)
        .with(&JCManagerRecord::Type, std::string(role))
        .insert();
  addListRows(c.listRows);
  vlt::Queue<JobListEntry> jobs;
  for (const std::string& id : c.jobList) jobs.append(JobListEntry{id});
  JCLimitsRecord d = definition();
  // The limits are applied before the selection is built from the definition.
  c.limits(d);
  EXPECT_EQ(JobSelection(d, jobs, c.forcedManager).selects(job), c.selected) << c.name;
}

void none(JCLimitsRecord&) {}

// Job codes compare as text: "J1" sorts before "J100" and is a valid start, "J101" sorts after it,
// and "J099" before it. Customers 15 to 25 take in 20 but not 10, while 11 to 19 miss both; one
// match is enough. List rows for user fields work differently: one that fails rejects the job even
// when another matches. A closed job is judged by the closed-jobs choice, so it passes with
// PRINTAMOUNTS = 1 even when it is also inactive and SKIP is 0.
INSTANTIATE_TEST_SUITE_P(
    Tests, JobTest,
    ::testing::Values(
        JobCase{"all jobs", none},
        JobCase{"range with an open end", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 1, d.JobFrom = "J1"; }},
        JobCase{"range after the job",
                [](JCLimitsRecord& d) { d.SELECTEDJOBS = 1, d.JobFrom = "J101"; },
                {},
                {},
                {},
                0,
                false},
        JobCase{"range before the job",
                [](JCLimitsRecord& d) { d.SELECTEDJOBS = 1, d.JobTo = "J099"; },
                {},
                {},
                {},
                0,
                false},
        JobCase{"listed", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, {}, {}, {"J100"}},
        JobCase{"not listed", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, {}, {}, {"J200"}, 0, false},
        JobCase{"a list that is not chosen", none, {}, {}, {"J200"}},
        JobCase{"category", [](JCLimitsRecord& d) { CATEGORY(d) = "C"; }},
        JobCase{"another category", [](JCLimitsRecord& d) { CATEGORY(d) = "R"; }, {}, {}, {}, 0, false},
        JobCase{"secondary customer in range",
                [](JCLimitsRecord& d) { d.SELECTEDREF = 1, d.REFFROM = 15, d.REFTO = 25; }},
        JobCase{"no customer in range",
                [](JCLimitsRecord& d) { d.SELECTEDREF = 1, d.REFFROM = 11, d.REFTO = 19; },
                {},
                {},
                {},
                0,
                false},
        JobCase{"customer range with an open end", [](JCLimitsRecord& d) { d.SELECTEDREF = 1, d.REFFROM = 20; }},
        JobCase{"customer listed", [](JCLimitsRecord& d) { d.SELECTEDREF = 2; }, {}, {{"CustomerID", "", 20}}},
        JobCase{"customer not listed",
                [](JCLimitsRecord& d) { d.SELECTEDREF = 2; },
                {},
                {{"CustomerID", "", 30}},
                {},
                0,
                false},
        JobCase{"job field 11, any case", none, {}, {{"JCHeaderUD", "ELEVEN", 11}}},
        JobCase{"job field 11 differs", none, {}, {{"JCHeaderUD", "other", 11}}, {}, 0, false},
        JobCase{"customer field 12", none, {}, {{"ARCustUD", "twelve", 12}}},
        JobCase{"a blank value matches a blank field", none, {}, {{"JCHeaderUD", "", 5}}},
        JobCase{"a field number outside 1 to 15 is ignored", none, {}, {{"JCHeaderUD", "x", 16}}},
        JobCase{
            "every filter must match", none, {}, {{"JCHeaderUD", "eleven", 11}, {"ARCustUD", "no", 12}}, {}, 0, false},
        JobCase{"department", [](JCLimitsRecord& d) { department(d) = "D1"; }},
        JobCase{"department All", [](JCLimitsRecord& d) { department(d) = "All"; }},
        JobCase{"another department", [](JCLimitsRecord& d) { department(d) = "D2"; }, {}, {}, {}, 0, false},
        JobCase{"restricted to its manager", none, {}, {}, {}, 9},
        JobCase{"restricted to another manager", none, {}, {}, {}, 7, false},
        JobCase{"its superintendent chosen as project manager", [](JCLimitsRecord& d) { PROJECTMANAGERID(d) = 8; }},
        JobCase{"another superintendent", [](JCLimitsRecord& d) { SUPERID(d) = 7; }, {}, {}, {}, 0, false},
        JobCase{"inactive job without inactive jobs",
                [](JCLimitsRecord& d) { d.SKIP = 0; },
                [](JCHeaderRecord& j) { j.Active = 0; },
                {},
                {},
                0,
                false},
        JobCase{"inactive job with inactive jobs", [](JCLimitsRecord& d) { d.SKIP = 1; },
                [](JCHeaderRecord& j) { j.Active = 0; }},
        JobCase{"closed job, active flag on", none, [](JCHeaderRecord& j) { j.Closed = 1; }, {}, {}, 0, false},
        JobCase{"closed job with closed jobs", [](JCLimitsRecord& d) { d.PRINTAMOUNTS = 1, d.SKIP = 0; },
                [](JCHeaderRecord& j) { j.Closed = 1, j.Active = 0; }},
        JobCase{"active job without inactive or closed jobs", [](JCLimitsRecord& d) { d.SKIP = 0; }},
        JobCase{"billing type A", [](JCLimitsRecord& d) { d.BillingType = 2; }},
        JobCase{"billing type B", [](JCLimitsRecord& d) { d.BillingType = 1; }, {}, {}, {}, 0, false},
        JobCase{"entered within an open range",
                [](JCLimitsRecord& d) { d.SELECTEDJOURNALS = 1, d.JOURNALFROM = Decimal(vlt::date(5, 1, 2024)); }},
        JobCase{"entered before the range",
                [](JCLimitsRecord& d) { d.SELECTEDJOURNALS = 1, d.JOURNALFROM = Decimal(vlt::date(7, 1, 2024)); },
                {},
                {},
                {},
                0,
                false},
        JobCase{"not closed, limited by closing date",
                [](JCLimitsRecord& d) { d.SELECTEDJOURNALS = 11, d.JOURNALFROM = Decimal(1); },
                {},
                {},
                {},
                0,
                false}),
    [](const ::testing::TestParamInfo<JobCase>& info) { return "Case" + std::to_string(info.index); });

TEST(JobWalk, GivesTheSelectedJobsInJobOrderFromTheRangesStart) {
  TempCompany company(allTables());
  // Inserted out of order, so the expected order cannot come from the order of insertion.
  for (const char* id : {"B2", "A1", "C3", "D4"}) aJob(id).with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
  // C2 lies inside the range, between B2 and C3. Its absence from the result shows that the walk
  // tests each job and carries on past a rejected one.
  aJob("C2").with(&JCHeaderRecord::Closed, std::uint8_t{1}).insert();
  JCLimitsRecord d = definition();
  d.SELECTEDJOBS = 1;
  // No job has the code "B"; the walk begins at the first one after it, B2, and leaves out A1.
  d.JobFrom = "B";
  vlt::Queue<JobListEntry> jobs;
  JobSelection selection(d, jobs, 0);
  std::vector<std::string> walked;
  EXPECT_TRUE(selection.forEach([&](const JCHeaderRecord& job) {
    // Returning true asks the walk to go on to the next job.
    walked.push_back(job.JobID.str());
    return true;
  }));
  EXPECT_EQ(walked, (std::vector<std::string>{"B2", "C3", "D4"}));
  // True although D4 is the last job: the range has no end, and the answer does not depend on
  // whether another job exists.
  EXPECT_TRUE(selection.jobsMayFollow("D4"));

  d.JobTo = "B";
  d.JobFrom = "B";
  // "B2" sorts after the range's end "B", so nothing further can be in range.
  EXPECT_FALSE(JobSelection(d, jobs, 0).jobsMayFollow("B2"));
  // The range "B" to "B" stays in the definition, yet A1 and C3 are given below: choosing by list
  // sets the range aside.
  d.SELECTEDJOBS = 2;
  // Appended as C3, A1 but walked as A1, C3. jobsMayFollow goes by the list's own order instead,
  // so it is true for C3, the last job walked, and false for A1.
  jobs.append(JobListEntry{"C3"});
  jobs.append(JobListEntry{"A1"});
  walked.clear();
  JobSelection listed(d, jobs, 0);
  listed.forEach([&](const JCHeaderRecord& job) {
    walked.push_back(job.JobID.str());
    return true;
  });
  EXPECT_EQ(walked, (std::vector<std::string>{"A1", "C3"}));
  EXPECT_TRUE(listed.jobsMayFollow("C3"));
  EXPECT_FALSE(listed.jobsMayFollow("A1")) << "the list's last row";

  walked.clear();
  // The temporary queue lives until the end of the full expression, so it outlasts forEach. A
  // selection kept in a variable should be given a named queue.
  EXPECT_TRUE(JobSelection(d, vlt::Queue<JobListEntry>(), 0).forEach([&](const JCHeaderRecord& job) {
    walked.push_back(job.JobID.str());
    return true;
  })) << "an empty list is no failure";
  EXPECT_TRUE(walked.empty());
}

// ---- budget lines ----------------------------------------------------------

struct LineCase {
  // Members are positional as in JobCase, but there is no manager here: the expected result
  // follows the groups directly.
  const char* name;
  std::function<void(JCLimitsRecord&)> limits;
  std::function<void(JCCostRecord&)> line = {};
  std::vector<ListRow> listRows = {};
  // Filled by hand, since the test does not split the definition's Groups text. A case that names
  // groups has to keep the two in step.
  std::vector<std::string> groups = {};
  bool selected = true;
};

class LineTest : public ::testing::TestWithParam<LineCase> {
 protected:
  TempCompany company_{allTables()};
};

// Budget line 150 M in group "A" with 500.00 cost to date.
TEST_P(LineTest, Selects) {
  const LineCase& c = GetParam();
  JCCostRecord line = aBudgetLine("J100", "150", "M", "A").withCostToDate(500_d).record();
  if (c.line) c.line(line);
  addListRows(c.listRows);
  vlt::Queue<GroupEntry> groups;
  for (const std::string& group : c.groups) groups.append(GroupEntry{group});
  JCLimitsRecord d = definition();
  c.limits(d);
  EXPECT_EQ(LineSelection(d, groups).selects(line), c.selected) << c.name;
}

// Sets only the definition's side of the choice; the case supplies the matching queue entries.
void groupsAB(JCLimitsRecord& d) {
  // Text, unlike the numeric choices for jobs and cost codes.
  d.SELECTEDGROUPS = "1";
  d.Groups = "A,B";
}

// The cost exception is a strict limit: a cost of 500.00 fails against 500 and passes against
// 499.99. GJOURNAL = 1 turns the named groups from the ones kept into the ones left out. With
// groups chosen but none named in the definition, the line in group A is kept even though the
// queue holds only "B". Turning TYPEM off drops the M line but not one of type X.
INSTANTIATE_TEST_SUITE_P(
    Tests, LineTest,
    ::testing::Values(
        LineCase{"every line", none},
        LineCase{"code in range",
                 [](JCLimitsRecord& d) { d.SELECTEDCOSTCODES = 1, d.CostCodeFrom = "100", d.CostCodeTo = "200"; }},
        LineCase{"code range with an open end",
                 [](JCLimitsRecord& d) { d.SELECTEDCOSTCODES = 1, d.CostCodeFrom = "100"; }},
        LineCase{"code below the range",
                 [](JCLimitsRecord& d) { d.SELECTEDCOSTCODES = 1, d.CostCodeFrom = "151"; },
                 {},
                 {},
                 {},
                 false},
        LineCase{"code listed", [](JCLimitsRecord& d) { d.SELECTEDCOSTCODES = 2; }, {}, {{"CostCode", "150", 0}}},
        LineCase{"code not listed",
                 [](JCLimitsRecord& d) { d.SELECTEDCOSTCODES = 2; },
                 {},
                 {{"CostCode", "160", 0}},
                 {},
                 false},
        LineCase{"group included", groupsAB, {}, {}, {"A", "B"}},
        LineCase{"group excluded", [](JCLimitsRecord& d) { groupsAB(d), d.GJOURNAL = 1; }, {}, {}, {"A", "B"}, false},
        LineCase{"group not included", groupsAB, [](JCCostRecord& l) { l.GroupCode = "C"; }, {}, {"A", "B"}, false},
        LineCase{"groups chosen but none named", [](JCLimitsRecord& d) { d.SELECTEDGROUPS = "1"; }, {}, {}, {"B"}},
        LineCase{"inactive line left out",
                 [](JCLimitsRecord& d) { d.TYPEINCOME = 1; },
                 [](JCCostRecord& l) { l.Inactive = 1; },
                 {},
                 {},
                 false},
        LineCase{"inactive line kept", none, [](JCCostRecord& l) { l.Inactive = 1; }},
        LineCase{"cost not above the exception", [](JCLimitsRecord& d) { d.CTDEXCEPTION = 500_d; }, {}, {}, {}, false},
        LineCase{"cost above the exception", [](JCLimitsRecord& d) { d.CTDEXCEPTION = 499.99_d; }},
        LineCase{"cost type left out", [](JCLimitsRecord& d) { d.TYPEM = 0; }, {}, {}, {}, false},
        LineCase{"another cost type letter", [](JCLimitsRecord& d) { d.TYPEM = 0; },
                 [](JCCostRecord& l) { l.CostType = "X"; }}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace vltjc::testing
