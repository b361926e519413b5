// What a job brings to an analysis besides its budget lines: its contract
// with the change orders a date range leaves out, its heading, and the
// change orders of its lines.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reports/analysis/job_contract.h"
#include "reports/analysis/job_heading.h"
#include "reports/analysis/line_change_orders.h"
#include "reports/analysis/profit_figures.h"
#include "support/builders.h"
#include "support/temp_company.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using vlt::Decimal;
using vlt::operator""_d;

// The year is fixed at 2024, so month and day alone decide whether a date lies in a DayRange of
// these tests.
std::int32_t day(int month, int d) { return vlt::date(month, d, 2024); }

// gtest builds a new fixture object for each test, so orders inserted by one test are not meant to
// be seen by another. company_ is a member and is therefore constructed before the constructor
// body inserts J1 into its tables.
class JobFigures : public ::testing::Test {
 protected:
  JobFigures() {
    // The amounts are chosen so that each balance is a different number: unbilled 10,000 - 4,000 =
    // 6,000, unpaid 4,000 - 2,500 = 1,500, and retention still held 400 - 150 = 250.
    job_ = aJob("J1")
               .withContract(10000_d)
               .withBilled(4000_d)
               .withReceived(2500_d)
               .withRetained(400_d)
               .withRetentionReleased(150_d)
               .insert();
  }

  // Returns the COID of the inserted row, the key by which detail rows refer to their order. The
  // visible ChangeOrderID does not have to differ: callers that leave out id store several orders
  // as "001".
  std::uint32_t order(const char* status, Decimal amount, std::int32_t dated, const char* id = "001") {
    return aRow(Access_JCCOH)
        .with(&JCCOHRecord::JobID, std::string("J1"))
        .with(&JCCOHRecord::ChangeOrderID, std::string(id))
        .with(&JCCOHRecord::Status, std::string(status))
        .with(&JCCOHRecord::ApprovedAmt, amount)
        .with(&JCCOHRecord::OriginationDate, dated)
        .insert()
        .COID;
  }

  TempCompany company_{allTables()};
  JCHeaderRecord job_;
};

TEST_F(JobFigures, ApprovedOrdersOutsideTheDatesComeOffTheContract) {
  order("Approved", 500_d, day(3, 1));
  order("Approved", 250_d, day(9, 1));
  order("Pending", 999_d, day(3, 1));

  // Without a range no approved order is left out: 500 + 250 = 750 is the order total and the
  // contract stays at 10,000. The pending 999 would show in the total at once if status were
  // ignored.
  const JobContract all = jobContract(job_, jobChangeOrders(job_), std::nullopt);
  EXPECT_EQ(all.changeOrders, 2);
  EXPECT_EQ(all.changeOrderTotal.value(), 750_d);
  EXPECT_EQ(all.current.value(), 10000_d);

  // The range ends on June 30, so the approved September order falls outside it. Its 250 comes off
  // the current contract, 10,000 - 250 = 9,750, while stored keeps the job's own 10,000 for
  // figures that must not move with the dates.
  const JobContract dated = jobContract(job_, jobChangeOrders(job_), DayRange{day(1, 1), day(6, 30)});
  EXPECT_EQ(dated.changeOrders, 1);
  EXPECT_EQ(dated.changeOrderTotal.value(), 500_d);
  EXPECT_EQ(dated.current.value(), 9750_d);
  EXPECT_EQ(dated.stored.value(), 10000_d);
  EXPECT_EQ(dated.headingUnbilled.value(), 6000_d) << "the heading's unbilled balance is of the stored contract";
  EXPECT_EQ(dated.retentionRemaining.value(), 250_d);
  EXPECT_EQ(dated.unpaid.value(), 1500_d);

  ContractTotals run;
  // The run adds up what each JobContract already holds, so a dated and an undated contract can be
  // mixed: 9,750 + 10,000 = 19,750, with 1 + 2 = 3 orders worth 500 + 750 = 1,250.
  run.add(dated);
  run.add(all);
  EXPECT_EQ(run.jobs, 2);
  EXPECT_EQ(run.current.value(), 19750_d);
  EXPECT_EQ(run.changeOrders, 3);
  EXPECT_EQ(run.changeOrderTotal.value(), 1250_d);
}

