// The complete analysis' page: portrait letter with half-inch margins, 7.5
// inches of body in Arial Narrow 8 point (positions as band_layout.h).
#include "platform/report/report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/complete_body.h"
#include "reports/analysis/contract_bands.h"

namespace vltjc {

namespace complete_page {

using namespace layout::page;

// Positions are an x and a width, set by hand. The text and quantity columns keep a gap of 10
// (code ends at 560, description starts at 570), and the percent columns start at 2560, after the
// unit column's end at 2540.
constexpr Column kCode{0, 560};
constexpr Column kDescription{570, 840};
constexpr Column kEstimate{1420, 400};
constexpr Column kToDate{1830, 400};
constexpr Column kUnit{2240, 300};
constexpr Column kReport{2560, 270};
constexpr Column kCalc{2840, 250};
// Seven amount columns of 628 follow without gaps: 3100, 3728, 4356 and so on to 6868, ending at
// 7496. Changing one width means shifting each column after it, and the wide grand totals rely on
// the columns abutting.
constexpr Column kOriginal{3100, 628};
constexpr Column kCurrent{3728, 628};
constexpr Column kRemaining{4356, 628};
constexpr Column kVariance{4984, 628};
constexpr Column kCostToDate{5612, 628};
constexpr Column kProjected{6240, 628};
constexpr Column kOverrun{6868, 628};
// The vendor's name spans the quantity columns.
constexpr Column kVendor{kEstimate.x, kUnit.end() - kEstimate.x};
// A level's caption stands left of its hours.
constexpr Column kCaption{0, kEstimate.x - 10};

constexpr const char* kAmountPicture = "N-14_.2";
constexpr const char* kHoursPicture = "N-11_.1b";
constexpr const char* kPercentPicture = "n-4.0";

// The two rows of column headings; `prefix` names their controls.
void addCompleteHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  // Upper row: a heading spans from its first to its last column. "% Complete" starts over the
  // unit column, at 2240, which gives it more room than the two percent columns alone.
  const HeadingRow over(band, y, prefix, font);
  over("quantity", kEstimate, kToDate, "Quantity");
  over("complete", kUnit, kCalc, "% Complete");
  over("budget", kOriginal, kCurrent, "Budget");
  over("currentOver", kVariance, kVariance, "Current");
  over("actual", kCostToDate, kCostToDate, "Actual");
  over("projectedOver", kProjected, kProjected, "Projected");
  over("overrunOver", kOverrun, kOverrun, "Projected");
  const int y2 = y + kRow;
  // The lower row uses the same prefix, so an upper name that would repeat a lower one has an
  // ending, as "projectedOver" beside "projected".
  const HeadingRow under(band, y2, prefix, font);
  under("code", kCode, "Cost Code", Align::Left);
  under("description", kDescription, "Description", Align::Left);
  under("estimate", kEstimate, "Estimate", Align::Right);
  under("toDate", kToDate, "To-Date", Align::Right);
  under("report", kReport, "Report", Align::Right);
  under("calc", kCalc, "Calc", Align::Right);
  under("original", kOriginal, "Original", Align::Right);
  under("current", kCurrent, "Current", Align::Right);
  under("remaining", kRemaining, "Remaining", Align::Right);
  under("variance", kVariance, "Variance", Align::Right);
  // startDefinition finds this control by its name in both headings and replaces the caption with
  // one carrying the cost marker, so the text here is only the starting value.
  under("costToDate", kCostToDate, "Cost to-Date", Align::Right);
  under("projected", kProjected, "Cost", Align::Right);
  under("overrun", kOverrun, "Overrun", Align::Right);
  // The rule spans the whole body width, 10 below the lower row, and is named with the prefix like
  // the headings.
  band.add(Control::line(prefix + "rule", {0, y2 + kRow + 10, kWidth, 0}));
}

// The seven amounts of a level in the columns of the lines.
void addAmounts(Band& band, int y, const CompleteSums& s) {
  // Pairs each column with the address of its amount. The table itself is gone after the call, but
  // the addresses point into `s`, which therefore has to outlive the bands; the order must match
  // `names`.
  const std::pair<Column, const Money*> amounts[] = {
      {kOriginal, &s.original},     {kCurrent, &s.current},     {kRemaining, &s.remaining}, {kVariance, &s.variance},
      {kCostToDate, &s.costToDate}, {kProjected, &s.projected}, {kOverrun, &s.overrun}};
  const char* names[] = {"original", "current", "remaining", "variance", "costToDate", "projected", "overrun"};
  for (std::size_t i = 0; i < std::size(amounts); ++i) {
    // The pointer is copied into the closure, and the amount is read through it as the band
    // prints. Adding to the sums after the bands are built thus shows up, while replacing the
    // object at another address would not.
    const Money* value = amounts[i].second;
    band.add(layout::amount(
        names[i], amounts[i].first, y, [value] { return value->value(); }, kAmountPicture));
  }
}

// A level's hours, "Hours" and percent.
void addHours(Band& band, int y, const CompleteSums& s) {
  // These closures refer to `s` itself, under the same lifetime rule as the amounts. The percent
  // is computed afresh from the sums at each printing.
  band.add(layout::amount(
      "estimatedHours", kEstimate, y, [&s] { return s.estimatedHours.value(); }, kHoursPicture));
  band.add(layout::amount(
      "hoursToDate", kToDate, y, [&s] { return s.hoursToDate.value(); }, kHoursPicture));
  band.add(layout::caption("hours", at(kUnit, y), "Hours"));
  band.add(layout::amount(
      "percent", kCalc, y, [&s] { return s.percent(); }, kPercentPicture));
}

// A subtotal band: its caption, "Subtotal:" when given, hours and amounts.
Band levelBand(AnalysisBand which, Text caption, const char* word, const CompleteSums& s, const Font* font) {
  // One layout for the series subtotals, the group code, the job and the flat grand totals. A null
  // `word` leaves out "Subtotal:", for levels whose caption says everything; a null `font` leaves
  // the caption in its first font.
  Band band(std::string(bandName(which)), kRow);
  Control text = layout::text("caption", at(kCaption, 0), std::move(caption));
  if (font) text = text.withFont(*font);
  band.add(std::move(text));
  if (word) band.add(layout::caption("subtotal", {kDescription.x + 400, 0, 480, kRow}, word));
  addHours(band, 0, s);
  addAmounts(band, 0, s);
  return band;
}

}  // namespace complete_page


