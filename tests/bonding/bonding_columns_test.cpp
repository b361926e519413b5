// The bonding report's figures against hand-worked numbers: the derived
// columns of a job, the mismatch marks and their legend lines, and the
// group and grand totals with their percentages taken from the sums.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bonding/bonding_columns.h"

namespace vltjc::testing {
namespace {

using vlt::Decimal;
using vlt::operator""_d;

struct JobFigures {
  Decimal A, B, C, F, I, N, O;
};

BondingJob bondingJob(const JobFigures& f) {
  BondingJob job;
  job.CONTRACTAMOUNT = f.A;
  job.TOTALCOSTTODATE = f.B;
  job.TOTALPRIORYRSCOST = f.C;
  job.ESTTOTALCOST = f.F;
  job.PRIORYRSPROFIT = f.I;
  job.TOTALBILLEDTODATE = f.N;
  job.PRIORYRSBILLINGS = f.O;
  return job;
}

struct ColumnCase {
  const char* name;
  JobFigures in;
  std::uint8_t gjournal;
  // Expected: H, T, K, Q, R, S, U, short J.
  Decimal H, T, K, Q, R, S, U, shortJ;
};

TEST(BondingColumns, HandWorkedJobs) {
  const std::vector<ColumnCase> cases = {
      // The worked example of a cost-to-cost schedule: half the cost spent,
      // half the profit earned, 5,000 under-billed.
      {"J1", {100000_d, 40000_d, 0_d, 80000_d, 0_d, 45000_d, 0_d}, 0,
       10000_d, 50_d, 50000_d, 5000_d, 0_d, 55000_d, 20_d, -5000_d},
      // A loss of 500: taken whole when gross profit matches the estimate...
      {"loss whole", {9500_d, 2500_d, 0_d, 10000_d, 0_d, 3000_d, 0_d}, 0,
       -500_d, 25_d, 2000_d, 0_d, 1000_d, 6500_d, 0_d, 1000_d},
      // ...and in proportion to the cost when calculated.
      {"loss in proportion", {9500_d, 2500_d, 0_d, 10000_d, 0_d, 3000_d, 0_d}, 1,
       -125_d, 25_d, 2375_d, 0_d, 625_d, 6500_d, 0_d, 625_d},
      // No estimate: complete, and the job has earned what it billed.
      {"no estimate", {5000_d, 1200_d, 0_d, 0_d, 0_d, 700_d, 0_d}, 0,
       700_d, 100_d, 1900_d, 1200_d, 0_d, 4300_d, 100_d, -1200_d},
      // No estimate and a negative contract: the loss is the contract.
      {"no estimate, negative contract", {-300_d, 100_d, 0_d, 0_d, 0_d, 50_d, 0_d}, 0,
       -300_d, 100_d, -200_d, 0_d, 250_d, -350_d, 0_d, 250_d},
      // Cost ten times over the estimate: the percent is held whole.
      {"cost far over estimate", {1000_d, 12000_d, 0_d, 1000_d, 0_d, 0_d, 0_d}, 1,
       0_d, 1200_d, 12000_d, 12000_d, 0_d, 1000_d, 0_d, -12000_d},
      // A profit with no contract (only a negative estimate gives one): 0.
      {"profit without contract", {0_d, 0_d, 0_d, -100_d, 0_d, 0_d, 0_d}, 0,
       0_d, 0_d, 0_d, 0_d, 0_d, 0_d, 0_d, 0_d},
      // Thirds: rounded half away from zero to cents and to 4 places.
      {"thirds", {1000_d, 100_d, 0_d, 300_d, 0_d, 0.5_d, 0_d}, 0,
       233.33_d, 33.3333_d, 333.33_d, 332.83_d, 0_d, 999.5_d, 70_d, -333_d},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.name);
    BondingSettings settings;
    settings.GJOURNAL = c.gjournal;
    const BondingColumns got = ComputeBondingColumns(bondingJob(c.in), settings);
    EXPECT_EQ(got.GROSSPROFIT, c.H) << got.GROSSPROFIT.toString();
    EXPECT_EQ(got.PERCMPLET, c.T) << got.PERCMPLET.toString();
    EXPECT_EQ(got.COSTPLUSPROFIT, c.K) << got.COSTPLUSPROFIT.toString();
    EXPECT_EQ(got.COSTINEXCESS, c.Q) << got.COSTINEXCESS.toString();
    EXPECT_EQ(got.BILLINGINEXCESS, c.R) << got.BILLINGINEXCESS.toString();
    EXPECT_EQ(got.CONTRACTBALANCE, c.S) << got.CONTRACTBALANCE.toString();
    EXPECT_EQ(got.PERGM, c.U) << got.PERGM.toString();
    EXPECT_EQ(got.BILLINGINEXCESSSHORT, c.shortJ) << got.BILLINGINEXCESSSHORT.toString();
    EXPECT_EQ(got.BILLINGINEXCESSSHORT.places(), 0);
  }
}

TEST(BondingColumns, PriorAndCurrentYearSplit) {
  // Cost 60,000 of an 80,000 estimate on a 100,000 contract: 15,000 earned,
  // of which 4,000 in prior years on 30,000 prior cost; billed 70,000,
  // 50,000 of it before.
  const BondingColumns c =
      ComputeBondingColumns(bondingJob({100000_d, 60000_d, 30000_d, 80000_d, 4000_d, 70000_d, 50000_d}), {});
  EXPECT_EQ(c.CURRENTYRSCOST, 30000_d);
  EXPECT_EQ(c.COSTTOCOMPLETE, 20000_d);
  EXPECT_EQ(c.ESTFINALPROFIT, 20000_d);
  EXPECT_EQ(c.GROSSPROFIT, 15000_d);
  EXPECT_EQ(c.CURRENTYRSPROFIT, 11000_d);
  EXPECT_EQ(c.PRIORYRSEARNINGS, 34000_d);
  EXPECT_EQ(c.CURRENTYRSEARNINGS, 41000_d);
  EXPECT_EQ(c.CURRENTYRSBILLINGS, 20000_d);
  EXPECT_EQ(c.BILLINGINEXCESS, 0_d);
  EXPECT_EQ(c.COSTINEXCESS, 5000_d);
}

TEST(BondingMarks, EachLineShowsItsOwnMarksAndTheLegendKeepsThem) {
  const BondingJob exact = bondingJob({1000_d, 10_d, 0_d, 10_d, 0_d, 1000_d, 0_d});
  const BondingJob billedCentOver = bondingJob({1000_d, 10_d, 0_d, 10_d, 0_d, 1000.01_d, 0_d});
  const BondingJob costOver = bondingJob({1000_d, 10.01_d, 0_d, 10_d, 0_d, 0_d, 0_d});

  BondingSettings flag;
  flag.APJOURNAL = 1;
  flag.CRJOURNAL = 1;
  BondingMarkLegend legend;
  BondingMarks m = legend.FlagBondingMismatches(exact, flag);
  EXPECT_FALSE(m.billedOverContract);
  EXPECT_FALSE(m.costOverEstimate);
  EXPECT_FALSE(legend.showsBilledOverContract());

  m = legend.FlagBondingMismatches(billedCentOver, flag);
  EXPECT_TRUE(m.billedOverContract);
  EXPECT_FALSE(m.costOverEstimate);

  m = legend.FlagBondingMismatches(costOver, flag);
  EXPECT_FALSE(m.billedOverContract) << "a mark is hidden again on the next line";
  EXPECT_TRUE(m.costOverEstimate);

  legend.FlagBondingMismatches(exact, flag);
  EXPECT_TRUE(legend.showsBilledOverContract());
  EXPECT_TRUE(legend.showsCostOverEstimate());

  // "Do Nothing" (0) and the replacement (2) mark nothing.
  for (std::uint8_t setting : {0, 2}) {
    BondingSettings other;
    other.APJOURNAL = setting;
    other.CRJOURNAL = setting;
    BondingMarkLegend fresh;
    const BondingMarks none = fresh.FlagBondingMismatches(billedCentOver, other);
    EXPECT_FALSE(none.billedOverContract);
    EXPECT_FALSE(fresh.FlagBondingMismatches(costOver, other).costOverEstimate);
    EXPECT_FALSE(fresh.showsBilledOverContract());
    EXPECT_FALSE(fresh.showsCostOverEstimate());
  }
}

TEST(BondingTotals, PercentagesComeFromTheSums) {
  // Two profitable jobs and one loss big enough to make the group a loss.
  const std::vector<BondingJob> jobs = {
      bondingJob({1000_d, 500_d, 0_d, 900_d, 0_d, 600_d, 0_d}),    // G 100, H 55.56, K 555.56, short J 44
      bondingJob({2000_d, 100_d, 0_d, 1900_d, 0_d, 0_d, 0_d}),     // G 100, H 5.26, K 105.26, short J -105
      bondingJob({1000_d, 1500_d, 0_d, 1500_d, 0_d, 1500_d, 0_d}), // G -500, H -500, K 1000, short J 500
  };
  BondingTotals group, grand;
  for (const BondingJob& job : jobs) {
    const BondingColumns c = ComputeBondingColumns(job, {});
    EXPECT_TRUE(c.PERGM >= 0_d) << "a job's own margin is never negative";
    AddToBondingTotals(job, c, group, grand);
  }
  EXPECT_EQ(grand.CONTRACTAMOUNT, 4000_d);
  EXPECT_EQ(grand.ESTFINALPROFIT, -300_d);
  EXPECT_EQ(grand.PERGM, -7.5_d) << "the summed loss gives a negative margin";
  // 2,100 of 4,300: from the sums, not the mean of 55.56, 5.26 and 100.
  EXPECT_EQ(grand.PERCMPLET, 48.8372_d);
  EXPECT_EQ(grand.GROSSPROFIT, -439.18_d);
  EXPECT_EQ(grand.BILLINGINEXCESSSHORT, 439_d);
  EXPECT_EQ(grand.UNDERBILLINGS, -105_d);
  EXPECT_EQ(grand.OVERBILLINGS, 544_d);
  EXPECT_EQ(grand.BILLINGSINEXCESS, 544.44_d);
  EXPECT_EQ(grand.COSTINEXCESS, 105.26_d);
  EXPECT_EQ(group.CONTRACTAMOUNT, grand.CONTRACTAMOUNT);

  // Cleared after its line is printed, a group starts again from zero.
  group = {};
  const BondingJob last = bondingJob({500_d, 0_d, 0_d, 0_d, 0_d, 0_d, 0_d});
  AddToBondingTotals(last, ComputeBondingColumns(last, {}), group, grand);
  EXPECT_EQ(group.CONTRACTAMOUNT, 500_d);
  EXPECT_EQ(group.PERCMPLET, 0_d) << "no estimate in the sums: 0, not a failure";
  EXPECT_EQ(group.PERGM, 100_d);
  EXPECT_EQ(grand.CONTRACTAMOUNT, 4500_d);
}

TEST(BondingTotals, GroupLabels) {
  EXPECT_EQ(bondingGroupLabel("C"), "Completed Totals:");
  EXPECT_EQ(bondingGroupLabel("I"), "In Progress Totals:");
}

}  // namespace
}  // namespace vltjc::testing
