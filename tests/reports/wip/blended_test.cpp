// The blended job summary: its figures by hand on two small jobs (balance
// and ledger mode), its page through the summary server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/data/tables/all.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "reportdefs/summary_definition.h"
#include "reports/wip/blended_gathering.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::Decimal;
using vlt::operator""_d;

constexpr std::size_t kM = 0, kL = 1, kS = 2, kE = 3, kG = 4;

// A change order of the job with its detail lines, each a type letter and a
// budget revision; the type stands after the ten characters of the code.
void changeOrder(const std::string& job, const std::string& id, const std::string& status, const Decimal& approved,
                 std::int32_t originated, std::initializer_list<std::pair<char, Decimal>> details) {
  const JCCOHRecord order = vlt::test::aRow(Access_JCCOH)
                                .with(&JCCOHRecord::JobID, job)
                                .with(&JCCOHRecord::ChangeOrderID, id)
                                .with(&JCCOHRecord::Status, status)
                                .with(&JCCOHRecord::Description, "Order " + id)
                                .with(&JCCOHRecord::ApprovedAmt, approved)
                                .with(&JCCOHRecord::OriginationDate, originated)
                                .insert();
  int line = 0;
  for (const auto& [letter, amount] : details)
    vlt::test::aRow(Access_JCCOD)
        .with(&JCCODRecord::COID, order.COID)
        .with(&JCCODRecord::JobID, job)
        .with(&JCCODRecord::ChangeOrderID, id)
        .with(&JCCODRecord::CostCode, fmt::format("{:<10}{}", 100 * ++line, letter))
        .with(&JCCODRecord::BudgetRevisionAmt, amount)
        .insert();
}

void blendedJob(const std::string& id, const std::string& name, const Decimal& original, const Decimal& current,
                const Decimal& billed) {
  vlt::test::aJob(id)
      .named(name)
      .withContract(original)
      .with(&JCHeaderRecord::CurrentContract, current)
      .withBilled(billed)
      .with(&JCHeaderRecord::Active, std::uint8_t{1})
      .insert();
}

// Balance mode, hand-worked:
//   B1 "Bravo One": contract 100,000 as bid, 110,000 with the approved order;
//      billed 60,000; retained 6,000 of which 1,000 reconciled.
//      Lines: 100 M budget 30,000 cost 20,000; 200 L budget 40,000 cost
//      25,000; 300 X (no column) budget 5,000 cost 1,000.
//      CO1 approved 10,000: M 4,000, L 2,000 (already in the lines).
//      CO2 pending, approved amount 8,000: S 5,000 and X 500.
//      CO3 internal (M 1,000) and CO4 rejected (L 9,000) count nowhere.
//   B2 "Alpha Two": no contract, nothing billed; 400 G budget 10,000 cost 12,000.
//   B3 "Charlie Three": contract 50,000, billed 100; 500 E budget 40,000 cost
//      2,000: a loss on what was billed of -1,900 %.
class BlendedSummaryTest : public WipCompany {
 protected:
  BlendedSummaryTest() {
    blendedJob("B1", "Bravo One", 100000_d, 110000_d, 60000_d);
    setRetention("B1", 6000_d, 1000_d);
    vlt::test::aBudgetLine("B1", "100", "M").withBudget(30000_d).withCostToDate(20000_d).insert();
    vlt::test::aBudgetLine("B1", "200", "L").withBudget(40000_d).withCostToDate(25000_d).insert();
    vlt::test::aBudgetLine("B1", "300", "X").withBudget(5000_d).withCostToDate(1000_d).insert();
    changeOrder("B1", "CO1", "Approved", 10000_d, wipDay(2, 1), {{'M', 4000_d}, {'L', 2000_d}});
    changeOrder("B1", "CO2", "Pending", 8000_d, wipDay(3, 1), {{'S', 5000_d}, {'X', 500_d}});
    changeOrder("B1", "CO3", "Internal", 0_d, wipDay(3, 2), {{'M', 1000_d}});
    changeOrder("B1", "CO4", "Rejected", 9000_d, wipDay(3, 3), {{'L', 9000_d}});
    blendedJob("B2", "Alpha Two", 0_d, 0_d, 0_d);
    vlt::test::aBudgetLine("B2", "400", "G").withBudget(10000_d).withCostToDate(12000_d).insert();
    blendedJob("B3", "Charlie Three", 50000_d, 50000_d, 100_d);
    vlt::test::aBudgetLine("B3", "500", "E").withBudget(40000_d).withCostToDate(2000_d).insert();
  }

  static void setRetention(const std::string& job, const Decimal& retained, const Decimal& reconciled) {
    JCHeader.clear();
    JCH.JobID = job;
    ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
    JCH.Retained = retained;
    JCH.RetentionReconciled = reconciled;
    ASSERT_EQ(JCHeader.update(), 0);
  }

