// The schedule by project manager: its grouping and order, its page and its
// export, and the summary server that runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "reportdefs/summary_definition.h"
#include "platform/runtime/text.h"
#include "reportdefs/summary_server.h"
#include "reports/wip/manager_groups.h"
#include "platform/data/tables/jc_job.h"
#include "support/builders.h"
#include "support/driver.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::operator""_d;

// ---- the schedule, from jobs named by hand ----------------------------------

ManagedJob managed(std::string id, std::string department, std::string manager, std::string last,
                   std::string first, const WipFigures& figures) {
  // A default-constructed job is filled field by field, so any ManagedJob member not named here
  // keeps its default.
  ManagedJob job;
  job.jobId = std::move(id);
  job.department = std::move(department);
  // Reads job.department rather than the parameter, which the line above has already moved from. A
  // blank code gives "No Department", and "20" gives "Dept 20".
  job.departmentText = job.department.empty() ? "No Department" : "Dept " + job.department;
  job.manager = std::move(manager);
  job.sortLast = std::move(last);
  job.sortFirst = std::move(first);
  job.figures = figures;
  return job;
}

// Reduces a schedule to one string per line so that a test can compare order and captions at once.
// Departments get "D", managers "M" and jobs an indent. The three kinds of totals share "T", so
// only their captions tell them apart.
std::vector<std::string> outline(const std::vector<ManagerLine>& lines) {
  std::vector<std::string> out;
  for (const ManagerLine& line : lines) {
    switch (line.kind) {
      case ManagerLineKind::DepartmentHeading: out.push_back("D " + line.caption); break;
      case ManagerLineKind::ManagerHeading: out.push_back("M " + line.caption); break;
      case ManagerLineKind::Job: out.push_back("  " + line.job->jobId); break;
      case ManagerLineKind::ManagerTotals:
      case ManagerLineKind::DepartmentTotals:
      case ManagerLineKind::GrandTotals: out.push_back("T " + line.caption); break;
      // Spacing lines are dropped, so the expected outlines hold no entry for them, while indexes
      // into the raw lines still count them.
      case ManagerLineKind::Space: break;
    }
  }
  return out;
}

// Two managers whose names sort alike keep their jobs apart: each group is
// whole, with its own totals.
TEST(ManagerSchedule, ManagersWithEqualSortNamesDoNotInterleave) {
  // Cost 100 of a budget of 200 is 50 %, on a contract of 1,000 with nothing billed. Every job has
  // the same figures, so a group's sums show how many jobs it took in.
  const WipFigures f = WipFigures::ofJob(100_d, 200_d, 1000_d, 0_d);
  std::vector<ManagedJob> jobs{managed("A1", "", "Pat Smith", "Smith", "Pat", f),
                               managed("A2", "", "Pat Smith Jr", "Smith", "Pat", f),
                               managed("A3", "", "Pat Smith", "Smith", "Pat", f)};
  // The second job belongs to another manager with the same sort names. Sorting by those names
  // alone would leave A1, A2, A3 and split Pat Smith's group in two.
  const std::vector<ManagerLine> lines = managerSchedule(jobs, false);
  EXPECT_THAT(outline(lines), ElementsAre("M Pat Smith", "  A1", "  A3", "T Totals for Pat Smith", "M Pat Smith Jr",
                                          "  A2", "T Totals for Pat Smith Jr", "T Grand Totals"));
  // Index 3 counts raw lines: heading, A1, A3, totals. Two jobs of 100 give 200, and the percent
  // comes from the sums, 200 of 400, so it stays 50 instead of adding up to 100.
  EXPECT_EQ(lines[3].figures.cost, 200_d);
  EXPECT_EQ(lines[3].figures.percent, 50_d);
}

