// The Purchase Order Review's page: portrait letter with half-inch margins,
// 7.5 inches of body in Arial Narrow 8 point. Positions are thousandths of
// an inch from the left margin; figures are right-aligned in their columns,
// with pictures wide enough for any amount a field holds.
#include <array>
#include <functional>

#include "platform/report/report.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/body_sums.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/purchase_order_review_body.h"

namespace vltjc {

namespace review_page {

using namespace layout;
using namespace layout::page;

// Left edge and width of each column. The three percents are only 230 wide and stand 10 apart:
// 1320 to 1550, 1560 to 1790 and 1800 to 2030, where the first amount begins. Widening one means
// moving everything to its right.
constexpr Column kRevwCode{0, 600};
constexpr Column kRevwDescription{610, 700};
constexpr Column kRevwReported{1320, 230};
constexpr Column kRevwCalc{1560, 230};
constexpr Column kRevwComm{1800, 230};
// The eight amounts: estimate, current, actual, committed, total,
// uncommitted, projected cost, overrun.
constexpr std::array<Column, 8> kRevwAmounts{Column{2030, 673}, Column{2713, 673}, Column{3396, 673},
                                             Column{4079, 673}, Column{4762, 673}, Column{5445, 673},
                                             Column{6128, 673}, Column{6811, 689}};

constexpr std::string_view kRevwAmount = "n-18_.2";

using ReviewOf = std::function<const ReviewAmounts&()>;

// Adds one control for each amount. The amounts are asked for through a function when the band
// prints, because at layout time there is nothing in them yet. With uncommitted false the sixth
// column is left free for the caller to fill.
void addReviewAmounts(Band& band, int y, const ReviewOf& of, bool uncommitted = true) {
  const std::array<const char*, 8> names{"original", "current",     "costToDate", "committed",
                                         "total",    "uncommitted", "projected",  "overrun"};
  // Pointers to members let one loop serve all eight amounts. Names, fields and kRevwAmounts are
  // matched by index, so the three must keep the same order.
  const std::array<Money ReviewAmounts::*, 8> fields{
      &ReviewAmounts::original,       &ReviewAmounts::current,     &ReviewAmounts::cost,
      &ReviewAmounts::committed,      &ReviewAmounts::committedTotal, &ReviewAmounts::uncommitted,
      &ReviewAmounts::projected,      &ReviewAmounts::overrun};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Index 5 is the uncommitted budget in all three arrays; this test has to follow if the order
    // changes.
    if (i == 5 && !uncommitted) continue;
    const auto field = fields[i];
    band.add(amount(names[i], kRevwAmounts[i], y, [of, field] { return (of().*field).value(); }, kRevwAmount));
  }
}

// Draws two rows of captions and a rule below them. It is handed to both the page header and the
// extended heading band, which therefore show the same columns.
void addReviewHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  const HeadingRow over(band, y, prefix, font);
  // Given two columns, the heading spans from the first to the last: "% Complete" covers 1320 to
  // 2030, all three percents.
  over("complete", kRevwReported, kRevwComm, "% Complete");
  over("budget", kRevwAmounts[0], kRevwAmounts[1], "Budget");
  over("costs", kRevwAmounts[2], kRevwAmounts[4], "Costs");
  const HeadingRow top(band, y, prefix, font);
  top("uncommittedTop", kRevwAmounts[5], "Uncommitted");
  top("projectedTop", kRevwAmounts[6], "Projected");
  top("overrunTop", kRevwAmounts[7], "Projected");
  const int y2 = y + kRow;
  const HeadingRow under(band, y2, prefix, font);
  under("code", kRevwCode, "Cost Code", Align::Left);
  under("description", kRevwDescription, "Description", Align::Left);
  // The percents' captions run over the narrow columns to their left.
  const auto wider = [](Column column) { return Column{column.x - 150, column.width + 150}; };
  // Moves the left edge by 150 and adds the same 150 to the width, so the right edge stays over
  // the figures: 1320 to 1550 becomes 1170 to 1550. The extra room comes from the description
  // column, whose own caption is left-aligned and keeps clear of it.
  under("reported", wider(kRevwReported), "Fld Rpt");
  // "Calc" and "Comm" stand over narrow columns side by side: each keeps to
  // its own, so the two never run together.
  under("calc", kRevwCalc, "Calc");
  under("comm", kRevwComm, "Comm");
  const std::array<const char*, 8> lower{"Estimate", "Current", "Actual", "Committed", "Total", "Budget", "Cost",
                                         "Overrun"};
  // The index makes the control names, amount0 to amount7, and picks the column, so the captions
  // must stay in the order of kRevwAmounts.
  for (std::size_t i = 0; i < lower.size(); ++i)
    under((std::string("amount") + std::to_string(i)).c_str(), kRevwAmounts[i], lower[i]);
  band.add(Control::line(prefix + "rule", {0, y2 + kRow + 10, kWidth, 0}));
}