vlt::report::ReportSetup CompleteBody::setup() const { return analysisPageSetup(); }

void CompleteBody::addBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace complete_page;
  // Everything added here reads this body and `state` by reference while printing, so neither may
  // be moved or destroyed before the report is done.
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addTotalBands(report, state);
}

void CompleteBody::addHeader(vlt::report::Report& report, const AnalysisState& state) {
  using namespace complete_page;
  setHeadedPageHeader(report, state, std::string(kCompleteTitle), addCompleteHeadings);
}

void CompleteBody::addJobBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace complete_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // The contract as stored: the title shows no change-order reduction.
  Band title(std::string(bandName(AnalysisBand::JobTitle)), kRow + 30);
  // The id and name are followed on the same line by the contract, so the label and both amounts
  // below are placed at 15 as well.
  addJobIdAndName(title, state, strong, 15, 2200);
  // The contract borrows columns by position only: its label starts at Remaining, the original
  // contract stands in the Variance column and the current one in Cost to-Date.
  title.add(layout::caption("contractLabel", {kRemaining.x, 15, 600, kRow}, "Contract:").withFont(strong));
  title.add(layout::amount(
      "originalContract", kVariance, 15, [&state] { return state.job.OriginalContract.value(); }, kAmountPicture));
  title.add(layout::amount(
      "currentContract", kCostToDate, 15, [&state] { return state.job.CurrentContract.value(); }, kAmountPicture));
  report.addBand(std::move(title));

  // Uses the heading function of the page header again, so both bands have the same controls under
  // different prefixes.
  addExtendedHeadingBand(report, state, addCompleteHeadings);
}

