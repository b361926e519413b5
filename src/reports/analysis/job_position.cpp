/*
 * Adds up budget lines at several levels and writes the export rows from those sums. Each line
 * goes first through takeLine, which sets its calculated figures and may refuse it, and then
 * through addLine, which completes it with its budget and adds it to the sums. That order matters,
 * because addLine works from the cost, units and stored unit budget that takeLine left in the
 * body. exportBand reads the same line and sums, so a subtotal's rows have to be written before
 * restart or startJob clears them.
 */
#include "reports/analysis/job_position.h"

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/job_position_body.h"

namespace vltjc {

namespace {

using vlt::clip;

// The export cuts the group-code caption to the same 20 characters as the printed band does.
constexpr std::size_t kGroupTotalWidth = 20;

// Two places for amounts and budgeted hours, one place for the to-date hours of the series and
// grand totals.
std::string a2(const Money& value) { return exportFigure(value.value(), 2); }
std::string q1(const vlt::Decimal& value) { return exportFigure(value, 1); }

// The six amounts of a row, in the report's column order.
std::vector<std::string> amountCells(const PositionAmounts& a) {
  return {a2(a.current), a2(a.earned), a2(a.costToDate), a2(a.variance), a2(a.overrun), a2(a.remaining)};
}

// Takes the first vector by value, so the caller's copy is untouched unless it is moved in.
std::vector<std::string> cells(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// A subtotal's row: its leading cells, the hours, then the amounts.
std::string hoursRow(std::vector<std::string> lead, const PositionSums& sums, std::string toDateHours) {
  lead.push_back(a2(sums.estimatedHours));
  lead.push_back(std::move(toDateHours));
  // With a lead of two cells, the two hour figures and these three cells make seven. The current
  // budget then falls in the eighth cell, as it does on a line's row.
  lead.insert(lead.end(), {"Hours", "", ""});
  return exportRow(cells(std::move(lead), amountCells(sums.amounts)));
}

// Seven cells come before the six amounts, which makes 13; a job row gets an empty fourteenth.
std::string typeRow(std::size_t type, const PositionAmounts& set, bool jobRow, std::string first = {}) {
  std::vector<std::string> row{std::move(first), "", "", "", "", "", std::string(positionTypeCaption(type))};
  row = cells(std::move(row), amountCells(set));
  if (jobRow) row.emplace_back();
  return exportRow(row);
}

// Used for both the plain grand totals and the extended footer, so the two cannot differ.
std::string grandRow(const PositionSums& grand) {
  return hoursRow({"Grand Totals for this Report", ""}, grand, q1(grand.hoursToDate.value()));
}

}  // namespace

// Failure is tested first, so a failed subcontract line still gets the not-calculated band.
// Otherwise type "S" or a vendor number other than 0 selects the vendor band: a type "M" line with
// vendor 12 prints the vendor, one with vendor 0 prints quantities.
std::string_view JobPositionBody::lineBand(const AnalysisState& state) const {
  if (!state.lineCalculated) return kPositionFailedBand;
  return state.line.CostType == "S" || state.line.VendorNo != 0 ? kPositionVendorBand : kPositionUnitsBand;
}

void JobPositionBody::startDefinition(vlt::report::Report&, const AnalysisState& state,
                                      std::vector<std::string>& rows) {
  // beforeGrandTotals reads this flag to choose between nothing and a blank band, so it has to be
  // set before the totals. The definition pointer must not be null here.
  detail_ = detailLevel(*state.definition) == "D";
  exportTitleRows(state.companyName, kJobPositionTitle, rows);
  rows.push_back(exportRow({"", "", "", "Quantity", "", "% Complete", "", "Budget", "", "Actual", "Current",
                            "Projected", "Remaining"}));
  rows.push_back(exportRow({"Cost Code", "Description", "Estimate", "To-Date", "Estimate", "Actual", "Current",
                            "Earned", "Cost To-Date", "Variance", "Overrun", "Budget"}));
}

// Clears both cost-type sets, so no type amounts carry over from the job before.
void JobPositionBody::startJob(const AnalysisState& state) {
  TotallingBody::startJob(state);
  firstTypes_ = jobTypes_ = PositionTypeSets{};
}

// Reads storedUnits_ and line_, so takeLine must have run for this same line. The group-code sums
// are left out, and their total row shows no hours.
void JobPositionBody::addHours(const vlt::tables::JCCostRecord& line) {
  if (line.CostType != "L") return;
  for (PositionSums* level : {&second_, &first_, &job_, &grand_})
    level->addHours(storedUnits_.value(), line_.unitsToDate.value());
}

bool JobPositionBody::takeLine(const AnalysisState& state, const CalcResults& slots) {
  line_ = PositionLine::calculated(slots);
  // The estimated hours are the stored units, before the run's dates back
  // any change order out of them.
  storedUnits_ = state.line.CurrentUnitBudget;
  // A refused line adds its hours here and an accepted one adds them in addLine. A line sent
  // through both would count its hours twice.
  if (leftOutAsFinished(state, line_.costToDate.value(), line_.projected.value())) {
    // Passed over, yet its hours were worked: they count in the open
    // subtotals, the job and the run.
    addHours(state.line);
    return false;
  }
  return true;
}

void JobPositionBody::addLine(const AnalysisState& state) {
  // Done even for a failed line, because its row still prints the current budget. It must also
  // come before the sums, which take in the current and remaining amounts set here.
  line_.budget(state.line);
  if (!state.lineCalculated) return;
  addHours(state.line);
  addToSums(line_);
  // A cost type outside the six still counts in the level sums but in no type set, so the type
  // rows can add up to less than the total below them.
  if (const std::optional<std::size_t> type = positionTypeIndex(state.line.CostType.str())) {
    addToTypeSet(firstTypes_, *type, line_);
    addToTypeSet(jobTypes_, *type, line_);
  }
}

void JobPositionBody::restart(SubtotalLevel level) {
  TotallingBody::restart(level);
  // Only the first level has type rows of its own; jobTypes_ runs on until startJob.
  if (level == SubtotalLevel::First) firstTypes_ = {};
}

std::vector<BodyBand> JobPositionBody::bandsBefore(AnalysisBand band, const AnalysisState&) {
  std::vector<BodyBand> bands;
  if (band != AnalysisBand::FirstTotals) return bands;
  // Pairs each printed type band with its export row. A type is skipped when all six of its
  // amounts are 0, which includes lines that cancel out, such as 100 and -100.
  for (std::size_t type = 0; type < kPositionTypeBands.size(); ++type)
    if (!firstTypes_[type].zero()) bands.push_back({kPositionTypeBands[type], true, {typeRow(type, firstTypes_[type], false)}});
  return bands;
}

void JobPositionBody::exportBand(AnalysisBand band, const AnalysisState& state, std::vector<std::string>& rows) {
  const vlt::tables::JCCostRecord& record = state.line;
  switch (band) {
    case AnalysisBand::JobTitle: rows.push_back(jobTitleExportText(state)); break;
    case AnalysisBand::ExtendedHeader: extendedHeadingRows(state, rows); break;
    case AnalysisBand::Line: {
      const std::string code = exportText(state.costCodeDisplay);
      const std::string description = exportText(record.Description.str());
      if (!state.lineCalculated) {
        // Eight cells, which puts the current budget in the same cell as on a calculated line.
        rows.push_back(exportRow({code, description, "Not calculated", "", "", "", "", a2(line_.current)}));
        break;
      }
      const std::vector<std::string> figures{a2(line_.unitEstimate), a2(line_.unitActual), a2(line_.current),
                                             a2(line_.earned),       a2(line_.costToDate), a2(line_.variance),
                                             a2(line_.overrun),      a2(line_.remaining)};
      // Both shapes have five cells before the figures: the vendor name and two blanks stand in
      // for the two quantities and the unit name. The quantity is read from the record as it now
      // stands, while the hour sums use storedUnits_, so the two can differ.
      if (lineBand(state) == kPositionVendorBand)
        rows.push_back(exportRow(cells({code, description, exportText(state.vendorName), "", ""}, figures)));
      else
        rows.push_back(exportRow(cells({code, description, exportFigure(record.CurrentUnitBudget.value(), 2),
                                        exportFigure(line_.unitsToDate.value(), 2), exportText(record.UnitName.str())},
                                       figures)));
      break;
    }
    case AnalysisBand::ChangeOrder:
      rows.push_back(exportRow({"", changeOrderExportText(state.changeOrder), "", "", "", "",
                                a2(state.changeOrder.detail.BudgetRevisionAmt)}));
      break;
    case AnalysisBand::FirstTotals:
      rows.push_back(hoursRow({clip(state.lastGroupDescription) + " Subtotals:", ""}, first_,
                              q1(first_.hoursToDate.value())));
      rows.emplace_back();
      break;
    case AnalysisBand::SecondTotals:
      rows.push_back(hoursRow({"", clip(state.lastGroupDescription2) + " Subtotal:", ""}, second_,
                              q1(second_.hoursToDate.value())));
      rows.emplace_back();
      break;
    case AnalysisBand::GroupCodeTotals:
      rows.push_back(exportRow(cells({"", exportText(vlt::cut(state.groupTotalString, kGroupTotalWidth)), "", "", "",
                                      "", ""},
                                     amountCells(groupCode_.amounts))));
      rows.emplace_back();
      break;
    case AnalysisBand::JobTotals:
      // All six types are written here, zero or not, unlike the series rows from bandsBefore. The
      // job's name goes on the first row only.
      for (std::size_t type = 0; type < kPositionCostTypes.size(); ++type)
        rows.push_back(typeRow(type, jobTypes_[type], true,
                               type == 0 ? clip(state.lastJobDescription) + " Job Totals:" : std::string()));
      // The job's to-date hours are written to two places here, and the row ends with an extra
      // tab.
      rows.push_back(hoursRow({"", ""}, job_, a2(job_.hoursToDate)) + "\t");
      rows.emplace_back();
      break;
    case AnalysisBand::JobTotalsExtended:
      contractRows(jobBlock_, "Original Contract:", "Revised Contract:", rows);
      break;
    case AnalysisBand::GrandTotals:
      rows.push_back(grandRow(grand_));
      rows.emplace_back();
      break;
    case AnalysisBand::ExtendedFooter:
      rows.push_back(grandRow(grand_));
      rows.emplace_back();
      contractRows(grandBlock_, "Original Contract Totals:", "Revised Contract Totals:", rows);
      break;
    default: break;
  }
}

std::unique_ptr<AnalysisReportBody> jobPositionBody() { return std::make_unique<JobPositionBody>(); }

void PrintJobPositionReport(AnalysisModule& module) {
  // A new body for each call, so no sums carry over between runs. It has to live until the run
  // ends, because the bands' callbacks hold its address.
  JobPositionBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