  JCLimitsRecord blended(const std::function<void(JCLimitsRecord&)>& change = {}) {
    return saved([&](JCLimitsRecord& d) {
      summary::summaryType(d) = "H";
      d.SELECTEDJOBS = 1;
      d.JobFrom = "B1";
      d.JobTo = "B3";
      if (change) change(d);
    });
  }

  // The jobs' figures as the report gathers them.
  std::vector<BlendedJob> gathered(const JCLimitsRecord& definition, std::initializer_list<const char*> jobs) {
    std::vector<BlendedJob> out;
    inSession([&] {
      for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
               &JCHeader, &JCCost, &GLTrans, &ARInv, &GLFISCAL, &Access_JCCOH, &Access_JCCOD})
        vlt::test::ensureOpen(*file);
      const BlendedGathering gathering(definition);
      for (const char* id : jobs) {
        JCHeader.clear();
        JCH.JobID = id;
        ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0) << id;
        out.push_back(gathering.gather(JCH));
      }
    });
    return out;
  }
};

// Values as two-place texts, so a failure shows them side by side.
std::vector<std::string> text(std::initializer_list<Decimal> values) {
  std::vector<std::string> out;
  for (const Decimal& v : values) out.push_back(v.rescaled(2).toString());
  return out;
}

TEST_F(BlendedSummaryTest, BalanceModeFiguresByHand) {
  const std::vector<BlendedJob> jobs = gathered(blended(), {"B1", "B2", "B3"});
  ASSERT_EQ(jobs.size(), 3u);
  const BlendedFigures& b1 = jobs[0].figures;
  EXPECT_EQ(jobs[0].title, "(B1) Bravo One");
  // The approved order comes off the bid budgets; the pending one goes onto
  // the current ones; the internal and rejected ones count nowhere.
  EXPECT_EQ(text({b1.original[kM], b1.original[kL], b1.original[kS], b1.originalTotal}),
            text({26000_d, 38000_d, 0_d, 64000_d}));
  EXPECT_EQ(text({b1.current[kM], b1.current[kL], b1.current[kS], b1.currentTotal}),
            text({30000_d, 40000_d, 5000_d, 75000_d}));
  // The X line's cost is in the total cost only.
  EXPECT_EQ(text({b1.cost[kM], b1.cost[kL], b1.totalCost, b1.totalRemaining}),
            text({20000_d, 25000_d, 46000_d, 29000_d}));
  EXPECT_EQ(text({b1.currentContract, b1.billed, b1.contractBalance, b1.openRetainage}),
            text({118000_d, 60000_d, 58000_d, 5000_d}));
  EXPECT_EQ(text({b1.originalGp, b1.originalGpp, b1.currentGp, b1.currentGpp}),
            text({36000_d, 36_d, 43000_d, Decimal::parse("36.44").value()}));
  EXPECT_EQ(text({b1.actualGp, b1.actualGpp, b1.remainingGp, b1.remainingGpp}),
            text({14000_d, Decimal::parse("23.33").value(), 29000_d, 50_d}));

  ASSERT_EQ(jobs[0].orders.size(), 2u);
  const BlendedChangeOrder& approved = jobs[0].orders[0];
  EXPECT_EQ(approved.title, "Approved: (CO1) Order CO1");
  EXPECT_EQ(text({approved.contract, approved.types[kM], approved.types[kL], approved.totalCost,
                  approved.grossProfit, approved.gpPercent}),
            text({10000_d, 4000_d, 2000_d, 6000_d, 4000_d, 40_d}));
  const BlendedChangeOrder& pending = jobs[0].orders[1];
  EXPECT_EQ(pending.title, "Pending: (CO2) Order CO2");
  // The X detail is in the order's total only.
  EXPECT_EQ(text({pending.types[kS], pending.totalCost, pending.grossProfit, pending.gpPercent}),
            text({5000_d, 5500_d, 2500_d, Decimal::parse("31.25").value()}));

  // Zero bases give 0 % whatever the gross profit.
  const BlendedFigures& b2 = jobs[1].figures;
  EXPECT_EQ(text({b2.originalGp, b2.currentGp, b2.actualGp, b2.remainingGp}),
            text({-10000_d, -10000_d, -12000_d, 2000_d}));
  EXPECT_EQ(text({b2.originalGpp, b2.currentGpp, b2.actualGpp, b2.remainingGpp}), text({0_d, 0_d, 0_d, 0_d}));
  EXPECT_EQ(b2.cost[kG], 12000_d);
  // A loss far beyond what was billed keeps its whole percent.
  EXPECT_EQ(jobs[2].figures.actualGpp, -1900_d);
  EXPECT_EQ(jobs[2].figures.cost[kE], 2000_d);

  for (const BlendedJob& job : jobs)
    EXPECT_EQ(job.figures.currentGp, job.figures.actualGp + job.figures.remainingGp) << job.jobId;
}