// A report in whole units rounds each amount half away from zero as it is
// counted: each approved order, the heading's unbilled balance, each job's
// contract and billed amount in the run's sums, the estimated and actual
// gross profits (whose percentages follow the whole figures).
TEST_F(JobFigures, AWholeUnitReportRoundsEachAmountAsItIsCounted) {
  order("Approved", 100.50_d, day(3, 1), "001");
  order("Approved", -20.50_d, day(3, 2), "002");
  order("Approved", 0.49_d, day(3, 3), "003");
  // Only this copy is changed; J1's stored row keeps its round amounts. The contract figures come
  // from the record passed in, while the copy's job ID still finds the three orders inserted
  // above.
  JCHeaderRecord job = job_;
  job.OriginalContract = 9999.50_d;
  job.CurrentContract = 10000.50_d;
  // Billing 0.50 more than the contract of 10,000.50 gives a negative unbilled balance. That shows
  // the direction of rounding below zero: -0.50 becomes -1, not 0.
  job.Billed = 10001_d;

  const JobContract cents = jobContract(job, jobChangeOrders(job), std::nullopt);
  const JobContract whole = jobContract(job, jobChangeOrders(job), std::nullopt, ContractUnits::Whole);
  EXPECT_EQ(cents.changeOrderTotal.value(), 80.49_d);
  EXPECT_EQ(whole.changeOrderTotal.value(), 80_d) << "101 - 21 + 0";
  EXPECT_EQ(cents.headingUnbilled.value(), -0.50_d);
  EXPECT_EQ(whole.headingUnbilled.value(), -1_d);
  EXPECT_EQ(whole.current.value(), 10000.50_d) << "the job's own contract keeps its cents";

  ContractTotals run;
  // The units are passed again here because the contract still carries its cents and add() does
  // the rounding. The same job is added twice to tell rounding per job from rounding the sum:
  // 10,000.50 counted as 10,001 twice gives 20,002, whereas the plain sum is 20,001.
  run.add(whole, ContractUnits::Whole);
  run.add(whole, ContractUnits::Whole);
  EXPECT_EQ(run.original.value(), 20000_d) << "9,999.50 counts 10,000 each time";
  EXPECT_EQ(run.current.value(), 20002_d);
  EXPECT_EQ(run.billed.value(), 20002_d);
  EXPECT_EQ(run.changeOrderTotal.value(), 160_d);

  // Contract 10,000.50, billed 5,000.50, budget 8,000, cost 6,001,
  // projected 9,000.
  const ContractBase base{10000.50_d, 5000.50_d, 8000_d, 6001_d, 9000_d};
  // Estimated profit is contract less budget, 10,000.50 - 8,000 = 2,000.50. Actual profit is
  // billed less cost, 5,000.50 - 6,001 = -1,000.50, and projected profit is contract less
  // projected cost, 10,000.50 - 9,000 = 1,000.50.
  const ProfitFigures c = profitFigures(base);
  const ProfitFigures w = profitFigures(base, ContractUnits::Whole);
  EXPECT_EQ(c.grossEstimated.value(), 2000.50_d);
  EXPECT_EQ(w.grossEstimated.value(), 2001_d);
  EXPECT_EQ(w.grossActual.value(), -1001_d) << "-1,000.50 rounds away from zero";
  EXPECT_EQ(w.grossProjected.value(), 1000.50_d) << "the projected profit keeps its cents";
  // Percentages have two decimals, and the amounts are picked so that the rounding of the profit
  // reaches them: 2,000.50 of 10,000.50 is 20.004 %, shown as 20.00, but 2,001 of the same
  // contract is 20.009 %, shown as 20.01.
  EXPECT_EQ(c.marginEstimated.value(), 20_d);
  EXPECT_EQ(w.marginEstimated.value(), 20.01_d) << "2,001 of 10,000.50";
  // The actual percentage is taken on cost, not on the contract. From the unrounded profit it
  // would be -1,000.50 / 6,001 = -16.67.
  EXPECT_EQ(w.percentActual.value(), -16.68_d) << "-1,001 of 6,001";
}

