// The small parts every analysis report uses: ranges with open ends,
// readability bars, export cells and the profit block.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/datetime.h"
#include "reports/analysis/analysis_limits.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/profit_figures.h"
#include "reports/analysis/readability_bars.h"

namespace vltjc::testing {
namespace {

using vlt::Decimal;
using vlt::operator""_d;
using vlt::tables::JCLimitsRecord;

// An end that is left unset is open, for job IDs, customer numbers and dates alike. The same
// record is filled step by step, so each check builds on the fields set before it.
TEST(Ranges, AnOpenToEndHasNoUpperBound) {
  JCLimitsRecord d{};
  d.JobFrom = "200";
  EXPECT_FALSE(jobRange(d).contains("199"));
  EXPECT_TRUE(jobRange(d).contains("200"));
  EXPECT_TRUE(jobRange(d).contains("ZZZZZZZZZZ~"));
  d.JobTo = "300";
  EXPECT_TRUE(jobRange(d).contains("300"));
  // The upper end itself is included, but "3000" sorts after "300" and falls outside.
  EXPECT_FALSE(jobRange(d).contains("3000"));

  d.REFFROM = 5;
  // REFTO is still zero here, which means no limit and not a range that ends at 0.
  EXPECT_TRUE(customerRange(d).contains(100'000'000));
  d.REFTO = 9;
  EXPECT_FALSE(customerRange(d).contains(10));

  // An empty result means that dates are not limited at all, which callers have to tell apart from
  // a range with open ends.
  EXPECT_FALSE(transactionDates(d)) << "dates are not limited";
  d.SELECTEDDATES = 1;
  d.DATEFROM = vlt::date(1, 1, 2024);
  ASSERT_TRUE(transactionDates(d));
  EXPECT_TRUE(transactionDates(d)->contains(vlt::date(12, 31, 2999)));
  EXPECT_FALSE(transactionDates(d)->contains(vlt::date(12, 31, 2023)));

  // The job date limits are kept as Decimal, so the date is converted first. A job without a date,
  // 0, lies below the start and is left out.
  d.JOURNALFROM = Decimal(vlt::date(6, 1, 2024));
  EXPECT_TRUE(jobDateRange(d).contains(vlt::date(6, 1, 2030)));
  EXPECT_FALSE(jobDateRange(d).contains(0));
}

// By default the pattern repeats after six rows, so the seventh and eighth are shaded again. With
// 2 as the third argument, shaded and plain rows alternate. A plain row is an empty optional.
TEST(ReadabilityBars, ShadeThreeBandsThenLeaveThreePlain) {
  ReadabilityBars bars(true, 14155735);
  std::vector<bool> shaded;
  for (int i = 0; i < 8; ++i) shaded.push_back(bars.next().has_value());
  EXPECT_EQ(shaded, (std::vector<bool>{true, true, true, false, false, false, true, true}));
  ReadabilityBars alternate(true, 14155735, 2);
  shaded.clear();
  for (int i = 0; i < 5; ++i) shaded.push_back(alternate.next().has_value());
  EXPECT_EQ(shaded, (std::vector<bool>{true, false, true, false, true}));
  // In hexadecimal 14155735 is D7FFD7, which gives these three colour bytes.
  EXPECT_EQ(*ReadabilityBars(true, 14155735).next(), (vlt::report::Rgb{0xD7, 0xFF, 0xD7}));
  bars.restart();
  EXPECT_TRUE(bars.next().has_value());

  // Either a zero colour or a false first argument turns shading off.
  ReadabilityBars none(true, 0);
  ReadabilityBars unwanted(false, 14155735);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(none.next());
    EXPECT_FALSE(unwanted.next());
  }
}

TEST(ExportCells, KeepRowsAndColumnsWhole) {
  // Tabs part the cells and line breaks part the rows, so inside a text each becomes a blank. The
  // pair \r\n leaves two, and trailing blanks are dropped.
  EXPECT_EQ(exportText("Line one\r\nline\ttwo  "), "Line one  line two");
  EXPECT_EQ(exportAmount(-1234.5_d), "-1,234.50");
  EXPECT_EQ(exportAmount(0_d), "0.00");
  EXPECT_EQ(exportWholePercent(33.5_d), "34");
  EXPECT_EQ(exportProfitPercent(11.11_d), "11.11%");
  // The empty cell keeps its tab, so "c" stays in the third column.
  EXPECT_EQ(exportRow({"a", "", "c"}), "a\t\tc");
}

TEST(ProfitFigures, ContractBudgetBilledAndCost) {
  // Contract 100,000, budget 80,000, billed 50,000, cost to date 45,000,
  // projected 90,000.
  const ProfitFigures p = profitFigures({100000_d, 50000_d, 80000_d, 45000_d, 90000_d});
  // Unbilled is contract less billed, 100,000 - 50,000.
  EXPECT_EQ(p.unbilled.value(), 50000_d);
  EXPECT_EQ(p.grossEstimated.value(), 20000_d);
  // Percent is profit over cost, 20,000 / 80,000 = 25, while margin is profit over the contract,
  // 20,000 / 100,000 = 20.
  EXPECT_EQ(p.percentEstimated.value(), 25_d);
  EXPECT_EQ(p.marginEstimated.value(), 20_d);
  EXPECT_EQ(p.grossActual.value(), 5000_d);
  EXPECT_EQ(p.percentActual.value(), 11.11_d);
  // The actual margin also divides by the contract: 5,000 / 100,000 = 5. Over the 50,000 billed it
  // would be 10.
  EXPECT_EQ(p.marginActual.value(), 5_d);
  EXPECT_EQ(p.grossProjected.value(), 10000_d);
  EXPECT_EQ(p.percentProjected.value(), 11.11_d);
  EXPECT_EQ(p.marginProjected.value(), 10_d);
}

// Contract, budget and both costs are zero, so each percent would divide by zero and must give 0
// instead. The gross profit is still 500.
TEST(ProfitFigures, AZeroBaseGivesZero) {
  const ProfitFigures p = profitFigures({0_d, 500_d, 0_d, 0_d, 0_d});
  EXPECT_EQ(p.grossActual.value(), 500_d);
  for (const Percentage* percent : {&p.percentEstimated, &p.percentActual, &p.percentProjected, &p.marginEstimated,
                                    &p.marginActual, &p.marginProjected})
    EXPECT_EQ(percent->value(), 0_d);
}

}  // namespace
}  // namespace vltjc::testing
