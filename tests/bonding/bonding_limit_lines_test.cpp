// The limit lines of a bonding definition: what the footer says the report
// was asked for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonding/bonding_definition.h"
#include "bonding/bonding_limit_lines.h"
#include "platform/data/tables/all.h"
#include "support/builders.h"
#include "support/temp_company.h"

namespace vltjc::testing {
namespace {

using ::testing::ElementsAre;

class BondingLimitLines : public ::testing::Test {
 protected:
  // googletest builds the fixture anew for each test, so the LIMLIST rows inserted below go into
  // that test's own company.
  vlt::test::TempCompany company_{vlt::tables::allTables()};
};

TEST_F(BondingLimitLines, DescribeTheDefinitionAsStoredInOrder) {
  vlt::tables::JCLimitsRecord d = newBondingDefinition("ADM");
  d.JCJOURNAL = 1;
  d.ReportTitle = "Bank";
  // 1 selects the range that starts at JobFrom; the thirty-job test uses 2, which takes the jobs
  // from LIMLIST rows instead.
  d.SELECTEDJOBS = 1;
  d.JobFrom = "A100";  // no last job: the run takes every job from A100 on
  jobCategory(d) = "R";
  d.ManagerName = "Pat Manager";
  d.SuperintendentName = "All";
  includeClosedBondingJobs(d) = 1;
  d.COMPLETEINPROCESS = "I";
  d.SELECTEDDATES = 1;
  d.DATETO = vlt::date(12, 31, 2026);
  omitJobsAfterCutoff(d) = 1;
  d.COLORCODING = 1;
  // ElementsAre checks the count as well as the order. The open job range ends in "TO " with its
  // trailing space, and the superintendent "All" adds no line.
  EXPECT_THAT(BuildBondingLimitLines(d, {}),
              ElementsAre("Job Costing > Reports > Financial Status / Bonding Reports", "Report Title: Bank",
                          "Jobs: A100 TO ", "Residential Jobs Only", "Project Manager: Pat Manager",
                          "Closed Jobs Included", "Incomplete Jobs Only", "As of 12/31/26",
                          "Jobs entered since cutoff date have been omitted.",
                          "Open jobs in Black, Inactive jobs in Green, Closed jobs in Red"));

  // A user held to his own jobs is told so in place of the definition's managers.
  ManagerRestriction restriction;
  restriction.employee = 7;
  restriction.employeeName = "Lee Boss";
  const std::vector<std::string> restricted = BuildBondingLimitLines(d, restriction);
  ASSERT_GE(restricted.size(), 5u);
  // Heading, title, jobs and category fill indexes 0 to 3, so the restriction takes the place the
  // manager line had.
  EXPECT_EQ(restricted[4], "Jobs managed by Lee Boss only");
  EXPECT_NE(restricted[5], "Project Manager: Pat Manager");

  d.JCJOURNAL = 0;  // "Print Report Limits" off
  EXPECT_TRUE(BuildBondingLimitLines(d, {}).empty());
}

TEST_F(BondingLimitLines, AListOfThirtyJobsIsOneLineCutAtOneHundredCharacters) {
  vlt::tables::JCLimitsRecord d = newBondingDefinition("ADM");
  // The definition is not inserted here, so its id is set by hand to match the LimitID of the rows
  // below.
  d.LimitID = 5;
  d.JCJOURNAL = 1;
  d.SELECTEDJOBS = 2;
  // Each id has seven characters. "Jobs:" and thirty ids with a space before each would make 5 +
  // 30 * 8 = 245, well past the cut at 100.
  for (int i = 1; i <= 30; ++i)
    vlt::test::aRow(vlt::tables::LIMLIST)
        .with(&vlt::tables::LIMLISTRecord::TableName, std::string("JCLimits"))
        .with(&vlt::tables::LIMLISTRecord::LimitID, 5)
        .with(&vlt::tables::LIMLISTRecord::LimitType, std::string("JobID"))
        .with(&vlt::tables::LIMLISTRecord::StringValue, "JOB" + std::to_string(1000 + i))
        .insert();
  const std::vector<std::string> lines = BuildBondingLimitLines(d, {});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].size(), 100u);
  // 6 for "Jobs: ", 7 for the first id, a space and 7 for the second make 21.
  EXPECT_EQ(lines[2].substr(0, 21), "Jobs: JOB1001 JOB1002");
}

}  // namespace
}  // namespace vltjc::testing
