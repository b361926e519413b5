// The job manager analysis over the small company of analysis_fixture.h:
// nine columns of hours, percents, variance and overrun.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "reportdefs/analysis_definition.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// The letter selects the kind of analysis in the saved definition. The body that prints it is
// chosen separately, which is why each test here also passes jobManagerBody in its print options.
JCLimitsRecord jobManager(const std::function<void(JCLimitsRecord&)>& change = {}) {
  return savedAnalysis('C', change);
}

// J1 in cost-code order: its lines' variance to date (2,500, 0, 5,000) and
// projected overrun (5,000, 0, 5,000); 45,000.00 of 90,000.00 projected is
// 50 % for the job.
const std::vector<std::string> kAlphaRows{
    "J1  Alpha Tower",
    "120 L A\tWork 120L\t0.0\t0.0\t\t0\t50\t2,500.00\t5,000.00",
    "\tEarthwork and Excava Subtotal:\t0.0\t0.0\tHours\t\t50\t2,500.00\t5,000.00",
    "",
    "121 M B\tWork 121M\t0.0\t0.0\t\t0\t25\t0.00\t0.00",
    "\t121 Series Subtotal:\t0.0\t0.0\tHours\t\t25\t0.00\t0.00",
    "",
    "Earthwork and Excava Subtotal:\t\t0.0\t0.0\tHours\t\t36\t2,500.00\t5,000.00",
    "",
    "130 S A\tWork 130S\tAce Subcontracting\t\t\t0\t100\t5,000.00\t5,000.00",
    "\tConcrete Subtotal:\t0.0\t0.0\tHours\t\t100\t5,000.00\t5,000.00",
    "",
    "Concrete Subtotal:\t\t0.0\t0.0\tHours\t\t100\t5,000.00\t5,000.00",
    "",
    "\tLabor Subtotal:\t0.0\t0.0\t\t\t\t2,500.00\t5,000.00",
    "\tMaterial Subtotal:\t0.0\t0.0\t\t\t\t0.00\t0.00",
    "\tSubcontract Subtotal:\t0.0\t0.0\t\t\t\t5,000.00\t5,000.00",
    "Alpha Tower Job Totals:\t\t0.0\t0.0\tHours\t\t50\t7,500.00\t10,000.00",
    ""};

// Only J1 is on the selection list, so the export can be compared row by row from the first line
// to the last.
TEST_F(AnalysisTest, JobManagerExportsNineColumnsOfEveryBand) {
  const Printed printed = print(jobManager([](JCLimitsRecord& d) {
    d.COSTTYPESUMMARY = 1;
    d.SELECTEDJOBS = kSelectList;
    d.ECJOURNAL = 1;  // marks nothing in this report
  }),
                                {.jobList = {"J1"}, .body = jobManagerBody});
  // This must be an ASSERT: the slices below start at begin() + 5, which is undefined on a shorter
  // vector. The exact size also shows that no grand totals follow a single job.
  ASSERT_EQ(printed.rows.size(), 5 + kAlphaRows.size());
  EXPECT_THAT(std::vector<std::string>(printed.rows.begin(), printed.rows.begin() + 5),
              ElementsAre("Test Company", "Job Manager Job Cost Analysis", "",
                          "\t\t\tQuantity\t\t% Complete\t\tCurrent\tProjected",
                          "Cost Code\tDescription\tEstimate\tTo-Date\tUnit\tField Rpt\tCalc\tVariance\tOverrun"));
  EXPECT_THAT(std::vector<std::string>(printed.rows.begin() + 5, printed.rows.end()), ElementsAreArray(kAlphaRows));
}

TEST_F(AnalysisTest, JobManagerListsNoChangeOrdersAndEndsWithTheGrandTotals) {
  const PrintOptions options{.body = jobManagerBody};
  const Printed plain = print(jobManager(), options);
  // Both runs use the same options and differ in this one setting, so equal bodies prove that the
  // report ignores it.
  const Printed asked = print(jobManager([](JCLimitsRecord& d) { d.CHANGEORDERDETAIL = 1; }), options);
  EXPECT_EQ(asked.body(), plain.body()) << "change-order detail changes nothing";
  const std::vector<std::string> body = plain.body();
  EXPECT_THAT(body, Contains("Job Totals: Alpha Tower 0 0.0 Hours 50 7 500.00 10 000.00"));
  // J2 adds 2,000 of cost on 10,000 projected to J1's 45,000 on 90,000, so the total is 47,000 /
  // 100,000 = 47 %. The printed body shows a space where the export row has a thousands comma.
  EXPECT_EQ(body.back(), "Grand Totals this Report 0 0.00 Hours 47 7 500.00 10 000.00");
  EXPECT_THAT(plain.rows, Contains("Grand Totals this Report\t\t0.0\t0.0\tHours\t\t47\t7,500.00\t10,000.00"));
}

}  // namespace
}  // namespace vltjc::testing