// Ledger mode: cost from the posted ledger rows in the range, billing from
// the invoices in it; the contract is the original plus every order listed,
// and an order originated after the range is neither listed nor backed out.
TEST_F(BlendedSummaryTest, LedgerModeTakesTheRangeAndItsOrders) {
  blendedJob("L1", "Ledger Job", 100000_d, 120000_d, 99999_d);
  const auto m = vlt::test::aBudgetLine("L1", "100", "M").withBudget(50000_d).withCostToDate(77777_d);
  m.insert();
  const auto l = vlt::test::aBudgetLine("L1", "200", "L");
  l.insert();
  changeOrder("L1", "A1", "Approved", 10000_d, wipDay(3, 1), {{'M', 3000_d}});
  changeOrder("L1", "A2", "Approved", 10000_d, wipDay(8, 1), {{'M', 2000_d}});
  changeOrder("L1", "P1", "Pending", 5000_d, wipDay(4, 1), {{'L', 1000_d}});
  vlt::test::aLedgerLine(m).debit(8000_d).on(wipDay(5, 1)).insert();
  vlt::test::aLedgerLine(m).credit(500_d).on(wipDay(5, 2)).insert();
  vlt::test::aLedgerLine(l).debit(2000_d).on(wipDay(7, 15)).insert();     // after the range
  vlt::test::aLedgerLine(m).debit(300_d).on(wipDay(5, 3)).unposted().insert();
  vlt::test::aLedgerLine(m).debit(700_d).on(wipDay(5, 4)).with(&GLTransRecord::CostType, std::string()).insert();
  vlt::test::anARInvoice("L1").dated(wipDay(2, 1)).with(&ARInvRecord::InvoiceAmount, 30000_d).insert();
  vlt::test::anARInvoice("L1").dated(wipDay(3, 1)).with(&ARInvRecord::InvoiceAmount, 5000_d).voided().insert();
  vlt::test::anARInvoice("L1").dated(wipDay(7, 10)).with(&ARInvRecord::InvoiceAmount, 7000_d).insert();

  const std::vector<BlendedJob> jobs = gathered(saved([](JCLimitsRecord& d) {
                                                  summary::summaryType(d) = "H";
                                                  summary::selectDates(d) = 1;
                                                  d.DATEFROM = wipDay(1, 1);
                                                  d.DATETO = wipDay(6, 30);
                                                }),
                                                {"L1"});
  ASSERT_EQ(jobs.size(), 1u);
  const BlendedFigures& f = jobs[0].figures;
  ASSERT_EQ(jobs[0].orders.size(), 2u);
  EXPECT_EQ(jobs[0].orders[0].title, "Approved: (A1) Order A1");
  EXPECT_EQ(jobs[0].orders[1].title, "Pending: (P1) Order P1");
  EXPECT_EQ(text({f.originalContract, f.currentContract, f.billed}), text({100000_d, 115000_d, 30000_d}));
  EXPECT_EQ(text({f.original[kM], f.current[kM], f.current[kL]}), text({47000_d, 50000_d, 1000_d}));
  EXPECT_EQ(text({f.cost[kM], f.cost[kL], f.totalCost}), text({7500_d, 0_d, 7500_d}));
}

// The change orders' cut-off in ledger mode: the "To" date, or the last day
// of the "To" period; an open end, or a period the calendar does not hold,
// cuts off none.
TEST_F(BlendedSummaryTest, LedgerModeCutsOffOrdersAtTheEndOfTheRange) {
  blendedJob("L2", "Cut-off Job", 100000_d, 100000_d, 0_d);
  changeOrder("L2", "A1", "Approved", 10000_d, wipDay(3, 1), {{'M', 3000_d}});
  changeOrder("L2", "A2", "Approved", 10000_d, wipDay(8, 1), {{'M', 2000_d}});
  changeOrder("L2", "P1", "Pending", 5000_d, wipDay(4, 1), {{'L', 1000_d}});
  vlt::test::aRow(GLFISCAL)
      .with(&GLFISCALRecord::FISCALPERIOD, Decimal(6))
      .with(&GLFISCALRecord::PERIODDATE, wipDay(6, 1))
      .with(&GLFISCALRecord::ENDDATE, wipDay(6, 30))
      .insert();
  struct Case {
    const char* what;
    std::function<void(JCLimitsRecord&)> range;
    std::size_t orders;
    Decimal contract;
  };
  const std::vector<Case> cases{
      {"to June 30", [](JCLimitsRecord& d) { summary::selectDates(d) = 1; d.DATEFROM = wipDay(1, 1); d.DATETO = wipDay(6, 30); },
       2, 115000_d},
      {"an open end", [](JCLimitsRecord& d) { summary::selectDates(d) = 1; d.DATEFROM = wipDay(1, 1); }, 3, 125000_d},
      {"to period 6", [](JCLimitsRecord& d) { summary::selectFiscalPeriods(d) = 1; d.FPFROM = 1; d.FPTO = 6; }, 2,
       115000_d},
      {"to a period not in the calendar",
       [](JCLimitsRecord& d) { summary::selectFiscalPeriods(d) = 1; d.FPFROM = 1; d.FPTO = 7; }, 3, 125000_d},
  };
  for (const Case& c : cases) {
    const std::vector<BlendedJob> jobs = gathered(saved([&](JCLimitsRecord& d) {
                                                    summary::summaryType(d) = "H";
                                                    c.range(d);
                                                  }),
                                                  {"L2"});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].orders.size(), c.orders) << c.what;
    EXPECT_EQ(jobs[0].figures.currentContract, c.contract) << c.what;
  }
}

