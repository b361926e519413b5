// The Cost vs Budget report's page: portrait letter with half-inch margins,
// 7.5 inches of body in Arial Narrow 8 point. Positions are thousandths of
// an inch from the left margin; amounts are right-aligned in their columns.
#include <functional>

#include "platform/report/report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/cost_vs_budget_body.h"

namespace vltjc {

namespace budget_compare_page {

using namespace layout;
using namespace layout::page;

// Each pair is a left edge and a width: Description runs from 630 to 1610 and To-Date starts at
// 1620. The five amount columns touch (1620 to 2320, 2320 to 3020 and so on to 5120), so a wide
// amount grows leftwards towards its neighbour. Account ends at 7500, the full width of the body,
// so widening one column means taking the room from another.
constexpr Column kCode{0, 620};
constexpr Column kDescription{630, 980};
constexpr Column kToDate{1620, 700};
constexpr Column kRemaining{2320, 700};
constexpr Column kProjected{3020, 700};
constexpr Column kOriginal{3720, 700};
constexpr Column kCurrent{4420, 700};
constexpr Column kOver{5125, 245};
constexpr Column kReported{5375, 260};
constexpr Column kCalc{5640, 245};
constexpr Column kCost{5890, 240};
constexpr Column kSubcontractor{6180, 780};
constexpr Column kAccount{6970, 530};
// The caption of a subtotal stands left of the amounts.
constexpr Column kCaption{0, 1150};
// From 1170 to 1610: the word fits between the caption, which ends at 1150, and To-Date at 1620.
constexpr Column kSubtotalWord{1170, 440};

// The two rows of column headings; `prefix` names their controls.
void addColumnHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  // An upper heading is given its first and last column and stands over that whole range: Costs
  // covers To-Date, Remaining and Projected, 1620 to 3720. Moving a column therefore moves its
  // group heading too.
  const HeadingRow over(band, y, prefix, font);
  over("costs", kToDate, kProjected, "Costs");
  over("budgets", kOriginal, kCurrent, "Budgets");
  over("percent", kOver, kCost, "Percent");
  over("account", kAccount, kAccount, "Account");
  const int y2 = y + kRow;
  const HeadingRow under(band, y2, prefix, font);
  under("code", kCode, "Cost Code", Align::Left);
  under("description", kDescription, "Description", Align::Left);
  under("toDate", kToDate, "To-Date", Align::Right);
  under("remaining", kRemaining, "Remaining", Align::Right);
  under("projected", kProjected, "Projected", Align::Right);
  under("original", kOriginal, "Original", Align::Right);
  under("current", kCurrent, "Current", Align::Right);
  under("over", kOver, "Over", Align::Right);
  under("reported", kReported, "F.Rpt", Align::Right);
  under("calc", kCalc, "Calc.", Align::Right);
  under("cost", kCost, "Cost", Align::Right);
  under("subcontractor", kSubcontractor, "Subcontractor", Align::Left);
  under("number", kAccount, "Number", Align::Left);
  band.add(Control::line(prefix + "rule", {0, y2 + kRow + 10, kWidth, 0}));
}

// The five sums and the three percentages of a level.
void addSums(Band& band, int y, const CostSums& sums, Number base, const PercentVariables& variables,
             std::string_view amountPicture, std::string_view overCalcPicture) {
  // The callables hold `sums` by reference and read it when they are called, so one band serves
  // one group after another, but the sums must outlive the report's bands.
  band.add(amount(
      "toDate", kToDate, y, [&sums] { return sums.costToDate.value(); }, amountPicture));
  band.add(amount(
      "remaining", kRemaining, y, [&sums] { return sums.remaining.value(); }, amountPicture));
  band.add(amount(
      "projected", kProjected, y, [&sums] { return sums.projected.value(); }, amountPicture));
  band.add(amount(
      "original", kOriginal, y, [&sums] { return sums.original.value(); }, amountPicture));
  band.add(amount(
      "current", kCurrent, y, [&sums] { return sums.current.value(); }, amountPicture));
  // `kept` works out the three percents afresh and each column takes one of them. `base` is a
  // callable because the job's total cost changes from job to job. `variables` is captured by
  // reference too: the callers pass namespace constants, and a temporary here would leave the
  // reference dangling.
  const auto kept = [&sums, base, &variables] { return sums.percents(variables, base()); };
  band.add(amount(
      "over", kOver, y, [kept] { return kept().over; }, overCalcPicture));
  band.add(amount(
      "calc", kCalc, y, [kept] { return kept().calc; }, overCalcPicture));
  band.add(amount(
      "cost", kCost, y, [kept] { return kept().cost; }, "n-4.0"));
}

}  // namespace budget_compare_page