// A subtotal or total row: its caption, the word after it, its percents
// and its amounts.
void addReviewSums(Band& band, int y, std::function<const ReviewSums&()> of, bool committedPercent = true) {
  // The percents are asked of the sums when the band prints. Nothing is placed in the
  // field-reported column, which stays empty on each subtotal and total row.
  band.add(amount("calc", kRevwCalc, y, [of] { return of().calc(); }, "n-4"));
  if (committedPercent) band.add(amount("comm", kRevwComm, y, [of] { return of().committed(); }, "n-4"));
  // The return type is written out so that the amounts are passed by reference; left to deduction,
  // the lambda would return a copy that is gone before it is read.
  addReviewAmounts(band, y, [of]() -> const ReviewAmounts& { return of().amounts; });
}

}  // namespace review_page

vlt::report::ReportSetup PurchaseOrderReviewBody::setup() const { return analysisPageSetup(); }

// The bands defined here hold this body and the state by reference and read them only when they
// print, so both must outlive the report.
void PurchaseOrderReviewBody::addBands(Report& report, const AnalysisState& state) {
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addTotalBands(report, state);
}

void PurchaseOrderReviewBody::addHeader(Report& report, const AnalysisState& state) {
  using namespace review_page;
  setHeadedPageHeader(report, state, std::string(kReviewTitle), addReviewHeadings);
}

void PurchaseOrderReviewBody::addJobBands(Report& report, const AnalysisState& state) {
  using namespace review_page;
  addRuledJobTitle(report, state, kRuledJobTitle);
  addExtendedHeadingBand(report, state, addReviewHeadings);
}

