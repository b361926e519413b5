/*
 * Decides which lines the whole-unit job cost report takes, which band each one prints on, and
 * what rows go to the export. For each budget line `takeLine` fills `line_` from the stored
 * record, `addLine` adds it to the level sums, and `lineBand` and `exportBand` then read it, so
 * `takeLine` has to come first. A count of lines since the last blank band is raised in
 * `exportBand` and tested in `bandsBefore`, which makes the spacing depend on both being called
 * for the same lines.
 */
#include "reports/analysis/custom_cost.h"

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/custom_cost_body.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

namespace {

using vlt::clip;

constexpr std::size_t kVendorDescriptionWidth = 70;

std::string customPercent(const vlt::Decimal& percent) { return exportNumber(percent, "n-5~%~"); }

// Cells 3 to 9 of a row: the seven amounts in the columns' order.
void customAmounts(const CustomCostFigures& f, std::vector<std::string>& cells) {
  // The order is fixed by the headings in `startDefinition`, and `exportBand` overwrites one of
  // these cells by its index, so a change here has to be made in those places as well.
  for (const WholeUnits* amount : {&f.costToDate, &f.projected, &f.projectedRemaining, &f.projectedOverrun,
                                   &f.estimate, &f.estimateRemaining, &f.estimateOverrun})
    cells.push_back(exportAmount(amount->value()));
}

// The percent arrives as finished text because subtotals show it whole and the grand totals with
// two decimals.
std::string customLevelRow(std::string_view first, std::string_view second, const CustomCostFigures& f,
                           std::string percent) {
  std::vector<std::string> cells{exportText(first), exportText(second)};
  customAmounts(f, cells);
  cells.push_back(std::move(percent));
  return exportRow(cells);
}

}  // namespace

// The overpaid test comes first, so an overpaid line gets that band whether or not it has a
// vendor. Of the rest, cost type S or a vendor number other than 0 gives the vendor band.
std::string_view CustomCostBody::lineBand(const AnalysisState& state) const {
  if (line_.overPaid) return kCustomOverBand;
  if (state.line.CostType == "S" || state.line.VendorNo != 0) return kCustomVendorBand;
  return kCustomUnitsBand;
}

AnalysisBand CustomCostBody::grandBand(const AnalysisState&) const {
  return needsTwoRowGrandBand(grand_) ? AnalysisBand::GrandTotals : AnalysisBand::GrandTotalsFlat;
}

// The blank band goes before the next line, not after the last one of a run, so a subtotal that
// follows directly gets no stray gap above it. With a limit of five, the sixth line finds the
// count at 5, resets it to 0, and its own export row then makes it 1.
std::vector<BodyBand> CustomCostBody::bandsBefore(AnalysisBand band, const AnalysisState&) {
  if (band != AnalysisBand::Line && band != AnalysisBand::ChangeOrder) return {};
  if (linesSinceSpace_ < kLinesBetweenSpaces) return {};
  linesSinceSpace_ = 0;
  return {{bandName(AnalysisBand::Space), true, {std::string()}}};
}

std::string CustomCostBody::vendorDescription(const AnalysisState& state) const {
  std::string text = clip(state.line.Description.str());
  if (!clip(state.vendorName).empty()) text += " (" + clip(state.vendorName) + ")";
  // The cut comes after joining, so a long description costs the vendor's name its end: 60
  // characters of description and a 20-character name make 83, and 70 keeps the first 8 of the
  // name.
  return vlt::cut(text, kVendorDescriptionWidth);
}

// Looks up the page header band to set its caption, so `addBands` must already have added it.
void CustomCostBody::startDefinition(vlt::report::Report& report, const AnalysisState& state,
                                     std::vector<std::string>& rows) {
  // Only the page header's caption says that special costs were asked for:
  // the figures are the stored ones either way.
  report.band(bandName(AnalysisBand::Header))["col.costToDate"].caption =
      state.costMarker.empty() ? "Cost To-Date" : "Cost to-Date*";
  exportTitleRows(state.companyName, kCustomCostTitle, rows);
  rows.push_back(exportRow({"Cost Code", "Description", "Cost To-Date", "Projected Expense", "Remaining", "Overrun",
                            "Estimate Budget", "Remaining", "Overrun", "% Complete"}));
}

void CustomCostBody::startJob(const AnalysisState& state) {
  TypeSummingBody::startJob(state);
  linesSinceSpace_ = 0;
}

