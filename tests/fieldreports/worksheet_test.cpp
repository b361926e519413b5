// The field report worksheet on a small company: which jobs and lines it
// takes, its series headings, its export rows and its description.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "fieldreports/worksheet_bands.h"
#include "fieldreports/worksheet_print.h"
#include "fieldreports/worksheet_selection.h"
#include "fieldreports_fixture.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "reportdefs/limit_description.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/page_rows.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// What one worksheet run produced, in three forms, so that a test can compare the printed pages
// with the export.
struct WorksheetPrint {
  std::vector<std::vector<std::string>> pages;  // every text row of each page
  std::vector<std::string> rows;                // export
  std::vector<std::string> description;
};

class Worksheet : public FieldReportsCompany {
 protected:
  // An ASSERT that fails here leaves only this helper; the calling test goes on with the old
  // digits.
  static void setSeries(int first, int second) {
    vlt::test::ensureOpen(Systems);
    Systems.clear();
    ASSERT_EQ(Systems.setFileOrder(), 0);
    ASSERT_EQ(Systems.next(), 0);
    SYS.SeriesDigits1 = vlt::Decimal(first);
    SYS.SeriesDigits2 = vlt::Decimal(second);
    ASSERT_EQ(Systems.update(), 0);
  }

  // Runs a whole worksheet in the unattended session, from reading the company's settings to
  // finished pages. The settings are read anew on each call, so setMethod and setSeries must be
  // called first. The pages are collected inside the work, while the run folder and the report
  // still exist.
  WorksheetPrint print(const JCLimitsRecord& definition, const ManagerRestriction& restriction = {}) {
    WorksheetPrint out;
    std::vector<vlt::report::Page> pages;
    inSession([&] {
      vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
      if (!folder) throw std::runtime_error(folder.error().message);
      const WorksheetCompany company = readWorksheetCompany();
      WorksheetState state;
      state.companyName = "Test Company";
      state.headings = worksheetHeadings(company.method);
      vlt::report::Report report(worksheetSetup(), folder->path());
      addWorksheetBands(report, state);
      state.description = keptLines(describeFieldReport(definition, restriction));
      // Blank description lines stay in the worksheet's state and are left out only of the list
      // handed to the test.
      for (const DescriptionLine& line : state.description)
        if (!line.empty()) out.description.push_back(line.str());
      // The heading rows go into the same vector that printWorksheet then appends to, so they must
      // be added first; body relies on that order.
      addWorksheetHeadingRows(state, out.rows);
      // The last argument is asked whether to go on. It answers yes each time, so a false result
      // is treated as a failure of the run.
      if (!printWorksheet(report, state, definition, company, restriction.employee, out.rows, [] { return true; }))
        throw std::runtime_error("the worksheet was cancelled");
      pages = vltjc::testing::finishedPages(report);
    });
    for (const vlt::report::Page& page : pages) out.pages.push_back(vltjc::testing::pageRows(page));
    return out;
  }

  // The export's rows after the seven heading rows.
  static std::vector<std::string> body(const WorksheetPrint& printed) {
    // Index 6 holds the column headings, so the body starts at index 7. At least seven rows must
    // be present.
    return {printed.rows.begin() + 7, printed.rows.end()};
  }
};

TEST(WorksheetGroups, AThreeCharacterCodeMatchesAnywhereAShorterOneOnlyBetweenSeparators) {
  struct Case {
    const char* groups;
    const char* code;
    bool named;
  };
  // "CCC" is found inside "XCCCX", but "A" is not found in "AB", because a shorter code needs a
  // separator or an end of the list on each side. A space after the comma does no harm, case
  // counts, and a blank code is never named.
  for (const Case& c : {Case{"A,BB,CCC", "A", true}, Case{"A,BB,CCC", "BB", true}, Case{"A,BB,CCC", "CCC", true},
                        Case{"A,BB,CCC", "B", false}, Case{"A,BB,CCC", "", false}, Case{"A, BB", "BB", true},
                        Case{"XCCCX", "CCC", true}, Case{"a,BB", "A", false}, Case{"AB", "A", false}})
    EXPECT_EQ(groupNamed(c.groups, c.code), c.named) << c.groups << " / " << c.code;
}

TEST_F(Worksheet, PrintsEachJobsLinesWithTheMethodsValueAndTheSubcontractor) {
  changeLine("J1", "010100LA", [](JCCostRecord& l) { l.PercentComplete = 40; });
  // Pagination is turned off because the job headings appear among the export's rows only when
  // jobs run on.
  const WorksheetPrint printed = print(savedDefinition([](JCLimitsRecord& d) {
    d.PAGINATEJOBS = 0;
    d.SELECTEDJOBS = 1;
    d.JobFrom = "J1";
    d.JobTo = "J2";
  }));
  EXPECT_THAT(printed.rows[1], "Field Report Worksheet");
  EXPECT_EQ(printed.rows[6], "Code\tDescription\tBudget\tOld\tNew\tUnits\tOld %\tNew %");
  // Under method 1, Old is the units to date: 10.00 for the framing labor, beside its budget of
  // 25.00 units and the 40% set above. New is left as a line to write on. The row "1" is the
  // separator between the jobs.
  EXPECT_THAT(body(printed),
              ElementsAre("\t\tJob #: J1 Alpha Tower",
                          "010100LA\tFraming labor\t25.00\t10.00\t________\t\t40.00%\t________",
                          "010150MBB\tLumber\t25.00\t7.00\t________\t\t0.00%\t________",
                          "020100SCCC\tRoofer\t25.00\t0.00\t________\t\t0.00%\t________", "\tSubcontractor: Roof Co",
                          "1", "\t\tJob #: J2 alpine lodge", "010100LB\tLabor\t25.00\t1.00\t________\t\t0.00%\t________"))
      << "one separator between two jobs, none before the first";
  ASSERT_FALSE(printed.pages.empty());
  EXPECT_THAT(printed.pages[0], Contains(HasSubstr("Field Report Worksheet")));
}

