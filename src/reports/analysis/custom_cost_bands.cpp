// The whole-unit complete analysis' page: portrait letter with half-inch
// margins, 7.5 inches of body in Arial Narrow 8 point, on the ten-column
// grid of its lines and totals (positions as band_layout.h).
#include "platform/report/report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/custom_cost_body.h"

namespace vltjc {

namespace custom_page {

using namespace layout::page;

// The seven amount columns are equally wide and stand about 26 apart: 2313 to 2933, 2958 to 3578,
// and so on to 6808. Percent follows from 6850 to 7450. The separators of the headings and the
// doubled boxes of the grand totals are worked out from these edges, so check both when a column
// moves.
constexpr int kAmountWidth = 620;
constexpr Column kCode{0, 604};
constexpr Column kDescription{625, 1680};
constexpr Column kCostToDate{2313, kAmountWidth};
constexpr Column kProjected{2958, kAmountWidth};
constexpr Column kProjectedRemaining{3604, kAmountWidth};
constexpr Column kProjectedOverrun{4250, kAmountWidth};
constexpr Column kEstimate{4896, kAmountWidth};
constexpr Column kEstimateRemaining{5542, kAmountWidth};
constexpr Column kEstimateOverrun{6188, kAmountWidth};
constexpr Column kPercent{6850, 600};
// A total's caption spans the code and description columns.
constexpr Column kTotalCaption{0, kDescription.end()};

constexpr const char* kWholePicture = "n-13";
constexpr const char* kOverrunPicture = "n-13b";
constexpr const char* kPercentPicture = "n-4";

// Ties an amount's control name, column, picture and figure together. The figure is a pointer to
// member, so the same entry can read the current line, a subtotal level, a cost type or the grand
// totals.
struct AmountColumn {
  const char* name;
  Column column;
  WholeUnits CustomCostFigures::*field;
  const char* picture;
};

// The order matters beyond the loops that lay out a single row: the two-row grand totals place an
// entry on the upper or lower row by whether its index is odd or even. Inserting an entry would
// swap the rows of those after it.
constexpr AmountColumn kAmountColumns[] = {
    {"costToDate", kCostToDate, &CustomCostFigures::costToDate, kWholePicture},
    {"projected", kProjected, &CustomCostFigures::projected, kWholePicture},
    {"projectedRemaining", kProjectedRemaining, &CustomCostFigures::projectedRemaining, kWholePicture},
    {"projectedOverrun", kProjectedOverrun, &CustomCostFigures::projectedOverrun, kOverrunPicture},
    {"estimate", kEstimate, &CustomCostFigures::estimate, kWholePicture},
    {"estimateRemaining", kEstimateRemaining, &CustomCostFigures::estimateRemaining, kWholePicture},
    {"estimateOverrun", kEstimateOverrun, &CustomCostFigures::estimateOverrun, kOverrunPicture},
};

// The two rows of column headings with their short vertical rules;
// `prefix` names their controls.
void addCustomHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  const HeadingRow over(band, y, prefix, font);
  over("projectedGroup", kProjected, kProjectedOverrun, "Projected");
  over("estimateGroup", kEstimate, kEstimateOverrun, "Estimate");
  over("percentGroup", kPercent, kPercent, "%");
  const int y2 = y + kRow;
  const HeadingRow under(band, y2, prefix, font);
  under("code", kCode, "Cost Code", Align::Left);
  under("description", kDescription, "Description", Align::Left);
  under("costToDate", kCostToDate, "Cost To-Date", Align::Right);
  under("projected", kProjected, "Expense", Align::Right);
  under("projectedRemaining", kProjectedRemaining, "Remaining", Align::Right);
  under("projectedOverrun", kProjectedOverrun, "Overrun", Align::Right);
  under("estimate", kEstimate, "Budget", Align::Right);
  under("estimateRemaining", kEstimateRemaining, "Remaining", Align::Right);
  under("estimateOverrun", kEstimateOverrun, "Overrun", Align::Right);
  under("percent", kPercent, "Complete", Align::Right);
  // The last three rules fall in the gaps between columns: 2946 lies between cost to date (ending
  // 2933) and projected (2958), 4884 before the estimate group and 6839 before the percent. The
  // first, at 2293, stands 20 left of cost to date.
  const int separators[] = {kCostToDate.x - 20, kProjected.x - 12, kEstimate.x - 12, kPercent.x - 11};
  // No width and a height of two rows make each line vertical, beside both heading rows. Numbering
  // from 1 keeps the control names distinct.
  for (std::size_t i = 0; i < std::size(separators); ++i)
    band.add(Control::line(prefix + "separator" + std::to_string(i + 1), {separators[i], y, 0, 2 * kRow}));
  band.add(Control::line(prefix + "rule", {0, y2 + kRow + 10, kWidth, 0}));
}

// The seven amounts of a set of figures at height y.
void addCustomAmounts(Band& band, int y, const CustomCostFigures& figures) {
  // The figures are held by reference and read when the amount is asked for, so they must outlive
  // the band; the member pointer is copied into each callable.
  for (const AmountColumn& c : kAmountColumns)
    band.add(layout::amount(
        c.name, c.column, y, [&figures, field = c.field] { return (figures.*field).value(); }, c.picture));
}

// A total's band: its caption (with "Subtotal:" when given), the seven
// amounts and the level's percent, whole.
// `top`: room above for the band's rules.
Band customLevelBand(AnalysisBand which, Text caption, const char* word, const CustomCostFigures& figures,
                     const Font* font, int top = 0) {
  // `word` decides how the caption's room is shared. With a word the caption ends at 1605 and the
  // word runs from 1625 to 2285, just short of the amounts; with null the caption has the full
  // 2305. A null `font` leaves the caption in the band's own font.
  Band band(std::string(bandName(which)), top + kRow);
  Control text = layout::text("caption", {0, top, word ? kDescription.end() - 700 : kTotalCaption.width, kRow},
                              std::move(caption));
  if (font) text = text.withFont(*font);
  band.add(std::move(text));
  if (word) band.add(layout::caption("subtotal", {kDescription.end() - 680, top, 660, kRow}, word));
  addCustomAmounts(band, top, figures);
  band.add(layout::amount(
      "percent", kPercent, top, [&figures] { return keep(kCustomLevelPercent, figures.percent()); },
      kPercentPicture));
  return band;
}

}  // namespace custom_page


