// The Revised Estimates report's page: portrait letter with half-inch
// margins, 7.5 inches of body in Arial Narrow 8 point. Positions are
// thousandths of an inch from the left margin; figures are right-aligned in
// their columns, with pictures wide enough for any amount a field holds.
#include <functional>

#include "platform/report/report.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/revised_estimates_body.h"

namespace vltjc {

namespace revised_page {

using namespace layout;
using namespace layout::page;

// Each column is a left position and a width, with 10 between neighbours: the description starts
// at 710 and is 1380 wide, so it ends at 2090 and the hours start at 2100. The last column ends at
// 6410 + 1090 = 7500, the full body width, so widening one column means taking the room from
// another.
constexpr Column kRevCode{0, 700};
constexpr Column kRevDescription{710, 1380};
constexpr Column kRevEstHours{2100, 580};
constexpr Column kRevActHours{2690, 580};
constexpr Column kRevHoursVariance{3280, 580};
constexpr Column kRevPercent{3870, 420};
constexpr Column kRevEstCost{4300, 1040};
constexpr Column kRevActCost{5350, 1050};
constexpr Column kRevCostVariance{6410, 1090};

constexpr std::string_view kRevAmount = "n-18_.2";
constexpr std::string_view kRevHours = "n-14_.1";
constexpr std::string_view kRevPercentPicture = "n3";
constexpr std::string_view kRevTypePercent = "n-8";

// The seven figures of a row from the hours onwards.
struct RevisedRowFigures {
  // Callers fill these by position, and all seven have the same type. Exchanging two of them
  // compiles and swaps two printed columns, so the order here must stay that of the columns.
  Number estimatedHours, hoursToDate, hoursVariance, percent, budget, cost, variance;
};

// Places one row of figures at height `y`. The control names are the same in each band that uses
// it, so it can be called once for a band. The values are functions, read when the band prints,
// because the bands are built before any line has been taken.
void addRevisedFigures(Band& band, int y, const RevisedRowFigures& f, std::string_view percentPicture = kRevPercentPicture,
                       std::string_view hoursPicture = kRevHours) {
  band.add(amount("estimatedHours", kRevEstHours, y, f.estimatedHours, hoursPicture));
  band.add(amount("hoursToDate", kRevActHours, y, f.hoursToDate, hoursPicture));
  band.add(amount("hoursVariance", kRevHoursVariance, y, f.hoursVariance, hoursPicture));
  band.add(amount("percent", kRevPercent, y, f.percent, percentPicture));
  band.add(amount("budget", kRevEstCost, y, f.budget, kRevAmount));
  band.add(amount("costToDate", kRevActCost, y, f.cost, kRevAmount));
  band.add(amount("variance", kRevCostVariance, y, f.variance, kRevAmount));
}

// Builds the figures for a level's sums. `of` is copied into each function, so nothing refers to
// this parameter after the return. Cost and variance come without burden, which is why the job and
// grand rows list their own functions instead of using this.
RevisedRowFigures sumsFigures(std::function<const RevisedSums&()> of) {
  return {[of] { return of().estimatedHours.value(); },
          [of] { return of().hoursToDate.value(); },
          [of] { return of().hoursVariance(); },
          [of] { return levelPercent(of().cost, of().budget); },
          [of] { return of().budget.value(); },
          [of] { return of().cost.value(); },
          [of] { return of().cost.value() - of().budget.value(); }};
}

// Draws the two-row column headings and the rule below them. It serves the page header and the
// extended heading band, and `prefix` keeps their control names apart. startDefinition later looks
// up prefix + "costToDate" to put the cost marker in, so that name must not change on its own.
void addRevisedHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  const Font strong = bold(font);
  struct Heading {
    const char* name;
    Column column;
    const char* upper;
    const char* lower;
  };
  const Heading headings[] = {
      {"code", kRevCode, "", "Cost Code"},
      {"description", kRevDescription, "", "Description"},
      {"estimatedHours", kRevEstHours, "Estimated", "Hours"},
      {"hoursToDate", kRevActHours, "Actual", "Hours"},
      {"hoursVariance", kRevHoursVariance, "Hours", "Variance"},
      {"percent", kRevPercent, "Actual", "% Compl"},
      {"budget", kRevEstCost, "Estimated", "Costs"},
      {"costToDate", kRevActCost, "Actual", "Cost To-Date"},
      {"variance", kRevCostVariance, "Cost", "Variance"},
  };
  for (const Heading& h : headings) {
    // Text columns align left and figure columns right, split at the first hours column: the
    // description at 710 is left of 2100 and aligns left, the actual hours at 2690 align right
    // over their figures.
    const Align align = h.column.x < kRevEstHours.x ? Align::Left : Align::Right;
    // The code and the description have an empty upper caption, so they get no control on the
    // first row. The test reads the first character, so a heading needs "" here and not a null
    // pointer.
    if (*h.upper)
      band.add(caption(prefix + h.name + "Upper", at(h.column, y), h.upper, align).withFont(strong));
    band.add(caption(prefix + h.name, at(h.column, y + kRow), h.lower, align).withFont(strong));
  }
  band.add(Control::line(prefix + "rule", {0, y + 2 * kRow + 10, kWidth, 0}));
}

}  // namespace revised_page

