// The trade analysis: its figures on hand-made budget lines (the section,
// the anticipated cost by each field-report method, "Unfinished", the
// complete-job mark); its printer over the small company of
// analysis_fixture.h (method 2: the reported cost at completion), with J2
// given a general-requirements line and both its lines complete, read back
// from the export rows; and the procedure's run, which prints nothing when
// no line is kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/report/page_file.h"
#include "platform/runtime/datetime.h"
#include "platform/suite/data_globals.h"
#include "reports/analysis/trade_analysis.h"
#include "reports/analysis/trade_body.h"
#include "reports/analysis/trade_figures.h"
#include "support/builders.h"
#include "support/driver.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;

// Checks the trade analysis at three depths. The figure tests call the calculating functions
// directly on lines built here in memory, whose original and current budgets are equal. The print
// tests run the printer inside the driver on a saved definition and compare the export rows; the
// run tests start the whole procedure and search the log. Driver work follows one order: start,
// wait, and only then read what the run left behind.
JCCostRecord tradeLine(const char* code, const char* type, vlt::Decimal budget, vlt::Decimal cost, double percent) {
  JCCostRecord line{};
  line.JobID = "J1";
  line.CostCode = code;
  line.CostType = type;
  line.EntryMask = std::string(code) + type;
  line.OriginalBudget = budget;
  line.CurrentBudget = budget;
  line.CostToDate = cost;
  line.PercentComplete = percent;
  return line;
}

// Method 1 projects the total from the percentage: 500 / 0.25 = 2,000, less the 500 spent, leaves
// 1,500; at 30 %, 100 / 0.3 - 100 gives 233.33. Method 2 takes the cost off the reported total,
// 3,000 - 500, and method 3 uses the reported amount as it is. With nothing to work from, each
// falls back to budget less cost, 4,000 - 500 = 3,500. That also avoids a division by 0 %. Under
// method 2 a budget of zero gives 0, not -500.
TEST(TradeFigures, AnticipatedCostFollowsTheFieldReportMethodAndFallsBackToTheBudget) {
  struct Case {
    const char* name;
    int method;
    JCCostRecord line;
    vlt::Decimal reported;  // the total at completion (2) or the additional cost (3)
    bool complete;
    // Compared as text, so a case fixes the decimals as well as the value: "0" and "0.00" would
    // differ.
    const char* anticipated;
  } const cases[] = {
      {"method 1: 500 at 25 %", 1, tradeLine("01000", "L", 4000_d, 500_d, 25), 0_d, false, "1500.00"},
      {"method 1: 0 % falls back", 1, tradeLine("01000", "L", 4000_d, 500_d, 0), 0_d, false, "3500.00"},
      {"method 1: a third rounds to cents", 1, tradeLine("01000", "L", 4000_d, 100_d, 30), 0_d, false, "233.33"},
      {"method 2: reported 3,000", 2, tradeLine("01000", "L", 4000_d, 500_d, 10), 3000_d, false, "2500.00"},
      {"method 2: none reported falls back", 2, tradeLine("01000", "L", 4000_d, 500_d, 10), 0_d, false, "3500.00"},
      {"method 2: no budget either", 2, tradeLine("01000", "L", 0_d, 500_d, 10), 0_d, false, "0"},
      {"method 3: the additional cost", 3, tradeLine("01000", "L", 4000_d, 500_d, 10), 700_d, false, "700.00"},
      {"method 3: past the budget, negative", 3, tradeLine("01000", "L", 400_d, 500_d, 10), 0_d, false, "-100.00"},
      {"another method: nothing", 0, tradeLine("01000", "L", 4000_d, 500_d, 10), 0_d, false, "0"},
      {"a complete job anticipates nothing", 1, tradeLine("01000", "L", 4000_d, 500_d, 25), 0_d, true, "0"},
  };
  for (const Case& c : cases) {
    JCCostRecord line = c.line;
    // Only the field belonging to the case's method is filled, so a figure read from the other
    // method's field would show up as a wrong result.
    line.CostToCompleteReported = c.method == 2 ? c.reported : 0_d;
    line.AddlCostToCompleteReported = c.method == 3 ? c.reported : 0_d;
    EXPECT_EQ(anticipatedCost(line, line.CostToDate, c.method, c.complete).toString(), c.anticipated) << c.name;
  }

  // The committed total and the savings follow: 500 + 1,500 against 4,000.
  TradeRules rules;
  rules.fieldReportMethod = 1;
  // The unposted 100 has to be in before the projection: (400 + 100) / 0.25 = 2,000. Projecting
  // the posted 400 alone would give a total of 1,600.
  const std::optional<TradeRow> row = tradeRow(tradeLine("01000", "L", 4000_d, 400_d, 25), "", 100_d, rules, false);
  // Stops the test here if the line was dropped, since the checks below dereference the optional.
  ASSERT_TRUE(row);
  EXPECT_EQ(row->amounts.jobCosts.value().toString(), "500.00") << "the unposted 100 joins the job cost";
  EXPECT_EQ(row->amounts.committed.value().toString(), "2000.00");
  EXPECT_EQ(row->amounts.savings.value().toString(), "2000.00");
}