TEST_F(Worksheet, TheCostCodeRangeTakesBoundsEitherWayRoundAndGroupsAndSkipLimitTheLines) {
  // Only the last definition below sets SKIP, so the finished line still appears in the one that
  // chooses by groups.
  changeLine("J1", "010100LA", [](JCCostRecord& l) { l.PercentComplete = 100; });
  // Every cost code in the fixture starts with 0, while job headings and subcontractor rows start
  // with a tab and the separator is "1". The first character is thus enough to pick out the lines,
  // and the mask runs up to the first tab.
  const auto masks = [this](const JCLimitsRecord& d) {
    std::vector<std::string> out;
    for (const std::string& row : body(print(d)))
      if (row.rfind("0", 0) == 0) out.push_back(row.substr(0, row.find('\t')));
    return out;
  };
  EXPECT_THAT(masks(savedDefinition([](JCLimitsRecord& d) {
                d.SELECTEDJOBS = 1;
                d.JobFrom = "J1";
                d.JobTo = "J1";
                // From is above To here. Read the other way round, the range is 010120 to 020100
                // with both ends included, which leaves out 010100.
                d.CostCodeFrom = "020100";
                d.CostCodeTo = "010120";
              })),
              ElementsAre("010150MBB", "020100SCCC"));
  EXPECT_THAT(masks(savedDefinition([](JCLimitsRecord& d) {
                // This option is held as text, unlike the numeric flags around it. Besides J2's
                // line it leaves out the roofer in group CCC and the crane, which has no group.
                d.SELECTEDGROUPS = "1";
                d.Groups = "A,BB";
              })),
              ElementsAre("010100LA", "010150MBB"))
      << "J2's group B is not named";
  EXPECT_THAT(masks(savedDefinition([](JCLimitsRecord& d) {
                // Each option removes one line: SKIP the labor at 100%, and TYPES the roofer. Only
                // the lumber is left.
                d.SKIP = 1;
                d.TYPES = 0;
                d.SELECTEDJOBS = 1;
                d.JobFrom = "J1";
                d.JobTo = "J1";
              })),
              ElementsAre("010150MBB"));
}

TEST_F(Worksheet, JobsAreChosenByActivityCategoryManagerAndAnOpenRange) {
  // The prefix is nine characters long, two tabs and "Job #: ", so the ID runs from position 9 to
  // the next space: "J1" from "Job #: J1 Alpha Tower".
  const auto jobs = [this](const JCLimitsRecord& d, const ManagerRestriction& r = {}) {
    std::vector<std::string> out;
    for (const std::string& row : body(print(d, r)))
      if (row.rfind("\t\tJob #: ", 0) == 0) out.push_back(row.substr(9, row.find(' ', 9) - 9));
    return out;
  };
  const auto runOn = [](JCLimitsRecord& d) { d.PAGINATEJOBS = 0; };
  // J4 is missing because a new definition asks for active jobs. J3 is listed although the fixture
  // gives it no budget lines, so a job's heading does not depend on having any.
  EXPECT_THAT(jobs(savedDefinition(runOn)), ElementsAre("A100", "J1", "J2", "J3")) << "closed jobs are not left out";
  EXPECT_THAT(jobs(savedDefinition([&](JCLimitsRecord& d) {
                runOn(d);
                d.ACTIVITYSTATUS = "I";
              })),
              ElementsAre("J4"));
  EXPECT_THAT(jobs(savedDefinition([&](JCLimitsRecord& d) {
                runOn(d);
                JobCategory(d) = "R";
              })),
              ElementsAre("J2"));
  EXPECT_THAT(jobs(savedDefinition([&](JCLimitsRecord& d) {
                runOn(d);
                d.SELECTEDJOBS = 1;
                d.JobFrom = "J1";
              })),
              ElementsAre("J1", "J2", "J3"))
      << "a blank To is no upper bound";
  // IDs compare as text: A100 comes before A999, and the J jobs come after it.
  EXPECT_THAT(jobs(savedDefinition([&](JCLimitsRecord& d) {
                runOn(d);
                d.SELECTEDJOBS = 1;
                d.JobTo = "A999";
              })),
              ElementsAre("A100"))
      << "a blank From starts at the first job, a job ID with letters is in range";
  // The manager can limit the jobs in two ways: a restriction handed to the run, as here, or the
  // definition's own ManagerID, as in the next check. Both must give J1 alone.
  EXPECT_THAT(jobs(savedDefinition(runOn), ManagerRestriction{9, "Pat Manager", false}), ElementsAre("J1"));
  EXPECT_THAT(jobs(savedDefinition([&](JCLimitsRecord& d) {
                runOn(d);
                d.ManagerID = 9;
              })),
              ElementsAre("J1"));
}

