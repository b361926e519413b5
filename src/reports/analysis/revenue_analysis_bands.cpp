// The Cost vs. Revenue analysis' page: portrait letter with half-inch
// margins, 7.5 inches of body in Arial Narrow 8 point (positions as
// band_layout.h). Nine columns: cost code, description, the two budgets,
// cost and revenue to date, Cost %, Profit and Profit %.
#include "platform/report/report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/revenue_analysis_body.h"

namespace vltjc {

namespace revenue_page {

using namespace layout::page;

// Each column is a left edge and a width, with a gap of 9 to 11 units before the next: the code
// column ends at 770 and the description starts at 781. Widening one means moving those to its
// right; the last ends at 7329.
constexpr Column kCode{0, 770};
constexpr Column kDescription{781, 1500};
constexpr Column kOriginal{2290, 752};
constexpr Column kCurrent{3052, 761};
constexpr Column kCost{3823, 792};
constexpr Column kRevenue{4625, 823};
constexpr Column kCostPercent{5458, 511};
constexpr Column kProfit{5979, 740};
constexpr Column kProfitPercent{6729, 600};
// Subtotal rows use these two in place of the code and description columns. They end at 1985,
// clear of the first figure at 2290.
constexpr Column kCaption{0, 1375};
constexpr Column kSubtotalWord{1385, 600};

constexpr const char* kRevenueMoney = "N-18_.2";
constexpr const char* kRevenuePercentPicture = "n-9.1~%~";

// Passed as a function to both the page header and the extended heading band, so the two show the
// same columns; y and prefix let each place and name its own set.
void addRevenueHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  const HeadingRow under(band, y, prefix, font);
  under("code", kCode, "Cost Code", Align::Left);
  under("description", kDescription, "Description", Align::Left);
  under("original", kOriginal, "Original Budget", Align::Right);
  under("current", kCurrent, "Current Budget", Align::Right);
  under("cost", kCost, "Cost To-Date", Align::Right);
  under("revenue", kRevenue, "Revenue To-Date", Align::Right);
  under("costPercent", kCostPercent, "Cost %", Align::Right);
  under("profit", kProfit, "Profit", Align::Right);
  under("profitPercent", kProfitPercent, "Profit %", Align::Right);
  // The rule lies 10 units under the heading row, so a band taking these headings needs at least
  // kRow + 10 below y.
  band.add(Control::line(prefix + "rule", {0, y + kRow + 10, kWidth, 0}));
}

// The seven figures of a level in columns 3 to 9.
void addRevenueSums(Band& band, int y, const RevenueSums& s, LossPercent loss) {
  // The controls keep a reference to the sums and read them when asked for their value, so the
  // bands can be built before any line is added. The sums passed in must therefore outlive the
  // band; a temporary would not do.
  band.add(layout::amount(
      "original", kOriginal, y, [&s] { return s.original.value(); }, kRevenueMoney));
  band.add(layout::amount(
      "current", kCurrent, y, [&s] { return s.current.value(); }, kRevenueMoney));
  band.add(layout::amount(
      "cost", kCost, y, [&s] { return s.costToDate.value(); }, kRevenueMoney));
  band.add(layout::amount(
      "revenue", kRevenue, y, [&s] { return s.revenue.value(); }, kRevenueMoney));
  // The loss rule is captured by value because the parameter is gone once this function returns.
  band.add(layout::amount(
      "costPercent", kCostPercent, y, [&s, loss] { return s.percents(loss).cost; }, kRevenuePercentPicture));
  band.add(layout::amount(
      "profit", kProfit, y, [&s, loss] { return s.percents(loss).profit.value(); }, kRevenueMoney));
  band.add(layout::amount(
      "profitPercent", kProfitPercent, y, [&s, loss] { return s.percents(loss).profitPercent; },
      kRevenuePercentPicture));
}

// Serves both series levels. The caption comes in as a Text, so the group's description is looked
// up when needed and not fixed while the band is built.
Band revenueSubtotal(AnalysisBand which, Text caption, const RevenueSums& s) {
  Band band(std::string(bandName(which)), kRow);
  band.add(layout::text("caption", at(kCaption, 0), std::move(caption)));
  band.add(layout::caption("subtotal", at(kSubtotalWord, 0), "Subtotal:"));
  addRevenueSums(band, 0, s, LossPercent::Zero);
  return band;
}

}  // namespace revenue_page


