// The job manager analysis' page: portrait letter with half-inch margins,
// 7.5 inches of body in Arial Narrow 8 point (positions as band_layout.h).
#include "platform/report/report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/job_manager_body.h"

namespace vltjc {

namespace manager_page {

using namespace layout::page;

// Each column is a left edge and a width, with a gap of 10 before the next: code ends at 700 and
// description starts at 710. Overrun ends at 6210 + 1290 = 7500, the full 7.5 inches of body, so
// widening one column means narrowing another.
constexpr Column kCode{0, 700};
constexpr Column kDescription{710, 1500};
constexpr Column kEstimate{2220, 600};
constexpr Column kToDate{2830, 600};
constexpr Column kUnit{3440, 500};
constexpr Column kFieldReport{3950, 500};
constexpr Column kCalc{4460, 450};
constexpr Column kVariance{4920, 1280};
constexpr Column kOverrun{6210, 1290};
// Spans the estimate, to-date and unit columns, from 2220 to 3940 (1720 wide), because a vendor
// line prints its vendor text in place of the three quantity figures.
constexpr Column kVendor{kEstimate.x, kUnit.end() - kEstimate.x};
// Runs from 0 to 2210, stopping 10 short of the estimate column, so a level's caption can use both
// the code and description columns.
constexpr Column kCaption{0, kEstimate.x - 10};

constexpr const char* kMoneyPicture = "N-18_.2";
constexpr const char* kWholeHours = "N-11_";
constexpr const char* kPercent = "n-4.0";

// Draws the two heading rows and the rule beneath them. It is passed as a callback to the page
// header and to the extended heading band, so both show the same columns; y and prefix let each
// place the set and name its controls for itself.
void addManagerHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  const Font strong = bold(font);
  const HeadingRow over(band, y, prefix, font);
  over("quantity", kEstimate, kUnit, "Quantity");
  over("complete", kFieldReport, kCalc, "% Complete");
  over("current", kVariance, kVariance, "Current");
  over("projected", kOverrun, kOverrun, "Projected");
  const int y2 = y + kRow;
  const HeadingRow under(band, y2, prefix, font);
  under("code", kCode, "Cost Code", Align::Left);
  under("description", kDescription, "Description", Align::Left);
  under("estimate", kEstimate, "Estimate", Align::Right);
  under("toDate", kToDate, "To-Date", Align::Right);
  // Indented by 20 while keeping the column's right edge: it starts at 3460 and is 480 wide. The
  // unit names and the levels' "Hours" use the same indent, so a change here belongs in those
  // places too.
  band.add(layout::caption(prefix + "unit", {kUnit.x + 20, y2, kUnit.width - 20, kRow}, "Unit").withFont(strong));
  under("fieldReport", kFieldReport, "Field Rpt", Align::Right);
  under("calc", kCalc, "Calc", Align::Right);
  under("variance", kVariance, "Variance", Align::Right);
  under("overrun", kOverrun, "Overrun", Align::Right);
  // The rule lies 10 below the second heading row, that is at y + 2 * kRow + 10; a caller must
  // leave room for it.
  band.add(Control::line(prefix + "rule", {0, y2 + kRow + 10, kWidth, 0}));
}

// A level's band: its caption (with "Subtotal:" when given), hours, the
// percent, variance and overrun, the hours in the pictures given.
Band managerLevel(AnalysisBand which, Text caption, const char* word, const CompleteSums& s, const Font* font,
                  const char* estimatePicture = kWholeHours, const char* toDatePicture = "N-11_.1") {
  // The amount controls keep a reference to s and read it when evaluated, so a band built before
  // any line is summed still shows the finished totals. For that reason s must be an object that
  // outlives the report, such as a member of the body, and never a temporary.
  Band band(std::string(bandName(which)), kRow);
  Control text = layout::text("caption", at(kCaption, 0), std::move(caption));
  // A null font leaves the caption in whatever font the control already has; the job and grand
  // levels pass the bold one.
  if (font) text = text.withFont(*font);
  band.add(std::move(text));
  // Placed from 1610 to 2110, within the right part of the caption column, so a long level caption
  // reaches into the same space.
  if (word) band.add(layout::caption("subtotal", {kDescription.x + 900, 0, 500, kRow}, word));
  band.add(layout::amount(
      "estimatedHours", kEstimate, 0, [&s] { return s.estimatedHours.value(); }, estimatePicture));
  band.add(layout::amount(
      "hoursToDate", kToDate, 0, [&s] { return s.hoursToDate.value(); }, toDatePicture));
  band.add(layout::caption("hours", {kUnit.x + 20, 0, kUnit.width - 20, kRow}, "Hours"));
  band.add(layout::amount(
      "percent", kCalc, 0, [&s] { return s.percent(); }, kPercent));
  band.add(layout::amount(
      "variance", kVariance, 0, [&s] { return s.variance.value(); }, kMoneyPicture));
  band.add(layout::amount(
      "overrun", kOverrun, 0, [&s] { return s.overrun.value(); }, kMoneyPicture));
  return band;
}

}  // namespace manager_page


