// The comparison analysis' page: portrait letter with half-inch margins,
// 7.5 inches of body in Arial Narrow 8 point (positions as band_layout.h).
#include "platform/report/report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/comparison_body.h"
#include "reports/analysis/contract_bands.h"

namespace vltjc {

namespace comparison_page {

using namespace layout::page;

// Columns are an x and a width, and the ones from here to kCmpCalc leave a gap of 10 between
// neighbours: code ends at 520 and description starts at 530, description ends at 1290 and the
// reported percent starts at 1300. Widening one means moving those after it by hand.
constexpr Column kCmpCode{0, 520};
constexpr Column kCmpDescription{530, 760};
constexpr Column kCmpReported{1300, 290};
constexpr Column kCmpCalc{1600, 290};
constexpr int kCmpAmountWidth = 622;
// The nine amount columns abut, so column i starts at 1900 + i * 622: Original (0) at 1900,
// Overrun (6) at 5632, Total Over/Under (8) at 6876, ending at 7498. A wider amount column pushes
// that last edge out by nine times the change, so it has to be weighed against the page's body
// width.
constexpr Column comparisonColumn(int index) { return {1900 + index * kCmpAmountWidth, kCmpAmountWidth}; }
constexpr Column kCmpOriginal = comparisonColumn(0);
constexpr Column kCmpCurrent = comparisonColumn(1);
constexpr Column kCmpRemaining = comparisonColumn(2);
constexpr Column kCmpVariance = comparisonColumn(3);
constexpr Column kCmpCostToDate = comparisonColumn(4);
constexpr Column kCmpProjected = comparisonColumn(5);
constexpr Column kCmpOverrun = comparisonColumn(6);
constexpr Column kCmpGrowth = comparisonColumn(7);
constexpr Column kCmpTotalOverUnder = comparisonColumn(8);
// A level's caption stands left of its percent.
constexpr Column kCmpCaption{0, kCmpDescription.x + 390};

constexpr const char* kCmpAmountPicture = "N-16_.2";
constexpr const char* kCmpPercentPicture = "n3";
// Control names by column index, in the same order as comparisonColumn. The field table in
// addLevelAmounts and the amounts table in addLineBands follow this order too; reordering one
// alone would print figures under another column's heading.
constexpr const char* kCmpAmountNames[] = {"original",   "current",   "remaining", "variance",      "costToDate",
                                        "projected",  "overrun",   "growth",    "totalOverUnder"};

// The two rows of column headings; `prefix` names their controls.
void addComparisonHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  // The upper row gives each heading the span from its first to its last column, so "% Complete"
  // runs over both percents and "Budget" over Original and Current. A heading over a single column
  // passes that column twice.
  const HeadingRow over(band, y, prefix, font);
  over("complete", kCmpReported, kCmpCalc, "% Complete");
  over("budget", kCmpOriginal, kCmpCurrent, "Budget");
  over("currentOver", kCmpVariance, kCmpVariance, "Current");
  over("actual", kCmpCostToDate, kCmpCostToDate, "Actual");
  over("projectedOver", kCmpProjected, kCmpProjected, "Projected");
  over("overrunOver", kCmpOverrun, kCmpOverrun, "Projected");
  over("growthOver", kCmpGrowth, kCmpGrowth, "Orig Vs");
  over("totalOver", kCmpTotalOverUnder, kCmpTotalOverUnder, "Total");
  const int y2 = y + kRow;
  // The lower row names each column. The two rows share one prefix, so names that would meet are
  // kept apart by an ending, as with "projectedOver" above and "projected" here.
  const HeadingRow under(band, y2, prefix, font);
  under("code", kCmpCode, "Cost Code", Align::Left);
  under("description", kCmpDescription, "Description", Align::Left);
  under("reported", kCmpReported, "Fld Rpt", Align::Right);
  under("calc", kCmpCalc, "Calc", Align::Right);
  under("original", kCmpOriginal, "Original", Align::Right);
  under("current", kCmpCurrent, "Current", Align::Right);
  under("remaining", kCmpRemaining, "Remaining", Align::Right);
  under("variance", kCmpVariance, "Variance", Align::Right);
  under("costToDate", kCmpCostToDate, "Cost To-Date", Align::Right);
  under("projected", kCmpProjected, "Cost", Align::Right);
  under("overrun", kCmpOverrun, "Overrun", Align::Right);
  under("growth", kCmpGrowth, "Current", Align::Right);
  under("totalOverUnder", kCmpTotalOverUnder, "Over/Under", Align::Right);
  // The rule lies 10 below the lower row and runs the full body width, past the last amount
  // column.
  band.add(Control::line(prefix + "rule", {0, y2 + kRow + 10, kWidth, 0}));
}

// The nine amounts of a level (`sums` read as the band prints) in the
// columns of the lines.
void addLevelAmounts(Band& band, int y, std::function<const ComparisonSums&()> sums) {
  using Field = const Money& (*)(const ComparisonSums&);
  // Accessors rather than values, because the sums are not known until the band prints. Seven of
  // the nine amounts sit in the nested `amounts`, growth and total over/under beside it, and a
  // plain function pointer reaches both kinds alike. The order is that of kCmpAmountNames.
  const Field fields[] = {
      [](const ComparisonSums& s) -> const Money& { return s.amounts.original; },
      [](const ComparisonSums& s) -> const Money& { return s.amounts.current; },
      [](const ComparisonSums& s) -> const Money& { return s.amounts.remaining; },
      [](const ComparisonSums& s) -> const Money& { return s.amounts.variance; },
      [](const ComparisonSums& s) -> const Money& { return s.amounts.costToDate; },
      [](const ComparisonSums& s) -> const Money& { return s.amounts.projected; },
      [](const ComparisonSums& s) -> const Money& { return s.amounts.overrun; },
      [](const ComparisonSums& s) -> const Money& { return s.growth; },
      [](const ComparisonSums& s) -> const Money& { return s.totalOverUnder; }};
  // Each control keeps its own copy of `sums` and of one accessor, since the parameter and the
  // table are gone once this function returns. `sums` is called anew at each printing, which lets
  // one band show a different level's figures from one printing to the next.
  for (int i = 0; i < 9; ++i)
    band.add(layout::amount(
        kCmpAmountNames[i], comparisonColumn(i), y, [sums, field = fields[i]] { return field(sums()).value(); },
        kCmpAmountPicture));
}

// A total band: its caption, "Subtotal:" when given, its percent and its
// nine amounts.
Band comparisonLevelBand(AnalysisBand which, Text caption, const char* word, Number percent,
                         std::string_view percentPicture, const ComparisonSums& sums, const Font* font) {
  // The percent comes in as a function of its own because levels differ: a group code passes
  // groupCodePercent(), the others percent(). A null `word` leaves out the "subtotal" caption, and
  // a null `font` leaves the caption in the font it was made with.
  Band band(std::string(bandName(which)), kRow);
  Control text = layout::text("caption", at(kCmpCaption, 0), std::move(caption));
  if (font) text = text.withFont(*font);
  band.add(std::move(text));
  if (word) band.add(layout::caption("subtotal", {kCmpDescription.x + 400, 0, 480, kRow}, word));
  band.add(layout::amount("percent", kCmpCalc, 0, std::move(percent), percentPicture));
  // Only a reference to `sums` is kept, so the caller has to pass an object that outlives the
  // report's bands. The callers here pass members of the body, never a temporary.
  addLevelAmounts(band, 0, [&sums]() -> const ComparisonSums& { return sums; });
  return band;
}

}  // namespace comparison_page

