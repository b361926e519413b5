// The job budget listing's page: portrait letter with half-inch margins,
// 7.5 inches of body in Arial Narrow 8 point (positions as band_layout.h).
#include "platform/report/report.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/job_budget_body.h"

namespace vltjc {

namespace budget_page {

using namespace layout::page;

// Columns are given as left edge and width. The code ends at 720 and the description starts at
// 729; the original budget ends at 4194 and the current one starts at 4208.
constexpr Column kBudCode{0, 720};
constexpr Column kBudDescription{729, 885};
// The vendor's name spans the quantity and unit columns.
constexpr Column kBudVendor{1656, 1250};
constexpr Column kBudQuantity{1969, 570};
constexpr Column kBudUnit{2552, 600};
constexpr Column kBudOriginal{3344, 850};
constexpr Column kBudCurrent{4208, 850};
// A level's caption stands left of its hours.
constexpr Column kBudCaption{0, kBudQuantity.x - 10};

// With the sign in front: a change order that takes budget away shows as
// a reduction.
constexpr const char* kBudAmount = "n-18_.2";
// Shared by both series subtotals and the job totals; the group-code and cost-type bands use wider
// pictures.
constexpr const char* kBudLevelHours = "n-10_.1b";

// Handed as a function to both the page header and the extended heading band, so the two show the
// same headings. The prefix goes into the control names and `y` moves the whole row.
void addBudgetHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  const Font strong = bold(font);
  const HeadingRow heading(band, y, prefix, font);
  heading("code", kBudCode, "Cost Code", Align::Left);
  heading("description", kBudDescription, "Description", Align::Left);
  // The caption is wider than its column, so it is built by hand and grows 400 to the left: it
  // runs from 1569 to 2539, and its right edge stays above that of the figures.
  band.add(layout::caption(prefix + "quantity", {kBudQuantity.x - 400, y, kBudQuantity.width + 400, kRow},
                           "Estimated Quantity", Align::Right)
               .withFont(strong));
  heading("original", kBudOriginal, "Original Budget", Align::Right);
  heading("current", kBudCurrent, "Current Budget", Align::Right);
  band.add(Control::line(prefix + "rule", {0, y + kRow + 10, kWidth, 0}));
}

// A level's band: its caption (with "Subtotal:" when given), its hours with
// "Hours" and both budgets.
Band budgetLevelBand(AnalysisBand which, int indent, Text caption, const char* word, const CompleteSums& s,
                     const char* hoursPicture, const Font* font) {
  Band band(std::string(bandName(which)), kRow);
  // The indent is taken off the width too, so the caption ends at 1459 whether it starts at 0 or
  // 250. That leaves 20 before the word, which begins at 1479; the room is kept even when no word
  // is given.
  Control text = layout::text("caption", {indent, 0, kBudCaption.width - indent - 500, kRow}, std::move(caption));
  // The font applies to the caption alone; a null pointer leaves the caption as the layout made
  // it.
  if (font) text = text.withFont(*font);
  band.add(std::move(text));
  if (word) band.add(layout::caption("subtotal", {kBudCaption.width - 480, 0, 480, kRow}, word));
  // The function holds the sums by reference and reads them when it is called, not now. Pass a
  // member of the body, as the callers do; a temporary would be gone by then.
  band.add(layout::amount(
      "hours", kBudQuantity, 0, [&s] { return s.estimatedHours.value(); }, hoursPicture));
  band.add(layout::caption("hoursLabel", {kBudUnit.x + 20, 0, 400, kRow}, "Hours"));
  band.add(layout::amount(
      "original", kBudOriginal, 0, [&s] { return s.original.value(); }, kBudAmount));
  band.add(layout::amount(
      "current", kBudCurrent, 0, [&s] { return s.current.value(); }, kBudAmount));
  return band;
}

}  // namespace budget_page


vlt::report::ReportSetup JobBudgetBody::setup() const { return analysisPageSetup(); }

// The controls added below refer to `state` and to this body's sums instead of copying them, so
// both must stay alive and in place for as long as the report prints.
void JobBudgetBody::addBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace budget_page;
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addTotalBands(report, state);
}

void JobBudgetBody::addHeader(vlt::report::Report& report, const AnalysisState& state) {
  using namespace budget_page;
  setHeadedPageHeader(report, state, std::string(kBudgetTitle), addBudgetHeadings, 490 + kRow);
}

