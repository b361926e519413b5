// The Purchase Order Review with quantities' page: the review's page
// (portrait letter, 7.5 inches of body in Arial Narrow 8 point) with nine
// figure columns after the cost code and description: the two budgets, the
// two unit counts, the cost per unit, the three costs and the uncommitted
// budget. Sums leave the cost-per-unit column blank.
#include <array>
#include <functional>

#include "platform/report/report.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/purchase_order_quantities_body.h"

namespace vltjc {

namespace qty_page {

using namespace layout;
using namespace layout::page;

// A Column is a left edge and a width in thousandths of an inch. The code ends at 600, the
// description runs from 610 to 1440, and the first figure starts at 1448; the last figure ends at
// 6531 + 969 = 7500, the full 7.5 inches.
constexpr Column kQtyCode{0, 600};
constexpr Column kQtyDescription{610, 830};
// Estimate, current, units estimate, units actual, cost per unit, actual,
// committed, total, uncommitted.
constexpr std::array<Column, 9> kQtyFigures{Column{1448, 625}, Column{2083, 626}, Column{2719, 625},
                                            Column{3354, 626}, Column{3990, 625}, Column{4625, 625},
                                            Column{5260, 626}, Column{5896, 625}, Column{6531, 969}};
constexpr std::size_t kQtyCostPerUnit = 4;
// Index into kQtyFigures, counted from zero. The headings and the vendor line both find the last
// column through it, so it has to follow any change in the order of the columns.
constexpr std::size_t kQtyUncommitted = 8;
constexpr std::string_view kQtyLinePicture = "N-16_.2";
constexpr std::string_view kQtySumPicture = "n-16_.2";

// The nine figures of a band, by column; an empty source leaves its column
// blank.
using QtyFigures = std::array<Number, 9>;

// Names, columns and figures are matched by index alone, so an entry added or moved in one array
// must be added or moved in the others. Only a missing source leaves its control out; a source
// that returns zero still gets one.
void addQtyFigures(Band& band, int y, const QtyFigures& figures, std::string_view picture) {
  const std::array<const char*, 9> names{"original",   "current",   "unitBudget", "unitsToDate", "costPerUnit",
                                         "costToDate", "committed", "total",      "uncommitted"};
  for (std::size_t i = 0; i < figures.size(); ++i)
    if (figures[i]) band.add(amount(names[i], kQtyFigures[i], y, figures[i], picture));
}

// Takes a function instead of the sums themselves, so that each figure is read when its band
// prints and not when the page is laid out, before anything has been added. Callers must spell out
// the const QuantitySums& return type on their lambdas: without it the lambda would return a copy,
// and the reference handed on would outlive it. The fifth source stays empty because a sum has no
// cost per unit.
QtyFigures qtySumFigures(std::function<const QuantitySums&()> of) {
  return {[of] { return of().review.amounts.original.value(); },
          [of] { return of().review.amounts.current.value(); },
          [of] { return of().unitBudget.value(); },
          [of] { return of().unitsToDate.value(); },
          Number(),
          [of] { return of().review.amounts.cost.value(); },
          [of] { return of().review.amounts.committed.value(); },
          [of] { return of().review.amounts.committedTotal.value(); },
          [of] { return of().review.amounts.uncommitted.value(); }};
}

// Draws two rows: group words at y, column captions one row lower, and a rule under both. The page
// header and the extended heading band are both given this function, so their captions cannot
// drift apart. The prefix goes in front of each control's name.
void addQtyHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  const Font strong = bold(font);
  // Centres a word over a run of columns, from the left edge of the first to the right edge of the
  // last. Budget covers columns 0 to 1, from 1448 to 2083 + 626 = 2709, so its box is 1261 wide.
  auto over = [&](const char* name, std::size_t from, std::size_t to, const char* words) {
    const Column first = kQtyFigures[from];
    const Column last = kQtyFigures[to];
    band.add(caption(prefix + name, {first.x, y, last.end() - first.x, kRow}, words, Align::Center).withFont(strong));
  };
  over("budget", 0, 1, "Budget");
  over("units", 2, 4, "Units");
  over("costs", 5, 7, "Costs");
  // Stands over a single column and is right-aligned like the caption below it, so that the two
  // rows read together as "Uncommitted Budget".
  band.add(caption(prefix + "uncommittedTop", at(kQtyFigures[kQtyUncommitted], y), "Uncommitted", Align::Right)
               .withFont(strong));
  const int y2 = y + kRow;
  band.add(caption(prefix + "code", at(kQtyCode, y2), "Cost Code").withFont(strong));
  band.add(caption(prefix + "description", at(kQtyDescription, y2), "Description").withFont(strong));
  const std::array<const char*, 9> lower{"Estimate", "Current",   "Estimate", "Actual", "Cost per Unit",
                                         "Actual",   "Committed", "Total",    "Budget"};
  // Names come from the index (figure0 to figure8) because the captions repeat: Estimate and
  // Actual each occur twice.
  for (std::size_t i = 0; i < lower.size(); ++i)
    band.add(caption(prefix + "figure" + std::to_string(i), at(kQtyFigures[i], y2), lower[i], Align::Right)
                 .withFont(strong));
  band.add(Control::line(prefix + "rule", {0, y2 + kRow + 10, kWidth, 0}));
}

}  // namespace qty_page