// The jobs arrive with department 20 first, so the expected order has to come from the schedule.
// "Unassigned" goes last in department 10 through its sort name of z's, and each department's
// totals follow those of its last manager.
TEST(ManagerSchedule, DepartmentsCloseTheirManagersFirst) {
  const WipFigures f = WipFigures::ofJob(100_d, 200_d, 1000_d, 0_d);
  std::vector<ManagedJob> jobs{managed("B2", "20", "Ann (Dept 20)", "Able", "Ann", f),
                               managed("B1", "10", "Ann (Dept 10)", "Able", "Ann", f),
                               managed("B3", "10", "Unassigned", "zzzzzzzzzzzz", "", f)};
  EXPECT_THAT(outline(managerSchedule(jobs, true)),
              ElementsAre("D Department 10 (Dept 10)", "M Ann (Dept 10)", "  B1", "T Totals for Ann (Dept 10)",
                          "M Unassigned", "  B3", "T Totals for Unassigned", "T Totals for Department 10 (Dept 10)",
                          "D Department 20 (Dept 20)", "M Ann (Dept 20)", "  B2", "T Totals for Ann (Dept 20)",
                          "T Totals for Department 20 (Dept 20)", "T Grand Totals"));
}

// With no jobs even the grand totals line is left out, so an empty selection yields an empty list
// and not a line of zeros.
TEST(ManagerSchedule, NoJobsNoLines) {
  std::vector<ManagedJob> none;
  EXPECT_TRUE(managerSchedule(none, true).empty());
}

// ---- the report on the small company ----------------------------------------

class WipReport : public WipCompany {};

// Earned amounts are summed from the jobs, not worked out again from a total's percent: department
// 10 shows 90,000 + 30,000 = 120,000, where 42.5 % of 270,000 would be 114,750. W5 costs 1,000 of
// 3,000, taken as 33.33 %, so it earns 99,990 of its 300,000 and the grand total ends at 399,990.
TEST_F(WipReport, GroupsByDepartmentAndManagerWithTheirTotals) {
  const WipPrint printed = print(saved());
  ASSERT_TRUE(printed.made) << printed.error;
  const std::vector<std::string> page = lines(printed.text);
  EXPECT_THAT(printed.text, HasSubstr("Work in Progress Report by Project Manager"));

  // Departments in code order, the blank one first; the unassigned jobs last in theirs.
  const std::vector<std::size_t> order{
      lineAt(page, "No Department"),          lineAt(page, "Zed Young (No Department)"),
      lineAt(page, "Department 10 (Civil)"),  lineAt(page, "Ann Able (Civil)"),
      lineAt(page, "Pat Manager (Civil)"),    lineAt(page, "Totals for Department 10 (Civil)"),
      lineAt(page, "Department 20 (Buildings)"), lineAt(page, "Pat Manager (Buildings)"),
      lineAt(page, "Unassigned Project Manager (Buildings)"), lineAt(page, "Grand Totals")};
  // Each position is the first line holding its text, which for a department or manager is the
  // heading, since the totals line with the same name comes later.
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

  // Each job on its line, hand-worked: percent, earned, work in progress.
  EXPECT_THAT(numbers(page[lineAt(page, "W1 ")]),
              ElementsAre("60000.00", "100000.00", "60.0", "150000.00", "90000.00", "80000.00", "10000.00"));
  // 25 % of the 120,000 contract is 30,000 earned; less 50,000 billed, the work in progress is
  // negative, meaning billed ahead of the work.
  EXPECT_THAT(numbers(page[lineAt(page, "W2 ")]),
              ElementsAre("25000.00", "100000.00", "25.0", "120000.00", "30000.00", "50000.00", "-20000.00"));
  // The percent is not capped at 100: a cost of 120,000 on a budget of 100,000 earns 180,000, more
  // than the 150,000 contract.
  EXPECT_THAT(numbers(page[lineAt(page, "W3 ")]),
              ElementsAre("120000.00", "100000.00", "120.0", "150000.00", "180000.00", "140000.00", "40000.00"));
  // A zero budget gives zero percent despite the 5,000 of cost, so nothing is earned and the whole
  // 7,000 billed shows as negative.
  EXPECT_THAT(numbers(page[lineAt(page, "W4 ")]),
              ElementsAre("5000.00", "0.00", "0.0", "100000.00", "0.00", "7000.00", "-7000.00"));
  // Department 10: 85,000 of 200,000 is 42.5 %; earned 120,000 summed.
  EXPECT_THAT(numbers(page[lineAt(page, "Totals for Department 10 (Civil)")]),
              ElementsAre("85000.00", "200000.00", "42.5", "270000.00", "120000.00", "130000.00", "-10000.00"));
  // Grand: 211,000 of 303,000 is 69.64 %.
  EXPECT_THAT(numbers(page[lineAt(page, "Grand Totals")]),
              ElementsAre("211000.00", "303000.00", "69.6", "820000.00", "399990.00", "277000.00", "122990.00"));
}