void JobBudgetBody::addJobBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace budget_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);
  // The contract as stored: the title shows no change-order reduction.
  Band title(std::string(bandName(AnalysisBand::JobTitle)), kRow + 30);
  // The controls sit 15 down in a band 30 higher than a row, which leaves 15 free above and below.
  title.add(layout::text("jobId", {0, 15, 720, kRow}, [&state] { return state.job.JobID.str(); }).withFont(strong));
  // The name's box runs from 729 to 2529 and so stops short of the contract label at 2552.
  title.add(layout::text("jobName", {729, 15, 1800, kRow}, [&state] {
              return vlt::cut(state.job.JobName.str(), 30);
            }).withFont(strong));
  title.add(layout::caption("contractLabel", {kBudUnit.x, 15, 600, kRow}, "Contract:").withFont(strong));
  title.add(layout::amount(
      "originalContract", kBudOriginal, 15, [&state] { return state.job.OriginalContract.value(); }, kBudAmount));
  title.add(layout::amount(
      "currentContract", kBudCurrent, 15, [&state] { return state.job.CurrentContract.value(); }, kBudAmount));
  report.addBand(std::move(title));

  addExtendedHeadingBand(report, state, addBudgetHeadings, 9 * kRow + 60);
}

void JobBudgetBody::addLineBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace budget_page;
  // The three line bands share these four controls. The inner functions capture `state` and the
  // body, not this function's locals or `band`, so they remain valid after it returns and after
  // the band is moved into the report.
  auto common = [&](Band& band) {
    band.add(layout::text("code", at(kBudCode, 0), [&state] { return state.costCodeDisplay; }));
    band.add(layout::text("description", at(kBudDescription, 0),
                          [&state] { return vlt::cut(state.line.Description.str(), 30); }));
    band.add(layout::amount(
        "original", kBudOriginal, 0, [this] { return line_.original.value(); }, kBudAmount));
    band.add(layout::amount(
        "current", kBudCurrent, 0, [this] { return line_.current.value(); }, kBudAmount));
  };
  // The two bands have the same contents and differ in name alone; lineBand picks one of them, or
  // the units band, for each line.
  for (const std::string_view name : {kBudgetVendorBand, kBudgetOverBand}) {
    Band vendor{std::string(name), kRow};
    common(vendor);
    vendor.add(layout::text("vendor", at(kBudVendor, 0), [&state] { return vlt::cut(lineVendorText(state), 35); }));
    report.addBand(std::move(vendor));
  }

  Band units(std::string(kBudgetUnitsBand), kRow);
  common(units);
  units.add(layout::amount(
      "quantity", kBudQuantity, 0, [&state] { return state.line.CurrentUnitBudget.value(); }, "n-10_.1b"));
  // Starts 20 into the column, at the same place as the "Hours" of the total bands, so unit names
  // and that word line up.
  units.add(layout::text("unit", {kBudUnit.x + 20, 0, kBudUnit.width - 20, kRow},
                         [&state] { return vlt::cut(state.line.UnitName.str(), 8); }));
  report.addBand(std::move(units));

  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(layout::caption("label", {kBudDescription.x, 0, 250, kRow}, "C/O:"));
  change.add(layout::text("id", {kBudDescription.x + 260, 0, 560, kRow},
                          [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  // Takes the width up to 10 before the original budget, 1656 to 3334, since a change order shows
  // neither vendor, quantity nor unit.
  change.add(layout::text("description", {kBudVendor.x, 0, kBudOriginal.x - kBudVendor.x - 10, kRow},
                          [&state] { return vlt::cut(state.changeOrder.order.Description.str(), 30); }));
  change.add(layout::amount(
      "amount", kBudCurrent, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); }, kBudAmount));
  // Stands to the right of the last budget column, 100 past its end at 5058.
  change.add(layout::text("status", {kBudCurrent.end() + 100, 0, 600, kRow},
                          [&state] { return state.changeOrder.order.Status.str(); }));
  report.addBand(std::move(change));
}