// The fees range is tested first, so 09100 of type G counts as a fee while the fees are separate
// and as a general requirement otherwise. Codes compare as text: "0999" is above "09000" and,
// being a prefix of "09999", below the range's end, so it falls inside.
TEST(TradeFigures, SectionsByTheFeesRangeThenTypeG) {
  TradeRules separate;
  separate.separateFees = true;
  separate.feesFrom = "09000";
  separate.feesTo = "09999";
  TradeRules together = separate;
  // The range stays filled in, so this also shows that the flag alone decides whether it is used.
  together.separateFees = false;
  struct Case {
    const char* code;
    const char* type;
    TradeSection separated, joined;
  } const cases[] = {
      {"09100", "G", TradeSection::InsuranceAndFees, TradeSection::General},
      {"01500", "G", TradeSection::General, TradeSection::General},
      {"09100", "L", TradeSection::InsuranceAndFees, TradeSection::Trades},
      {"09999", "S", TradeSection::InsuranceAndFees, TradeSection::Trades},
      {"0999", "S", TradeSection::InsuranceAndFees, TradeSection::Trades},
      {"10000", "S", TradeSection::Trades, TradeSection::Trades},
      {"08999", "M", TradeSection::Trades, TradeSection::Trades},
  };
  for (const Case& c : cases) {
    const JCCostRecord line = tradeLine(c.code, c.type, 100_d, 0_d, 0);
    EXPECT_EQ(tradeSection(line, separate), c.separated) << c.code << " " << c.type;
    EXPECT_EQ(tradeSection(line, together), c.joined) << c.code << " " << c.type;
  }
}

TEST(TradeFigures, UnfinishedKeepsALineOnlyWhileItsCostIsBelowItsAnticipatedCost) {
  TradeRules rules;
  // Method 3 lets each case set the anticipated cost directly. The amounts must be above zero,
  // because zero would fall back to budget less cost.
  rules.fieldReportMethod = 3;
  rules.unfinished = true;
  struct Case {
    vlt::Decimal cost, anticipated;
    bool kept;
  } const cases[] = {{100_d, 100_d, false}, {100_d, 100.01_d, true}, {500_d, 500_d, false}, {0_d, 1_d, true}};
  for (const Case& c : cases) {
    JCCostRecord line = tradeLine("01000", "L", 1000_d, c.cost, 50);
    line.AddlCostToCompleteReported = c.anticipated;
    EXPECT_EQ(tradeRow(line, "", 0_d, rules, false).has_value(), c.kept) << c.cost.toString() << " / " << c.anticipated.toString();
  }
  // Budget 1,000 half spent is dropped: its 500 is not below the 500 to come.
  JCCostRecord half = tradeLine("01000", "L", 1000_d, 500_d, 50);
  // The rules still ask for unfinished lines only; just the method changes, giving 500 / 0.5 - 500
  // = 500.
  rules.fieldReportMethod = 1;
  EXPECT_FALSE(tradeRow(half, "", 0_d, rules, false).has_value());
}

