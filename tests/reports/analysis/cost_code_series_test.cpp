// Cost-code series: the code and caption of each level, and when a job's
// series subtotals close.
#include "reports/analysis/cost_code_series.h"

#include <gtest/gtest.h>

#include "platform/data/tables/all.h"
#include "support/builders.h"
#include "support/temp_company.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;

struct CodeCase {
  const char* costCode;
  int length;
  int digits;
  const char* series;
};

class SeriesCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(SeriesCode, KeepsTheLeadingCharactersAndFillsWithZeros) {
  const CodeCase& c = GetParam();
  EXPECT_EQ(seriesCode(c.costCode, c.length, c.digits), c.series);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SeriesCode,
    ::testing::Values(CodeCase{"123", 3, 1, "123"}, CodeCase{"123", 3, 2, "120"}, CodeCase{"123", 3, 3, "100"},
                      CodeCase{"1", 3, 1, "100"},          // a short code is filled to the length
                      CodeCase{"033110", 6, 4, "033000"},  // the last D - 1 characters become zeros
                      CodeCase{"033110", 6, 2, "033110"},  // D = 2 keeps five of six and a zero
                      CodeCase{"033115", 6, 2, "033110"},
                      CodeCase{"033115", 6, 0, "033115"},  // D = 0 and D = 1 give the code itself
                      CodeCase{"033115", 6, 1, "033115"}, CodeCase{"123", 3, 5, "000"},  // nothing of the code is left
                      CodeCase{"12", 12, 1, "12000000000"},  // a length outside 1 to 10 cuts nothing
                      CodeCase{"123  ", 3, 2, "120"}));      // trailing blanks do not count

TEST(SeriesCaption, IsTheDictionaryDescriptionCutTo20OrTheCodeAndSeries) {
  vlt::test::TempCompany company({&JCCodeTable::def()});
  vlt::test::aRow(JCCode)
      .with(&JCCodeRecord::CostCode, std::string("120"))
      .with(&JCCodeRecord::Description, std::string("Earthwork and Excavation"))
      .insert();
  CostCodeSeries series({3, 2, 1});
  const LineSeries line = series.of("121");
  EXPECT_EQ(line.first.code, "120");
  EXPECT_EQ(line.first.caption, "Earthwork and Excava");
  EXPECT_EQ(line.second.code, "121");
  EXPECT_EQ(line.second.caption, "121 Series");
}

LineSeries lineOf(const char* first, const char* second) {
  return {{first, std::string(first) + " caption"}, {second, std::string(second) + " caption"}};
}

TEST(SeriesBreaks, CloseTheInnerLevelFirstAndNeverBeforeAJobsFirstLine) {
  // Codes 120, 121 and 130 with the first level on the tens and the second
  // on the code itself.
  SeriesBreaks breaks({3, 2, 1});
  breaks.startJob();
  SeriesBreaks::Due due = breaks.before(lineOf("120", "120"));
  EXPECT_FALSE(due.closeSecond);
  EXPECT_FALSE(due.closeFirst);
  EXPECT_TRUE(due.restartLevels);
  breaks.after(lineOf("120", "120"));

  due = breaks.before(lineOf("120", "121"));
  EXPECT_TRUE(due.closeSecond);
  EXPECT_FALSE(due.closeFirst);
  EXPECT_FALSE(due.restartLevels);
  EXPECT_EQ(breaks.secondCaption(), "120 caption");  // the series that closes
  breaks.after(lineOf("120", "121"));

  due = breaks.before(lineOf("130", "130"));
  EXPECT_TRUE(due.closeSecond);
  EXPECT_TRUE(due.closeFirst);
  EXPECT_TRUE(due.restartLevels);
  EXPECT_EQ(breaks.secondCaption(), "121 caption");
  EXPECT_EQ(breaks.firstCaption(), "120 caption");
  breaks.after(lineOf("130", "130"));

  const SeriesBreaks::Due end = breaks.atJobEnd();
  EXPECT_TRUE(end.closeSecond);
  EXPECT_TRUE(end.closeFirst);

  breaks.startJob();
  EXPECT_FALSE(breaks.atJobEnd().closeFirst) << "a job that kept no line closes nothing";
  EXPECT_FALSE(breaks.before(lineOf("900", "910")).closeFirst);
}

TEST(SeriesBreaks, ALevelWithoutDigitsNeverCloses) {
  SeriesBreaks breaks({3, 2, 0});
  breaks.startJob();
  breaks.after(lineOf("120", "120"));
  const SeriesBreaks::Due due = breaks.before(lineOf("130", "130"));
  EXPECT_FALSE(due.closeSecond);
  EXPECT_TRUE(due.closeFirst);
  EXPECT_FALSE(breaks.atJobEnd().closeSecond);
}

}  // namespace
}  // namespace vltjc::testing