vlt::report::ReportSetup PurchaseOrderQuantitiesBody::setup() const { return analysisPageSetup(); }

// Only lays out the bands; the figures are fetched later through lambdas that hold this body and
// the state by reference. Both must therefore stay alive, and at the same address, for as long as
// the report prints.
void PurchaseOrderQuantitiesBody::addBands(Report& report, const AnalysisState& state) {
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addTotalBands(report, state);
}

void PurchaseOrderQuantitiesBody::addHeader(Report& report, const AnalysisState& state) {
  using namespace qty_page;
  setHeadedPageHeader(report, state, std::string(kReviewTitle), addQtyHeadings);
}

void PurchaseOrderQuantitiesBody::addJobBands(Report& report, const AnalysisState& state) {
  using namespace qty_page;
  addRuledJobTitle(report, state, kRuledJobTitle);
  addExtendedHeadingBand(report, state, addQtyHeadings);
}

// Defines the bands from the budget line up to the summary by cost type. A line has two bands, one
// ending in its uncommitted budget and one in its vendor, and lineBand picks between them by name
// as each line prints.
void PurchaseOrderQuantitiesBody::addLineBands(Report& report, const AnalysisState& state) {
  using namespace qty_page;
  // One source for each column, in the order of kQtyFigures. Both line bands are filled from this
  // array.
  QtyFigures figures{[this] { return line_.review.amounts.original.value(); },
                     [this] { return line_.review.amounts.current.value(); },
                     [this] { return line_.unitBudget.value(); },
                     [this] { return line_.unitsToDate.value(); },
                     [this] { return line_.costPerUnit.value(); },
                     [this] { return line_.review.amounts.cost.value(); },
                     [this] { return line_.review.amounts.committed.value(); },
                     [this] { return line_.review.amounts.committedTotal.value(); },
                     [this] { return line_.review.amounts.uncommitted.value(); }};
  // The code and description are the same on both line bands. The description is cut to 30
  // characters for its column here, while the export row passes it on uncut.
  auto addCommon = [&](Band& line) {
    line.add(text("code", at(kQtyCode, 0), [&state] { return state.costCodeDisplay; }));
    line.add(
        text("description", at(kQtyDescription, 0), [&state] { return vlt::cut(state.line.Description.str(), 30); }));
  };
  Band units(std::string(kReviewUnitsBand), kRow);
  addCommon(units);
  addQtyFigures(units, 0, figures, kQtyLinePicture);
  report.addBand(std::move(units));

  Band vendor(std::string(kReviewVendorBand), kRow);
  addCommon(vendor);
  // Empties the last column to make room for the vendor. This has to come after the units band is
  // filled, or that band would lose its uncommitted budget too.
  figures[kQtyUncommitted] = Number();
  addQtyFigures(vendor, 0, figures, kQtyLinePicture);
  const Column uncommitted = kQtyFigures[kQtyUncommitted];
  // Set in by 60 and narrowed by the same 60, so the name starts at 6591 and still ends at the
  // page's right edge, 7500.
  vendor.add(text("vendor", {uncommitted.x + 60, 0, uncommitted.width - 60, kRow},
                  [&state] { return vlt::cut(lineVendorText(state), 35); }));
  report.addBand(std::move(vendor));

  // A change order keeps its own positions: the label and number use the description column, the
  // number running from 870 to 1430, and the description starts at the first figure column. That
  // text ends at 2448, ahead of the status at 2480.
  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(caption("label", {kQtyDescription.x, 0, 250, kRow}, "C/O:"));
  change.add(text("id", {kQtyDescription.x + 260, 0, 560, kRow},
                  [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  change.add(text("description", {kQtyFigures[0].x, 0, 1000, kRow},
                  [&state] { return vlt::cut(state.changeOrder.order.Description.str(), 30); }));
  change.add(text("status", {2480, 0, 530, kRow}, [&state] { return state.changeOrder.order.Status.str(); }));
  // The amount stands after the status, under no figure column.
  change.add(amount(
      "amount", {3021, 700}, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); }, "n-13_.2"));
  report.addBand(std::move(change));

  // The rule starts at the first figure column and runs to the right edge, leaving the captions'
  // side clear.
  addGroupLine(report, kQtyFigures[0].x, kWidth - kQtyFigures[0].x);

  // The second level is set in by 208 and its caption cut to 20 characters, where the first level
  // starts at the margin and keeps 30. Both leave 1120 to 1440 for the word "Subtotal:", just
  // short of the figures at 1448.
  Band second(std::string(bandName(AnalysisBand::SecondTotals)), kRow);
  second.add(text("caption", {208, 0, 900, kRow}, [&state] { return vlt::cut(state.lastGroupDescription2, 20); }));
  second.add(caption("word", {1120, 0, 320, kRow}, "Subtotal:"));
  addQtyFigures(second, 0, qtySumFigures([this]() -> const QuantitySums& { return second_; }), kQtySumPicture);
  report.addBand(std::move(second));

  Band first(std::string(bandName(AnalysisBand::FirstTotals)), kRow);
  first.add(text("caption", {0, 0, 1100, kRow}, [&state] { return vlt::cut(state.lastGroupDescription, 30); }));
  first.add(caption("word", {1120, 0, 320, kRow}, "Subtotal:"));
  addQtyFigures(first, 0, qtySumFigures([this]() -> const QuantitySums& { return first_; }), kQtySumPicture);
  report.addBand(std::move(first));

  // Carries no "Subtotal:" word, so its caption may run on to 1438.
  Band group(std::string(bandName(AnalysisBand::GroupCodeTotals)), kRow);
  group.add(text("caption", {208, 0, 1230, kRow}, [&state] { return vlt::cut(state.groupTotalString, 20); }));
  addQtyFigures(group, 0, qtySumFigures([this]() -> const QuantitySums& { return groupCode_; }), kQtySumPicture);
  report.addBand(std::move(group));

  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  type.add(text("caption", {344, 0, 1100, kRow}, [&state] { return vlt::cut(state.costTypeCaption, 25); }));
  // Looks the row up each time a figure is asked for, so this one band serves each cost type in
  // turn as state.costType changes.
  auto row = [this, &state]() -> const QuantityTypeRow& { return types_[state.costType]; };
  // Unlike the other sums, this row fills the cost-per-unit column, because it keeps labour
  // quantities to divide by. A labour cost of 1,200 over 40 units prints 30; a row of another type
  // has no quantity and gives 0.
  addQtyFigures(
      type, 0,
      {[row] { return row().review.amounts.original.value(); }, [row] { return row().review.amounts.current.value(); },
       [row] { return row().estimatedQuantity.value(); }, [row] { return row().quantityToDate.value(); },
       [row] { return row().costPerUnit().value(); }, [row] { return row().review.amounts.cost.value(); },
       [row] { return row().review.amounts.committed.value(); },
       [row] { return row().review.amounts.committedTotal.value(); },
       [row] { return row().review.amounts.uncommitted.value(); }},
      kQtySumPicture);
  report.addBand(std::move(type));
}

void PurchaseOrderQuantitiesBody::addTotalBands(Report& report, const AnalysisState& state) {
  using namespace qty_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // The 40 above the text row holds the rule at 15. The figures must be added at the same 40 as
  // the captions to share their row.
  Band job(std::string(bandName(AnalysisBand::JobTotals)), 40 + kRow);
  job.add(Control::line("rule", {kQtyFigures[0].x, 15, kWidth - kQtyFigures[0].x, 0}));
  job.add(text("caption", {0, 40, 1000, kRow}, [&state] {
            return vlt::cut(state.lastJobDescription, 30);
          }).withFont(strong));
  job.add(caption("word", {1010, 40, 430, kRow}, "Job Totals:").withFont(strong));
  addQtyFigures(job, 40, qtySumFigures([this]() -> const QuantitySums& { return job_; }), kQtySumPicture);
  report.addBand(std::move(job));

  // The printed contract blocks leave off their projected column.
  addJobContractBand(report, jobBlock_, "Original Contract:", "n-14_.2", false);

  // The run closes with either the grand totals band or the extended footer, and both open with
  // this row, so it is written once. The two rules at 10 and 40 stand above the text at 60.
  auto addGrandRow = [&](Band& band) {
    band.add(Control::line("rule1", {0, 10, kWidth, 0}));
    band.add(Control::line("rule2", {0, 40, kWidth, 0}));
    band.add(caption("caption", {0, 60, 1440, kRow}, "Grand Totals for this Report:").withFont(strong));
    addQtyFigures(band, 60, qtySumFigures([this]() -> const QuantitySums& { return grand_; }), kQtySumPicture);
  };
  Band grand(std::string(bandName(AnalysisBand::GrandTotals)), 60 + kRow);
  addGrandRow(grand);
  report.addBand(std::move(grand));

  // Ten rows below the first 60: the grand row takes the first, one is left blank, and the
  // contract grid starts at the third, which leaves it eight. A taller grid needs a taller band.
  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 60 + 10 * kRow);
  addGrandRow(footer);
  addContractGrid(footer, 60 + 2 * kRow, grandBlock_, font,
                  "Original Contract Totals:", "Revised Contract Totals:", "n-14_.2", false);
  report.addBand(std::move(footer));
}

}  // namespace vltjc