vlt::report::ReportSetup CustomCostBody::setup() const { return analysisPageSetup(); }

// As the bands are built their callables take references to `state` and to this body's line and
// sums, so neither may be moved or destroyed before the report is done with.
void CustomCostBody::addBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace custom_page;
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addTotalBands(report, state);
}

void CustomCostBody::addHeader(vlt::report::Report& report, const AnalysisState& state) {
  using namespace custom_page;
  setHeadedPageHeader(report, state, std::string(kCustomCostTitle), addCustomHeadings);
}

void CustomCostBody::addJobBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace custom_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  Band title(std::string(bandName(AnalysisBand::JobTitle)), kRow + 40);
  addJobIdAndName(title, state, strong, 15, 2200);
  // The two contract amounts stand in the overrun columns, so they line up with the figures
  // printed below them; each label starts further left.
  title.add(layout::caption("originalLabel", {kProjectedRemaining.x, 15, 900, kRow}, "Original Contract:")
                .withFont(strong));
  title.add(layout::amount(
      "originalContract", kProjectedOverrun, 15, [&state] { return state.job.OriginalContract.value(); },
      kWholePicture));
  title.add(layout::caption("currentLabel", {kEstimateRemaining.x - 300, 15, 900, kRow}, "Current Contract:")
                .withFont(strong));
  title.add(layout::amount(
      "currentContract", kEstimateOverrun, 15, [&state] { return state.job.CurrentContract.value(); },
      kWholePicture));
  title.add(Control::line("rule", {0, kRow + 25, kWidth, 0}));
  report.addBand(std::move(title));

  addExtendedHeadingBand(report, state, addCustomHeadings);
}