// Builds the order in memory only, since changeOrdersByStatus takes a plain list. The three
// amounts are separate parameters because the status decides which of them counts.
JCCOHRecord changeOrder(const char* status, Decimal approved, Decimal requested, Decimal budget, std::int32_t dated) {
  JCCOHRecord order;
  order.Status = status;
  order.ApprovedAmt = approved;
  order.RequestedAmt = requested;
  order.BudgetAmt = budget;
  order.OriginationDate = dated;
  return order;
}

TEST(ChangeOrdersByStatus, EachStatusCountsAtItsOwnAmount) {
  // Over all dates the pending orders give 300 + 250 + 80 = 630: the approved amount is used when
  // it is not zero, otherwise the requested one. Up to June 30 the 80 of September drops out,
  // leaving 550. The rejected order counts its requested 60, and the void order is dated inside
  // the first half so that only its status can keep it out.
  const std::vector<JCCOHRecord> orders = {
      changeOrder("Approved", 500_d, 900_d, 400_d, day(3, 1)), changeOrder("Approved", 250_d, 0_d, 0_d, day(9, 1)),
      changeOrder("Pending", 0_d, 300_d, 100_d, day(3, 2)),    // nothing approved yet: the request
      changeOrder("Pending", 250_d, 300_d, 100_d, day(3, 3)),  // approved amount first
      changeOrder("Pending", 0_d, 80_d, 0_d, day(9, 4)),       changeOrder("Rejected", 0_d, 60_d, 10_d, day(3, 5)),
      changeOrder("Internal", 700_d, 800_d, 45_d, day(3, 6)),  // its budget amount
      changeOrder("Void", 1000_d, 1000_d, 1000_d, day(3, 7)),  // counts nowhere
  };
  // An empty dates value means no limit, which is a different case from a range that holds no
  // order.
  struct Case {
    std::optional<DayRange> dates;
    int approved, pending, rejected, internal;
    Decimal approvedTotal, pendingTotal, rejectedTotal, internalTotal;
  };
  for (const Case& c : {Case{std::nullopt, 2, 3, 1, 1, 750_d, 630_d, 60_d, 45_d},
                        Case{DayRange{day(1, 1), day(6, 30)}, 1, 2, 1, 1, 500_d, 550_d, 60_d, 45_d},
                        Case{DayRange{day(10, 1), day(12, 31)}, 0, 0, 0, 0, 0_d, 0_d, 0_d, 0_d}}) {
    const ChangeOrderStatusTotals t = changeOrdersByStatus(orders, c.dates);
    EXPECT_EQ(t.approved.count, c.approved);
    EXPECT_EQ(t.pending.count, c.pending);
    EXPECT_EQ(t.rejected.count, c.rejected);
    EXPECT_EQ(t.internal.count, c.internal);
    EXPECT_EQ(t.approved.total.value(), c.approvedTotal);
    EXPECT_EQ(t.pending.total.value(), c.pendingTotal);
    EXPECT_EQ(t.rejected.total.value(), c.rejectedTotal);
    EXPECT_EQ(t.internal.total.value(), c.internalTotal);
    // Comparing with the counts works only because each counted order in this list has an amount
    // other than zero; the next test covers orders where the two differ.
    EXPECT_EQ(t.anyAmount(), c.approved + c.pending + c.rejected + c.internal > 0);
  }
}

TEST(ChangeOrdersByStatus, OrdersOfNoAmountAreCountedButShowNoAmount) {
  // The internal order has 5 approved and 5 requested but a budget amount of 0, and the budget
  // amount is the one its status uses. Both orders therefore raise a count and add nothing to a
  // total, so anyAmount() has to look at the totals.
  const ChangeOrderStatusTotals t = changeOrdersByStatus(
      {changeOrder("Pending", 0_d, 0_d, 0_d, day(3, 1)), changeOrder("Internal", 5_d, 5_d, 0_d, day(3, 2))},
      std::nullopt);
  EXPECT_EQ(t.pending.count, 1);
  EXPECT_EQ(t.internal.count, 1);
  EXPECT_FALSE(t.anyAmount());
}