vlt::report::ReportSetup RevenueAnalysisBody::setup() const { return analysisPageSetup(); }

// Controls added from here read the state and this body through references, so both must stay in
// place while the report is in use.
void RevenueAnalysisBody::addBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace revenue_page;
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addTotalBands(report, state);
}

void RevenueAnalysisBody::addHeader(vlt::report::Report& report, const AnalysisState& state) {
  using namespace revenue_page;
  setHeadedPageHeader(report, state, std::string(kRevenueTitle), addRevenueHeadings, 490 + kRow);
}

void RevenueAnalysisBody::addJobBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace revenue_page;
  addRuledJobTitle(report, state, kUnderlinedJobTitle);
  addExtendedHeadingBand(report, state, addRevenueHeadings, 9 * kRow + 60);
}

void RevenueAnalysisBody::addLineBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace revenue_page;
  // lineBand() returns this same constant, which ties a budget line to this band; a new name has
  // to reach both.
  Band line(std::string(kRevenueLineBand), kRow);
  line.add(layout::text("code", at(kCode, 0), [&state] { return state.costCodeDisplay; }));
  line.add(layout::text("description", at(kDescription, 0), [&state] { return state.line.Description.str(); }));
  line.add(layout::amount(
      "original", kOriginal, 0, [&state] { return state.line.OriginalBudget.value(); }, kRevenueMoney));
  line.add(layout::amount(
      "current", kCurrent, 0, [&state] { return state.line.CurrentBudget.value(); }, kRevenueMoney));
  line.add(layout::amount(
      "cost", kCost, 0, [this] { return line_.costToDate.value(); }, kRevenueMoney));
  line.add(layout::amount(
      "revenue", kRevenue, 0, [this] { return line_.revenue.value(); }, kRevenueMoney));
  // Copied into the three controls below, so it may hold only what outlives this function, here
  // the body itself. Each call works from the current line: a cost of 800 against a revenue of
  // 1000 gives Cost % 80, Profit 200 and Profit % 25.
  const auto percents = [this] {
    return revenuePercents(line_.costToDate.value(), line_.revenue.value(), LossPercent::Zero);
  };
  line.add(layout::amount(
      "costPercent", kCostPercent, 0, [percents] { return percents().cost; }, kRevenuePercentPicture));
  line.add(layout::amount(
      "profit", kProfit, 0, [percents] { return percents().profit.value(); }, kRevenueMoney));
  line.add(layout::amount(
      "profitPercent", kProfitPercent, 0, [percents] { return percents().profitPercent; }, kRevenuePercentPicture));
  report.addBand(std::move(line));

  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(layout::caption("label", {0, 0, 200, kRow}, "C/O:"));
  // Label and id together end at 768, inside the code column's 770.
  change.add(layout::text("id", {208, 0, 560, kRow}, [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  change.add(layout::text("description", {kDescription.x, 0, 1500, kRow},
                          [&state] { return state.changeOrder.order.Description.str(); }));
  // Starts at 2490 and ends at 3040, just short of the amount at 3052.
  change.add(layout::text("status", {kOriginal.x + 200, 0, 550, kRow},
                          [&state] { return state.changeOrder.order.Status.str(); }));
  // The revision stands under Current Budget, the column it has in the export as well.
  change.add(layout::amount(
      "amount", kCurrent, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); }, kRevenueMoney));
  report.addBand(std::move(change));
}