void CustomCostBody::addLineBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace custom_page;
  // Adds what the three line bands have in common: code, amounts and percent. The description is
  // left to each band because its text differs.
  auto common = [&](Band& band, bool overPaid) {
    band.add(layout::text("code", at(kCode, 0), [&state] { return state.costCodeDisplay; }));
    for (const AmountColumn& c : kAmountColumns) {
      // An overpaid line shows a text in place of its projected overrun, so the amount is left out
      // here and the over band puts its caption in the same column.
      if (overPaid && c.field == &CustomCostFigures::projectedOverrun) continue;
      band.add(layout::amount(
          c.name, c.column, 0, [this, field = c.field] { return (line_.*field).value(); }, c.picture));
    }
    band.add(layout::amount(
        "percent", kPercent, 0, [this] { return line_.percentComplete; }, kPercentPicture));
  };

  // The three names used for these bands are the ones `lineBand` returns, so a line band added or
  // renamed here needs the same change there.
  Band vendor(std::string(kCustomVendorBand), kRow);
  common(vendor, false);
  vendor.add(layout::text("description", at(kDescription, 0), [this, &state] { return vendorDescription(state); }));
  report.addBand(std::move(vendor));

  Band units(std::string(kCustomUnitsBand), kRow);
  common(units, false);
  // A line without a vendor shows at most 30 characters of its description on the page, although
  // the export row gives the description in full.
  units.add(layout::text("description", at(kDescription, 0),
                         [&state] { return vlt::cut(state.line.Description.str(), 30); }));
  report.addBand(std::move(units));

  Band over(std::string(kCustomOverBand), kRow);
  common(over, true);
  over.add(layout::text("description", at(kDescription, 0), [this, &state] { return vendorDescription(state); }));
  over.add(layout::caption("overPaid", at(kProjectedOverrun, 0), std::string(kCustomOverPaid), Align::Right));
  report.addBand(std::move(over));

  // The change order's pieces follow the line's grid: label up to 2293, ID 2313 to 2873,
  // description 2893 to 4250, status 4300 to 4870. The amount stands in the estimate column.
  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(layout::caption("label", {kCostToDate.x - 300, 0, 280, kRow}, "C/O:", Align::Right));
  change.add(layout::text("id", {kCostToDate.x, 0, 560, kRow},
                          [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  change.add(layout::text("description", {kCostToDate.x + 580, 0, kProjectedOverrun.x - kCostToDate.x - 580, kRow},
                          [&state] { return vlt::cut(state.changeOrder.order.Description.str(), 30); }));
  change.add(layout::text("status", {kProjectedOverrun.x + 50, 0, kAmountWidth - 50, kRow},
                          [&state] { return state.changeOrder.order.Status.str(); }));
  change.add(layout::amount(
      "amount", kEstimate, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); },
      kWholePicture));
  report.addBand(std::move(change));
}

