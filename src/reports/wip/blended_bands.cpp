/*
 * Lays out the blended job summary: the page header and footer, and the bands for the report's
 * lines. The amount controls hold callbacks that read one shared BlendedLineView, so the caller
 * points the view at a job or change order first and then prints the band. Which figure belongs in
 * a cell is settled when the bands are built. addBlendedBands must run before printBlendedBand,
 * which looks bands up by name. The run state and the view are captured by reference and must
 * outlive the printing.
 */
#include "reports/wip/blended_bands.h"

#include <array>
#include <functional>

#include "frame/description_footer.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"

namespace vltjc {

namespace {

constexpr int kBlendedRow = 150;
constexpr int kBlendedBodyWidth = 10000;
constexpr int kBlendedTitleWidth = 1850;
constexpr int kBlendedAmountWidth = 740;
constexpr int kBlendedColumns = 11;  // contract, retainage, six types, total, GP, % GP
// Room for a percent beyond -999.99: a loss job with little billing shows
// its whole percent rather than a row of '#'.
constexpr std::string_view kBlendedPercentPicture = "n-12.2~%~";

// The eleven columns end at 1850 + 11 x 740 = 9990, just inside the body's 10000, so a wider or an
// added column has to take its room from the title area.
constexpr int blendedColumnX(int column) { return kBlendedTitleWidth + column * kBlendedAmountWidth; }

// A column's figure on a line; empty for a blank column.
using BlendedFigure = std::function<const Decimal*(const BlendedLineView&)>;
using BlendedView = const BlendedLineView&;

// Column `column` (0 contract, 1 open retainage, 2 to 7 the cost types, 8
// total cost, 9 gross profit, 10 % GP) of the line `line` (0 original, 1
// change order, 2 totals, 3 actual, 4 balance).
BlendedFigure blendedFigureAt(int line, int column) {
  // The type figures are arrays, so the callback captures an index: column 4 reads element 2 of
  // the line's array. Every line has a figure in these six columns.
  if (column >= 2 && column < 8) {
    const auto t = static_cast<std::size_t>(column - 2);
    switch (line) {
      case 0: return [t](BlendedView v) { return &v.figures->original[t]; };
      case 1: return [t](BlendedView v) { return &v.order->types[t]; };
      case 2: return [t](BlendedView v) { return &v.figures->current[t]; };
      case 3: return [t](BlendedView v) { return &v.figures->cost[t]; };
      default: return [t](BlendedView v) { return &v.figures->remaining[t]; };
    }
  }
  using Member = Decimal BlendedFigures::*;
  // The figures of one column outside the cost types, by kind of line; a null pointer means a
  // blank cell. The change order's figure lives in another struct, hence its own pointer type.
  struct Row {
    Member original, current, actual, balance;
    Decimal BlendedChangeOrder::*order;
  };
  // The rows are contract, open retainage, total cost, gross profit and percent, and their order
  // must match the index worked out below. Retainage is the same member on the actual and the
  // balance line and blank on the other three.
  static constexpr std::array<Row, 5> kRows{{
      {&BlendedFigures::originalContract, &BlendedFigures::currentContract, &BlendedFigures::billed,
       &BlendedFigures::contractBalance, &BlendedChangeOrder::contract},
      {nullptr, nullptr, &BlendedFigures::openRetainage, &BlendedFigures::openRetainage, nullptr},
      {&BlendedFigures::originalTotal, &BlendedFigures::currentTotal, &BlendedFigures::totalCost,
       &BlendedFigures::totalRemaining, &BlendedChangeOrder::totalCost},
      {&BlendedFigures::originalGp, &BlendedFigures::currentGp, &BlendedFigures::actualGp,
       &BlendedFigures::remainingGp, &BlendedChangeOrder::grossProfit},
      {&BlendedFigures::originalGpp, &BlendedFigures::currentGpp, &BlendedFigures::actualGpp,
       &BlendedFigures::remainingGpp, &BlendedChangeOrder::gpPercent},
  }};
  // Columns 0 and 1 are their own row, and the later ones skip the six types: column 8 gives row
  // 2, column 10 gives row 4.
  const Row& row = kRows[static_cast<std::size_t>(column < 2 ? column : column - 6)];
  // A change order line reads view.order, the others view.figures, so it is settled before a
  // BlendedFigures member is picked.
  if (line == 1) {
    if (row.order == nullptr) return {};
    return [m = row.order](BlendedView v) { return &(v.order->*m); };
  }
  const Member member = line == 0 ? row.original : line == 2 ? row.current : line == 3 ? row.actual : row.balance;
  if (member == nullptr) return {};
  return [member](BlendedView v) { return &(v.figures->*member); };
}

void addBlendedFigures(Band& band, int line, int y, const BlendedLineView& view) {
  for (int column = 0; column < kBlendedColumns; ++column) {
    BlendedFigure figure = blendedFigureAt(line, column);
    // Calling an empty std::function throws, so a blank cell, such as retainage on the totals
    // line, gets no control at all.
    if (!figure) continue;
    const bool percent = column == kBlendedColumns - 1;
    // The 20 taken off the width keeps neighbouring right-aligned amounts apart.
    band.add(Control::field(
        "col" + std::to_string(column), {blendedColumnX(column), y, kBlendedAmountWidth - 20, kBlendedRow},
        [&view, figure = std::move(figure)] { return Value(*figure(view)); }, percent ? kBlendedPercentPicture : "n-18_.2", Align::Right));
  }
}

void addBlendedPageHeader(vlt::report::Report& report, const WipRunState& state, const BlendedLineView& view) {
  const Font strong = bold(report.setup().font);
  Font title = strong;
  title.size = 12;
  Band header("HEADER", 820);
  header.add(Control::field("CompanyName", {0, 0, 5000, 200}, [&state] { return Value(state.companyName); }, "s40")
                 .withFont(strong));
  header.add(Control::text("title", {0, 220, 5000, 220}, std::string(kBlendedTitle)).withFont(title));
  header.add(Control::field("REPORTRUNDATE", {8000, 0, 2000, kBlendedRow},
                            [&state] { return Value(vlt::report::DateValue{state.runDate}); }, "D1", Align::Right));
  header.add(Control::field("REPORTRUNTIME", {8000, kBlendedRow, 2000, kBlendedRow},
                            [&state] { return Value(vlt::report::TimeValue{state.runTime}); }, "T3", Align::Right));
  header.add(Control::line("rule1", {0, 500, kBlendedBodyWidth, 0}));
  // The rule below the captions falls at 560 + 150 + 40 = 750, within the band's height of 820.
  const int headings = 560;
  header.add(Control::text("col.Job", {0, headings, 400, kBlendedRow}, "Job").withFont(strong));
  header.add(Control::text("col.Description", {450, headings, 1300, kBlendedRow}, "Description").withFont(strong));
  // The empty caption holds the place of the burden column, so that the index stays in step with
  // blendedColumnX.
  constexpr std::array<std::string_view, kBlendedColumns> kCaptions{
      "Contract", "Open Retainage", "Materials", "Labor", "Subcontracts", "Equipment", "General",
      "",         "Total Cost",     "Gross Profit", "% GP"};
  for (int column = 0; column < kBlendedColumns; ++column) {
    const vlt::report::Rect rect{blendedColumnX(column), headings, kBlendedAmountWidth - 20, kBlendedRow};
    // The burden caption is filled into the view just before printing, after the bands are laid
    // out, so it has to be a field read through the view rather than fixed text.
    if (column == 7) {
      header.add(Control::field("col.Burden", {rect.x, rect.y, rect.width, rect.height},
                                [&view] { return Value(view.burdenCaption); }, "s10", Align::Right)
                     .withFont(strong));
      continue;
    }
    header.add(Control::text("col." + std::string(kCaptions[column]), {rect.x, rect.y, rect.width, rect.height},
                             std::string(kCaptions[column]))
                   .withFont(strong)
                   .withAlign(Align::Right));
  }
  header.add(Control::line("rule2", {0, headings + kBlendedRow + 40, kBlendedBodyWidth, 0}));
  report.setPageHeader(std::move(header));
}

// Starts a band with a fixed, right-aligned label in the title area; the caller adds the amounts.
// The y given here must equal the one given to addBlendedFigures, or label and amounts sit at
// different heights.
Band blendedLabelBand(std::string name, int height, int y, std::string label, const Font& font) {
  Band band(std::move(name), height);
  band.add(Control::text("label", {0, y, kBlendedTitleWidth - 40, kBlendedRow}, std::move(label))
               .withFont(font)
               .withAlign(Align::Right));
  return band;
}

}  // namespace

vlt::report::ReportSetup blendedReportSetup() {
  return wipPageSetup("PrintJCBlended", vlt::report::Orientation::Landscape, 500, 7);
}

void addBlendedBands(vlt::report::Report& report, const WipRunState& state, const BlendedLineView& view) {
  const Font strong = bold(report.setup().font);
  addBlendedPageHeader(report, state, view);
  report.setPageFooter(descriptionFooter(
      {.columns = {0, 2448, 4948}, .columnWidth = 2400, .row = 156, .pageX = 4635, .messageX = 5600,
       .messageWidth = kBlendedBodyWidth - 5600},
      [&state](std::size_t i) { return state.description[i]; }, [&state] { return state.footerMessage; }));

  Band original("ORIGINALBUDGET", kBlendedRow);
  original.add(Control::field("JQPRINTTITLE", {0, 0, kBlendedTitleWidth - 40, kBlendedRow},
                              [&view] { return Value(view.title); }, "s80")
                   .withFont(strong));
  addBlendedFigures(original, 0, 0, view);
  report.addBand(std::move(original));

  Band order("CHANGEORDER", kBlendedRow);
  // Indented by 120 but ending at 120 + 1690 = 1810, the same right edge as the job's title.
  order.add(Control::field("CQPRINTTITLE", {120, 0, kBlendedTitleWidth - 160, kBlendedRow},
                           [&view] { return Value(view.order->title); }, "s60"));
  addBlendedFigures(order, 1, 0, view);
  report.addBand(std::move(order));

  // Extra height for the rule, which lies at 10 while label and amounts start at 30, so the band
  // is 180 high instead of 150.
  const int ruled = 30;
  Band totals = blendedLabelBand("JOBTOTALS", kBlendedRow + ruled, ruled, "Total:", strong);
  totals.add(Control::line("rule", {kBlendedTitleWidth, 10, kBlendedBodyWidth - kBlendedTitleWidth, 0}));
  addBlendedFigures(totals, 2, ruled, view);
  report.addBand(std::move(totals));

  Band actual = blendedLabelBand("ACTUAL", kBlendedRow, 0, "Actual:", strong);
  addBlendedFigures(actual, 3, 0, view);
  report.addBand(std::move(actual));

  Band balance = blendedLabelBand("BALANCE", kBlendedRow + ruled, ruled, "Balance to Finish:", strong);
  balance.add(Control::line("rule", {kBlendedTitleWidth, 10, kBlendedBodyWidth - kBlendedTitleWidth, 0}));
  addBlendedFigures(balance, 4, ruled, view);
  report.addBand(std::move(balance));

  // It has no controls, yet it can still be given a background, so a blank line can carry a bar
  // like the others.
  report.addBand(Band("SPACE", kBlendedRow));
}

void printBlendedBand(vlt::report::Report& report, std::string_view name, std::optional<vlt::report::Rgb> fill,
                      std::optional<vlt::report::Rgb> titleColor) {
  // The band is kept by the report, so what is set here stays until the next call. Fill and title
  // colour are assigned even when empty, otherwise one job's colour would carry over to the next.
  Band& band = report.band(name);
  band.background = fill;
  if (name == "ORIGINALBUDGET") band["JQPRINTTITLE"].color = titleColor;
  report.print(name);
}

}  // namespace vltjc
