// The open-jobs costs and incomes report: which column a cost code feeds,
// the overhead and totals, the figures of a job in both modes, and its page
// through the summary server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/tables/all.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "reportdefs/summary_definition.h"
#include "reports/wip/open_jobs_gathering.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using vlt::Decimal;
using vlt::operator""_d;

// Zero-based positions in the amounts and hours arrays. Positions 0 to 11 hold costs; overhead,
// total, invoice and net follow at 12 to 15, as the sixteen expected cells further down show.
constexpr std::size_t kFieldST = 6, kFieldDT = 8, kRaw = 9, kDirect = 10, kSub = 11;

// An empty optional means that the code feeds no column. The cases vary one part of a code at a
// time: 400XY4000 shows that the two letters may differ, 101MO1000 that a changed third digit
// drops out, and trailing blanks on S-5031000 make no difference. A free tenth character holds for
// 100MO1000Z but not for 800MO8000X.
TEST(OpenJobsColumns, CostCodesFeedTheirColumns) {
  const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases{
      {"800MO8000", 0},         {"800MO8001", 1},        {"800MO8002", 2},
      {"700MO7000", 3},         {"700MO7002", 5},        {"100MO1000", kFieldST},
      {"400XY4000", kFieldST},  {"200AB2002", kFieldDT}, {"100MO1001", 7},
      {"0000000000", kFieldST}, {"100MO1000Z", kFieldST},  // the tenth character is free
      {"500MO5000", {}},        {"100MO2000", {}},       {"101MO1000", {}},
      {"800MO8000X", {}},       {"100MO1003", {}},       {"M-5011000", kRaw},
      {"O-5250000", kDirect},   {"M-5141000", kDirect},  {"S-5031000", kSub},
      {"S-5031000  ", kSub},    {"S-50310", {}},         {"", {}},
  };
  // The code is printed in quotes so that an empty one, or one with trailing blanks, can be told
  // apart in a failure message.
  for (const auto& [code, column] : cases) EXPECT_EQ(openJobsColumn(code), column) << '"' << code << '"';
}

// Columns that are not listed keep the value a new OpenJobsFigures gives them, and a column listed
// twice keeps the last amount. Overhead, total and net are left for close() to fill.
OpenJobsFigures withCosts(std::initializer_list<std::pair<std::size_t, Decimal>> costs, const Decimal& invoice) {
  OpenJobsFigures f;
  for (const auto& [column, amount] : costs) f.amounts[column] = amount;
  f.amounts[kOpenJobsInvoice] = invoice;
  return f;
}

// Rounding happens once, on the summed overhead. In the first case 1,000 x 15 % + 333.33 x 7 % =
// 173.3331 is stored as 173.33, the total is 1,333.33 + 173.33 = 1,506.66 and the net is 2,000 -
// 1,506.66 = 493.34. In the second, two products of 0.005 add up to 0.01; rounding each one up
// first would give 0.02.
TEST(OpenJobsOverhead, SummedExactAndStoredOnce) {
  struct Case {
    const char* what;
    OpenJobsFigures figures;
    OverheadPercentages percentages;
    Decimal overhead, total, net;
  };
  OverheadPercentages fifteenAndSeven{};
  // A percentage applies to the cost column with the same index, so entry 9 works on the 333.33
  // placed in column 9.
  fifteenAndSeven[0] = 15;
  fifteenAndSeven[9] = 7;
  OverheadPercentages tens{};
  tens[0] = tens[1] = 10;
  OverheadPercentages hundredOnTwelve{};
  hundredOnTwelve[11] = 100;
  const std::vector<Case> cases{
      {"150 + 23.3331", withCosts({{0, 1000_d}, {9, Decimal::parse("333.33").value()}}, 2000_d), fifteenAndSeven,
       Decimal::parse("173.33").value(), Decimal::parse("1506.66").value(), Decimal::parse("493.34").value()},
      {"two products of 0.005",
       withCosts({{0, Decimal::parse("0.05").value()}, {1, Decimal::parse("0.05").value()}}, 0_d), tens,
       Decimal::parse("0.01").value(), Decimal::parse("0.11").value(), Decimal::parse("-0.11").value()},
      {"100 % doubles its column", withCosts({{11, 400_d}, {3, 50_d}}, 1000_d), hundredOnTwelve, 400_d, 850_d, 150_d},
      {"no percentages", withCosts({{2, 10_d}, {10, 5_d}}, 0_d), {}, 0_d, 15_d, -15_d},
  };
  // Each case is taken by value because close() writes its results into the figures, and the table
  // is const.
  for (Case c : cases) {
    c.figures.close(c.percentages);
    EXPECT_EQ(c.figures.amounts[kOpenJobsOverhead], c.overhead) << c.what;
    EXPECT_EQ(c.figures.amounts[kOpenJobsTotal], c.total) << c.what;
    EXPECT_EQ(c.figures.amounts[kOpenJobsNet], c.net) << c.what;
  }
}