TEST(TradeFigures, OneLineBelowOneHundredPercentUnmarksTheJob) {
  std::vector<JCCostRecord> lines{tradeLine("01000", "L", 1_d, 1_d, 100), tradeLine("02000", "M", 1_d, 1_d, 100)};
  EXPECT_TRUE(tradeJobComplete(lines));
  lines[1].PercentComplete = 99.99;
  EXPECT_FALSE(tradeJobComplete(lines));
  // A job without lines counts as complete, as no line speaks against it.
  EXPECT_TRUE(tradeJobComplete({}));
  // A contract of zero gives a margin of 0.00 instead of a division by zero; otherwise 2,500 /
  // 100,000 is 2.50 %.
  EXPECT_EQ(tradeProfitMargin(2500_d, 0_d).toString(), "0.00");
  EXPECT_EQ(tradeProfitMargin(2500_d, 100000_d).toString(), "2.50");
}

class TradePrintTest : public AnalysisTest {
 protected:
  // The base class is constructed first, so its company is already there to add to. The new line
  // goes in before the loop, which therefore marks it complete along with J2's existing one.
  TradePrintTest() {
    vlt::test::aBudgetLine("J2", "210", "G", "").withBudget(500_d).withCostToDate(100_d).insert();
    vlt::test::ensureOpen(JCCost);
    // Clearing the record leaves the rest of the key blank, so that setFrom begins at J2's first
    // line and not at a position left by earlier work.
    JCCost.clear();
    JCC.JobID = "J2";
    // The key order runs on into other jobs, so the loop has to check the job after each
    // successful read.
    if (JCCost.setFrom(JCCost.KEYJOBCODETYPE) == 0)
      while (JCCost.next() == 0 && JCC.JobID == "J2") {
        JCC.PercentComplete = 100;
        // A non-fatal check is needed here: GoogleTest's ASSERT macros return from the function
        // and cannot be used in a constructor.
        EXPECT_EQ(JCCost.update(), 0);
      }
  }

  class NoCancel final : public WalkProgress {
   public:
    // Lets the walk run through to the last job.
    bool goOn() override { return true; }
    void show(int) override {}
  };

  // The export rows of the definition, printed on the printer.
  std::vector<std::string> exported(const JCLimitsRecord& d) {
    std::vector<std::string> rows;
    vlt::testing::must(driver_.start([&] {
      vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
      if (!folder) throw std::runtime_error(folder.error().message);
      AnalysisModule module;
      TradePrinter printer(module);
      vlt::report::Report report(TradePrinter::setup(), folder->path());
      printer.addBands(report);
      // A named local, because print works on its inputs member and the object has to last through
      // that call.
      const RunInputs given(d, PrintOptions{});
      NoCancel progress;
      EXPECT_TRUE(printer.print(report, given.inputs, rows, progress));
      if (vlt::Result<void> finished = report.finish(); !finished) throw std::runtime_error(finished.error().message);
    }));
    vlt::testing::must(driver_.wait());
    return rows;
  }
};

