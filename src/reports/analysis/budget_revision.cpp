/*
 * Computes the budget revision worksheet's figures and writes its export rows. For each
 * definition, startDefinition reads the company's current period and fills in the column captions.
 * Each line then passes through takeLine, which sets the calculated costs and decides whether the
 * line is kept, and addLine, which adds budget and period cost and joins the line to the sums.
 * exportBand turns those same members into rows, so it must run while they still hold the line or
 * level being closed.
 */
#include "reports/analysis/budget_revision.h"

#include "frame/frame.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/budget_revision_body.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/period_cost.h"

namespace vltjc {

namespace {

using vlt::clip;
using namespace vlt::tables;

// A level's row: its caption in column 1, the four sums, the revision
// column as given, then an empty vendor column.
std::string revisionSumsRow(std::string_view caption, const RevisionFigures& s, std::string_view revision) {
  return exportRow({exportText(caption), "", exportAmount(s.original), exportAmount(s.current), revision,
                    exportAmount(s.costToDate), exportAmount(s.periodCost), ""});
}

}  // namespace

// The projected cost is summed although no column shows it: blockSums() hands it to the contract
// blocks.
void RevisionFigures::add(const RevisionFigures& line) {
  original += line.original;
  current += line.current;
  costToDate += line.costToDate;
  periodCost += line.periodCost;
  projected += line.projected;
}

void BudgetRevisionBody::startDefinition(vlt::report::Report& report, const AnalysisState& state,
                                         std::vector<std::string>& rows) {
  // The company's current period, read once for the definition; the line
  // costs of that period come from the ledger.
  currentPeriod_ = 0;
  // Period and label are cleared first, so a definition whose Systems file cannot be opened or has
  // no record runs with period 0 and an empty label, not with the previous definition's values.
  periodLabel_.clear();
  if (OpenFileRequired(Systems)) {
    Systems.clear();
    if (Systems.setFileOrder() == 0 && Systems.next() == 0) {
      currentPeriod_ = SYS.CURRENTFP.value().toInt64();
      periodLabel_ = clip(SYS.CURRENTFPLABEL.str());
    }
  }
  OpenFileRequired(GLTrans);

  // Both headings were built by addRevisionHeadings under different name prefixes, "col." on the
  // page header and "head." on the extended heading, so the period label has to be set in each.
  vlt::report::Band& header = report.band(bandName(AnalysisBand::Header));
  header["col.costToDate"].caption = state.costMarker.empty() ? "Cost To-Date" : "Cost to-Date" + state.costMarker;
  header["col.periodLabel"].caption = periodLabel_;
  report.band(bandName(AnalysisBand::ExtendedHeader))["head.periodLabel"].caption = periodLabel_;

  exportTitleRows(state.companyName, kRevisionTitle, rows);
  // Three empty cells put "Budget" in the fourth column, above "Current".
  rows.push_back(exportRow({"", "", "", "Budget"}));
  rows.push_back(exportRow({"Cost Code", "Description", "Estimate", "Current", "Revision",
                            "Cost To-Date" + state.costMarker, "Current FP", exportText(periodLabel_)}));
}

bool BudgetRevisionBody::takeLine(const AnalysisState& state, const CalcResults& slots) {
  // Clears the previous line's budget and period figures, which are not set again until addLine.
  // The object is assigned in place because the line band's controls refer to it.
  line_ = RevisionFigures{};
  // The calculation's doubles become decimals with Money's places before they are compared, so the
  // finished test works on the amounts that are shown.
  line_.costToDate = vlt::Decimal::fromDouble(slots[line_slot::Cost], Money::places);
  line_.projected = vlt::Decimal::fromDouble(slots[line_slot::Projected], Money::places);
  return !leftOutAsFinished(state, line_.costToDate.value(), line_.projected.value());
}

void BudgetRevisionBody::addLine(const AnalysisState& state) {
  line_.original = state.line.OriginalBudget;
  line_.current = state.line.CurrentBudget;
  // Fetched before the test below because the row of a line that could not be calculated still
  // shows its budget and period cost.
  line_.periodCost = periodJobCost(state.line, currentPeriod_);
  // A line that could not be calculated adds nothing: its row says so.
  if (!state.lineCalculated) return;
  addToLevels(state, line_);
}

void BudgetRevisionBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  switch (band) {
    case AnalysisBand::JobTitle:
      rows.push_back(exportText(clip(state.job.JobID.str()) + "  " + clip(state.job.JobName.str())));
      break;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); break;
    case AnalysisBand::Line:
      rows.push_back(exportRow({exportText(state.costCodeDisplay), exportText(state.line.Description.str()),
                                exportAmount(line_.original), exportAmount(line_.current), kRevisionCell,
                                exportAmount(line_.costToDate), exportAmount(line_.periodCost),
                                exportText(lineVendorText(state))}));
      break;
    case AnalysisBand::ChangeOrder: {
      const LineChangeOrder& change = state.changeOrder;
      const std::string text = "C/O: " + clip(change.detail.ChangeOrderID.str()) + " " +
                               clip(change.order.Description.str()) + "    " + clip(change.order.Status.str());
      // The revision amount is the fourth cell, under the current budget it changes.
      rows.push_back(exportRow({"", exportText(text), "", exportAmount(change.detail.BudgetRevisionAmt)}));
      break;
    }
    case AnalysisBand::SecondTotals:
      rows.push_back(revisionSumsRow(clip(state.lastGroupDescription2) + " Subtotal:", second_, kRevisionCell));
      rows.emplace_back();
      break;
    case AnalysisBand::FirstTotals:
      rows.push_back(revisionSumsRow(clip(state.lastGroupDescription) + " Subtotal:", first_, kRevisionCell));
      rows.emplace_back();
      break;
    // Seven cells, the last left empty: group codes show no period cost, and no box to write in.
    case AnalysisBand::GroupCodeTotals:
      rows.push_back(exportRow({exportText(state.groupTotalString), "", exportAmount(groupCode_.original),
                                exportAmount(groupCode_.current), "", exportAmount(groupCode_.costToDate), ""}));
      rows.emplace_back();
      break;
    case AnalysisBand::CostTypeTotals: {
      // Gives zeros when the job has no line of this type. The row has no blank row after it, so
      // the types stay together as one list.
      const RevisionFigures& s = typeSums(state.costType);
      rows.push_back(exportRow({"", exportText(state.costTypeCaption), exportAmount(s.original),
                                exportAmount(s.current), "", exportAmount(s.costToDate), exportAmount(s.periodCost)}));
      break;
    }
    case AnalysisBand::JobTotals:
      rows.push_back(revisionSumsRow(clip(state.lastJobDescription) + " Job Totals:", job_, kRevisionCell));
      rows.emplace_back();
      break;
    // The block is the one endJob made for the job being closed; the footer's grandBlock_ likewise
    // comes from endRun.
    case AnalysisBand::JobTotalsExtended:
      contractRows(jobBlock_, "Original Contract:", "Revised Contract:", rows);
      break;
    // The revision cell is empty here, since a revised budget is written in per line, series or
    // job and not for the run.
    case AnalysisBand::GrandTotals:
      rows.push_back(revisionSumsRow("Grand Totals this Report", grand_, ""));
      rows.emplace_back();
      break;
    case AnalysisBand::ExtendedFooter:
      rows.push_back(revisionSumsRow("Grand Totals this Report", grand_, ""));
      rows.emplace_back();
      contractRows(grandBlock_, "Original Contract Totals:", "Revised Contract Totals:", rows);
      break;
    default: break;
  }
}

std::unique_ptr<AnalysisReportBody> budgetRevisionBody() { return std::make_unique<BudgetRevisionBody>(); }

// The report's controls refer to this body's members, so it has to live until runAnalysisReport
// returns.
void PrintBudgetRevision(AnalysisModule& module) {
  BudgetRevisionBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