// The export, read as numbers, says what the page says, line for line.
TEST_F(WipReport, TheExportEqualsThePage) {
  const WipPrint printed = print(saved());
  ASSERT_TRUE(printed.made) << printed.error;
  const std::vector<std::string> page = lines(printed.text);
  // Stops the test before rows 1 and 3 are indexed if the export is too short.
  ASSERT_GE(printed.rows.size(), 6u);
  EXPECT_EQ(printed.rows[1], "Work in Progress Report by Project Manager");
  // Three blank cells come before the seven lettered columns. That makes the ten cells the loop
  // below looks for, with the figures starting at cell 3.
  EXPECT_EQ(printed.rows[3], "\t\t\tC\tD\tE\tF\tG\tH\tI");
  int compared = 0;
  for (const std::string& row : printed.rows) {
    std::vector<std::string> cells;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
    // Keeps only rows of ten cells with a blank first cell and a filled second one, which passes
    // over titles, headings and the column letters.
    if (cells.size() != 10 || !cells[0].empty() || cells[1].empty()) continue;
    // A job's ID, or a total's caption, finds its line on the page.
    const bool job = cells[1].size() == 2 && cells[1][0] == 'W';
    // The blank after a job's ID matches how it stands on the page; a total's caption is already
    // distinct and is used whole.
    const std::string needle = job ? cells[1] + " " : cells[1];
    std::string exported;
    for (std::size_t i = 3; i < cells.size(); ++i) exported += cells[i] + " ";
    EXPECT_EQ(numbers(exported), numbers(page[lineAt(page, needle)])) << needle;
    ++compared;
  }
  // Without this count the test would pass even if the filter above skipped every row.
  EXPECT_EQ(compared, 5 + 5 + 3 + 1);  // jobs, managers, departments, grand
}

TEST_F(WipReport, WithoutDepartmentsTheManagersCarryNoSuffix) {
  // The setting has to be changed before print() runs. Reading the row first fills SYS, so the
  // update changes the flag and keeps the other fields as read.
  inSession([] {
    ASSERT_EQ(Systems.ensureOpen(), 0);
    Systems.clear();
    ASSERT_EQ(Systems.setFileOrder(), 0);
    ASSERT_EQ(Systems.next(), 0);
    SYS.UseDepartments = 0;
    ASSERT_EQ(Systems.update(), 0);
  });
  const WipPrint printed = print(saved());
  ASSERT_TRUE(printed.made) << printed.error;
  EXPECT_THAT(printed.text, Not(HasSubstr("Department")));
  EXPECT_THAT(printed.text, Not(HasSubstr("(Civil)")));
  // W1 and W3 are in different departments, so they share a group only when departments are off:
  // 60,000 + 120,000 of a 200,000 budget is 90 %.
  const std::vector<std::string> page = lines(printed.text);
  // Pat Manager's two jobs now make one group.
  EXPECT_THAT(numbers(page[lineAt(page, "Totals for Pat Manager")]),
              ElementsAre("180000.00", "200000.00", "90.0", "300000.00", "270000.00", "220000.00", "50000.00"));
}

