// The budget revision worksheet's page: portrait letter with half-inch
// margins, 7.5 inches of body in Arial Narrow 8 point (positions as
// band_layout.h).
#include "platform/report/report.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/budget_revision_body.h"
#include "reports/analysis/contract_bands.h"

namespace vltjc {

namespace revision_page {

using namespace layout::page;

// A column is its left edge and its width: the estimate runs from 2292 to 2877, which leaves 8
// units before the current budget at 2885. Widening one column means moving its neighbours.
constexpr Column kRevCode{0, 820};
constexpr Column kRevDescription{833, 1450};
constexpr Column kRevEstimate{2292, 585};
constexpr Column kRevCurrent{2885, 600};
// The revision box takes the room between the current budget and the cost
// to date: at 8 points its 20 characters need about an inch.
constexpr Column kRevBoxColumn{3495, 1010};
constexpr Column kRevCostToDate{4510, 740};
constexpr Column kRevPeriod{5271, 740};
// Takes whatever is left up to the right edge of the body.
constexpr Column kRevVendor{6250, kWidth - 6250};
// Rules over the amounts start left of them.
constexpr int kRevRuleFrom = 1771;

constexpr const char* kRevAmount = "n-18_.2";

// The two rows of column headings; `prefix` names their controls.
void addRevisionHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  // Serves the page header and the extended heading alike. The prefix keeps the two sets of
  // control names apart, and startDefinition finds the captions it changes by these names, so
  // renaming a control here means changing it there too.
  const Font strong = bold(font);
  // Centred over estimate and current budget together, from 2292 to 3485.
  band.add(layout::caption(prefix + "budget", {kRevEstimate.x, y, kRevCurrent.end() - kRevEstimate.x, kRow}, "Budget",
                           Align::Center)
               .withFont(strong));
  // The rule is drawn 100 units in from each end of that span, from 2392 to 3385.
  band.add(Control::line(prefix + "budgetRule", {kRevEstimate.x + 100, y + kRow, kRevCurrent.end() - kRevEstimate.x - 200, 0}));
  band.add(layout::caption(prefix + "current", {kRevPeriod.x, y, 1030, kRow}, "Current", Align::Center).withFont(strong));
  // The extra 10 units keep the second row clear of the rule under "Budget".
  const int y2 = y + kRow + 10;
  auto under = [&](const char* name, vlt::report::Rect rect, const char* words, Align align) {
    band.add(layout::caption(prefix + name, rect, words, align).withFont(strong));
  };
  under("code", at(kRevCode, y2), "Cost Code", Align::Left);
  under("description", at(kRevDescription, y2), "Description", Align::Left);
  under("estimate", at(kRevEstimate, y2), "Estimate", Align::Right);
  under("currentBudget", at(kRevCurrent, y2), "Current", Align::Right);
  under("revision", at(kRevBoxColumn, y2), "Revision", Align::Center);
  under("costToDate", at(kRevCostToDate, y2), "Cost To-Date", Align::Right);
  // Starts 260 units into the period column, at 5531, and ends at 6291, just before the period's
  // label at 6302.
  under("fiscalPeriod", {kRevPeriod.x + 260, y2, 760, kRow}, "Fiscal Period", Align::Left);
  // The period's label; the definition's start fills it in.
  under("periodLabel", {6302, y2, 500, kRow}, "", Align::Left);
  // Closes the headings 2 * kRow + 20 below y, across the whole body.
  band.add(Control::line(prefix + "rule", {0, y2 + kRow + 10, kWidth, 0}));
}

Control revisionBox(int y) {
  return layout::caption("revision", at(kRevBoxColumn, y), std::string(kRevisionBox), Align::Center);
}

// The four amounts of a level; the period's only when given.
void addRevisionAmounts(Band& band, int y, const RevisionFigures& s, bool withPeriod) {
  // Each control keeps a reference to `s` and reads it when its value is asked for, not now.
  // Callers must therefore pass a member of the body that is updated in place; a temporary would
  // leave the controls with a dangling reference.
  band.add(layout::amount(
      "original", kRevEstimate, y, [&s] { return s.original.value(); }, kRevAmount));
  band.add(layout::amount(
      "current", kRevCurrent, y, [&s] { return s.current.value(); }, kRevAmount));
  band.add(layout::amount(
      "costToDate", kRevCostToDate, y, [&s] { return s.costToDate.value(); }, kRevAmount));
  // Without the period no control is added at all, so the column stays blank instead of printing a
  // zero.
  if (withPeriod)
    band.add(layout::amount(
        "periodCost", kRevPeriod, y, [&s] { return s.periodCost.value(); }, kRevAmount));
}

// A series subtotal: its caption, "Subtotal:", the amounts and the box.
Band revisionSeriesBand(AnalysisBand which, int indent, Text caption, const RevisionFigures& s) {
  // The indent moves only the caption's left edge. Its right edge stays at 1740, 20 units before
  // "Subtotal:"; an indent of 156 leaves a width of 1584.
  Band band(std::string(bandName(which)), kRow);
  band.add(layout::text("caption", {indent, 0, 1740 - indent, kRow}, std::move(caption)));
  band.add(layout::caption("subtotal", {1760, 0, 520, kRow}, "Subtotal:"));
  addRevisionAmounts(band, 0, s, true);
  band.add(revisionBox(0));
  return band;
}

}  // namespace revision_page