void RevenueAnalysisBody::addTotalBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace revenue_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // Runs from the first figure column to the right edge, leaving the caption side open.
  addGroupLine(report, kOriginal.x, kWidth - kOriginal.x);

  // The three leading blanks indent the second level's caption under the first level's.
  report.addBand(revenueSubtotal(
      AnalysisBand::SecondTotals, [&state] { return "   " + state.lastGroupDescription2; }, second_));
  report.addBand(revenueSubtotal(
      AnalysisBand::FirstTotals, [&state] { return state.lastGroupDescription; }, first_));

  Band group(std::string(bandName(AnalysisBand::GroupCodeTotals)), kRow);
  // Ends at 2192, before the figures begin at 2290.
  group.add(layout::text("caption", {292, 0, 1900, kRow}, [&state] { return state.groupTotalString; }));
  addRevenueSums(group, 0, groupCode_, LossPercent::Zero);
  report.addBand(std::move(group));

  // A cost type's row: its sums in the level's columns; the row's revenue
  // and profit are its own.
  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  // Indented 104 units further than the group code's caption and ends at 2286, only 4 short of the
  // figures, so it has no room to grow.
  type.add(layout::text("caption", {396, 0, 1890, kRow}, [&state] { return state.costTypeCaption; }));
  // Looks the sums up on each read, because the state's cost type changes from row to row. Passing
  // them to addRevenueSums() would tie the band to whichever type was current when it was built.
  // The explicit return type keeps this a reference; without it each read would copy the sums.
  const auto typeOf = [this, &state]() -> const RevenueSums& { return typeSums(state.costType); };
  type.add(layout::amount(
      "original", kOriginal, 0, [typeOf] { return typeOf().original.value(); }, kRevenueMoney));
  type.add(layout::amount(
      "current", kCurrent, 0, [typeOf] { return typeOf().current.value(); }, kRevenueMoney));
  type.add(layout::amount(
      "cost", kCost, 0, [typeOf] { return typeOf().costToDate.value(); }, kRevenueMoney));
  type.add(layout::amount(
      "revenue", kRevenue, 0, [typeOf] { return typeOf().revenue.value(); }, kRevenueMoney));
  type.add(layout::amount(
      "costPercent", kCostPercent, 0, [typeOf] { return typeOf().percents(LossPercent::Zero).cost; },
      kRevenuePercentPicture));
  type.add(layout::amount(
      "profit", kProfit, 0, [typeOf] { return typeOf().percents(LossPercent::Zero).profit.value(); },
      kRevenueMoney));
  type.add(layout::amount(
      "profitPercent", kProfitPercent, 0, [typeOf] { return typeOf().percents(LossPercent::Zero).profitPercent; },
      kRevenuePercentPicture));
  report.addBand(std::move(type));

  // The figures start at 40, under the double rule at 0 and 20, which leaves 10 units below them
  // in this height.
  Band job(std::string(bandName(AnalysisBand::JobTotals)), kRow + 50);
  job.add(Control::line("rule1", {1771, 0, kWidth - 1771, 0}));
  job.add(Control::line("rule2", {1771, 20, kWidth - 1771, 0}));
  // Only the captions are bold; the figures keep the report's font.
  job.add(layout::text("jobName", {0, 40, 1270, kRow}, [&state] { return state.lastJobDescription; }).withFont(strong));
  job.add(layout::caption("caption", {1281, 40, 1000, kRow}, "Job Totals:").withFont(strong));
  // Job and grand totals take the Negative rule where the rows above take Zero. exportBand() makes
  // the same choice level by level, so page and export agree only while both are changed together.
  addRevenueSums(job, 40, job_, LossPercent::Negative);
  report.addBand(std::move(job));

  // endJob() sets this block anew for each job, so the band depends on the member itself and not
  // on its contents at this point.
  addJobContractBand(report, jobBlock_, "Original Contract", "n-14_.2");

  // Shared by the two closing bands so their totals rows cannot drift apart. Capturing locals by
  // reference is sound because it is called only within this function.
  const auto grandRow = [&](Band& band) {
    band.add(Control::line("rule1", {0, 0, kWidth, 0}));
    band.add(Control::line("rule2", {0, 20, kWidth, 0}));
    // Ends at 2280, 10 units before the first figure.
    band.add(layout::caption("caption", {0, 40, kOriginal.x - 10, kRow}, "Grand Totals for this Report").withFont(strong));
    addRevenueSums(band, 40, grand_, LossPercent::Negative);
  };
  Band grand(std::string(bandName(AnalysisBand::GrandTotals)), kRow + 60);
  grandRow(grand);
  report.addBand(std::move(grand));

  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 10 * kRow + 60);
  // The footer opens with the grand totals row because it prints in place of the plain grand
  // totals band.
  grandRow(footer);
  // The grid starts at 2 * kRow while the totals row ends at 40 + kRow, so the two stay apart only
  // while kRow is above 40.
  addContractGrid(footer, 2 * kRow, grandBlock_, font, "Original Contract Totals:", "Revised Contract Totals:",
                  "n-18_.2");
  report.addBand(std::move(footer));
}

}  // namespace vltjc
