// The user-defined analysis's page: portrait letter, 7.5 inches of body in
// Arial Narrow 8 point. Every band carries a control for each column its
// rows can show, at x 0 and hidden; the definition's layout places the
// ones it uses and drops the rest (UserDefinedAnalysisBody::layOutFor).
// Labels of the totals and the over-paid line's vendor stand where they
// are, whatever the layout.
#include <functional>

#include "platform/report/report.h"
#include "platform/runtime/text.h"
#include "reportdefs/column_designer.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/user_defined_body.h"

namespace vltjc {

namespace ud_page {

using namespace layout;
using namespace layout::page;

// Decides the side a heading is aligned to: the codes named here go left, every other column goes
// right. A new text column has to be added to this list to get a left-aligned heading.
bool udTextColumn(std::string_view code) {
  return code == "Code" || code == "Desc" || code == "Unit" || code == "GLAcc" || code == "Vend";
}

// The two heading rows of every column from `y` down, and the rule under them.
void addUdHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  // Headings are built for the whole catalogue with no width, since their place is known only once
  // a definition is laid out.
  const Font strong = bold(font);
  const auto catalogue = userDefinedColumnCatalogue();
  for (const CatalogueColumn& column : catalogue) {
    const Align align = udTextColumn(column.code) ? Align::Left : Align::Right;
    const std::string code(column.code);
    for (const auto& [row, words] : {std::pair{0, column.printedTop}, std::pair{1, column.printedBottom}}) {
      // A column with a one-row heading gets a single control, and its other row stays empty.
      if (words.empty()) continue;
      // The part after "#" ties the heading to its column in layOutFor, which also looks for
      // "bottom#Cost" to mark the cost heading. Changing these names breaks both.
      Control heading = caption(prefix + (row == 0 ? "top#" : "bottom#") + code, {0, y + row * kRow, 0, kRow},
                                std::string(words), align);
      heading.withFont(strong);
      heading.hidden = true;
      band.add(std::move(heading));
    }
  }
  // Its name has no "#", so the layout leaves the rule at full width, 10 below the second heading
  // row.
  band.add(Control::line(prefix + "rule", {0, y + 2 * kRow + 10, kWidth, 0}));
}

}  // namespace ud_page

// The controls outlive this call and fetch their row only when their value is asked for, so each
// keeps its own copy of the row function and the column's index. Every control calls that function
// separately, which means it may run many times for one printed band and must give the same
// figures each time.
void addUdColumns(vlt::report::Band& band, int y, UdRowKind kind, std::function<const UdRow&()> row,
                  const std::string& prefix) {
  using namespace ud_page;
  const auto catalogue = userDefinedColumnCatalogue();
  for (std::size_t column = 0; column < catalogue.size(); ++column) {
    const std::optional<UdShown> shown = udShown(column, kind);
    // A column that this kind of row doesn't show gets no control, so its place stays blank even
    // when the layout includes it.
    if (!shown) continue;
    const std::string name = prefix + "#" + std::string(catalogue[column].code);
    Control control =
        shown->isText ? text(name, {0, y, 0, kRow}, [row, column] { return udText(column, row()); })
                      : amount(
                            name, Column{0, 0}, y, [row, column] { return udNumber(column, row()); }, shown->picture);
    control.hidden = true;
    band.add(std::move(control));
  }
}

vlt::report::ReportSetup UserDefinedAnalysisBody::setup() const { return analysisPageSetup(); }

// The sums are held by reference, so the band prints what they hold at print time, not the zeros
// present when the bands are built. They must therefore outlive the report, as members of this
// body do. All totals share shownTotal_, so a returned row is good only until the next total is
// asked for. The label stays empty because the printed bands have caption controls of their own.
UserDefinedAnalysisBody::RowOf UserDefinedAnalysisBody::totalRow(const UdSums& sums, UdRowKind kind) {
  return [this, &sums, kind]() -> const UdRow& { return shownTotal_ = sumsRow(sums, kind, {}); };
}