// Defines the line's two bands, the change order, the group rule, the subtotals and the summary by
// cost type. Which of the two line bands prints is decided for each line by name.
void PurchaseOrderReviewBody::addLineBands(Report& report, const AnalysisState& state) {
  using namespace review_page;
  // Code, description and the three percents are the same whether the line ends in figures or
  // shows a vendor, so both bands take them from here.
  auto addCommon = [&](Band& line) {
    line.add(text("code", at(kRevwCode, 0), [&state] { return state.costCodeDisplay; }));
    line.add(text("description", at(kRevwDescription, 0), [&state] { return vlt::cut(state.line.Description.str(), 30); }));
    line.add(amount("reported", kRevwReported, 0, [this] { return line_.reported; }, "n3"));
    line.add(amount("calc", kRevwCalc, 0, [this] { return line_.percent; }, "n3"));
    line.add(amount("comm", kRevwComm, 0, [this] { return line_.withCommitted; }, "n-4"));
  };
  // Refers to line_ itself, not to its present contents, so the same source serves each line in
  // turn.
  const ReviewOf amounts = [this]() -> const ReviewAmounts& { return line_.amounts; };
  Band units(std::string(kReviewUnitsBand), kRow);
  addCommon(units);
  addReviewAmounts(units, 0, amounts);
  report.addBand(std::move(units));

  Band vendor(std::string(kReviewVendorBand), kRow);
  addCommon(vendor);
  // Leaves out the uncommitted figure, whose column the vendor's name takes next; with both, the
  // two would print over each other.
  addReviewAmounts(vendor, 0, amounts, false);
  // Starts 60 inside the column and is 60 narrower, so it runs from 5505 to 6118, the column's own
  // right edge, and stops short of the projected cost at 6128.
  vendor.add(text("vendor", {kRevwAmounts[5].x + 60, 0, kRevwAmounts[5].width - 60, kRow},
                  [&state] { return vlt::cut(lineVendorText(state), 35); }));
  report.addBand(std::move(vendor));

  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(caption("label", {kRevwDescription.x, 0, 250, kRow}, "C/O:"));
  change.add(text("id", {kRevwDescription.x + 260, 0, 560, kRow},
                  [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  change.add(text("description", {kRevwReported.x, 0, 1200, kRow},
                  [&state] { return vlt::cut(state.changeOrder.order.Description.str(), 30); }));
  change.add(text("status", {kRevwAmounts[0].x + 100, 0, 500, kRow},
                  [&state] { return state.changeOrder.order.Status.str(); }));
  // A change order revises the budget, so its amount stands in the current budget column with the
  // same picture as the figures around it.
  change.add(amount("amount", kRevwAmounts[1], 0,
                    [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); }, kRevwAmount));
  report.addBand(std::move(change));

  // Starts at the calculated percent, the leftmost column a sum fills, and runs to the right edge.
  addGroupLine(report, kRevwCalc.x, kWidth - kRevwCalc.x);

  // Set in by 208 to show it lies within the first level, whose caption starts at the margin. The
  // caption ends at 1108, the word runs from 1120 to 1520, and the calculated percent follows at
  // 1560.
  Band second(std::string(bandName(AnalysisBand::SecondTotals)), kRow);
  second.add(text("caption", {208, 0, 900, kRow}, [&state] { return vlt::cut(state.lastGroupDescription2, 20); }));
  second.add(caption("word", {1120, 0, 400, kRow}, "Subtotal:"));
  addReviewSums(second, 0, [this]() -> const ReviewSums& { return second_; });
  report.addBand(std::move(second));

  Band first(std::string(bandName(AnalysisBand::FirstTotals)), kRow);
  first.add(text("caption", {0, 0, 1100, kRow}, [&state] { return vlt::cut(state.lastGroupDescription, 30); }));
  first.add(caption("word", {1120, 0, 400, kRow}, "Subtotal:"));
  addReviewSums(first, 0, [this]() -> const ReviewSums& { return first_; });
  report.addBand(std::move(first));

  Band group(std::string(bandName(AnalysisBand::GroupCodeTotals)), kRow);
  group.add(text("caption", {208, 0, 1500, kRow}, [&state] { return vlt::cut(state.groupTotalString, 20); }));
  // Passing false leaves out the committed percent, in step with the group-code row of the export.
  addReviewSums(group, 0, [this]() -> const ReviewSums& { return groupCode_; }, false);
  report.addBand(std::move(group));

  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  type.add(text("caption", {344, 0, 1800, kRow}, [&state] { return vlt::cut(state.costTypeCaption, 25); }));
  // The row is looked up when the band prints, by the state's cost type at that moment. Only
  // amounts are added, so these rows show no percents.
  addReviewAmounts(type, 0, [this, &state]() -> const ReviewAmounts& { return types_[state.costType].amounts; });
  report.addBand(std::move(type));
}

void PurchaseOrderReviewBody::addTotalBands(Report& report, const AnalysisState& state) {
  using namespace review_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // The first 40 of the height make room for the rule at 15; captions and sums must share the 40
  // offset to print on one row.
  Band job(std::string(bandName(AnalysisBand::JobTotals)), 40 + kRow);
  job.add(Control::line("rule", {kRevwCalc.x, 15, kWidth - kRevwCalc.x, 0}));
  job.add(text("caption", {0, 40, 1000, kRow}, [&state] { return vlt::cut(state.lastJobDescription, 30); }).withFont(strong));
  job.add(caption("word", {1010, 40, 500, kRow}, "Job Totals:").withFont(strong));
  addReviewSums(job, 40, [this]() -> const ReviewSums& { return job_; });
  report.addBand(std::move(job));

  // Takes the default for the last argument, which keeps the projected column that the version
  // with units switches off.
  addJobContractBand(report, jobBlock_, "Original Contract:", "n-14_.2");

  // Shared by the grand totals band and the extended footer, since either one may close the run.
  // Both begin with the two rules at 10 and 40 and the totals row at 60.
  auto addGrandRow = [&](Band& band) {
    band.add(Control::line("rule1", {0, 10, kWidth, 0}));
    band.add(Control::line("rule2", {0, 40, kWidth, 0}));
    band.add(caption("caption", {0, 60, 1600, kRow}, "Grand Totals for this Report:").withFont(strong));
    addReviewSums(band, 60, [this]() -> const ReviewSums& { return grand_; });
  };
  Band grand(std::string(bandName(AnalysisBand::GrandTotals)), 60 + kRow);
  addGrandRow(grand);
  report.addBand(std::move(grand));

  // The height is 60 plus ten rows. The totals use the first row, the second is a gap, and the
  // contract grid begins at the third, leaving eight rows for it; rows added to the grid need the
  // height raised as well.
  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 60 + 10 * kRow);
  addGrandRow(footer);
  addContractGrid(footer, 60 + 2 * kRow, grandBlock_, font, "Original Contract Totals:", "Revised Contract Totals:",
                  "n-14_.2");
  report.addBand(std::move(footer));
}

}  // namespace vltjc