TEST_F(TradePrintTest, PrintsEachJobsSectionsWithTheirTotalsAndTheCompleteMark) {
  // The pending 700 appears only on its own row; the line's Revisions column stays at 0.00.
  addChangeOrder("J1", "120LA", "CO1", "Pending", 700_d, vlt::date(3, 1, 2024));
  const std::vector<std::string> rows = exported(savedAnalysis('M', [](JCLimitsRecord& d) {
    d.DETAILSUMMARY = "S";  // the last job's open section closes all the same
    // Turns on the separate fees section for codes 130 to 139, which moves 130SA out of the
    // trades.
    d.SELECTEDACCOUNTS = 1;
    d.AccountFrom = "130";
    d.AccountTo = "139";
    d.CHANGEORDERDETAIL = 1;
  }));
  // Anticipated is the reported total less the cost: for 120LA, 30,000 - 15,000 = 15,000, and
  // savings are 25,000 - 30,000 = -5,000. J1's total adds the trades' 65,000 and the fee line's
  // 15,000 to 80,000. J2 is complete, so its lines anticipate nothing and its savings are 10,500 -
  // 2,100 = 8,400. A section without lines is left out, as J1's general requirements are.
  const std::vector<std::string> expected = {
      "Test Company", "Job Cost Trade Analysis", "",
      "J1  Alpha Tower\t\t",
      "\tTrades\t\t\tEstimate\t\t\tCommitted Cost\t\tSavings (+)",
      "Cost Code\tDescription\tContractor\tOriginal\tRevisions\tTotal\tJob Cost\tAnticipated\tTotal\tOverrun (-)",
      "120LA\tWork 120L\t\t25,000.00\t0.00\t25,000.00\t15,000.00\t15,000.00\t30,000.00\t-5,000.00",
      // Every line of code 120 lists its change orders, whatever their status.
      "\tC/O: CO1 Order CO1    Pending\t\t\t700.00",
      "121MB\tWork 121M\t\t40,000.00\t0.00\t40,000.00\t10,000.00\t30,000.00\t40,000.00\t0.00",
      "\t\tTrade Totals:\t65,000.00\t0.00\t65,000.00\t25,000.00\t45,000.00\t70,000.00\t-5,000.00",
      "\tInsurance and Fees",
      "130SA\tWork 130S\tAce Subcontracting\t15,000.00\t0.00\t15,000.00\t20,000.00\t0.00\t20,000.00\t-5,000.00",
      "Alpha Tower Job Totals:\t\t\t80,000.00\t0.00\t80,000.00\t45,000.00\t45,000.00\t90,000.00\t-10,000.00",
      "\t\tProfit as a Percent of Final Contract: -10.00%", "", "",
      "J2  Beta Plaza\t\tJob has been marked as complete",
      "\tTrades\t\t\tEstimate\t\t\tCommitted Cost\t\tSavings (+)",
      "Cost Code\tDescription\tContractor\tOriginal\tRevisions\tTotal\tJob Cost\tAnticipated\tTotal\tOverrun (-)",
      "200L\tWork 200L\t\t10,000.00\t0.00\t10,000.00\t2,000.00\t0.00\t2,000.00\t8,000.00",
      "\t\tTrade Totals:\t10,000.00\t0.00\t10,000.00\t2,000.00\t0.00\t2,000.00\t8,000.00",
      "\tGeneral Requirements\t\t\tEstimate\t\t\tCommitted Cost\t\tSavings (+)",
      "Cost Code\tDescription\tContractor\tOriginal\tRevisions\tTotal\tJob Cost\tAnticipated\tTotal\tOverrun (-)",
      "210G\t\t\t500.00\t0.00\t500.00\t100.00\t0.00\t100.00\t400.00",
      "\t\tGeneral Requirements Totals:\t500.00\t0.00\t500.00\t100.00\t0.00\t100.00\t400.00",
      "Beta Plaza Job Totals:\t\t\t10,500.00\t0.00\t10,500.00\t2,100.00\t0.00\t2,100.00\t8,400.00",
      "\t\tProfit as a Percent of Final Contract: 16.80%", "", ""};
  EXPECT_EQ(rows, expected);
}

class TradeRunTest : public AnalysisTest {
 protected:
  // Runs the procedure on the saved definition; true when it printed
  // nothing (the nothing-to-print notice).
  bool printsNothing(const JCLimitsRecord& d) {
    // Without this, a notice logged by an earlier call in the same test would count for this run.
    log_.clear();
    vlt::testing::must(driver_.start([&] {
      // The procedure receives only the module, so the definition's number reaches it through this
      // global, as text, and has to be set before the call.
      vlt::suite::REPORTFILTER() = std::to_string(d.LimitID);
      AnalysisModule module;
      PrintTradeAnalysis(module);
    }));
    vlt::testing::must(driver_.wait());
    return std::any_of(log_.begin(), log_.end(),
                       [](const std::string& line) { return line.find("Nothing to") != std::string::npos; });
  }
};

TEST_F(TradeRunTest, ADefinitionThatKeepsNoLinePrintsNothing) {
  // The same data and detail setting do print here, so the silence in the next check comes from
  // the category alone.
  EXPECT_FALSE(printsNothing(savedAnalysis('M', [](JCLimitsRecord& d) { d.DETAILSUMMARY = "D"; })));
  EXPECT_TRUE(printsNothing(savedAnalysis('M', [](JCLimitsRecord& d) {
    d.DETAILSUMMARY = "D";
    d.COMPLETEINPROCESS = "Z";  // a category no job has
  })));
}

}  // namespace
}  // namespace vltjc::testing
