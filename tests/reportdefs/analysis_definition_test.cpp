// A new analysis definition's defaults, the report format letters and the
// group list of a definition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_formats.h"
#include "reportdefs/group_codes.h"

namespace vltjc {
namespace {

using vlt::tables::JCLimitsRecord;

TEST(AnalysisDefinition, ANewDefinitionTakesTheAnalysisDefaultsOnAClearedRecord) {
  const JCLimitsRecord d = newAnalysisDefinition("ABC");
  EXPECT_EQ(d.REPORT, "Analysis Report");
  EXPECT_EQ(d.USERID, "ABC");
  for (std::uint8_t type : {d.TYPEL, d.TYPEM, d.TYPES, d.TYPEE, d.TYPEG, d.TYPEB}) EXPECT_EQ(type, 1);
  EXPECT_EQ(d.KindFlag, 'A');
  EXPECT_EQ(printOrder(d), 'N');      // "Cost Code Order"
  EXPECT_EQ(reportFormat(d), 'A');    // "Complete"
  EXPECT_EQ(detailLevel(d), "D");     // "Detail"
  EXPECT_EQ(includeInactiveJobs(d), 1);
  EXPECT_EQ(d.BarColor, 14155735);
  // Everything else starts cleared: portrait by its 0, no closed jobs, no
  // selections, no limit ID before the insert numbers it.
  EXPECT_EQ(orientation(d), 0);
  EXPECT_EQ(includeClosedJobs(d), 0);
  EXPECT_EQ(d.SELECTEDJOBS, 0);
  EXPECT_EQ(d.SELECTEDFP, 0);
  EXPECT_EQ(excludeInactiveCostCodes(d), 0);
  EXPECT_EQ(d.LimitID, 0u);
  EXPECT_EQ(d.MODIFYDATE, 0);
  EXPECT_TRUE(d.ReportTitle.empty());
  EXPECT_TRUE(d.ManagerName.empty());
}

TEST(AnalysisDefinition, DefaultsOverwriteOnlyTheirOwnFields) {
  JCLimitsRecord d{};
  d.ReportTitle = "Kept";
  d.TYPEM = 0;
  d.ANALYSISTYPE = 'F';
  d.PRINTAMOUNTS = 1;
  setAnalysisDefaults(d, "XYZ");
  EXPECT_EQ(d.ReportTitle, "Kept");
  EXPECT_EQ(d.TYPEM, 1);
  EXPECT_EQ(d.ANALYSISTYPE, 'A');
  EXPECT_EQ(d.PRINTAMOUNTS, 1);
  EXPECT_EQ(d.USERID, "XYZ");
}

TEST(AnalysisDefinition, OtherKindsNamesReachTheSameFields) {
  JCLimitsRecord d{};
  vlt::tables::MANAGER(d) = "Pat Doe";
  vlt::tables::CATEGORY(d) = "R";
  vlt::tables::DEPARTMENT(d) = "D01";
  vlt::tables::JOBDATELIMIT(d) = 5;
  vlt::tables::PROJECTMANAGERID(d) = 7;
  EXPECT_EQ(d.ManagerName, "Pat Doe");
  EXPECT_EQ(d.COMPLETEINPROCESS, "R");
  EXPECT_EQ(vlt::tables::JobCategory(d), "R");
  EXPECT_EQ(department(d), "D01");
  EXPECT_EQ(d.SELECTEDJOURNALS, 5);
  EXPECT_EQ(d.ManagerID, 7);
}

TEST(AnalysisDefinition, GroupsAndDepartmentLimitsAreReadAsTheFormMeansThem) {
  JCLimitsRecord d{};
  EXPECT_FALSE(groupsSelected(d));
  d.SELECTEDGROUPS = "0";
  EXPECT_FALSE(groupsSelected(d));
  d.SELECTEDGROUPS = "1";
  EXPECT_TRUE(groupsSelected(d));
  EXPECT_FALSE(limitsDepartment(d));
  d.NAMEFROM = "All";
  EXPECT_FALSE(limitsDepartment(d));
  d.NAMEFROM = "D01";
  EXPECT_TRUE(limitsDepartment(d));
}

struct FormatCase {
  char letter;
  const char* report;
  AnalysisServer server;
};

class AnalysisFormatLetter : public ::testing::TestWithParam<FormatCase> {};

TEST_P(AnalysisFormatLetter, NamesItsReportAndServer) {
  const FormatCase& c = GetParam();
  const AnalysisFormat* format = analysisFormat(c.letter);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->report, c.report);
  EXPECT_EQ(format->server, c.server);
  EXPECT_TRUE(serverRuns(c.server, c.letter));
}

INSTANTIATE_TEST_SUITE_P(
    Letters, AnalysisFormatLetter,
    ::testing::Values(FormatCase{'A', "PrintComplete", AnalysisServer::First},
                      FormatCase{'B', "PrintCostvsBudget", AnalysisServer::First},
                      FormatCase{'D', "PrintPurchaseOrderReview", AnalysisServer::First},
                      FormatCase{'d', "PrintPurchaseOrderReviewQuantities", AnalysisServer::First},
                      FormatCase{'F', "PrintJobPositionReport", AnalysisServer::Second},
                      FormatCase{'K', "PrintRevisedEst", AnalysisServer::Second},
                      FormatCase{'O', "PrintJobCostSheet", AnalysisServer::Second},
                      FormatCase{'P', "PrintCustomJobCostReport", AnalysisServer::First},
                      FormatCase{'U', "PrintUserDefinedAnalysis", AnalysisServer::First}),
    [](const auto& info) {
      const char letter = info.param.letter;
      return std::string(letter >= 'a' ? "lower_" : "") + letter;
    });

TEST(AnalysisFormats, EachServerRunsExactlyItsLetters) {
  std::string first, second;
  for (char letter = 0; letter < 127; ++letter) {
    if (serverRuns(AnalysisServer::First, letter)) first += letter;
    if (serverRuns(AnalysisServer::Second, letter)) second += letter;
  }
  EXPECT_EQ(first, "ABCDEPQRUd");
  EXPECT_EQ(second, "FGHIJKLMNOP");
  EXPECT_EQ(analysisFormats().size(), 20u);
  EXPECT_EQ(analysisFormat('S'), nullptr);
  EXPECT_EQ(analysisFormat('f'), nullptr);
}

struct SplitCase {
  const char* groups;
  std::vector<std::string> rows;
};

class GroupSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(GroupSplit, GivesOneRowPerCodeInWrittenOrder) {
  vlt::Queue<GroupEntry> queue;
  queue.append(GroupEntry{"OLD"});  // a former run's rows never survive
  splitGroupCodes(GetParam().groups, queue);
  std::vector<std::string> rows;
  for (const GroupEntry& row : queue) rows.push_back(row.GroupCode.str());
  EXPECT_EQ(rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Texts, GroupSplit,
                         ::testing::Values(SplitCase{"A01,B2", {"A01", "B2"}},                //
                                           SplitCase{"", {}},                                  //
                                           SplitCase{"   ", {}},                               //
                                           SplitCase{"A01", {"A01"}},                          //
                                           SplitCase{"A01,B2,C03", {"A01", "B2", "C03"}},      //
                                           SplitCase{" A01 , B2", {"A01", "B2"}},              //
                                           SplitCase{"ABCD,E", {"ABC", "E"}},                  //
                                           SplitCase{"A01,,B2,", {"A01", "B2"}}));

}  // namespace
}  // namespace vltjc