TEST_F(JobFigures, OnlyRevisionsTheBudgetHoldsAreBackedOutOutsideTheDates) {
  // One line of 1,000.00 / 40 units; an order inside the dates, one outside
  // them of each status. Only the statuses the budget counts come off.
  const std::uint32_t inside = order("Approved", 500_d, day(3, 1), "001");
  // The orders' own amounts are zero from here on, because what comes off the line is the revision
  // stored in the detail rows, not the ApprovedAmt of the order.
  const std::uint32_t approved = order("Approved", 0_d, day(9, 1), "002");
  const std::uint32_t internal = order("Internal", 0_d, day(9, 2), "003");
  const std::uint32_t pending = order("Pending", 0_d, day(9, 3), "004");
  const std::uint32_t rejected = order("Rejected", 0_d, day(9, 4), "005");
  JCCostRecord line = aBudgetLine("J1", "100", "L").withBudget(1000_d).withUnitBudget(40_d).insert();
  // No two revisions are alike, so the result tells which ones were taken. Approved and internal
  // give 200 + 100 = 300 and 2 + 1 = 3 units; wrongly adding the pending order would make it 370
  // and 10 units.
  for (const auto& [coid, amount, units] :
       {std::tuple{inside, 300_d, 3_d}, std::tuple{approved, 200_d, 2_d}, std::tuple{internal, 100_d, 1_d},
        std::tuple{pending, 70_d, 7_d}, std::tuple{rejected, 40_d, 4_d}})
    aRow(Access_JCCOD)
        .with(&JCCODRecord::JobID, std::string("J1"))
        .with(&JCCODRecord::CostCode, line.EntryMask.str())
        .with(&JCCODRecord::COID, coid)
        .with(&JCCODRecord::BudgetRevisionAmt, amount)
        .with(&JCCODRecord::QuantityRevisionAmt, units)
        .insert();
  // Its 50.00 must stay in the budget: had it been backed out too, the line would end at 650.00
  // instead of 700.00.
  aRow(Access_JCCOD)  // an order that does not exist: its date is unknown
      .with(&JCCODRecord::JobID, std::string("J1"))
      .with(&JCCODRecord::CostCode, line.EntryMask.str())
      .with(&JCCODRecord::COID, 77u)
      .with(&JCCODRecord::BudgetRevisionAmt, 50_d)
      .insert();

  const std::vector<JCCODRecord> details = jobChangeOrderDetails(job_);
  const std::vector<JCCOHRecord> orders = jobChangeOrders(job_);
  // The details give the amounts and the cost code, and the orders give status and date, joined by
  // COID. Both lists are read for the whole job, so this call has to pick out what belongs to the
  // line.
  const std::vector<LineChangeOrder> changes = lineChangeOrders(line, details, orders, DayRange{day(1, 1), day(6, 30)});
  // Six detail rows are stored for the line and five entries are expected back.
  ASSERT_EQ(changes.size(), 5u);
  // Changes the line in place. Budget and units fall by the same amounts as their change-order
  // fields, 1,000 - 300 = 700 and 40 - 3 = 37, and the original budget is left alone. Calling it
  // twice with the same changes would take them off twice.
  backOutChangeOrders(line, changes);
  EXPECT_EQ(line.CurrentBudget.value(), 700_d) << "the approved 200.00 and internal 100.00 come off";
  EXPECT_EQ(line.ChangeOrders.value(), -300_d);
  EXPECT_EQ(line.CurrentUnitBudget.value(), 37_d);
  EXPECT_EQ(line.ChangeOrderUnits.value(), -3_d);
  EXPECT_EQ(line.OriginalBudget.value(), 1000_d);

  // The copy is taken after the reduction above, so both sides of the comparison stand at 700.00;
  // a further change by the second call would part them.
  JCCostRecord undated = line;
  backOutChangeOrders(undated, lineChangeOrders(line, details, orders, std::nullopt));
  EXPECT_EQ(undated.CurrentBudget.value(), line.CurrentBudget.value()) << "without dates nothing is backed out";
}