void CompleteBody::addLineBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace complete_page;
  // Adds what the three line bands share. The quantity area and the overrun column are left out
  // because each band fills those in its own way; a band that calls this still has to supply both.
  auto common = [&](Band& band) {
    band.add(layout::text("code", at(kCode, 0), [&state] { return state.costCodeDisplay; }));
    band.add(layout::text("description", at(kDescription, 0), [&state] { return state.line.Description.str(); }));
    band.add(layout::amount(
        "report", kReport, 0, [this] { return line_.reported; }, "n-4.0b"));
    band.add(layout::amount(
        "calc", kCalc, 0, [this] { return line_.calcPercent; }, kPercentPicture));
    // The two budgets are read from state.line, the other four amounts from the calculated line_.
    // Six entries, not seven: the overrun is the bands' own. The order must match `names`.
    const std::pair<Column, Number> amounts[] = {
        {kOriginal, [&state] { return state.line.OriginalBudget.value(); }},
        {kCurrent, [&state] { return state.line.CurrentBudget.value(); }},
        {kRemaining, [this] { return line_.remaining.value(); }},
        {kVariance, [this] { return line_.variance.value(); }},
        {kCostToDate, [this] { return line_.costToDate.value(); }},
        {kProjected, [this] { return line_.projected.value(); }}};
    const char* names[] = {"original", "current", "remaining", "variance", "costToDate", "projected"};
    for (std::size_t i = 0; i < std::size(amounts); ++i)
      band.add(layout::amount(names[i], amounts[i].first, 0, amounts[i].second, kAmountPicture));
  };

  Band vendor(std::string(kVendorBand), kRow);
  common(vendor);
  // The vendor takes the whole quantity area, 1420 to 2540, so this band can have no estimate,
  // to-date or unit control.
  vendor.add(layout::text("vendor", at(kVendor, 0), [&state] { return lineVendorText(state); }));
  vendor.add(layout::amount(
      "overrun", kOverrun, 0, [this] { return line_.overrun.value(); }, kAmountPicture));
  report.addBand(std::move(vendor));

  Band units(std::string(kUnitsBand), kRow);
  common(units);
  units.add(layout::amount(
      "estimate", kEstimate, 0, [&state] { return state.line.CurrentUnitBudget.value(); }, "N-11_.1b"));
  units.add(layout::amount(
      "toDate", kToDate, 0, [this] { return line_.unitsToDate; }, "N-11_.1"));
  // The unit name is set in by 20 to part it from the right-aligned quantity before it, and its
  // width shrinks by the same 20 so that it still ends at 2540.
  units.add(layout::text("unit", {kUnit.x + 20, 0, kUnit.width - 20, kRow},
                         [&state] { return state.line.UnitName.str(); }));
  units.add(layout::amount(
      "overrun", kOverrun, 0, [this] { return line_.overrun.value(); }, kAmountPicture));
  report.addBand(std::move(units));

  Band over(std::string(kOverBand), kRow);
  common(over);
  over.add(layout::text("vendor", at(kVendor, 0), [&state] { return lineVendorText(state); }));
  // A caption aligned to the right stands where the overrun amount would be, so this band has no
  // "overrun" control to look up by name.
  over.add(layout::caption("overPaid", at(kOverrun, 0), std::string(kOverPaid), Align::Right));
  report.addBand(std::move(over));

  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(layout::caption("label", {kDescription.x, 0, 250, kRow}, "C/O:"));
  change.add(layout::text("id", {kDescription.x + 260, 0, 560, kRow},
                          [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  // The description runs over the quantity columns, from 1420 for 1070 to 2490, and so ends clear
  // of the amount under Original, which starts at 3100.
  change.add(layout::text("description", {kEstimate.x, 0, kCalc.end() - kEstimate.x - 600, kRow},
                          [&state] { return state.changeOrder.order.Description.str(); }));
  change.add(layout::amount(
      "amount", kOriginal, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); },
      kAmountPicture));
  // The status starts 50 into the Current column, at 3778, to stand off from the right-aligned
  // amount that ends at 3728.
  change.add(layout::text("status", {kCurrent.x + 50, 0, 600, kRow},
                          [&state] { return state.changeOrder.order.Status.str(); }));
  report.addBand(std::move(change));
}