// The page's names are brought in function by function: the other reports'
// pages, built with this one, use the same ones.
vlt::report::ReportSetup ComparisonBody::setup() const { return analysisPageSetup(); }

// The controls built by these four functions hold references to this body and to `state` and read
// them when a band prints. Both must stay alive, at the same address, until the report has
// finished.
void ComparisonBody::addBands(vlt::report::Report& report, const AnalysisState& state) {
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addTotalBands(report, state);
}

void ComparisonBody::addHeader(vlt::report::Report& report, const AnalysisState& state) {
  using namespace comparison_page;
  // The heading function is handed over as a callback, the same one that addJobBands passes for
  // the extended heading, so a change to the headings reaches both bands.
  setHeadedPageHeader(report, state, std::string(kComparisonTitle), addComparisonHeadings);
}

void ComparisonBody::addJobBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace comparison_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // The title holds only the job's id and name; the contract amounts are left to the contract
  // block that addTotalBands adds.
  Band title(std::string(bandName(AnalysisBand::JobTitle)), kRow + 30);
  addJobIdAndName(title, state, strong);
  report.addBand(std::move(title));

  addExtendedHeadingBand(report, state, addComparisonHeadings);
}

void ComparisonBody::addLineBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace comparison_page;
  // Every line band shows the same columns; only the overrun column differs.
  auto lineBandOf = [&](std::string_view name) {
    // The closures below outlive this lambda, so they capture only `this` and the caller's
    // `state`, nothing local to the lambda.
    Band band(std::string(name), kRow);
    band.add(layout::text("code", at(kCmpCode, 0), [&state] { return state.costCodeDisplay; }));
    band.add(layout::text("description", at(kCmpDescription, 0), [&state] { return state.line.Description.str(); }));
    band.add(layout::amount(
        "reported", kCmpReported, 0, [this] { return line_.figures.reported; }, kCmpPercentPicture));
    band.add(layout::amount(
        "calc", kCmpCalc, 0, [this] { return line_.figures.calcPercent; }, kCmpPercentPicture));
    // Original and current budget are taken from the figures, not from state.line, because
    // ComparisonLine::budget sets them as the run's dates leave them. Growth and the total
    // over/under are derived from those same figures, so the columns of a line agree with each
    // other.
    const Number amounts[] = {[this] { return line_.figures.original.value(); },
                              [this] { return line_.figures.current.value(); },
                              [this] { return line_.figures.remaining.value(); },
                              [this] { return line_.figures.variance.value(); },
                              [this] { return line_.figures.costToDate.value(); },
                              [this] { return line_.figures.projected.value(); },
                              [this] { return line_.figures.overrun.value(); },
                              [this] { return line_.growth.value(); },
                              [this] { return line_.totalOverUnder.value(); }};
    for (int i = 0; i < 9; ++i) {
      // Index 6 is the overrun column. On the over-paid and not-calculated bands a right-aligned
      // mark takes the place of the amount there, and the loop goes on so that growth and total
      // over/under still print after it.
      if (i == 6 && (name == kComparisonOverBand || name == kComparisonFailedBand)) {
        const std::string_view mark = name == kComparisonOverBand ? kComparisonOverPaid : kComparisonNotCalculated;
        band.add(layout::caption("overPaid", at(kCmpOverrun, 0), std::string(mark), Align::Right));
        continue;
      }
      band.add(layout::amount(kCmpAmountNames[i], comparisonColumn(i), 0, amounts[i], kCmpAmountPicture));
    }
    report.addBand(std::move(band));
  };
  // lineBand() answers with one of these names for each line, so a name it may return has to be in
  // lineBands() to have a band here.
  for (const std::string_view name : lineBands()) lineBandOf(name);

  // A change order borrows the columns of the lines: its revision amount stands under Original,
  // its description starts 50 into Current and is two columns wide (2572 to 3816), and its status
  // starts 50 into Cost To-Date (4438).
  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(layout::caption("label", {kCmpDescription.x, 0, 250, kRow}, "C/O:"));
  change.add(layout::text("id", {kCmpDescription.x + 260, 0, 640, kRow},
                          [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  change.add(layout::amount(
      "amount", kCmpOriginal, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); }, "N-12_.2"));
  change.add(layout::text("description", {kCmpCurrent.x + 50, 0, 2 * kCmpAmountWidth, kRow},
                          [&state] { return state.changeOrder.order.Description.str(); }));
  change.add(layout::text("status", {kCmpCostToDate.x + 50, 0, kCmpAmountWidth, kRow},
                          [&state] { return state.changeOrder.order.Status.str(); }));
  report.addBand(std::move(change));
}

