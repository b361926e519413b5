// The list of budgeted cost codes over the small company of
// analysis_fixture.h, with J2 given lines in groups 001 to 003.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/cost_code_list.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using vlt::operator""_d;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Prints the list of budgeted cost codes from definitions of kind R and compares both of its
// outputs, the export rows and the printed page body. The constructor adds to the fixture's
// company three J2 lines that share code 210 and type M and differ by group. Most tests go through
// list(), which saves a definition and prints it, and then through listed(), which drops the
// heading rows.
class CostCodeListTest : public AnalysisTest {
 protected:
  CostCodeListTest() {
    for (const char* group : {"001", "002", "003"})
      aBudgetLine("J2", "210", "M", group)
          .withBudget(100_d)
          .with(&JCCostRecord::Description, std::string("Block ") + group)
          .insert();
  }

  // Whatever body the caller's options hold is replaced by costCodeListBody; the other options
  // pass through unchanged.
  Printed list(const std::function<void(JCLimitsRecord&)>& change, const PrintOptions& options = {}) {
    PrintOptions withBody = options;
    withBody.body = costCodeListBody;
    return print(savedAnalysis('R', change), withBody);
  }

  // The export's rows after its four heading rows.
  static std::vector<std::string> listed(const Printed& printed) {
    // Needs a print with at least four export rows, since the range starts at the fifth.
    return std::vector<std::string>(printed.rows.begin() + 4, printed.rows.end());
  }
};

TEST_F(CostCodeListTest, ListsEveryLineOfEveryJobWithItsVendorAndNoFigures) {
  const Printed printed = list({});
  EXPECT_THAT(std::vector<std::string>(printed.rows.begin(), printed.rows.begin() + 4),
              ElementsAre("Test Company", "List of Budgeted Cost Codes", "",
                          "Cost Code\tDescription\tVendor / Subcontractor"));
  // A line's code joins cost code, type and group, so 210, M and 001 give 210M001. A line without
  // a vendor keeps its last tab, so the columns stay aligned in the export.
  EXPECT_THAT(listed(printed), ElementsAre("J1  Alpha Tower", "120LA\tWork 120L\t", "121MB\tWork 121M\t",
                                           "130SA\tWork 130S\t(7) Ace Subcontracting", "J2  Beta Plaza",
                                           "200L\tWork 200L\t", "210M001\tBlock 001\t", "210M002\tBlock 002\t",
                                           "210M003\tBlock 003\t"));
  EXPECT_THAT(printed.body(), ElementsAre("Job J1 - Alpha Tower", "120LA Work 120L", "121MB Work 121M",
                                          "130SA Work 130S (7) Ace Subcontracting", "Job J2 - Beta Plaza",
                                          "200L Work 200L", "210M001 Block 001", "210M002 Block 002",
                                          "210M003 Block 003"));
}

TEST_F(CostCodeListTest, OptionsOfFiguresChangeNothing) {
  const Printed plain = list({});
  // Both prints run over the same data, so a difference in rows or body could come only from these
  // options.
  const Printed summary = list([](JCLimitsRecord& d) {
    d.DETAILSUMMARY = "S";
    d.JCJOURNAL = 1;
    d.CRJOURNAL = 1;
    d.COSTTYPESUMMARY = 1;
    d.CHANGEORDERDETAIL = 1;
    d.UNFINISHED = 1;
    d.SJOURNAL = 1;
  });
  EXPECT_EQ(summary.rows, plain.rows);
  EXPECT_EQ(summary.body(), plain.body());
}

TEST_F(CostCodeListTest, GroupsAreIncludedOrExcludedByTheGroupList) {
  const auto byGroups = [this](std::uint8_t exclude) {
    return listed(list(
        [&](JCLimitsRecord& d) {
          d.SELECTEDJOBS = kSelectList;
          d.SELECTEDGROUPS = "1";
          d.Groups = "001,002";
          d.GJOURNAL = exclude;
        },
        {.jobList = {"J2"}, .groups = {"001", "002"}}));
  };
  EXPECT_THAT(byGroups(0), ElementsAre("J2  Beta Plaza", "210M001\tBlock 001\t", "210M002\tBlock 002\t"));
  EXPECT_THAT(byGroups(1), ElementsAre("J2  Beta Plaza", "200L\tWork 200L\t", "210M003\tBlock 003\t"));
}

TEST_F(CostCodeListTest, AJobWithoutListedLinesStillPrintsItsTitleAndNotes) {
  aRow(Notes)
      .with(&NotesRecord::JobID, std::string("J2"))
      .with(&NotesRecord::Date, vlt::date(4, 2, 2024))
      .with(&NotesRecord::Heading, std::string("Site"))
      .with(&NotesRecord::Note, std::string("Gate code 4411"))
      .insert();
  const Printed printed = list([](JCLimitsRecord& d) {
    d.PRINTNOTES = 1;
    // The range 120 to 121 takes in both ends. It drops J1's 130 and each of J2's lines, which
    // leaves J2 with its title and its notes block, closed by an empty row.
    d.SELECTEDCOSTCODES = 1;
    d.CostCodeFrom = "120";
    d.CostCodeTo = "121";
  });
  EXPECT_THAT(listed(printed), ElementsAre("J1  Alpha Tower", "120LA\tWork 120L\t", "121MB\tWork 121M\t",
                                           "J2  Beta Plaza", "Job Notes", "Date\tHeading\tText",
                                           "4/02/24\tSite\tGate code 4411", ""));
}

TEST_F(CostCodeListTest, AUserDefinedFilterIgnoresCase) {
  ensureOpen(JCHeader);
  JCHeader.clear();
  JCH.JobID = "J2";
  // The fetch loads J2's stored row into JCH before UD1 is changed, so the update writes back the
  // whole job and not a cleared record.
  ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
  JCH.UD1 = "ABC";
  ASSERT_EQ(JCHeader.update(), 0);
  // The definition is saved first because the filter row below must carry its LimitID.
  const JCLimitsRecord definition = savedAnalysis('R');
  aRow(LIMLIST)
      .with(&LIMLISTRecord::TableName, std::string("JCLimits"))
      .with(&LIMLISTRecord::LimitID, static_cast<std::int32_t>(definition.LimitID))
      .with(&LIMLISTRecord::LimitType, std::string("JCHeaderUD"))
      .with(&LIMLISTRecord::StringValue, std::string("abc"))
      .with(&LIMLISTRecord::NumericValue, 1)
      .insert();
  // Calls print directly, since list() would save another definition, one that the filter row does
  // not belong to.
  const Printed printed = print(definition, {.body = costCodeListBody});
  ASSERT_FALSE(printed.rows.size() < 5);
  EXPECT_EQ(printed.rows[4], "J2  Beta Plaza");
  EXPECT_EQ(printed.rows.size(), 4u + 5u) << "J2 and its four lines only";
}

TEST_F(CostCodeListTest, ANewPageStartsEachJobButTheFirst) {
  const Printed printed = list([](JCLimitsRecord& d) { d.PAGINATEJOBS = 1; });
  // Stops the test here unless there are two pages, because the next lines index both.
  ASSERT_EQ(printed.bodies.size(), 2u);
  EXPECT_EQ(printed.bodies[0].front(), "Job J1 - Alpha Tower");
  EXPECT_EQ(printed.bodies[1].front(), "Job J2 - Beta Plaza");
}

}  // namespace
}  // namespace vltjc::testing