void CompleteBody::addTotalBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace complete_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // The line covers the figures only, from the estimate at 1420 to the end of the overrun at 7496.
  addGroupLine(report, kEstimate.x, kOverrun.end() - kEstimate.x);

  // The two series levels differ only in their sums and in the description they read from the
  // state at printing time.
  report.addBand(levelBand(
      AnalysisBand::SecondTotals, [&state] { return state.lastGroupDescription2; }, "Subtotal:", second_, nullptr));
  report.addBand(levelBand(
      AnalysisBand::FirstTotals, [&state] { return state.lastGroupDescription; }, "Subtotal:", first_, nullptr));
  // The caption is complete in groupTotalString, hence no word after it. Unlike the comparison
  // analysis, this report shows the group code's percent the same way as any other level's.
  report.addBand(levelBand(
      AnalysisBand::GroupCodeTotals, [&state] { return state.groupTotalString; }, nullptr, groupCode_, nullptr));

  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  // A single band prints all cost types, so each closure looks its row up by state.costType when
  // it runs. A row taken here, while the bands are built, would stay fixed for the whole run.
  type.add(layout::text("rate", at(kCode, 0), [this, &state] { return typeRow(state.costType).hourlyRate(state.costType); }));
  type.add(layout::text("caption", {kDescription.x, 0, kToDate.x - kDescription.x - 10, kRow},
                        [&state] { return state.costTypeCaption; }));
  type.add(layout::amount(
      "estimatedHours", kEstimate, 0, [this, &state] { return typeRow(state.costType).sums.estimatedHours.value(); },
      kHoursPicture));
  type.add(layout::amount(
      "hoursToDate", kToDate, 0, [this, &state] { return typeRow(state.costType).sums.hoursToDate.value(); },
      kHoursPicture));
  {
    // Members are named here instead of addresses, unlike in addAmounts: which row's sums are
    // meant is known only at printing, so the closure first finds the row and then applies the
    // member to it.
    const std::pair<Column, Money CompleteSums::*> amounts[] = {
        {kOriginal, &CompleteSums::original},     {kCurrent, &CompleteSums::current},
        {kRemaining, &CompleteSums::remaining},   {kVariance, &CompleteSums::variance},
        {kCostToDate, &CompleteSums::costToDate}, {kProjected, &CompleteSums::projected},
        {kOverrun, &CompleteSums::overrun}};
    const char* names[] = {"original", "current", "remaining", "variance", "costToDate", "projected", "overrun"};
    for (std::size_t i = 0; i < std::size(amounts); ++i)
      type.add(layout::amount(
          names[i], amounts[i].first, 0,
          [this, &state, field = amounts[i].second] { return (typeRow(state.costType).sums.*field).value(); },
          kAmountPicture));
  }
  report.addBand(std::move(type));

  // The job level reuses the common layout with a bold caption. Its name is added afterwards as a
  // control of its own because it comes from the state and is not bold.
  Band job = levelBand(
      AnalysisBand::JobTotals, [] { return std::string("Job Totals:"); }, nullptr, job_, &strong);
  // The job's name follows the caption, clear of its bold "Job Totals:".
  job.add(layout::text("jobName", {kDescription.x + 100, 0, kEstimate.x - kDescription.x - 110, kRow},
                       [&state] { return state.lastJobDescription; }));
  report.addBand(std::move(job));

  addJobContractBand(report, jobBlock_, "Original Contract", "n-14_.2");

  // The flat grand totals stand in the columns of the lines. This band and the wide one below are
  // both built, and grandBand() picks between them once the sums are known.
  report.addBand(levelBand(
      AnalysisBand::GrandTotalsFlat, [] { return std::string("Grand Totals this Report"); }, nullptr, grand_,
      &strong));

  // Room for wider numbers: the amounts over two rows, each twice as wide.
  Band wide(std::string(bandName(AnalysisBand::GrandTotals)), 2 * kRow + 20);
  wide.add(layout::caption("caption", at(kCaption, 0), "Grand Totals this Report").withFont(strong));
  // Hours need more room as well: the estimate's box runs from 1120 to 1800 and the to-date box
  // from 1730 to 2210. They overlap, so the to-date hours go on the second row.
  wide.add(layout::amount(
      "estimatedHours", {kEstimate.x - 300, 380 + 300}, 0, [this] { return grand_.estimatedHours.value(); },
      "N-15_.1b"));
  wide.add(layout::amount(
      "hoursToDate", {kToDate.x - 100, 480}, kRow, [this] { return grand_.hoursToDate.value(); }, "N-15_.1"));
  wide.add(layout::caption("hours", at(kUnit, 0), "Hours"));
  wide.add(layout::amount(
      "percent", kCalc, 0, [this] { return grand_.percent(); }, kPercentPicture));
  {
    const std::pair<Column, const Money*> amounts[] = {
        {kOriginal, &grand_.original},     {kCurrent, &grand_.current},     {kRemaining, &grand_.remaining},
        {kVariance, &grand_.variance},     {kCostToDate, &grand_.costToDate}, {kProjected, &grand_.projected},
        {kOverrun, &grand_.overrun}};
    const char* names[] = {"original", "current", "remaining", "variance", "costToDate", "projected", "overrun"};
    for (std::size_t i = 0; i < std::size(amounts); ++i) {
      // Each box keeps its column's right edge and doubles its width to the left. Original goes
      // from 3100-3728 to 2472-3728.
      const Column column = amounts[i].first;
      const Money* value = amounts[i].second;
      // Even indexes print on the first row and odd ones on the second, so doubled boxes do not
      // collide: on the first row Original ends at 3728, exactly where Remaining starts, and on
      // the second Current ends at 4356, where Variance starts.
      wide.add(layout::amount(
          names[i], {column.end() - 2 * column.width, 2 * column.width}, (i % 2) * kRow,
          [value] { return value->value(); }, "N-20_.2"));
    }
  }
  report.addBand(std::move(wide));

  // The grand line is at 50 and the contract grid two rows lower, which leaves the grid 8 * kRow +
  // 10 of the height.
  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 10 * kRow + 60);
  footer.add(Control::line("rule", {kEstimate.x, 20, kOverrun.end() - kEstimate.x, 0}));
  footer.add(layout::caption("caption", at(kCaption, 50), "Grand Totals this Report").withFont(strong));
  // The footer repeats the grand totals in the columns of the lines; the choice made by
  // grandBand() has no bearing on it.
  addHours(footer, 50, grand_);
  addAmounts(footer, 50, grand_);
  addContractGrid(footer, 50 + 2 * kRow, grandBlock_, font, "Original Contract Totals:", "Revised Contract Totals:",
                  "n-18_.2");
  report.addBand(std::move(footer));
}

}  // namespace vltjc