vlt::report::ReportSetup CostVsBudgetBody::setup() const { return analysisPageSetup(); }

// The bands' callables hold references to `state` and to this body, so both must stay alive and in
// place for as long as the report can print.
void CostVsBudgetBody::addBands(Report& report, const AnalysisState& state) {
  using namespace budget_compare_page;
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addTotalBands(report, state);
}

void CostVsBudgetBody::addHeader(Report& report, const AnalysisState& state) {
  using namespace budget_compare_page;
  setHeadedPageHeader(report, state, std::string(kCostVsBudgetTitle), addColumnHeadings);
}

void CostVsBudgetBody::addJobBands(Report& report, const AnalysisState& state) {
  using namespace budget_compare_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  Band title(std::string(bandName(AnalysisBand::JobTitle)), kRow + 30);
  addJobIdAndName(title, state, strong);
  report.addBand(std::move(title));

  addExtendedHeadingBand(report, state, addColumnHeadings);
}

void CostVsBudgetBody::addLineBands(Report& report, const AnalysisState& state) {
  using namespace budget_compare_page;
  Band line(std::string(kCostVsBudgetLineBand), kRow);
  line.add(text("code", at(kCode, 0), [&state] { return state.costCodeDisplay; }));
  line.add(text("description", at(kDescription, 0), [&state] { return state.line.Description.str(); }));
  // Figures the body works out come from `line_`, which has to hold the current line before this
  // band prints; the code, description and budgets come straight from the frame's state.
  line.add(amount(
      "toDate", kToDate, 0, [this] { return line_.costToDate.value(); }, "n-18_.2"));
  line.add(amount("remaining", kRemaining, 0, [this] { return line_.remaining.value(); }));
  line.add(amount("projected", kProjected, 0, [this] { return line_.projected.value(); }));
  line.add(amount("original", kOriginal, 0, [&state] { return state.line.OriginalBudget.value(); }));
  line.add(amount("current", kCurrent, 0, [&state] { return state.line.CurrentBudget.value(); }));
  line.add(amount(
      "over", kOver, 0, [this] { return line_.percents(kLinePercents).over; }, "n-4.0"));
  // The field-reported percent is not one of the line's three kept percents, so it is stored on
  // its own, at no decimal places, before it is printed.
  line.add(amount(
      "reported", kReported, 0, [this] { return keep(kFieldReported, line_.reported); }, "n3"));
  line.add(amount(
      "calc", kCalc, 0, [this] { return line_.percents(kLinePercents).calc; }, "n-4.0"));
  line.add(amount(
      "cost", kCost, 0, [this] { return line_.percents(kLinePercents).cost; }, "n-4.0"));
  line.add(text("subcontractor", at(kSubcontractor, 0), [&state] { return subcontractor(state); }));
  line.add(text("account", at(kAccount, 0), [&state] { return state.line.ControlAccount.str(); }));
  report.addBand(std::move(line));

  // A change order has its own layout across the line's columns: label 630 to 880, ID 890 to 1450,
  // description 1620 to 3000, status 3020 to 3620. Its amount goes in the Original column, from
  // 3720.
  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(caption("label", {kDescription.x, 0, 250, kRow}, "C/O:"));
  change.add(text("id", {kDescription.x + 260, 0, 560, kRow},
                  [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  change.add(
      text("description", {kToDate.x, 0, 1380, kRow}, [&state] { return state.changeOrder.order.Description.str(); }));
  change.add(text("status", {kProjected.x, 0, 600, kRow}, [&state] { return state.changeOrder.order.Status.str(); }));
  change.add(amount(
      "amount", kOriginal, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); }, "N-12_.2"));
  report.addBand(std::move(change));
}

void CostVsBudgetBody::addTotalBands(Report& report, const AnalysisState& state) {
  using namespace budget_compare_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);
  // Cost percents within a job are shares of that job's total, those of the run shares of the
  // jobs' total. Both are read at the time of the call: a value taken here, while the bands are
  // being built, would stay the same for each job.
  const Number jobBase = [&state] { return state.jobTotalCost.value(); };
  const Number runBase = [&state] { return state.jobsTotalCost.value(); };

  addGroupLine(report, kToDate.x, kCost.end() - kToDate.x);

  Band second(std::string(bandName(AnalysisBand::SecondTotals)), kRow);
  second.add(text("caption", at(kCaption, 0), [&state] { return state.lastGroupDescription2; }));
  second.add(caption("subtotal", at(kSubtotalWord, 0), "Subtotal:"));
  addSums(second, 0, second_, jobBase, kSecondTotalsPercents, "N-18_.2", "n-4.0");
  report.addBand(std::move(second));

  Band first(std::string(bandName(AnalysisBand::FirstTotals)), kRow);
  first.add(text("caption", at(kCaption, 0), [&state] { return state.lastGroupDescription; }));
  first.add(caption("subtotal", at(kSubtotalWord, 0), "Subtotal:"));
  addSums(first, 0, first_, jobBase, kFirstTotalsPercents, "N-18_.2", "n-4.0");
  report.addBand(std::move(first));

  Band group(std::string(bandName(AnalysisBand::GroupCodeTotals)), kRow);
  group.add(text("caption", {0, 0, kToDate.x - 10, kRow}, [&state] { return state.groupTotalString; }));
  // The sums are the group code's own; just the percent variables are shared with the first level.
  // No Subtotal word stands beside this caption, so it takes the whole width up to 1610.
  addSums(group, 0, groupCode_, jobBase, kGroupCodeTotalsPercents, "n-18_.2", "n-4.0");
  report.addBand(std::move(group));

  // The extra 60 holds the rule at 20 and pushes the row down to 50, which leaves 10 under it.
  Band job(std::string(bandName(AnalysisBand::JobTotals)), kRow + 60);
  job.add(Control::line("rule", {kToDate.x, 20, kCost.end() - kToDate.x, 0}));
  job.add(caption("caption", {0, 50, kToDate.x - 10, kRow}, "Job Totals:").withFont(strong));
  addSums(job, 50, job_, jobBase, kJobTotalsPercents, "N-18_.2", "n-4.0");
  job.add(text("jobName", {kSubcontractor.x, 50, kWidth - kSubcontractor.x, kRow},
               [&state] { return state.lastJobDescription; }));
  report.addBand(std::move(job));

  addJobContractBand(report, jobBlock_, "Original Contract", "n-14_.2");

  // The grand sums are laid out twice: here on a band of their own, and in the extended footer
  // together with the run's contract figures.
  Band grand(std::string(bandName(AnalysisBand::GrandTotals)), kRow + 60);
  grand.add(Control::line("rule", {kToDate.x, 20, kCost.end() - kToDate.x, 0}));
  grand.add(caption("caption", {0, 50, kToDate.x - 10, kRow}, "Grand Totals this Report").withFont(strong));
  addSums(grand, 50, grand_, runBase, kGrandTotalsPercents, "n-18_.2", "n-4");
  report.addBand(std::move(grand));

  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 10 * kRow + 60);
  footer.add(Control::line("rule", {kToDate.x, 20, kCost.end() - kToDate.x, 0}));
  footer.add(caption("caption", {0, 50, kToDate.x - 10, kRow}, "Grand Totals this Report").withFont(strong));
  addSums(footer, 50, grand_, runBase, kGrandTotalsPercents, "n-18_.2", "n-4.0");
  // The totals row starts at 50, so the grid begins after one empty row and has eight rows and 10
  // left before the band ends.
  addContractGrid(footer, 50 + 2 * kRow, grandBlock_, font,
                  "Original Contract Totals:", "Revised Contract Totals:", "n-18_.2");
  report.addBand(std::move(footer));
}

}  // namespace vltjc
