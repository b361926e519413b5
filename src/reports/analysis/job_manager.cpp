/*
 * Supplies the job manager analysis' export rows, its choice of line band and its entry points.
 * PrintJobManager hands a body to runAnalysisReport; startDefinition writes the title and column
 * headings, and exportBand then turns one band at a time into rows from the state and the
 * inherited line and level figures. The rows built here keep to the nine columns of those
 * headings, so a new column must be added to each of them.
 */
#include "reports/analysis/job_manager.h"

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/job_manager_body.h"

namespace vltjc {

namespace {

std::string managerHours(const vlt::Decimal& value) { return exportNumber(value, "n-15.1"); }

// A level's row: the caption in column 1 or 2, hours, "Hours", the level's
// percent, variance and overrun.
std::string managerSumsRow(std::string_view first, std::string_view second, const CompleteSums& s) {
  // The sixth cell, under "Field Rpt", is left empty: a level shows its calculated percent alone.
  return exportRow({exportText(first), exportText(second), managerHours(s.estimatedHours),
                    managerHours(s.hoursToDate), "Hours", "", exportWholePercent(s.percent()),
                    exportAmount(s.variance), exportAmount(s.overrun)});
}

}  // namespace

std::string_view JobManagerBody::lineBand(const AnalysisState& state) const {
  // The conditional covers the whole "or" chain. A calculated line of cost type "L" with vendor
  // number 0 takes the units band; cost type "S", a vendor number or an uncalculated line takes
  // the vendor band.
  return state.line.CostType == "S" || state.line.VendorNo != 0 || !state.lineCalculated ? kManagerVendorBand
                                                                                           : kManagerUnitsBand;
}

void JobManagerBody::startDefinition(vlt::report::Report&, const AnalysisState& state,
                                     std::vector<std::string>& rows) {
  exportTitleRows(state.companyName, kJobManagerTitle, rows);
  // The upper heading row is aligned by position: "Quantity" falls in the fourth cell over
  // "To-Date", and "% Complete" in the sixth over "Field Rpt".
  rows.push_back(exportRow({"", "", "", "Quantity", "", "% Complete", "", "Current", "Projected"}));
  rows.push_back(
      exportRow({"Cost Code", "Description", "Estimate", "To-Date", "Unit", "Field Rpt", "Calc", "Variance", "Overrun"}));
}

void JobManagerBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  switch (band) {
    case AnalysisBand::JobTitle:
      rows.push_back(jobTitleExportText(state));
      break;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); break;
    case AnalysisBand::Line: {
      // Asking lineBand keeps the exported row in step with the page. On a vendor line the vendor
      // text takes the Estimate cell, and To-Date and Unit stay empty so the percents keep their
      // columns.
      const bool units = lineBand(state) == kManagerUnitsBand;
      rows.push_back(exportRow(
          {exportText(state.costCodeDisplay), exportText(state.line.Description.str()),
           units ? managerHours(state.line.CurrentUnitBudget) : exportText(lineVendorText(state)),
           units ? managerHours(line_.unitsToDate) : "", units ? exportText(state.line.UnitName.str()) : "",
           exportWholePercent(line_.reported), exportWholePercent(line_.calcPercent), exportAmount(line_.variance),
           exportAmount(line_.overrun)}));
      break;
    }
    case AnalysisBand::CostTypeTotals: {
      // The sums are looked up by the state's current cost type, so this depends on costType still
      // naming the type being closed.
      const CompleteSums& s = typeSums(state.costType);
      rows.push_back(exportRow({"", exportText(state.costTypeCaption), managerHours(s.estimatedHours),
                                managerHours(s.hoursToDate), "", "", "", exportAmount(s.variance),
                                exportAmount(s.overrun)}));
      break;
    }
    // The remaining bands share one routine, which receives managerSumsRow to shape a level's
    // figures into this report's columns.
    default: exportClosingBand(band, state, "Grand Totals this Report", managerSumsRow, rows); break;
  }
}

std::unique_ptr<AnalysisReportBody> jobManagerBody() { return std::make_unique<JobManagerBody>(); }

void PrintJobManager(AnalysisModule& module) {
  // The bands' controls refer back to the body, so it has to outlive the run; here it lives until
  // runAnalysisReport returns.
  JobManagerBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