vlt::report::ReportSetup RevisedEstimatesBody::setup() const { return analysisPageSetup(); }

// Builds the bands once, before the figures exist. The functions given to them keep `this` and a
// reference to `state`, so both must outlive the report. This has to come before startDefinition,
// which changes captions in the header and the extended header.
void RevisedEstimatesBody::addBands(Report& report, const AnalysisState& state) {
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addSubtotalBands(report, state);
  addTotalBands(report, state);
}

void RevisedEstimatesBody::addHeader(Report& report, const AnalysisState& state) {
  using namespace revised_page;
  // The heading function is handed over rather than called, here and for the extended heading
  // band, so both show the same columns.
  setHeadedPageHeader(report, state, std::string(kRevisedTitle), addRevisedHeadings);
}

void RevisedEstimatesBody::addJobBands(Report& report, const AnalysisState& state) {
  using namespace revised_page;
  addRuledJobTitle(report, state, kRuledJobTitle);
  addExtendedHeadingBand(report, state, addRevisedHeadings);
}

void RevisedEstimatesBody::addLineBands(Report& report, const AnalysisState& state) {
  using namespace revised_page;
  // Shared by the calculated and the failed line, so the two bands start alike. The functions
  // refer to the caller's `state` itself, not to this helper, which is gone by the time they run.
  auto addCode = [&state](Band& band) {
    band.add(text("code", at(kRevCode, 0), [&state] { return state.costCodeDisplay; }));
    band.add(text("description", at(kRevDescription, 0), [&state] { return vlt::cut(state.line.Description.str(), 30); }));
  };
  // lineBand() chooses this band for a calculated line and kRevisedFailedBand for another. The
  // percent and the cost to date are read from line_, the other figures from shown_, which addLine
  // has to have filled first.
  Band units(std::string(kRevisedUnitsBand), kRow);
  addCode(units);
  addRevisedFigures(units, 0,
                    {[this] { return shown_.estimatedHours.value(); }, [this] { return shown_.hoursToDate.value(); },
                     [this] { return shown_.hoursVariance.value(); }, [this] { return line_.percent; },
                     [this] { return shown_.budget.value(); }, [this] { return line_.costToDate.value(); },
                     [this] { return shown_.variance.value(); }});
  report.addBand(std::move(units));

  Band failed(std::string(kRevisedFailedBand), kRow);
  addCode(failed);
  // The mark runs from 2100 to 3600, across the hours columns, which stay empty on this band. The
  // budget is the one figure shown, since addLine sets nothing else in shown_ for a failed line.
  failed.add(caption("mark", {kRevEstHours.x, 0, 1500, kRow}, "Not calculated"));
  failed.add(amount("budget", kRevEstCost, 0, [this] { return shown_.budget.value(); }, kRevAmount));
  report.addBand(std::move(failed));

  // A change order's amount revises the budget, so it stands under the estimated costs. The other
  // cells ignore the column limits: the label ends at 960 and the ID starts at 970.
  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(caption("label", {kRevDescription.x, 0, 250, kRow}, "C/O:"));
  change.add(text("id", {kRevDescription.x + 260, 0, 560, kRow},
                  [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  change.add(text("description", {kRevEstHours.x, 0, 1600, kRow},
                  [&state] { return vlt::cut(state.changeOrder.order.Description.str(), 30); }));
  // Starts 300 to the left of the percent column to gain width: 3570 + 680 = 4250, which still
  // ends before the amount's column at 4300.
  change.add(text("status", {kRevPercent.x - 300, 0, 680, kRow}, [&state] { return state.changeOrder.order.Status.str(); }));
  change.add(amount("amount", kRevEstCost, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); },
                    kRevAmount));
  report.addBand(std::move(change));
}

void RevisedEstimatesBody::addSubtotalBands(Report& report, const AnalysisState& state) {
  using namespace revised_page;
  // The line spans the figure columns alone, from the first hours column to the right edge.
  addGroupLine(report, kRevEstHours.x, kWidth - kRevEstHours.x);

  Band second(std::string(bandName(AnalysisBand::SecondTotals)), kRow);
  // The inner series is indented by 200 and the outer one starts at the margin; group codes and
  // cost types below are indented by 400.
  second.add(text("caption", {200, 0, 1400, kRow}, [&state] { return vlt::cut(state.lastGroupDescription2, 24); }));
  second.add(caption("word", {1650, 0, 460, kRow}, "Subtotal:"));
  // The written return type matters: without it the function would return a copy of the sums, and
  // the reference handed on by sumsFigures would point to an object already destroyed.
  addRevisedFigures(second, 0, sumsFigures([this]() -> const RevisedSums& { return second_; }));
  report.addBand(std::move(second));

  Band first(std::string(bandName(AnalysisBand::FirstTotals)), kRow);
  first.add(text("caption", {0, 0, 1600, kRow}, [&state] { return vlt::cut(state.lastGroupDescription, 30); }));
  first.add(caption("word", {1650, 0, 460, kRow}, "Subtotal:"));
  addRevisedFigures(first, 0, sumsFigures([this]() -> const RevisedSums& { return first_; }));
  report.addBand(std::move(first));

  Band group(std::string(bandName(AnalysisBand::GroupCodeTotals)), kRow);
  group.add(text("caption", {400, 0, 1700, kRow}, [&state] { return vlt::cut(state.groupTotalString, 30); }));
  addRevisedFigures(group, 0, sumsFigures([this]() -> const RevisedSums& { return groupCode_; }));
  report.addBand(std::move(group));

  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  type.add(text("caption", {400, 0, 1700, kRow}, [&state] { return std::string(revisedTypeName(state.costType)); }));
  // Looks the row up again at each call, because state.costType changes from one printed row to
  // the next and startJob clears types_. A reference to a row taken here, while the bands are
  // built, would not follow either change.
  const auto row = [this, &state]() -> const RevisedTypeRow& { return types_[state.costType]; };
  addRevisedFigures(type, 0,
                    {[row] { return row().estimatedHours.value(); }, [row] { return row().actualHours.value(); },
                     [row] { return row().hoursVariance(); }, [row] { return row().percent(); },
                     [row] { return row().estimatedCost.value(); }, [row] { return row().actualCost.value(); },
                     [row] { return row().costVariance(); }},
                    kRevTypePercent);
  report.addBand(std::move(type));

  Band burden(std::string(kRevisedBurdenBand), kRow);
  // The text may run across the empty columns up to 20 before the actual cost column, 5350 - 20 =
  // 5330, where the burden itself stands. Both values are set by endJob, and bandsBefore places
  // this band ahead of the job totals.
  burden.add(text("description", {0, 0, kRevActCost.x - 20, kRow}, [this] { return burdenText_; }));
  burden.add(amount("burden", kRevActCost, 0, [this] { return jobBurden_.value(); }, kRevAmount));
  report.addBand(std::move(burden));
}

void RevisedEstimatesBody::addTotalBands(Report& report, const AnalysisState& state) {
  using namespace revised_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // The job's totals, then its profit block in four columns.
  Band job(std::string(bandName(AnalysisBand::JobTotals)), 8 * kRow + 60);
  // Two rules 25 apart set the totals off from the lines above; the text starts below them at 50.
  job.add(Control::line("rule1", {kRevEstHours.x, 10, kWidth - kRevEstHours.x, 0}));
  job.add(Control::line("rule2", {kRevEstHours.x, 35, kWidth - kRevEstHours.x, 0}));
  job.add(text("caption", {0, 50, 1500, kRow}, [&state] { return vlt::cut(state.lastJobDescription, 30); }).withFont(strong));
  job.add(caption("word", {1510, 50, 580, kRow}, "Job Totals:").withFont(strong));
  // Cost, percent and variance include the burden here, unlike in the subtotals. With a budget of
  // 1,000.00, a cost of 1,100.00 and a burden of 100.00 the row shows 1,200.00 and a variance of
  // 200.00.
  addRevisedFigures(job, 50,
                    {[this] { return job_.estimatedHours.value(); }, [this] { return job_.hoursToDate.value(); },
                     [this] { return job_.hoursVariance(); }, [this] { return levelPercent(jobCost(), job_.budget); },
                     [this] { return job_.budget.value(); }, [this] { return jobCost(); },
                     [this] { return jobCost() - job_.budget.value(); }});
  // The profit block starts 60 below the totals row, and its rows are placed from this height.
  const int top = 50 + kRow + 60;
  // Three pairs of label and value, 1950 apart. A value starts where its label ends, 700 + 900 =
  // 1600, and the margin column fills the rest from 6500 to 7500.
  constexpr Column kLabels[] = {{700, 900}, {2650, 900}, {4600, 900}};
  constexpr Column kValues[] = {{1600, 950}, {3550, 950}, {5500, 950}};
  constexpr Column kMargin{6500, 1000};
  const char* columnCaptions[] = {"Estimate", "Actual", "Working"};
  for (int c = 0; c < 3; ++c)
    job.add(caption(std::string("profitColumn") + std::to_string(c), {kValues[c].x, top, kValues[c].width, kRow},
                    columnCaptions[c], Align::Right)
                .withFont(strong));
  job.add(caption("marginColumn", at(kMargin, top), "Profit Margin", Align::Right).withFont(strong));
  using Cell = std::pair<const char*, Number>;
  // The functions below capture `p` by reference and so refer to the member jobProfit_, not to
  // this local name. They print what endJob has stored for the job at hand.
  const RevisedProfit& p = jobProfit_;
  // Rows are contract, cost, gross profit and percentage; columns are estimate, actual and
  // working. The last cell has no caption and is skipped by the loop, since the working column
  // shows no percentage of cost.
  const Cell cells[4][3] = {
      {{"Contract Amount:", [&p] { return p.contract.value(); }},
       {"Billed to Date:", [&p] { return p.billed.value(); }},
       {"Current Contract:", [&p] { return p.contract.value(); }}},
      {{"Total Budget:", [&p] { return p.budget.value(); }},
       {"Total Costs:", [&p] { return p.cost.value(); }},
       {"Total Costs:", [&p] { return p.cost.value(); }}},
      {{"Gross Profit:", [&p] { return p.figures.grossEstimated.value(); }},
       {"Gross Profit:", [&p] { return p.figures.grossActual.value(); }},
       {"Difference:", [&p] { return p.figures.grossProjected.value(); }}},
      {{"Profit % of Cost:", [&p] { return p.figures.percentEstimated.value(); }},
       {"Profit % of Cost:", [&p] { return p.figures.percentActual.value(); }},
       {nullptr, {}}},
  };
  for (int r = 0; r < 4; ++r) {
    // The last two rows move down by 20 to leave room for the short rules: these are drawn at top
    // + 3 * kRow + 5 and the Gross Profit row starts at top + 3 * kRow + 20.
    const int y = top + (r + 1) * kRow + (r >= 2 ? 20 : 0);
    for (int c = 0; c < 3; ++c) {
      if (!cells[r][c].first) continue;
      // Row and column make the name unique, as in "profit20" for the estimated gross profit.
      const std::string name = "profit" + std::to_string(r) + std::to_string(c);
      job.add(caption(name + "Label", at(kLabels[c], y), cells[r][c].first));
      job.add(amount(name, kValues[c], y, cells[r][c].second, r == 3 ? "n-15~%~" : kRevAmount));
    }
    // After the cost row, a rule under each value marks the subtraction that gives the gross
    // profit. The column's position goes into the name because the three rules share a band.
    if (r == 1)
      for (const Column& value : kValues) job.add(Control::line("short" + std::to_string(value.x), {value.x, y + kRow + 5, value.width, 0}));
  }
  // Level with the Gross Profit row: r = 2 gives the same top + 3 * kRow + 20 in the loop above.
  // If the spacing there changes, this height must follow.
  job.add(amount("profitMargin", kMargin, top + 3 * kRow + 20, [&p] { return p.figures.marginActual.value(); },
                 "n-15~%~"));
  // Closes the block 20 below its last row, which starts at top + 4 * kRow + 20 and is kRow high.
  job.add(Control::line("rule3", {0, top + 5 * kRow + 40, kWidth, 0}));
  report.addBand(std::move(job));

  // The plain grand totals and the extended footer open with the same double rule, so their
  // captions both start at 60.
  auto addGrandRule = [](Band& band) {
    band.add(Control::line("rule1", {0, 10, kWidth, 0}));
    band.add(Control::line("rule2", {0, 40, kWidth, 0}));
  };
  Band grand(std::string(bandName(AnalysisBand::GrandTotals)), 60 + kRow);
  addGrandRule(grand);
  grand.add(caption("caption", {0, 60, 2100, kRow}, "Grand Totals this Report").withFont(strong));
  // The percent picture is the default one, named here because the hours picture comes after it in
  // the parameter list. Percent, cost and variance include the burden of the run's jobs, as in the
  // job totals.
  addRevisedFigures(grand, 60,
                    {[this] { return grand_.estimatedHours.value(); }, [this] { return grand_.hoursToDate.value(); },
                     [this] { return grand_.hoursVariance(); },
                     [this] { return levelPercent(grandCost(), grand_.budget); },
                     [this] { return grand_.budget.value(); }, [this] { return grandCost(); },
                     [this] { return grandCost() - grand_.budget.value(); }},
                    kRevPercentPicture, "n-14_.2");
  report.addBand(std::move(grand));

  // The extended footer: the original and current budgets and the cost to
  // date on the row under its caption, ending where the hours end and
  // under the estimated and the actual cost (the hours columns are too
  // narrow for a run's amounts); then the run's contract summary.
  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 60 + 11 * kRow);
  addGrandRule(footer);
  footer.add(caption("caption", {0, 60, 2200, kRow}, "Grand Totals for this Report").withFont(strong));
  // Borrows the width of the three hours columns, from 2100 to 3860, so it must not share its row
  // with hours figures.
  footer.add(amount("original", {kRevEstHours.x, kRevHoursVariance.end() - kRevEstHours.x}, 60 + kRow,
                    [this] { return grandOriginal_.value(); }, kRevAmount));
  footer.add(amount("current", kRevEstCost, 60 + kRow, [this] { return grand_.budget.value(); }, kRevAmount));
  footer.add(amount("costToDate", kRevActCost, 60 + kRow, [this] { return grandCost(); }, kRevAmount));
  // Starts two rows below the amounts and leaves 8 * kRow of the band for the grid. Its two
  // captions are the ones exportBand passes to contractRows, so page and export should be changed
  // together.
  addContractGrid(footer, 60 + 3 * kRow, grandBlock_, font, "Original Contract Totals:", "Revised Contract Totals:",
                  kRevAmount);
  report.addBand(std::move(footer));
}

}  // namespace vltjc
