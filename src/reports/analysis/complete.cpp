/*
 * Carries the complete analysis' run-time side: which band a line or the grand totals use, the
 * headings that depend on the run, and the export rows. As the frame reaches each band, exportBand
 * turns the same line_ and sums that the page reads into a row of cells, so page and export draw
 * on one set of figures. The line's band choice is shared by both as well. startDefinition looks
 * up heading controls by name and therefore needs the bands to have been added first.
 */
#include "reports/analysis/complete.h"

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/complete_body.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

namespace {

std::string hours(const vlt::Decimal& value) { return exportNumber(value, "n-15.1"); }

// A level's row: the caption in column 0 or 1, hours, "Hours", the level's
// percent and its seven amounts.
std::string completeSumsRow(std::string_view first, std::string_view second, const CompleteSums& s) {
  // The sixth cell, under "Report", stays blank because a level has only one percent, which goes
  // under "Calc". The fourteen cells must keep the order of the heading row in startDefinition.
  return exportRow({exportText(first), exportText(second), hours(s.estimatedHours), hours(s.hoursToDate), "Hours", "",
                    exportWholePercent(s.percent()), exportAmount(s.original), exportAmount(s.current),
                    exportAmount(s.remaining), exportAmount(s.variance), exportAmount(s.costToDate),
                    exportAmount(s.projected), exportAmount(s.overrun)});
}

}  // namespace

std::string_view CompleteBody::lineBand(const AnalysisState& state) const {
  // lineShows() decides from the calculated figures, the budget line and whether it could be
  // calculated. The Units case leaves the switch and falls to the return below, which also gives
  // the function a result on every path.
  switch (lineShows(line_, state.line, state.lineCalculated)) {
    case LineShows::OverPaid: return kOverBand;
    case LineShows::Vendor: return kVendorBand;
    case LineShows::Units: break;
  }
  return kUnitsBand;
}

AnalysisBand CompleteBody::grandBand(const AnalysisState& state) const {
  // GrandTotals is the two-row wide band here and GrandTotalsFlat the ordinary one. The wide band
  // needs both a portrait page and figures too large for the columns; a landscape page keeps the
  // flat band however large the sums are.
  return orientation(*state.definition) == 'P' && needsWideGrandBand(grand_) ? AnalysisBand::GrandTotals
                                                                              : AnalysisBand::GrandTotalsFlat;
}

void CompleteBody::startDefinition(vlt::report::Report& report, const AnalysisState& state,
                                   std::vector<std::string>& rows) {
  // The cost marker is known only from the state, so the caption fixed in addCompleteHeadings is
  // overwritten in both headings. Renaming "costToDate" there, or either prefix, would break these
  // lookups.
  const std::string toDate = "Cost to-Date" + state.costMarker;
  report.band(bandName(AnalysisBand::Header))["col.costToDate"].caption = toDate;
  report.band(bandName(AnalysisBand::ExtendedHeader))["head.costToDate"].caption = toDate;
  exportTitleRows(state.companyName, kCompleteTitle, rows);
  // Two heading rows of fourteen cells each. An upper word stands over the first column it covers,
  // "Quantity" over "Estimate" in the third cell, except "Budget", which stands in the ninth over
  // "Current".
  rows.push_back(exportRow(
      {"", "", "Quantity", "", "", "% Complete", "", "", "Budget", "", "Current", "Actual", "Projected", "Projected"}));
  rows.push_back(exportRow({"Cost Code", "Description", "Estimate", "To-Date", "", "Report", "Calc", "Original",
                            "Current", "Remaining", "Variance", "Cost to Date" + state.costMarker, "Cost", "Overrun"}));
}

void CompleteBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  switch (band) {
    case AnalysisBand::JobTitle:
      // "Contract:" falls in the eighth cell, so the original and current contract land in the
      // ninth and tenth.
      rows.push_back(exportRow({jobTitleExportText(state), "", "",
                                "", "", "", "", "Contract:", exportAmount(state.job.OriginalContract),
                                exportAmount(state.job.CurrentContract)}));
      break;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); break;
    case AnalysisBand::Line: {
      // Asking lineBand() again keeps the export in step with the page. A units line fills cells
      // three to five with budget, units to date and unit name; other lines put the vendor in the
      // third and leave two blank.
      const bool units = lineBand(state) == kUnitsBand;
      const bool over = lineBand(state) == kOverBand;
      rows.push_back(exportRow(
          {exportText(state.costCodeDisplay), exportText(state.line.Description.str()),
           units ? exportNumber(state.line.CurrentUnitBudget, "n-15.1") : exportText(lineVendorText(state)),
           units ? exportNumber(line_.unitsToDate, "n-15.1") : "", units ? exportText(state.line.UnitName.str()) : "",
           exportWholePercent(line_.reported), exportWholePercent(line_.calcPercent), exportAmount(line_.original),
           exportAmount(line_.current), exportAmount(line_.remaining), exportAmount(line_.variance),
           exportAmount(line_.costToDate), exportAmount(line_.projected),
           over ? std::string(kOverPaid) : exportAmount(line_.overrun)}));
      break;
    }
    case AnalysisBand::ChangeOrder: {
      const LineChangeOrder& change = state.changeOrder;
      const std::string text = changeOrderExportText(change);
      // Six blanks after the text of the first two cells would be one too many: the amount is the
      // eighth cell, under "Original", and the row ends there.
      rows.push_back(exportRow({"", text, "", "", "", "", "", exportAmount(change.detail.BudgetRevisionAmt)}));
      break;
    }
    case AnalysisBand::CostTypeTotals: {
      // The row is looked up by the type being printed. The fifth cell holds the hourly rate where
      // other levels say "Hours", and both percent cells are blank.
      const CostTypeRow& row = typeRow(state.costType);
      const CompleteSums& s = row.sums;
      rows.push_back(exportRow({"", exportText(state.costTypeCaption), hours(s.estimatedHours), hours(s.hoursToDate),
                                exportText(row.hourlyRate(state.costType)), "", "", exportAmount(s.original),
                                exportAmount(s.current), exportAmount(s.remaining), exportAmount(s.variance),
                                exportAmount(s.costToDate), exportAmount(s.projected), exportAmount(s.overrun)}));
      break;
    }
    // Bands not named above go to the shared closing export, which calls completeSumsRow for the
    // layout of its rows.
    default: exportClosingBand(band, state, "Grand Totals this Report", completeSumsRow, rows); break;
  }
}

std::unique_ptr<AnalysisReportBody> completeBody() { return std::make_unique<CompleteBody>(); }

void PrintComplete(AnalysisModule& module) {
  // The body is a local here, and the bands keep references into it, so it has to live until the
  // run returns.
  CompleteBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