void ComparisonBody::addTotalBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace comparison_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // The line starts at the reported percent and ends with the last amount, 1300 to 7498, a length
  // of 6198; the caption area to its left stays free.
  addGroupLine(report, kCmpReported.x, kCmpTotalOverUnder.end() - kCmpReported.x);

  // The inner series level comes from second_, the outer one from first_. Each caption is read
  // from the `last...` description in the state as the band prints, not when it is built.
  report.addBand(comparisonLevelBand(
      AnalysisBand::SecondTotals, [&state] { return state.lastGroupDescription2; }, "Subtotal:",
      [this] { return second_.percent(); }, kCmpPercentPicture, second_, nullptr));
  report.addBand(comparisonLevelBand(
      AnalysisBand::FirstTotals, [&state] { return state.lastGroupDescription; }, "Subtotal:",
      [this] { return first_.percent(); }, kCmpPercentPicture, first_, nullptr));
  // groupTotalString is the whole caption here, so no "Subtotal:" follows it. The percent is of
  // budget and has its own picture.
  report.addBand(comparisonLevelBand(
      AnalysisBand::GroupCodeTotals, [&state] { return state.groupTotalString; }, nullptr,
      [this] { return groupCode_.groupCodePercent(); }, "n-4.0", groupCode_, nullptr));

  // Built by hand because this band has no percent: its caption takes that room, from 530 to the
  // end of the Calc column at 1890.
  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  type.add(layout::text("caption", {kCmpDescription.x, 0, kCmpCalc.end() - kCmpDescription.x, kRow},
                        [&state] { return state.costTypeCaption; }));
  // One band serves every cost type. typeSums() is asked for state.costType at each printing, so
  // the state must name the type before the band is printed.
  addLevelAmounts(type, 0, [this, &state]() -> const ComparisonSums& { return typeSums(state.costType); });
  report.addBand(std::move(type));

  // The extra 80 of height holds the double rule at 20 and 50 above the totals, which start at 70.
  // Moving the text up would run it into the second rule.
  Band job(std::string(bandName(AnalysisBand::JobTotals)), kRow + 80);
  job.add(Control::line("rule", {kCmpReported.x, 20, kCmpTotalOverUnder.end() - kCmpReported.x, 0}));
  job.add(Control::line("rule2", {kCmpReported.x, 50, kCmpTotalOverUnder.end() - kCmpReported.x, 0}));
  // The job's name fills the caption area up to 920 and "Job Totals:" starts at 930, so a long
  // name has to fit in its own box.
  job.add(layout::text("jobName", {0, 70, kCmpDescription.x + 390, kRow}, [&state] { return state.lastJobDescription; })
              .withFont(strong));
  job.add(layout::caption("caption", {kCmpDescription.x + 400, 70, 480, kRow}, "Job Totals:").withFont(strong));
  job.add(layout::amount(
      "percent", kCmpCalc, 70, [this] { return job_.percent(); }, kCmpPercentPicture));
  addLevelAmounts(job, 70, [this]() -> const ComparisonSums& { return job_; });
  report.addBand(std::move(job));

  addJobContractBand(report, jobBlock_, "Original Contract", "n-14_.2");

  // The grand totals line is shared by the plain band and the extended footer, so both show the
  // same figures at the same offsets: the rule at 20, the text at 50.
  auto grandLine = [&](Band& band) {
    band.add(Control::line("rule", {kCmpReported.x, 20, kCmpTotalOverUnder.end() - kCmpReported.x, 0}));
    band.add(layout::caption("caption", {0, 50, kCmpReported.x - 10, kRow}, "Grand Totals for this Report")
                 .withFont(strong));
    band.add(layout::amount(
        "percent", kCmpCalc, 50, [this] { return grand_.percent(); }, kCmpPercentPicture));
    addLevelAmounts(band, 50, [this]() -> const ComparisonSums& { return grand_; });
  };
  // Text at 50 plus one row needs kRow + 50; the height leaves 10 below it.
  Band grand(std::string(bandName(AnalysisBand::GrandTotals)), kRow + 60);
  grandLine(grand);
  report.addBand(std::move(grand));

  // The contract grid starts two rows below the grand line's top, at 50 + 2 * kRow, which leaves
  // it 8 * kRow + 10 of the band. A grid with more rows needs a taller band.
  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 10 * kRow + 60);
  grandLine(footer);
  addContractGrid(footer, 50 + 2 * kRow, grandBlock_, font, "Original Contract Totals:", "Revised Contract Totals:",
                  "n-18_.2");
  report.addBand(std::move(footer));
}

}  // namespace vltjc