vlt::report::ReportSetup JobManagerBody::setup() const { return analysisPageSetup(); }

void JobManagerBody::addBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace manager_page;
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addTotalBands(report, state);
}

void JobManagerBody::addHeader(vlt::report::Report& report, const AnalysisState& state) {
  using namespace manager_page;
  // The headings go in as a function, so the shared header code decides their height on the page
  // while the columns stay defined here.
  setHeadedPageHeader(report, state, std::string(kJobManagerTitle), addManagerHeadings);
}

void JobManagerBody::addJobBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace manager_page;
  addRuledJobTitle(report, state, kUnderlinedJobTitle);
  addExtendedHeadingBand(report, state, addManagerHeadings);
}

void JobManagerBody::addLineBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace manager_page;
  // Adds what the two line bands have in common, so their code, description, percents and money
  // columns cannot drift apart. The inner lambdas hold this and a reference to the caller's state,
  // not to anything local, and therefore remain usable after addLineBands returns; both objects
  // must outlive the report.
  auto common = [&](Band& band) {
    band.add(layout::text("code", at(kCode, 0), [&state] { return state.costCodeDisplay; }));
    band.add(layout::text("description", at(kDescription, 0), [&state] { return state.line.Description.str(); }));
    band.add(layout::amount(
        "fieldReport", kFieldReport, 0, [this] { return line_.reported; }, kPercent));
    band.add(layout::amount(
        "calc", kCalc, 0, [this] { return line_.calcPercent; }, kPercent));
    band.add(layout::amount(
        "variance", kVariance, 0, [this] { return line_.variance.value(); }, kMoneyPicture));
    band.add(layout::amount(
        "overrun", kOverrun, 0, [this] { return line_.overrun.value(); }, kMoneyPicture));
  };
  // The two bands carry the very names lineBand returns. A name changed on one side alone would
  // leave a line without its band.
  Band vendor(std::string(kManagerVendorBand), kRow);
  common(vendor);
  vendor.add(layout::text("vendor", at(kVendor, 0), [&state] { return lineVendorText(state); }));
  report.addBand(std::move(vendor));

  Band units(std::string(kManagerUnitsBand), kRow);
  common(units);
  // The estimate uses the whole-hours picture and the to-date figure a separate one, although the
  // export gives both the same number format.
  units.add(layout::amount(
      "estimate", kEstimate, 0, [&state] { return state.line.CurrentUnitBudget.value(); }, kWholeHours));
  units.add(layout::amount(
      "toDate", kToDate, 0, [this] { return line_.unitsToDate; }, "N-11_.1"));
  units.add(
      layout::text("unit", {kUnit.x + 20, 0, kUnit.width - 20, kRow}, [&state] { return state.line.UnitName.str(); }));
  report.addBand(std::move(units));
}