void JobBudgetBody::addTotalBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace budget_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // The rule spans the figures only, from the quantity's left edge at 1969 to the current budget's
  // end at 5058.
  addGroupLine(report, kBudQuantity.x, kBudCurrent.end() - kBudQuantity.x);

  // Indented by 250 to set the second series level apart from the first, whose caption starts at
  // 0.
  report.addBand(budgetLevelBand(
      AnalysisBand::SecondTotals, 250, [&state] { return state.lastGroupDescription2; }, "Subtotal:", second_,
      kBudLevelHours, nullptr));
  report.addBand(budgetLevelBand(
      AnalysisBand::FirstTotals, 0, [&state] { return state.lastGroupDescription; }, "Subtotal:", first_,
      kBudLevelHours, nullptr));
  report.addBand(budgetLevelBand(
      AnalysisBand::GroupCodeTotals, 0, [&state] { return state.groupTotalString; }, nullptr, groupCode_, "n-14_.1",
      nullptr));

  // Not made with budgetLevelBand, which ties a band to one fixed set of sums: this one band
  // serves the different cost types, so each control looks its sums up by the state's current type
  // when it is read.
  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  type.add(layout::text("caption", at(kBudCaption, 0), [&state] { return state.costTypeCaption; }));
  type.add(layout::amount(
      "quantity", kBudQuantity, 0, [this, &state] { return typeSums(state.costType).estimatedHours.value(); },
      "n-14_.1b"));
  type.add(layout::amount(
      "original", kBudOriginal, 0, [this, &state] { return typeSums(state.costType).original.value(); }, kBudAmount));
  type.add(layout::amount(
      "current", kBudCurrent, 0, [this, &state] { return typeSums(state.costType).current.value(); }, "N-18_.2"));
  report.addBand(std::move(type));

  Band job = budgetLevelBand(
      AnalysisBand::JobTotals, 0, [&state] { return vlt::cut(state.lastJobDescription, 30); }, "Job Totals:", job_,
      kBudLevelHours, &strong);
  // Two rules 15 apart at the top of the band form a double line over the job's figures.
  job.add(Control::line("rule1", {kBudQuantity.x, 0, kBudCurrent.end() - kBudQuantity.x, 0}));
  job.add(Control::line("rule2", {kBudQuantity.x, 15, kBudCurrent.end() - kBudQuantity.x, 0}));
  report.addBand(std::move(job));

  addJobContractBand(report, jobBlock_, "Original Contract", "n-14_.2");

  const Text grandCaption = [] { return std::string("Grand Totals this Report"); };
  // The flat and the wide band are both added here because the sums are not known yet; grandBand
  // chooses between them once they are.
  report.addBand(budgetLevelBand(AnalysisBand::GrandTotalsFlat, 0, grandCaption, nullptr, grand_, "N-15_.1", &strong));

  // Room for wider sums: the caption over a row of wider columns.
  Band wide(std::string(bandName(AnalysisBand::GrandTotals)), 2 * kRow + 20);
  wide.add(layout::caption("caption", at(kBudCaption, 0), "Grand Totals this Report").withFont(strong));
  // Grows 500 to the left and keeps its right edge at 2539; the original budget below does the
  // same with 400, ending at 4194.
  wide.add(layout::amount(
      "hours", {kBudQuantity.x - 500, kBudQuantity.width + 500}, kRow, [this] { return grand_.estimatedHours.value(); },
      "N-15_.1"));
  wide.add(layout::caption("hoursLabel", {kBudUnit.x + 20, kRow, 400, kRow}, "Hours"));
  wide.add(layout::amount(
      "original", {kBudOriginal.x - 400, kBudOriginal.width + 400}, kRow, [this] { return grand_.original.value(); },
      "n-18_.2"));
  // With the original budget on its left, this column takes just 100 there and 300 on the right,
  // so it ends at 5358 and not at 5058 as in the other bands.
  wide.add(layout::amount(
      "current", {kBudCurrent.x - 100, kBudCurrent.width + 400}, kRow, [this] { return grand_.current.value(); },
      "n-18_.2"));
  report.addBand(std::move(wide));

  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 10 * kRow + 60);
  footer.add(Control::line("rule", {kBudQuantity.x, 20, kBudCurrent.end() - kBudQuantity.x, 0}));
  // Made only for its controls: they are moved into the footer and this band never joins the
  // report, so its own height has no effect. It must not be const, as the loop changes and empties
  // its controls.
  Band grandLine =
      budgetLevelBand(AnalysisBand::ExtendedFooter, 0, grandCaption, nullptr, grand_, "n-13_.2", &strong);
  for (Control& control : grandLine.controls()) {
    // Moves the totals row below the rule drawn at 20.
    control.rect.y += 50;
    footer.add(std::move(control));
  }
  // The totals row covers 50 to 50 + kRow, so starting at 50 + 2 * kRow leaves one empty row
  // before the contract grid.
  addContractGrid(footer, 50 + 2 * kRow, grandBlock_, font, "Original Contract Totals:", "Revised Contract Totals:",
                  "n-18_.2");
  report.addBand(std::move(footer));
}

}  // namespace vltjc
