/*
 * Supplies the texts and the export rows of the cost-code listing, while the frame decides which
 * jobs and lines are reached. startDefinition writes the title and column headings, then
 * exportBand adds rows from whatever job and line the state holds at that moment. The same vendor
 * text serves page and export, but the job title is built differently for each.
 */
#include "reports/analysis/cost_code_list.h"

#include <fmt/format.h>

#include "platform/runtime/text.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/cost_code_list_body.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

std::string CostCodeListBody::vendorString(const AnalysisState& state) {
  // The number alone is not enough: 12 with an empty name gives a blank, not "(12) ".
  if (state.line.VendorNo == 0 || state.vendorName.empty()) return {};
  return fmt::format("({}) {}", state.line.VendorNo, state.vendorName);
}

std::string CostCodeListBody::jobString(const AnalysisState& state) {
  return "Job " + vlt::clip(state.job.JobID.str()) + " - " + vlt::clip(state.job.JobName.str());
}

void CostCodeListBody::startDefinition(vlt::report::Report&, const AnalysisState& state,
                                       std::vector<std::string>& rows) {
  exportTitleRows(state.companyName, kCodeListTitle, rows);
  rows.push_back(exportRow({"Cost Code", "Description", "Vendor / Subcontractor"}));
}

void CostCodeListBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  switch (band) {
    case AnalysisBand::JobTitle:
      // The exported title has two blanks between ID and name, without jobString's "Job " and
      // dash.
      rows.push_back(exportText(vlt::clip(state.job.JobID.str()) + "  " + vlt::clip(state.job.JobName.str())));
      break;
    case AnalysisBand::Line:
      rows.push_back(exportRow({exportText(state.line.EntryMask.str()), exportText(state.line.Description.str()),
                                exportText(vendorString(state))}));
      break;
    default: break;
  }
}

std::unique_ptr<AnalysisReportBody> costCodeListBody() { return std::make_unique<CostCodeListBody>(); }

void PrintCodesOnly(AnalysisModule& module) {
  CostCodeListBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