void CustomCostBody::addTotalBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace custom_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);
  // From 2313 to 6808: the group line and the job totals' rules cover the seven amounts and stop
  // before the percent.
  const int amountsFrom = kCostToDate.x;
  const int amountsWidth = kEstimateOverrun.end() - kCostToDate.x;

  addGroupLine(report, amountsFrom, amountsWidth);

  // The bands are built once and the captions are read through `state` when asked for, so each
  // closing group shows its own description, cut to 20 characters at the second level and 30 at
  // the first.
  report.addBand(customLevelBand(
      AnalysisBand::SecondTotals, [&state] { return vlt::cut(state.lastGroupDescription2, 20); }, "Subtotal:",
      second_, nullptr));
  report.addBand(customLevelBand(
      AnalysisBand::FirstTotals, [&state] { return vlt::cut(state.lastGroupDescription, 30); }, "Subtotal:", first_,
      nullptr));

  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  type.add(layout::text("caption", at(kTotalCaption, 0), [&state] { return state.costTypeCaption; }));
  // The sums are looked up by the state's current cost type at each call, so this one band serves
  // one type after another. It has no percent, and its export row has none either.
  for (const AmountColumn& c : kAmountColumns)
    type.add(layout::amount(
        c.name, c.column, 0, [this, &state, field = c.field] { return (typeSums(state.costType).*field).value(); },
        c.picture));
  report.addBand(std::move(type));

  // The 50 above the row is the room for the two rules, at 10 and 30, that are added after the
  // band is made.
  Band job = customLevelBand(
      AnalysisBand::JobTotals, [&state] { return vlt::cut(state.lastJobDescription, 30); }, "Job Totals:", job_,
      &strong, 50);
  job.add(Control::line("rule1", {amountsFrom, 10, amountsWidth, 0}));
  job.add(Control::line("rule2", {amountsFrom, 30, amountsWidth, 0}));
  report.addBand(std::move(job));

  addJobContractBand(report, jobBlock_, "Original Contract:", "n-14_.2", false);

  // The one-row form of the grand totals; `grandBand` chooses between it and the two-row band
  // below.
  Band flat = customLevelBand(
      AnalysisBand::GrandTotalsFlat, [] { return std::string("Grand Totals this Report"); }, nullptr, grand_,
      &strong, 50);
  flat.add(Control::line("rule1", {0, 10, kWidth, 0}));
  flat.add(Control::line("rule2", {0, 30, kWidth, 0}));
  report.addBand(std::move(flat));

  // Room for wider numbers: the amounts on two staggered rows, each twice
  // as wide, the projected expense, projected overrun, estimate remaining
  // and percent above, the others below.
  Band wide(std::string(bandName(AnalysisBand::GrandTotals)), 2 * kRow + 50);
  wide.add(Control::line("rule1", {0, 10, kWidth, 0}));
  wide.add(Control::line("rule2", {0, 30, kWidth, 0}));
  wide.add(layout::caption("caption", {0, 50, kTotalCaption.width, kRow}, "Grand Totals this Report")
               .withFont(strong));
  for (std::size_t i = 0; i < std::size(kAmountColumns); ++i) {
    const AmountColumn& c = kAmountColumns[i];
    // Odd entries go above, even ones below. Doubled boxes keep their right edges and reach left
    // over the neighbouring column, so neighbours may not share a row: on the upper one projected
    // takes 2338 to 3578 and projected overrun 3630 to 4870. Cost to date, which now starts at
    // 1693, has to be below because the caption fills the upper row up to 2305.
    const int y = 50 + (i % 2 == 1 ? 0 : kRow);
    wide.add(layout::amount(
        c.name, {c.column.end() - 2 * c.column.width, 2 * c.column.width}, y,
        [this, field = c.field] { return (grand_.*field).value(); }, "n-16"));
  }
  // Kept in the grand percent's own variable and shown with two decimals, where the one-row band
  // shows it whole.
  wide.add(layout::amount(
      "percent", kPercent, 50, [this] { return keep(kCustomGrandPercent, grand_.percent()); }, "n-7.2"));
  report.addBand(std::move(wide));

  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 11 * kRow + 60);
  footer.add(Control::line("rule1", {0, 10, kWidth, 0}));
  footer.add(Control::line("rule2", {0, 30, kWidth, 0}));
  footer.add(layout::caption("caption", {0, 50, kTotalCaption.width, kRow}, "Grand Totals this Report")
                 .withFont(strong));
  // The footer uses the two-row layout whatever the size of the figures; `needsTwoRowGrandBand` is
  // not asked here.
  for (std::size_t i = 0; i < std::size(kAmountColumns); ++i) {
    const AmountColumn& c = kAmountColumns[i];
    footer.add(layout::amount(
        c.name, {c.column.end() - 2 * c.column.width, 2 * c.column.width}, 50 + (i % 2 == 1 ? 0 : kRow),
        [this, field = c.field] { return (grand_.*field).value(); }, "n-16"));
  }
  // The amounts' two rows end at 50 plus two rows, so the grid starts 10 below them and has nine
  // rows left in the band.
  addContractGrid(footer, 60 + 2 * kRow, grandBlock_, font, "Original Contract Totals:", "Revised Contract Totals:",
                  "n-18_.2", false);
  report.addBand(std::move(footer));
}

}  // namespace vltjc