vlt::report::ReportSetup BudgetRevisionBody::setup() const { return analysisPageSetup(); }

// The controls read the state and this body's sums by reference, so both must stay alive and in
// place for as long as the report prints.
void BudgetRevisionBody::addBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace revision_page;
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addTotalBands(report, state);
}

void BudgetRevisionBody::addHeader(vlt::report::Report& report, const AnalysisState& state) {
  using namespace revision_page;
  // startDefinition later looks up "col.costToDate" and "col.periodLabel" in this band.
  setHeadedPageHeader(report, state, std::string(kRevisionTitle), addRevisionHeadings);
}

void BudgetRevisionBody::addJobBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace revision_page;
  addRuledJobTitle(report, state, kUnderlinedJobTitle);
  // The same headings again, so the columns of the extended heading line up with the page
  // header's; startDefinition sets its "head.periodLabel".
  addExtendedHeadingBand(report, state, addRevisionHeadings, 10 * kRow + 80);
}

void BudgetRevisionBody::addLineBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace revision_page;
  // This band goes by its own name and not by bandName(); lineBand() returns the same constant,
  // and the two must agree for the line to be found.
  Band line(std::string(kRevisionLineBand), kRow);
  line.add(layout::text("code", at(kRevCode, 0), [&state] { return state.costCodeDisplay; }));
  // Ends 10 units short of the estimate, and the text is cut to 30 characters to fit.
  line.add(layout::text("description", {kRevDescription.x, 0, kRevEstimate.x - kRevDescription.x - 10, kRow},
                        [&state] { return vlt::cut(state.line.Description.str(), 30); }));
  // Bound to line_, which takeLine and addLine refill for each line, so this one band serves them
  // all.
  addRevisionAmounts(line, 0, line_, true);
  line.add(revisionBox(0));
  // Shows "Not calculated" in place of the vendor when the line's calculation failed.
  line.add(layout::text("vendor", at(kRevVendor, 0), [&state] { return vlt::cut(lineVendorText(state), 35); }));
  report.addBand(std::move(line));

  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(layout::caption("label", {156, 0, 200, kRow}, "C/O:"));
  change.add(layout::text("id", {365, 0, 560, kRow}, [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  change.add(layout::text("description", {938, 0, 1570, kRow},
                          [&state] { return vlt::cut(state.changeOrder.order.Description.str(), 30); }));
  change.add(layout::text("status", {2521, 0, 500, kRow}, [&state] { return state.changeOrder.order.Status.str(); }));
  // Stands in the current budget's column, as in the export, because the change order revises that
  // figure.
  change.add(layout::amount(
      "amount", kRevCurrent, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); },
      kRevAmount));
  report.addBand(std::move(change));
}