TEST_F(Worksheet, SeriesHeadingsFollowTheCompanysDigits) {
  // Only 010100 gets a description, so the other series fall back to their code and the word
  // "Series". The text is 24 characters long and is cut to 20, "Site work series hea".
  vlt::test::aRow(JCCode)
      .with(&JCCodeRecord::CostCode, std::string("010100"))
      .with(&JCCodeRecord::Description, std::string("Site work series heading"))
      .insert();
  struct Case {
    int first, second;
    std::vector<std::string> headings;
  };
  // With 3 and 2 digits, 010100 opens series 010 and, indented, 01010; 010150 opens only 01015;
  // 020100 opens both levels again. With 3 and 3 the digits cover the whole six-character code and
  // no second level is expected. With 0 and 0 there are no headings.
  for (const Case& c :
       {Case{3, 2, {"Site work series hea", "        Site work series hea", "        010150 Series", "020100 Series",
                    "        020100 Series"}},
        Case{3, 3, {"Site work series hea", "020100 Series"}}, Case{0, 0, {}}}) {
    setSeries(c.first, c.second);
    std::vector<std::string> headings;
    // Headings are told apart by having no tab. The "1" row between jobs has none either, so the
    // run is kept to a single job.
    for (const std::string& row : body(print(savedDefinition([](JCLimitsRecord& d) {
           d.SELECTEDJOBS = 1;
           d.JobFrom = "J1";
           d.JobTo = "J1";
         }))))
      if (row.find('\t') == std::string::npos) headings.push_back(row);
    EXPECT_EQ(headings, c.headings) << c.first << "/" << c.second;
  }
}

TEST_F(Worksheet, TheDescriptionNamesTheOptionsAndARestrictedRunsManagerAlone) {
  const JCLimitsRecord d = savedDefinition([](JCLimitsRecord& d) {
    d.SELECTEDJOBS = 1;
    d.JobFrom = "J1";
    d.JobTo = "J2";
    d.CostCodeFrom = "010100";
    d.CostCodeTo = "020100";
    // Turning off one type shows that the description lists just the chosen ones, L M S E G.
    d.TYPEB = 0;
    d.ManagerID = 9;
    d.ManagerName = "Pat Manager";
    d.SKIP = 1;
  });
  EXPECT_THAT(print(d).description,
              ElementsAre("Job Costing > Field Reports", "Report Title: Test", "Jobs: J1 TO J2",
                          "Cost Codes: 010100 TO 020100", "Cost Types: L M S E G", "Active Jobs Only",
                          "New Page for Each Job", "Print Budget Information", "Project Manager: Pat Manager",
                          "Codes marked 100% complete have been skipped"));
  // The same definition, still with its own ManagerID of 9. The restriction's line must take the
  // place of the definition's manager line, not stand beside it.
  const WorksheetPrint restricted = print(d, ManagerRestriction{9, "Pat Manager", false});
  EXPECT_THAT(restricted.description, Contains("Jobs managed by Pat Manager only"));
  EXPECT_THAT(restricted.description, Not(Contains("Project Manager: Pat Manager")));
}

TEST_F(Worksheet, ThePageHeaderCarriesTheJobWhenEachJobStartsAPage) {
  const WorksheetPrint printed = print(savedDefinition());
  ASSERT_GE(printed.pages.size(), 3u) << "A100, J1 and J2 each on a page";
  EXPECT_THAT(printed.pages[0], Contains(HasSubstr("Job #: A100 Zed Works")));
  // A100 has no manager row, so its page must not carry a name over; J1's page has one and shows
  // it.
  EXPECT_THAT(printed.pages[0], Not(Contains(HasSubstr("Pat Manager"))));
  EXPECT_THAT(printed.pages[1], Contains(HasSubstr("Job #: J1 Alpha Tower")));
  EXPECT_THAT(printed.pages[1], Contains(HasSubstr("Project Manager: Pat Manager")));
  EXPECT_THAT(body(printed), Not(Contains(HasSubstr("Job #:")))) << "the export names no job";
}

TEST_F(Worksheet, AMethodOutsideOneToThreePrintsNoLinesButItsSubcontractors) {
  // The method is stored before the run because print reads the company's settings itself. J1's
  // roofer line is the one with a vendor, hence the single row expected below.
  setMethod(5);
  const WorksheetPrint printed = print(savedDefinition([](JCLimitsRecord& d) {
    d.SELECTEDJOBS = 1;
    d.JobFrom = "J1";
    d.JobTo = "J1";
  }));
  EXPECT_THAT(body(printed), ElementsAre("\tSubcontractor: Roof Co"));
}

}  // namespace
}  // namespace vltjc::test