void UserDefinedAnalysisBody::addBands(Report& report, const AnalysisState& state) {
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addTotalBands(report, state);
}

void UserDefinedAnalysisBody::addHeader(Report& report, const AnalysisState& state) {
  using namespace ud_page;
  // The title is the definition's heading line, set when the definition is
  // found.
  setHeadedPageHeader(report, state, "", addUdHeadings);
}

void UserDefinedAnalysisBody::addJobBands(Report& report, const AnalysisState& state) {
  using namespace ud_page;
  addRuledJobTitle(report, state, kRuledJobTitle);
  addExtendedHeadingBand(report, state, addUdHeadings);
}

void UserDefinedAnalysisBody::addLineBands(Report& report, const AnalysisState& state) {
  using namespace ud_page;
  // Holds the state by reference, as do the text controls below: the same state object must stay
  // alive and be updated in place for as long as the report prints.
  const RowOf line = [this, &state]() -> const UdRow& { return lineRow(state); };
  // The three line bands read the same row and differ in the columns their kind shows. Their names
  // must match what lineBand returns.
  Band units(std::string(kUdUnitsBand), kRow);
  addUdColumns(units, 0, UdRowKind::Units, line);
  report.addBand(std::move(units));

  Band vendor(std::string(kUdVendorBand), kRow);
  addUdColumns(vendor, 0, UdRowKind::Vendor, line);
  report.addBand(std::move(vendor));

  // The over-paid line keeps its cost code and description at the left
  // unless the layout places them, and always names its vendor.
  Band over(std::string(kUdOverBand), kRow);
  // The "stay." prefix and the "#" work together: a layout that includes the column moves the
  // control to its place, and one that doesn't leaves it here instead of erasing it.
  over.add(text("stay.over#Code", {0, 0, 729, kRow}, [&state] { return state.costCodeDisplay; }));
  over.add(
      text("stay.over#Desc", {729, 0, 885, kRow}, [&state] { return vlt::cut(state.line.Description.str(), 30); }));
  // Without a "#" in its name the vendor survives every layout. moveVendorClearOfColumns finds it
  // by this name and may shift it down a line.
  over.add(text("vendorName", {1615, 0, 1250, kRow}, [&state] { return state.vendorName; }));
  // Only a holding place, never added to the report. Its code and description controls are left
  // behind because the two "stay." controls already stand for them; taking both would print these
  // columns twice when the layout places them.
  Band overColumns("columns", kRow);
  addUdColumns(overColumns, 0, UdRowKind::Over, line);
  for (Control& control : overColumns.controls())
    if (!control.name().ends_with("#Code") && !control.name().ends_with("#Desc")) over.add(std::move(control));
  report.addBand(std::move(over));

  // None of these names has a "#", so a change order prints at fixed positions under any layout.
  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(caption("label", {520, 0, 250, kRow}, "C/O:"));
  change.add(text("id", {780, 0, 560, kRow}, [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  change.add(text("description", {1350, 0, 1600, kRow},
                  [&state] { return vlt::cut(state.changeOrder.order.Description.str(), 30); }));
  change.add(text("status", {3000, 0, 600, kRow}, [&state] { return state.changeOrder.order.Status.str(); }));
  change.add(amount(
      "amount", Column{3600, 900}, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); },
      "n-14_.2"));
  report.addBand(std::move(change));

  addGroupLine(report, 1600, kWidth - 1600);

  Band second(std::string(bandName(AnalysisBand::SecondTotals)), kRow);
  second.add(text("caption", {208, 0, 900, kRow}, [&state] { return vlt::cut(state.lastGroupDescription2, 20); }));
  second.add(caption("word", {1120, 0, 480, kRow}, "Subtotal:"));
  // The kind is given twice, once to choose the controls and once to fill the row; the two must
  // agree.
  addUdColumns(second, 0, UdRowKind::Subtotal, totalRow(second_, UdRowKind::Subtotal));
  report.addBand(std::move(second));

  Band first(std::string(bandName(AnalysisBand::FirstTotals)), kRow);
  first.add(text("caption", {0, 0, 1100, kRow}, [&state] { return vlt::cut(state.lastGroupDescription, 30); }));
  first.add(caption("word", {1120, 0, 480, kRow}, "Subtotal:"));
  addUdColumns(first, 0, UdRowKind::Subtotal, totalRow(first_, UdRowKind::Subtotal));
  report.addBand(std::move(first));

  Band group(std::string(bandName(AnalysisBand::GroupCodeTotals)), kRow);
  group.add(text("caption", {208, 0, 1400, kRow}, [&state] { return vlt::cut(state.groupTotalString, 20); }));
  addUdColumns(group, 0, UdRowKind::Subtotal, totalRow(groupCode_, UdRowKind::Subtotal));
  report.addBand(std::move(group));

  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  // Uses the shared total row as well, but reads the cost type from the state at print time, so
  // the state must still name the type being totalled.
  addUdColumns(type, 0, UdRowKind::CostType, [this, &state]() -> const UdRow& { return shownTotal_ = typeRow(state); });
  report.addBand(std::move(type));
}

void UserDefinedAnalysisBody::addTotalBands(Report& report, const AnalysisState& state) {
  using namespace ud_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // The extra 40 leaves room for the rule at 15; caption and figures both start at 40.
  Band job(std::string(bandName(AnalysisBand::JobTotals)), 40 + kRow);
  job.add(Control::line("rule", {1600, 15, kWidth - 1600, 0}));
  job.add(text("caption", {0, 40, 1000, kRow}, [&state] {
            return vlt::cut(state.lastJobDescription, 30);
          }).withFont(strong));
  job.add(caption("word", {1010, 40, 590, kRow}, "Job Totals:").withFont(strong));
  addUdColumns(job, 40, UdRowKind::Subtotal, totalRow(job_, UdRowKind::Subtotal));
  report.addBand(std::move(job));

  addJobContractBand(report, jobBlock_, "Original Contract:", "n-14_.2");

  // One row function serves both grand total bands, since grandBand picks just one of them to
  // print.
  const RowOf grandRow = totalRow(grand_, UdRowKind::Grand);
  auto addRules = [](Band& band) {
    band.add(Control::line("rule1", {0, 10, kWidth, 0}));
    band.add(Control::line("rule2", {0, 40, kWidth, 0}));
  };
  // Flat: the caption and the figures on one line; else the figures on a
  // line of their own below the caption.
  Band flat(std::string(bandName(AnalysisBand::GrandTotalsFlat)), 60 + kRow);
  addRules(flat);
  flat.add(caption("caption", {0, 60, 1600, kRow}, "Grand Totals this Report").withFont(strong));
  addUdColumns(flat, 60, UdRowKind::Grand, grandRow);
  report.addBand(std::move(flat));

  // One row taller than the flat band: the caption stays at 60 and the figures start a row lower,
  // which leaves the columns the full width.
  Band grand(std::string(bandName(AnalysisBand::GrandTotals)), 60 + 2 * kRow);
  addRules(grand);
  grand.add(caption("caption", {0, 60, 1600, kRow}, "Grand Totals this Report").withFont(strong));
  addUdColumns(grand, 60 + kRow, UdRowKind::Grand, grandRow);
  report.addBand(std::move(grand));

  // After the 60 for the rules come ten rows: the totals take the first, the second stays empty,
  // and the contract grid has the remaining eight.
  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 60 + 10 * kRow);
  addRules(footer);
  footer.add(caption("caption", {0, 60, 1600, kRow}, "Grand Totals this Report").withFont(strong));
  // Same sums as the grand total bands but a different row kind, so the footer can show its own
  // choice of columns.
  addUdColumns(footer, 60, UdRowKind::ExtendedGrand, totalRow(grand_, UdRowKind::ExtendedGrand));
  addContractGrid(footer, 60 + 2 * kRow, grandBlock_, font,
                  "Original Contract Totals:", "Revised Contract Totals:", "n-14_.2");
  report.addBand(std::move(footer));
}

}  // namespace vltjc