// O1: field labour ST 100MO1000 (cost 1,000, 10 hours; budget 2,000, 20
// hours), subcontract S-5031000 (cost 500; budget 800), and 999ZZ9999,
// which feeds no column (cost 5,000). Billed 1,200, contract 4,000. OP1 is
// 10 %, OP7 (field labour ST) 20 %, OP12 50 %.
// O2: no budget lines, billed 500, contract 900.
class OpenJobsTest : public WipCompany {
 protected:
  OpenJobsTest() {
    vlt::test::aJob("O1").named("Open One").withContract(4000_d).withBilled(1200_d).insert();
    // field_ has its initializer run before this body, so the line can be completed here and the
    // ledger test can later attach rows to the same builder.
    field_.withBudget(2000_d).withUnitBudget(20_d).withCostToDate(1000_d).withUnitsToDate(10_d).insert();
    vlt::test::aBudgetLine("O1", "S-5031000", "S").withBudget(800_d).withCostToDate(500_d).insert();
    vlt::test::aBudgetLine("O1", "999ZZ9999", "L").withBudget(9000_d).withCostToDate(5000_d).insert();
    vlt::test::aJob("O2").named("Open Two").withContract(900_d).withBilled(500_d).insert();
  }

  // `change` runs after the values set here, so a test can replace any of them, such as the job
  // range, and keep the rest.
  JCLimitsRecord openJobs(const std::function<void(JCLimitsRecord&)>& change = {}) {
    return saved([&](JCLimitsRecord& d) {
      summary::summaryType(d) = "F";
      // The range keeps the fixture's own W jobs off the printed page. gathered() fetches O1 and
      // O2 by key itself.
      d.SELECTEDJOBS = 1;
      d.JobFrom = "O1";
      d.JobTo = "O2";
      // Twelve slots of three digits: 3 + 15 + 3 + 12 + 3 = 36 characters. 010 is slot 0, five
      // zero slots follow, 020 is slot 6 (kFieldST), four zero slots follow, and 050 is slot 11
      // (kSub). Adding or dropping one digit would shift every later percentage.
      summary::overheadPercentages(d) = "010" + std::string(15, '0') + "020" + std::string(12, '0') + "050";
      if (change) change(d);
    });
  }

  // Runs the gathering without the server or a page. One OpenJobsGathering handles both jobs in
  // turn, so amounts of O1 left behind would show up in O2.
  std::vector<OpenJobsRow> gathered(const JCLimitsRecord& definition) {
    std::vector<OpenJobsRow> out;
    inSession([&] {
      for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCHeader, &JCCost, &GLTrans})
        vlt::test::ensureOpen(*file);
      const OpenJobsGathering gathering(definition);
      for (const char* id : {"O1", "O2"}) {
        JCHeader.clear();
        JCH.JobID = id;
        // A fatal assertion in a lambda leaves only the lambda. The vector then comes back short,
        // which is why the callers assert its size before they index it.
        ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0) << id;
        out.push_back(gathering.gather(JCH));
      }
    });
    return out;
  }

  vlt::test::BudgetLineBuilder field_ = vlt::test::aBudgetLine("O1", "100MO1000", "L");
};

// Brings every amount to two places first, so that a plain zero compares as "0.00" and the text
// does not depend on the scale a calculation left.
std::vector<std::string> cells(const std::array<Decimal, kOpenJobsColumns>& amounts) {
  std::vector<std::string> out;
  for (const Decimal& a : amounts) out.push_back(a.rescaled(2).toString());
  return out;
}

TEST_F(OpenJobsTest, BalanceModeFromTheBudgetLinesAndTheJob) {
  const std::vector<OpenJobsRow> rows = gathered(openJobs());
  ASSERT_EQ(rows.size(), 2u);
  const OpenJobsRow& o1 = rows[0];
  // Overhead: 1,000 x 20 % + 500 x 50 % = 450; the unmatched line is nowhere.
  EXPECT_THAT(cells(o1.toDate.amounts),
              ElementsAre("0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "1000.00", "0.00", "0.00", "0.00", "0.00",
                          "500.00", "450.00", "1950.00", "1200.00", "-750.00"));
  // The same percentages work on the budgets: 2,000 x 20 % + 800 x 50 % = 800 overhead, a total of
  // 2,000 + 800 + 800 = 3,600, and a net of 4,000 - 3,600 = 400.
  EXPECT_THAT(cells(o1.estimated.amounts),
              ElementsAre("0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "2000.00", "0.00", "0.00", "0.00", "0.00",
                          "800.00", "800.00", "3600.00", "4000.00", "400.00"));
  EXPECT_EQ(o1.toDate.hours[kFieldST], 10_d);
  EXPECT_EQ(o1.estimated.hours[kFieldST], 20_d);
  // A job without lines: only its invoice amounts and net incomes.
  const OpenJobsRow& o2 = rows[1];
  EXPECT_EQ(o2.toDate.amounts[kOpenJobsTotal], 0_d);
  EXPECT_EQ(o2.toDate.amounts[kOpenJobsNet], 500_d);
  EXPECT_EQ(o2.estimated.amounts[kOpenJobsNet], 900_d);
}