// `line_` is replaced even when the answer is false and the line is passed over. The calculation
// slots go unused, since the figures come from the stored record.
bool CustomCostBody::takeLine(const AnalysisState& state, const CalcResults&) {
  line_ = CustomCostLine::of(state.line);
  return !leftOutAsFinished(state, line_.costToDate.value(), line_.projected.value());
}

// The line's figures are those takeLine made from its stored budget: the
// run's dates limit only the change orders counted and listed.
void CustomCostBody::addLine(const AnalysisState& state) {
  addToLevels(state, line_);
}

void CustomCostBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  switch (band) {
    case AnalysisBand::JobTitle:
      rows.push_back(exportRow({jobTitleExportText(state), "", "Original Contract:",
                                exportAmount(state.job.OriginalContract), "Current Contract:",
                                exportAmount(state.job.CurrentContract)}));
      break;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); break;
    case AnalysisBand::Line: {
      // Asking `lineBand` again keeps the export in step with the page: the units band shows the
      // plain description, the other two add the vendor.
      const std::string_view shown = lineBand(state);
      std::vector<std::string> cells{exportText(state.costCodeDisplay),
                                     exportText(shown == kCustomUnitsBand ? state.line.Description.str()
                                                                          : vendorDescription(state))};
      customAmounts(line_, cells);
      // Index 5 is the projected overrun: two text cells, then cost to date at 2, projected at 3
      // and remaining at 4.
      if (shown == kCustomOverBand) cells[5] = kCustomOverPaid;
      cells.push_back(customPercent(line_.percentComplete));
      rows.push_back(exportRow(cells));
      ++linesSinceSpace_;
      break;
    }
    case AnalysisBand::ChangeOrder: {
      const LineChangeOrder& change = state.changeOrder;
      rows.push_back(exportRow({"", "", "C/O:", exportText(state.line.Description.str()),
                                exportText(change.detail.ChangeOrderID.str()),
                                exportText(change.order.Description.str()), "", exportText(change.order.Status.str()),
                                exportAmount(change.detail.BudgetRevisionAmt)}));
      ++linesSinceSpace_;
      break;
    }
    case AnalysisBand::SecondTotals:
    case AnalysisBand::FirstTotals: {
      const bool second = band == AnalysisBand::SecondTotals;
      const CustomCostFigures& sums = second ? second_ : first_;
      rows.push_back(customLevelRow(
          "", clip(second ? state.lastGroupDescription2 : state.lastGroupDescription) + " Subtotal:", sums,
          customPercent(keep(kCustomLevelPercent, sums.percent()))));
      // At detail level the blank band after a subtotal has its empty row.
      if (detailLevel(*state.definition) == "D") rows.emplace_back();
      // Restarts the spacing, so the next blank band waits for a full run of lines after this
      // subtotal.
      linesSinceSpace_ = 0;
      break;
    }
    case AnalysisBand::CostTypeTotals: {
      std::vector<std::string> cells{"", exportText(state.costTypeCaption)};
      customAmounts(typeSums(state.costType), cells);
      rows.push_back(exportRow(cells));
      break;
    }
    case AnalysisBand::JobTotals:
      rows.push_back(customLevelRow("", clip(state.lastJobDescription) + "   Job Totals:", job_,
                                    customPercent(keep(kCustomLevelPercent, job_.percent()))));
      linesSinceSpace_ = 0;
      break;
    case AnalysisBand::JobTotalsExtended:
      contractRows(jobBlock_, "Original Contract:", "Revised Contract:", rows);
      break;
    // The two layouts differ on the page alone; in the export both give the same row, followed by
    // an empty one.
    case AnalysisBand::GrandTotals:
    case AnalysisBand::GrandTotalsFlat:
      rows.push_back(grandRow());
      rows.emplace_back();
      break;
    case AnalysisBand::ExtendedFooter:
      rows.push_back(grandRow());
      rows.emplace_back();
      contractRows(grandBlock_, "Original Contract Totals:", "Revised Contract Totals:", rows);
      break;
    default: break;
  }
}

// The caption stands in the first cell here, while the subtotals and job totals leave that cell
// empty and use the second.
std::string CustomCostBody::grandRow() const {
  return customLevelRow("Grand Totals this Report", "", grand_,
                        exportNumber(keep(kCustomGrandPercent, grand_.percent()), "n-10.2~%~"));
}

std::unique_ptr<AnalysisReportBody> customCostBody() { return std::make_unique<CustomCostBody>(); }

// A new body for each run, so no sums carry over from an earlier one.
void PrintCustomJobCostReport(AnalysisModule& module) {
  CustomCostBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