// The page: each job's block in job-name order, its orders under it, and a
// grand block whose percents come from the grand sums.
TEST_F(BlendedSummaryTest, ThePagePrintsEachBlockAndTheGrandTotals) {
  const WipPrint printed = printThroughServer(blended([](JCLimitsRecord& d) { summary::sortByJobName(d) = 1; }));
  ASSERT_TRUE(printed.made) << printed.error;
  EXPECT_THAT(printed.text, HasSubstr("Job Summary Blended Report"));
  const std::vector<std::string> page = lines(printed.text);
  const std::size_t alpha = lineAt(page, "(B2) Alpha Two"), bravo = lineAt(page, "(B1) Bravo One"),
                    charlie = lineAt(page, "(B3) Charlie Three"), grand = lineAt(page, "Grand Totals for All Jobs:");
  EXPECT_LT(alpha, bravo);
  EXPECT_LT(bravo, charlie);
  EXPECT_LT(charlie, grand);
  EXPECT_EQ(lineAt(page, "Approved: (CO1)"), bravo + 1);
  EXPECT_EQ(lineAt(page, "Pending: (CO2)"), bravo + 2);
  EXPECT_THAT(printed.text, Not(HasSubstr("CO3")));
  EXPECT_THAT(printed.text, Not(HasSubstr("Rejected")));
  // Bravo One: contract, materials, labour, subcontract, equipment, general,
  // burden, total, GP, % GP.
  EXPECT_THAT(numbers(page[bravo]), ElementsAre("100000.00", "26000.00", "38000.00", "0.00", "0.00", "0.00", "0.00",
                                                "64000.00", "36000.00", "36.00"));
  EXPECT_THAT(numbers(page[lineAt(page, "-1,900.00%")]), Not(::testing::IsEmpty()));

  // The grand block: original, totals, actual, balance.
  EXPECT_THAT(numbers(page[grand]), ElementsAre("150000.00", "26000.00", "38000.00", "0.00", "40000.00", "10000.00",
                                                "0.00", "114000.00", "36000.00", "24.00"));
  std::size_t total = grand + 1;
  while (total < page.size() && page[total].find("Total:") == std::string::npos) ++total;
  ASSERT_LT(total, page.size());
  EXPECT_THAT(numbers(page[total]), ElementsAre("168000.00", "30000.00", "40000.00", "5000.00", "40000.00",
                                                "10000.00", "0.00", "125000.00", "43000.00", "25.60"));
  const std::size_t actual = lineAt(std::vector<std::string>(page.begin() + static_cast<long>(grand), page.end()),
                                    "Actual:") + grand;
  EXPECT_THAT(numbers(page[actual]), ElementsAre("60100.00", "5000.00", "20000.00", "25000.00", "0.00", "2000.00",
                                                 "12000.00", "0.00", "60000.00", "100.00", "0.17"));
  const std::size_t balance =
      lineAt(std::vector<std::string>(page.begin() + static_cast<long>(grand), page.end()), "Balance to Finish:") +
      grand;
  EXPECT_THAT(numbers(page[balance]), ElementsAre("107900.00", "5000.00", "10000.00", "15000.00", "5000.00",
                                                  "38000.00", "-2000.00", "0.00", "65000.00", "42900.00", "39.76"));
}

// One job prints its block without a grand block.
TEST_F(BlendedSummaryTest, OneJobHasNoGrandBlock) {
  const WipPrint printed = printThroughServer(blended([](JCLimitsRecord& d) { d.JobTo = "B1"; }));
  ASSERT_TRUE(printed.made) << printed.error;
  EXPECT_THAT(printed.text, HasSubstr("(B1) Bravo One"));
  EXPECT_THAT(printed.text, HasSubstr("Balance to Finish:"));
  EXPECT_THAT(printed.text, Not(HasSubstr("Grand Totals")));
}

}  // namespace
}  // namespace vltjc::test