// Ledger mode: the line's posted rows in the range, a debit adding and a
// credit subtracting (hours alike); the income line's every row, a credit
// adding.
TEST_F(OpenJobsTest, LedgerModeFromTheLinesRowsAndTheIncomeLine) {
  vlt::test::aLedgerLine(field_).debit(300_d).units(3_d).on(wipDay(3, 1)).insert();
  vlt::test::aLedgerLine(field_).credit(100_d).units(1_d).on(wipDay(3, 2)).insert();
  vlt::test::aLedgerLine(field_).debit(50_d).units(1_d).on(wipDay(9, 1)).insert();  // after the range
  vlt::test::aLedgerLine(field_).debit(70_d).units(1_d).on(wipDay(3, 3)).unposted().insert();
  // The debit of 100 is dated after the range on purpose: it must still reduce the invoice amount.
  for (const auto& [amount, credit, day] :
       std::vector<std::tuple<Decimal, bool, std::int32_t>>{{800_d, true, wipDay(2, 1)}, {100_d, false, wipDay(9, 9)}}) {
    auto income = vlt::test::anIncomeLine("O1")
                      .with(&GLTransRecord::SubsidiaryCode, std::string("O1        0000000000"))
                      .on(day);
    (credit ? income.credit(amount) : income.debit(amount)).insert();
  }
  const std::vector<OpenJobsRow> rows = gathered(openJobs([](JCLimitsRecord& d) {
    // Selecting dates is what moves the to-date figures from the stored balances to the ledger
    // rows.
    summary::selectDates(d) = 1;
    d.DATEFROM = wipDay(1, 1);
    d.DATETO = wipDay(6, 30);
  }));
  ASSERT_EQ(rows.size(), 2u);
  const OpenJobsRow& o1 = rows[0];
  // 300 - 100 = 200, and 3 - 1 = 2 hours. The 50 of September lies after the range and the 70 is
  // unposted, so neither counts, and the line's stored cost of 1,000 is not used.
  EXPECT_EQ(o1.toDate.amounts[kFieldST], 200_d);
  EXPECT_EQ(o1.toDate.hours[kFieldST], 2_d);
  EXPECT_EQ(o1.toDate.amounts[kSub], 0_d);  // no rows of its own
  // 800 credit less 100 debit, in place of the 1,200 billed on the job. O2 has no income rows, so
  // its 500 billed likewise gives way to 0 below.
  EXPECT_EQ(o1.toDate.amounts[kOpenJobsInvoice], 700_d);
  // The estimated side still comes from the budget line; the dates do not touch it.
  EXPECT_EQ(o1.estimated.amounts[kFieldST], 2000_d);
  EXPECT_EQ(rows[1].toDate.amounts[kOpenJobsInvoice], 0_d);
}

TEST_F(OpenJobsTest, ThePageShowsThePercentagesAndEachJob) {
  const WipPrint printed = printThroughServer(openJobs());
  ASSERT_TRUE(printed.made) << printed.error;
  EXPECT_THAT(printed.text, HasSubstr("Open Jobs - Costs and Incomes Report"));
  const std::vector<std::string> page = lines(printed.text);
  const std::size_t overheads = lineAt(page, "Overheads:");
  // lineAt() returns the page size when it finds nothing, so the index is checked before it is
  // used.
  ASSERT_LT(overheads, page.size());
  EXPECT_THAT(page[overheads], HasSubstr("(10%)"));
  EXPECT_THAT(page[overheads], HasSubstr("(20%)"));
  EXPECT_THAT(page[overheads], HasSubstr("(50%)"));
  const std::size_t o1 = lineAt(page, "Open One");
  ASSERT_LT(o1 + 4, page.size());
  // The first such line belongs to O1. numbers() removes the grouping, so the sixteen values can
  // be compared with the same texts as in the balance test.
  EXPECT_THAT(numbers(page[lineAt(page, "Costs-to-Date")]),
              ElementsAre("0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "1000.00", "0.00", "0.00", "0.00", "0.00",
                          "500.00", "450.00", "1950.00", "1200.00", "-750.00"));
  EXPECT_THAT(printed.text, HasSubstr("Open Two"));
}

// With no job selected the page holds the headings alone: a batch run says
// that nothing matched and makes no PDF of it.
TEST_F(OpenJobsTest, NoJobMakesNoPdfAndSaysSo) {
  const WipPrint printed = printThroughServer(openJobs([](JCLimitsRecord& d) {
    d.JobFrom = "X1";
    d.JobTo = "X9";
  }));
  EXPECT_FALSE(printed.made);
  EXPECT_THAT(printed.error, HasSubstr("printed nothing, so no PDF was made"));
}

}  // namespace
}  // namespace vltjc::test