TEST(JobAddress, ClosesUpBlankLines) {
  JCHeaderRecord job{};
  job.City = "Denver";
  job.State = "CO";
  job.Zip = "80202";
  // The result has three entries whatever the job holds: filled lines move to the front and the
  // rest are empty strings. Two spaces stand between state and zip.
  EXPECT_EQ(addressLines(job), (std::array<std::string, 3>{"Denver, CO  80202", "", ""}));
  job.Address2 = "Suite 4";
  EXPECT_EQ(addressLines(job), (std::array<std::string, 3>{"Suite 4", "Denver, CO  80202", ""}));
  job.Address = "1 Main St";
  // Without a city the comma goes as well, so the last line starts with the state.
  job.City = "";
  EXPECT_EQ(addressLines(job), (std::array<std::string, 3>{"1 Main St", "Suite 4", "CO  80202"}));
}

TEST_F(JobFigures, HeadingPairsAreManagersThenCustomersThenCaptionsSixAtMost) {
  for (std::uint16_t id : {1, 2, 3, 4})
    aRow(PREmp)
        .with(&PREmpRecord::EMPLOYEEID, id)
        .with(&PREmpRecord::FULLNAME, "Person " + std::to_string(id))
        .insert();
  const char* roles[] = {"Project Manager", "Superintendent", "Estimator", "Project Manager", "Superintendent"};
  // Manager entry i takes roles[i] and employees[i]. The fourth names an employee who does not
  // exist and gives no pair, so the superintendent after it moves up to fourth place.
  const std::uint32_t employees[] = {1, 2, 3, 99, 4};  // 99 does not exist
  for (int i = 0; i < 5; ++i)
    aRow(JCManager)
        .with(&JCManagerRecord::JobID, std::string("J1"))
        .with(&JCManagerRecord::EmployeeID, employees[i])
        .with(&JCManagerRecord::Type, std::string(roles[i]))
        .insert();
  aRow(ARCust)
      .with(&ARCustRecord::CustomerID, 12u)
      .with(&ARCustRecord::CustomerName, std::string("Owner LLC"))
      .insert();
  aRow(ARCust).with(&ARCustRecord::CustomerID, 13u).with(&ARCustRecord::CustomerName, std::string("Lender")).insert();
  // These fields are set on the record in memory after J1 was stored, which is enough because
  // jobHeading takes the job from its argument.
  job_.CustomerID = 12;
  job_.CustomerID2 = 13;
  job_.UD1 = "Permit 7";
  HeadingSources sources;
  // Replaces the caption of one role only; the other roles print under the type stored in their
  // manager entry.
  sources.roles.projectManager = "PM";
  sources.jobCaptions.U1 = "Building Permit";

  const JobHeading heading = jobHeading(job_, sources);
  // Four managers and two customers use up all six places, so the captioned "Permit 7" finds no
  // room although it is set.
  const std::array<std::pair<std::string, std::string>, 6> expected{{{"PM:", "Person 1"},
                                                                     {"Superintendent:", "Person 2"},
                                                                     {"Estimator:", "Person 3"},
                                                                     {"Superintendent:", "Person 4"},
                                                                     {"Primary Customer:", "(12) Owner LLC"},
                                                                     {"Secondary Customer:", "(13) Lender"}}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(heading.pairs[i].caption, expected[i].first) << i;
    EXPECT_EQ(heading.pairs[i].value, expected[i].second) << i;
  }

  // A customer number of 0 stands for no second customer. That frees the sixth place, and the
  // job's own captioned field moves into it.
  job_.CustomerID2 = 0;
  const JobHeading fewer = jobHeading(job_, sources);
  EXPECT_EQ(fewer.pairs[5].caption, "Building Permit:");
  EXPECT_EQ(fewer.pairs[5].value, "Permit 7");
}

}  // namespace
}  // namespace vltjc::testing
