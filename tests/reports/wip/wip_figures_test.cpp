// The work-in-progress figures, worked by hand.
#include <gtest/gtest.h>

#include "reports/wip/wip_figures.h"

namespace vltjc {
namespace {

using vlt::Decimal;
using vlt::operator""_d;

struct JobCase {
  const char* name;
  Decimal cost, budget, contract, billed;
  Decimal percent, earned, wip;
};

class JobFigures : public ::testing::TestWithParam<JobCase> {};

TEST_P(JobFigures, PercentEarnedAndWorkInProgress) {
  const JobCase& c = GetParam();
  const WipFigures f = WipFigures::ofJob(c.cost, c.budget, c.contract, c.billed);
  EXPECT_EQ(f.percent, c.percent);
  EXPECT_EQ(f.earned, c.earned);
  EXPECT_EQ(f.wip, c.wip);
  EXPECT_EQ(f.percent.places(), 2);
  EXPECT_EQ(f.earned.places(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, JobFigures,
    ::testing::Values(
        JobCase{"UnderBilled", 60000_d, 100000_d, 150000_d, 80000_d, 60_d, 90000_d, 10000_d},
        JobCase{"OverBilled", 25000_d, 100000_d, 120000_d, 50000_d, 25_d, 30000_d, -20000_d},
        // 33.333... is stored as 33.33 and earns from that: 99,990.00, not 100,000.
        JobCase{"AThird", 1000_d, 3000_d, 300000_d, 0_d, 33.33_d, 99990_d, 99990_d},
        // 0.125 rounds half away from zero to 0.13, and so does -0.125.
        JobCase{"TinyShareRoundsUp", 1_d, 800_d, 100000_d, 0_d, 0.13_d, 130_d, 130_d},
        JobCase{"TinyShareNegative", -1_d, 800_d, 100000_d, 0_d, -0.13_d, -130_d, -130_d},
        // Over budget: the percent is not capped and the job earns more than its contract.
        JobCase{"Loss", 120000_d, 100000_d, 150000_d, 140000_d, 120_d, 180000_d, 40000_d},
        JobCase{"ZeroBudget", 5000_d, 0_d, 100000_d, 7000_d, 0_d, 0_d, -7000_d},
        JobCase{"ZeroContract", 50_d, 100_d, 0_d, 10_d, 50_d, 0_d, -10_d},
        JobCase{"BillingsWithoutCost", 0_d, 1000_d, 5000_d, 2500_d, 0_d, 0_d, -2500_d},
        // A cost far above a tiny budget: a percent wider than seven digits is kept.
        JobCase{"TinyBudget", 1000000_d, 0.01_d, 10_d, 0_d, 10000000000_d, 1000000000_d, 1000000000_d}),
    [](const ::testing::TestParamInfo<JobCase>& info) { return info.param.name; });

// A group's percent comes from its sums, its earned amount is the sum of its
// jobs' (not its percent of its contracts).
TEST(GroupFigures, PercentFromTheSumsEarnedSummed) {
  WipFigures group;
  group.add(WipFigures::ofJob(1000_d, 3000_d, 300000_d, 0_d));   // 33.33 %, 99,990.00
  group.add(WipFigures::ofJob(60000_d, 100000_d, 150000_d, 80000_d));  // 60 %, 90,000.00
  group.close();
  EXPECT_EQ(group.cost, 61000_d);
  EXPECT_EQ(group.budget, 103000_d);
  EXPECT_EQ(group.percent, 59.22_d);  // 61,000 / 103,000 = 59.2233
  EXPECT_EQ(group.contract, 450000_d);
  EXPECT_EQ(group.earned, 189990_d);  // not 59.22 % of 450,000
  EXPECT_EQ(group.billed, 80000_d);
  EXPECT_EQ(group.wip, 109990_d);
}

TEST(GroupFigures, AGroupWithoutBudgetHasNoPercent) {
  WipFigures group;
  group.add(WipFigures::ofJob(5000_d, 0_d, 100000_d, 7000_d));
  group.close();
  EXPECT_EQ(group.percent, 0_d);
}

}  // namespace
}  // namespace vltjc