// A manager row naming an employee the company does not have leaves the job
// unassigned rather than under a blank name.
TEST_F(WipReport, AManagerMissingFromTheEmployeesIsUnassigned) {
  // Department 10 places the job under "Civil", where no other job is unassigned, so the group
  // looked for below can only come from W6.
  vlt::test::aJob("W6").named("Job W6").with(&JCHeaderRecord::DepartmentID, std::string("10")).insert();
  vlt::test::aRow(JCManager)
      .with(&JCManagerRecord::JobID, std::string("W6"))
      .with(&JCManagerRecord::EmployeeID, 77u)
      .with(&JCManagerRecord::Type, std::string("Project Manager"))
      .insert();
  const WipPrint printed = print(saved());
  ASSERT_TRUE(printed.made) << printed.error;
  const std::vector<std::string> page = lines(printed.text);
  // As the only job in its group, W6 must stand directly under the heading, and the group must
  // follow the named managers of its department.
  const std::size_t heading = lineAt(page, "Unassigned Project Manager (Civil)");
  EXPECT_EQ(lineAt(page, "W6 "), heading + 1);
  EXPECT_LT(lineAt(page, "Pat Manager (Civil)"), heading);
}

// A date range takes no job entered after its end.
TEST_F(WipReport, ADateRangeLeavesOutJobsEnteredAfterIt) {
  const WipPrint printed = print(saved([](JCLimitsRecord& d) {
    summary::selectDates(d) = 1;
    // W1 was entered on February 1, one day past this end; the other jobs date from January 5 and
    // stay in.
    d.DATETO = wipDay(1, 31);
  }));
  ASSERT_TRUE(printed.made) << printed.error;
  EXPECT_THAT(printed.text, Not(HasSubstr("W1 ")));
  EXPECT_THAT(printed.text, HasSubstr("W2 "));
  EXPECT_THAT(printed.text, HasSubstr("Date: As Of 01/31/26"));
}

// The summary server runs the letter's report. A letter outside the
// summary types, or none, prints nothing and says nothing; a summary type
// whose report is missing says so. None of them makes a file.
TEST_F(WipReport, TheServerRunsTypeGAndIsSilentOutsideTheSummaryTypes) {
  const JCLimitsRecord g = saved();
  // Starts as a failure, so the check for success can pass only if the session really ran the
  // report and assigned its result.
  vlt::Result<std::filesystem::path> made = vlt::fail("not run");
  const std::filesystem::path pdf = company_.folder() / "server.pdf";
  inSession([&] { made = printSummaryToPdf(g.LimitID, pdf); });
  ASSERT_TRUE(made) << made.error().message;
  EXPECT_TRUE(std::filesystem::exists(pdf));

  // Counts over the whole log since the test began, not just the latest run. The expected zeros
  // therefore hold only while the "C" case, which does log the message, comes after the loop.
  const auto messages = [this] {
    int said = 0;
    for (const std::string& line : log_) said += line.find("There is no report for the summary type") != std::string::npos;
    return said;
  };
  // The lowercase "a" shows that case matters, and the empty string stands for a definition
  // without a type.
  for (const char* letter : {"Z", "a", ""}) {
    const JCLimitsRecord other = saved([letter](JCLimitsRecord& d) { summary::summaryType(d) = letter; });
    const std::filesystem::path none = company_.folder() / "none.pdf";
    inSession([&] { made = printSummaryToPdf(other.LimitID, none); });
    // The result still held the success of the G run before the first pass, so a false value here
    // comes from the server's own answer.
    EXPECT_FALSE(made) << '"' << letter << '"';
    EXPECT_FALSE(std::filesystem::exists(none)) << '"' << letter << '"';
    EXPECT_EQ(messages(), 0) << '"' << letter << '"';
  }

  // An empty report for "C" gives a known summary type with nothing to run, unlike "Z", which is
  // no type at all. It must be in place before the server is called.
  const SummaryReportOverride missing('C', SummaryReport());
  const JCLimitsRecord c = saved([](JCLimitsRecord& d) { summary::summaryType(d) = "C"; });
  const std::filesystem::path none = company_.folder() / "c.pdf";
  inSession([&] { made = printSummaryToPdf(c.LimitID, none); });
  EXPECT_FALSE(made);
  EXPECT_FALSE(std::filesystem::exists(none));
  bool said = false;
  for (const std::string& line : log_)
    said = said || line.find("There is no report for the summary type \"C\" (Costs vs. Billing). Nothing was "
                             "printed.") != std::string::npos;
  // Failing without a file is the same outcome as for an unknown letter; the logged message, with
  // the type's letter and name, is what sets this case apart.
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace vltjc::test
