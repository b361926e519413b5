/*
 * Chooses the band each line of the comparison report prints in and writes the report's export
 * rows. Lines, totals and column headings share one layout of thirteen columns, so a change to one
 * has to be made in all of them. A line's export asks lineBand() which case applies, which keeps
 * page and export in agreement. Series, job and grand totals go through the base class's
 * exportClosingBand with a row builder from here, while group codes and cost types are written
 * separately because their percents differ.
 */
#include "reports/analysis/comparison.h"

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/comparison_body.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

namespace {

using vlt::clip;

std::string comparisonPercent(const vlt::Decimal& value) { return exportNumber(value, "n3"); }

// The nine amounts of a level, in the columns of a line's.
void comparisonAmounts(const ComparisonSums& s, std::vector<std::string>& cells) {
  // The order must follow the headings from "Original" to "Over/Under". The first seven amounts
  // come from the nested sums, the last two from the comparison's own.
  const CompleteSums& a = s.amounts;
  for (const Money* amount : {&a.original, &a.current, &a.remaining, &a.variance, &a.costToDate, &a.projected,
                              &a.overrun, &s.growth, &s.totalOverUnder})
    cells.push_back(exportAmount(*amount));
}

// A total's row: the caption in the first or second column, the percent
// (empty for a cost type's) in the fourth, the nine amounts from the fifth.
std::string comparisonTotalsRow(std::string_view first, std::string_view second, const std::string& percent,
                                const ComparisonSums& s) {
  // Four leading cells and nine amounts make the thirteen columns. The third, "Fld Rpt", stays
  // empty because a total has no reported percent.
  std::vector<std::string> cells{exportText(first), exportText(second), "", percent};
  comparisonAmounts(s, cells);
  return exportRow(cells);
}

// A closing level's row, with the level's percent.
std::string comparisonLevelRow(std::string_view first, std::string_view second, const ComparisonSums& s) {
  // Takes its parameters in the order in which exportClosingBand calls its row builder.
  return comparisonTotalsRow(first, second, comparisonPercent(s.percent()), s);
}

}  // namespace

// The order of the tests decides. A failed calculation comes first, so its figures are not tested
// for overpayment; an overpaid line comes before the vendor test, so an overpaid line of type "S"
// prints in the overpaid band. A line with neither type "S" nor a vendor number falls through to
// the units band.
std::string_view ComparisonBody::lineBand(const AnalysisState& state) const {
  if (!state.lineCalculated) return kComparisonFailedBand;
  if (line_.figures.overPaid(state.line)) return kComparisonOverBand;
  if (state.line.CostType == "S" || state.line.VendorNo != 0) return kComparisonVendorBand;
  return kComparisonUnitsBand;
}

void ComparisonBody::startDefinition(vlt::report::Report& report, const AnalysisState& state,
                                     std::vector<std::string>& rows) {
  // One text for both headings and the export, so the cost marker shows in all three.
  const std::string toDate = "Cost To-Date" + state.costMarker;
  report.band(bandName(AnalysisBand::Header))["col.costToDate"].caption = toDate;
  report.band(bandName(AnalysisBand::ExtendedHeader))["head.costToDate"].caption = toDate;
  exportTitleRows(state.companyName, kComparisonTitle, rows);
  // The tabs place each word over its column in the next row: "% Complete" over the third,
  // "Budget" over the sixth, "Current" over the eighth, then one word for each column up to the
  // thirteenth.
  rows.emplace_back("\t\t% Complete\t\t\tBudget\t\tCurrent\tActual\tProjected\tProjected\tOrig Vs\tTotal");
  rows.push_back(exportRow({"Cost Code", "Description", "Fld Rpt", "Calc", "Original", "Current", "Remaining",
                            "Variance", toDate, "Cost", "Overrun", "Current", "Over/Under"}));
}

void ComparisonBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  switch (band) {
    case AnalysisBand::JobTitle:
      rows.push_back(exportText(clip(state.job.JobID.str()) + "  " + clip(state.job.JobName.str())));
      break;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); break;
    case AnalysisBand::Line: {
      const CompleteLine& f = line_.figures;
      const std::string_view shown = lineBand(state);
      // An overpaid or failed line shows words in the overrun column in place of the amount; its
      // other cells are still written as numbers.
      std::string overrun = exportAmount(f.overrun);
      if (shown == kComparisonOverBand) overrun = kComparisonOverPaid;
      if (shown == kComparisonFailedBand) overrun = kComparisonNotCalculated;
      rows.push_back(exportRow({exportText(state.costCodeDisplay), exportText(state.line.Description.str()),
                                comparisonPercent(f.reported), comparisonPercent(f.calcPercent),
                                exportAmount(f.original), exportAmount(f.current), exportAmount(f.remaining),
                                exportAmount(f.variance), exportAmount(f.costToDate), exportAmount(f.projected),
                                overrun, exportAmount(line_.growth), exportAmount(line_.totalOverUnder)}));
      break;
    }
    case AnalysisBand::ChangeOrder: {
      const LineChangeOrder& change = state.changeOrder;
      const std::string text = "C/O: " + clip(change.detail.ChangeOrderID.str()) + " " +
                               clip(change.order.Description.str()) + "    " + clip(change.order.Status.str());
      // Three empty cells after the text put the revision amount in the sixth column, the current
      // budget.
      rows.push_back(exportRow({"", exportText(text), "", "", "", exportAmount(change.detail.BudgetRevisionAmt)}));
      break;
    }
    // Handled before the shared closing rows because a group code's percent comes from
    // groupCodePercent() and not percent().
    case AnalysisBand::GroupCodeTotals:
      rows.push_back(comparisonTotalsRow("", state.groupTotalString, comparisonPercent(groupCode_.groupCodePercent()),
                                         groupCode_));
      rows.emplace_back();
      break;
    // No percent, and no blank row after it, so the types follow one another.
    case AnalysisBand::CostTypeTotals:
      rows.push_back(comparisonTotalsRow("", state.costTypeCaption, "", typeSums(state.costType)));
      break;
    // Closes the series, job and grand levels; for a band that closes no level it adds no rows.
    default: exportClosingBand(band, state, "Grand Totals for this Report", comparisonLevelRow, rows); break;
  }
}

std::unique_ptr<AnalysisReportBody> comparisonBody() { return std::make_unique<ComparisonBody>(); }

void PrintComparisonJCAnal(AnalysisModule& module) {
  ComparisonBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