void BudgetRevisionBody::addTotalBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace revision_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // The rule runs from kRevRuleFrom to the right edge, over the amounts and not the captions.
  addGroupLine(report, kRevRuleFrom, kWidth - kRevRuleFrom);

  // The second level is indented by 156 and the first starts at the margin, which shows how the
  // subtotals nest.
  report.addBand(revisionSeriesBand(
      AnalysisBand::SecondTotals, 156, [&state] { return state.lastGroupDescription2; }, second_));
  report.addBand(revisionSeriesBand(
      AnalysisBand::FirstTotals, 0, [&state] { return state.lastGroupDescription; }, first_));

  Band groupCode(std::string(bandName(AnalysisBand::GroupCodeTotals)), kRow);
  groupCode.add(layout::text("caption", {594, 0, 1600, kRow}, [&state] { return state.groupTotalString; }));
  // Group codes carry no period cost, here or in the export.
  addRevisionAmounts(groupCode, 0, groupCode_, false);
  report.addBand(std::move(groupCode));

  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  type.add(layout::text("caption", {771, 0, 1500, kRow}, [&state] { return state.costTypeCaption; }));
  {
    // addRevisionAmounts cannot serve here: it binds to one set of figures, while the cost type is
    // known only when the band prints. Each control keeps a pointer to a member and looks up the
    // type's row at that moment.
    const std::pair<Column, Money RevisionFigures::*> amounts[] = {{kRevEstimate, &RevisionFigures::original},
                                                                   {kRevCurrent, &RevisionFigures::current},
                                                                   {kRevCostToDate, &RevisionFigures::costToDate},
                                                                   {kRevPeriod, &RevisionFigures::periodCost}};
    // Runs parallel to the table above; a column added to one needs its name in the other.
    const char* names[] = {"original", "current", "costToDate", "periodCost"};
    // The member pointer is copied into each control, since the table is gone once this block
    // ends. Estimate and current budget, the first two entries, take kRevAmount; the other two
    // take the "N" picture.
    for (std::size_t i = 0; i < std::size(amounts); ++i)
      type.add(layout::amount(
          names[i], amounts[i].first, 0,
          [this, &state, field = amounts[i].second] { return (typeSums(state.costType).*field).value(); },
          i < 2 ? kRevAmount : "N-18_.2"));
  }
  report.addBand(std::move(type));

  // The 40 extra units hold the double rule at 0 and 15 and push the text down to 30, leaving 10
  // below it.
  Band job(std::string(bandName(AnalysisBand::JobTotals)), kRow + 40);
  job.add(Control::line("rule1", {kRevRuleFrom, 0, kWidth - kRevRuleFrom, 0}));
  job.add(Control::line("rule2", {kRevRuleFrom, 15, kWidth - kRevRuleFrom, 0}));
  job.add(layout::text("jobName", {0, 30, 1650, kRow}, [&state] { return vlt::cut(state.lastJobDescription, 30); }));
  job.add(layout::caption("caption", {1667, 30, 600, kRow}, "Job Totals:").withFont(strong));
  addRevisionAmounts(job, 30, job_, true);
  job.add(revisionBox(30));
  report.addBand(std::move(job));

  // endJob makes jobBlock_ anew for each job.
  addJobContractBand(report, jobBlock_, "Original Contract", "n-14_.2");

  // Carries no revision box, just as the export leaves that cell empty.
  Band grand(std::string(bandName(AnalysisBand::GrandTotals)), kRow + 40);
  grand.add(layout::caption("caption", {0, 30, 2200, kRow}, "Grand Totals for this Report:").withFont(strong));
  addRevisionAmounts(grand, 30, grand_, true);
  report.addBand(std::move(grand));

  // Repeats the grand totals at 30, then starts the contract grid two rows further down, which
  // leaves one row blank between them. The grid has 8 * kRow + 70 units of the band's height.
  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 10 * kRow + 100);
  footer.add(Control::line("rule1", {0, 0, kWidth, 0}));
  footer.add(Control::line("rule2", {0, 15, kWidth, 0}));
  footer.add(layout::caption("caption", {0, 30, 2200, kRow}, "Grand Totals for this Report:").withFont(strong));
  addRevisionAmounts(footer, 30, grand_, true);
  addContractGrid(footer, 30 + 2 * kRow, grandBlock_, font, "Original Contract Totals:", "Revised Contract Totals:",
                  "n-18_.2");
  report.addBand(std::move(footer));
}

}  // namespace vltjc