void JobManagerBody::addTotalBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace manager_page;
  // The font is read from the report's setup, so the setup must be in place before the bands are
  // added.
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // The line runs from 2220 for 5280, to the right edge of the overrun column, leaving the caption
  // area clear.
  addGroupLine(report, kEstimate.x, kOverrun.end() - kEstimate.x);

  // The three leading spaces indent the second level's caption beneath the first level's.
  report.addBand(managerLevel(
      AnalysisBand::SecondTotals, [&state] { return "   " + state.lastGroupDescription2; }, "Subtotal:", second_,
      nullptr));
  report.addBand(managerLevel(
      AnalysisBand::FirstTotals, [&state] { return state.lastGroupDescription; }, "Subtotal:", first_, nullptr));
  // No "Subtotal:" here: the group's total string is printed alone as the caption.
  report.addBand(managerLevel(
      AnalysisBand::GroupCodeTotals, [&state] { return state.groupTotalString; }, nullptr, groupCode_, nullptr));

  // Built by hand instead of through managerLevel, for two reasons. Its caption sits in the
  // description column and it has no percent or "Hours", matching the exported row. Its sums also
  // change with the cost type, so each lambda calls typeSums when evaluated; a reference taken now
  // would tie the band to one type for the whole run.
  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  type.add(layout::text("caption", at(kDescription, 0), [&state] { return state.costTypeCaption; }));
  type.add(layout::amount(
      "estimatedHours", kEstimate, 0, [this, &state] { return typeSums(state.costType).estimatedHours.value(); },
      "N-11_b"));
  type.add(layout::amount(
      "hoursToDate", kToDate, 0, [this, &state] { return typeSums(state.costType).hoursToDate.value(); },
      "N-11_.1b"));
  type.add(layout::amount(
      "variance", kVariance, 0, [this, &state] { return typeSums(state.costType).variance.value(); },
      kMoneyPicture));
  type.add(layout::amount(
      "overrun", kOverrun, 0, [this, &state] { return typeSums(state.costType).overrun.value(); }, kMoneyPicture));
  report.addBand(std::move(type));

  Band job = managerLevel(
      AnalysisBand::JobTotals, [] { return std::string("Job Totals:"); }, nullptr, job_, &strong);
  // The job's name starts at 710, to the right of the "Job Totals:" caption, and shares the
  // caption column's space up to 2210.
  job.add(layout::text("jobName", {kDescription.x, 0, kDescription.width, kRow},
                       [&state] { return state.lastJobDescription; }));
  // Two rules 15 apart make a double line above the figures; the grand band does the same across
  // the full width.
  job.add(Control::line("rule1", {kEstimate.x, 0, kOverrun.end() - kEstimate.x, 0}));
  job.add(Control::line("rule2", {kEstimate.x, 15, kOverrun.end() - kEstimate.x, 0}));
  report.addBand(std::move(job));

  addJobContractBand(report, jobBlock_, "Original Contract", "n-14_.2");

  // The default estimate picture is spelled out because the to-date picture after it is the one
  // being changed.
  Band grand = managerLevel(
      AnalysisBand::GrandTotals, [] { return std::string("Grand Totals this Report"); }, nullptr, grand_, &strong,
      kWholeHours, "N-12_.2");
  grand.add(Control::line("rule1", {0, 0, kWidth, 0}));
  grand.add(Control::line("rule2", {0, 15, kWidth, 0}));
  report.addBand(std::move(grand));

  // The grand line, both hours with 2 places, over the grand contract block.
  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 10 * kRow + 60);
  // A temporary band, built to reuse the level layout. Its controls are moved into the taller
  // footer and the band itself is never added to the report; the amounts stay valid because they
  // refer to grand_, not to the band.
  Band grandLine = managerLevel(
      AnalysisBand::ExtendedFooter, [] { return std::string("Grand Totals this Report"); }, nullptr, grand_, &strong,
      "N-12_.2", "N-12_.2");
  for (Control& control : grandLine.controls()) footer.add(std::move(control));
  footer.add(Control::line("rule1", {0, 0, kWidth, 0}));
  // The grid starts two rows down, which leaves the first row to the grand line and the second as
  // space. Of the footer's height of 10 * kRow + 60, the grid has 8 * kRow + 60, so a taller grid
  // needs a taller band.
  addContractGrid(footer, 2 * kRow, grandBlock_, font, "Original Contract Totals:", "Revised Contract Totals:",
                  "n-18_.2");
  report.addBand(std::move(footer));
}

}  // namespace vltjc
