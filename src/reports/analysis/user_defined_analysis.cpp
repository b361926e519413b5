/*
 * Supplies the user-defined analysis with its choice of bands, its column layout and its export
 * rows. The definition's layout is turned into a placement that both moves the printed controls
 * and orders the exported cells, so it has to be set before either output is written. Lines and
 * totals are first gathered into one common row type, from which the print and the export both
 * take their figures. The running sums and the current line's figures come from the base class,
 * and a serial number tells when the row kept for the current line is out of date.
 */
#include "reports/analysis/user_defined_analysis.h"

#include <algorithm>

#include "platform/runtime/text.h"
#include "reportdefs/column_designer.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/contract_rows.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/user_defined_body.h"

namespace vltjc {

namespace {

using vlt::clip;

// The grand totals' one-line band holds figures up to these.
const vlt::Decimal kUdFlatHours = vlt::Decimal::fromUnits(99999, 0);
const vlt::Decimal kUdFlatOriginal = vlt::Decimal::fromUnits(99999999, 0);
const vlt::Decimal kUdFlatAmount = vlt::Decimal::fromUnits(9999999, 0);

std::string udVendorText(const vlt::tables::JCCostRecord& line, const std::string& name) {
  if (line.VendorNo == 0u) return {};
  return "(" + std::to_string(line.VendorNo) + ") " + clip(name);
}

}  // namespace

// Picks the band from the line's calculated figures, so the line must have been added first. A
// failed calculation never reaches the over-paid band, whatever figures are held. The percent must
// equal 100: a subcontract line at 99 or 101 goes to the vendor band even with a positive
// variance.
std::string_view UserDefinedAnalysisBody::lineBand(const AnalysisState& state) const {
  const bool subcontract = state.line.CostType == "S";
  if (subcontract && state.lineCalculated && line_.amounts.variance.value() > vlt::Decimal() &&
      line_.percent == vlt::Decimal::fromUnits(100, 0))
    return kUdOverBand;
  return subcontract || state.line.VendorNo != 0u ? kUdVendorBand : kUdUnitsBand;
}

// Landscape takes the single line without looking at the figures. In portrait one figure past its
// limit is enough for two lines; the limits themselves still fit. The original budget has a wider
// limit than the other amounts: 12,000,000 fits there, but as a current budget it forces the
// second line.
AnalysisBand UserDefinedAnalysisBody::grandBand(const AnalysisState& state) const {
  if (state.definition && state.definition->ORIENTATION == 'L') return AnalysisBand::GrandTotalsFlat;
  const UdAmounts& a = grand_.amounts;
  bool fits = grand_.hoursToDate.value() <= kUdFlatHours && a.original.value() <= kUdFlatOriginal;
  for (const Money* amount : {&a.current, &a.remaining, &a.variance, &a.cost, &a.projected, &a.overrun})
    fits = fits && amount->value() <= kUdFlatAmount;
  return fits ? AnalysisBand::GrandTotalsFlat : AnalysisBand::GrandTotals;
}

// Needs a definition in the state and bands that still hold their full set of column controls.
// Controls the layout doesn't use are erased, not just hidden, so a later layout of the same bands
// could place only what is left.
void UserDefinedAnalysisBody::layOutFor(vlt::report::Report& report, const AnalysisState& state) {
  placement_ = udPlacement(vlt::tables::ColumnLayout(*state.definition).str());
  report.visitBands([this, &state](vlt::report::Band& band) {
    std::vector<vlt::report::Control>& controls = band.controls();
    for (auto control = controls.begin(); control != controls.end();) {
      const std::string& name = control->name();
      const std::size_t hash = name.find('#');
      // A name without "#" belongs to no column: the control keeps its place, and only the page
      // title gets new text.
      if (hash == std::string::npos) {
        if (name == "title") control->caption = clip(state.definition->NameTo.str());
        ++control;
        continue;
      }
      // The column code is whatever follows the first "#", as in "top#Cost", so a prefix must not
      // contain one itself. An unknown code gets no placement and is treated like an unused
      // column.
      const std::optional<std::size_t> column = catalogueColumnOf(std::string_view(name).substr(hash + 1));
      const std::optional<UdPlaced> placed = column ? placement_.find(*column) : std::nullopt;
      if (placed) {
        control->rect.x = placed->x;
        control->rect.width = placed->width;
        control->hidden = false;
        if (name.ends_with("bottom#Cost") && !state.costMarker.empty()) control->caption = "Cost to-Date*";
        ++control;
      } else if (name.starts_with("stay.")) {
        ++control;
      } else {
        // The erase returns the next control, so nothing is advanced here. It also ends the life
        // of the name reference taken above, which must not be read afterwards.
        control = controls.erase(control);
      }
    }
  });
  // Has to come after the visit, when the columns have their final positions and the unused ones
  // are gone.
  moveVendorClearOfColumns(report);
}

// The over-paid line names its vendor where the layout leaves room; when
// the layout puts a column there, the name takes a line of its own under
// the figures rather than run into them.
void UserDefinedAnalysisBody::moveVendorClearOfColumns(vlt::report::Report& report) {
  vlt::report::Band* over = report.find(kUdOverBand);
  if (!over) return;
  vlt::report::Control& vendor = (*over)["vendorName"];
  // A copy, because the vendor's own rectangle is changed below while the old position is still
  // needed.
  const vlt::report::Rect name = vendor.rect;
  for (const vlt::report::Control& control : over->controls()) {
    if (&control == &vendor || control.hidden || control.name().starts_with("stay.")) continue;
    const vlt::report::Rect& box = control.rect;
    // Boxes that only touch don't count as overlapping. With the name from 1615 to 2865, a column
    // starting at 2865 leaves it alone, while one starting at 2800 moves it down.
    if (box.x < name.x + name.width && name.x < box.x + box.width) {
      vendor.rect.y = name.y + name.height;
      // One move clears every column, so the search stops here. The band only grows, and a height
      // that already holds the second line is kept.
      over->height = std::max(over->height, vendor.rect.y + name.height);
      return;
    }
  }
}

void UserDefinedAnalysisBody::startDefinition(vlt::report::Report&, const AnalysisState& state,
                                              std::vector<std::string>& rows) {
  // The definition's own name is the export's title.
  exportTitleRows(state.companyName, exportText(state.definition->NameTo.str()), rows);
}

// Every line must pass through here, as the new serial is what makes lineRow rebuild its row. A
// line added by another way would show the previous line's figures.
void UserDefinedAnalysisBody::addLine(const AnalysisState& state) {
  ++lineSerial_;
  CalculatedLinesBody::addLine(state);
}

// Returns the same object for every line, refilled when the serial has changed, so a reference
// held past the next line shows that line's data. The row isn't cleared first: a field that varies
// by line has to be assigned below on each refill, even when it is empty.
const UdRow& UserDefinedAnalysisBody::lineRow(const AnalysisState& state) const {
  if (shownSerial_ == lineSerial_) return shownLine_;
  shownSerial_ = lineSerial_;
  UdRow& row = shownLine_;
  const std::string_view band = lineBand(state);
  row.kind = band == kUdOverBand ? UdRowKind::Over : band == kUdVendorBand ? UdRowKind::Vendor : UdRowKind::Units;
  row.code = state.costCodeDisplay;
  row.description = clip(state.line.Description.str());
  row.unitName = clip(state.line.UnitName.str());
  row.account = clip(state.line.ControlAccount.str());
  row.vendor = udVendorText(state.line, state.vendorName);
  row.estimate = line_.unitBudget.value();
  row.toDate = line_.hoursToDate;
  row.reported = line_.reported;
  row.percent = line_.percent;
  row.amounts = line_.amounts;
  return row;
}

// A cost type with no sums yet still gives a row with its caption, leaving the figures at their
// defaults.
UdRow UserDefinedAnalysisBody::typeRow(const AnalysisState& state) const {
  UdRow row;
  row.kind = UdRowKind::CostType;
  row.description = state.costTypeCaption;
  row.label = vlt::cut(state.costTypeCaption, 25);
  row.labelTakesTwoCells = true;
  const auto found = types_.find(state.costType);
  if (found == types_.end()) return row;
  row.estimate = found->second.estimatedQuantity.value();
  row.toDate = found->second.quantityToDate.value();
  row.hourlyRate = found->second.hourlyRate();
  row.amounts = found->second.amounts;
  return row;
}

// The percent is worked out from the sums as a whole; the percents of the lines are not added up.
UdRow UserDefinedAnalysisBody::sumsRow(const UdSums& sums, UdRowKind kind, std::string label, bool twoCells) {
  UdRow row;
  row.kind = kind;
  row.label = std::move(label);
  row.labelTakesTwoCells = twoCells;
  row.estimate = sums.estimatedHours.value();
  row.toDate = sums.hoursToDate.value();
  row.percent = sums.percent();
  row.amounts = sums.amounts;
  return row;
}

void UserDefinedAnalysisBody::exportBand(AnalysisBand band, const AnalysisState& state,
                                         std::vector<std::string>& rows) {
  const auto columns = [&](const UdRow& row, bool thenEmpty) {
    rows.push_back(udExportRow(placement_, row));
    if (thenEmpty) rows.emplace_back();
  };
  const auto headingLines = [&] {
    rows.push_back(placement_.headingLine1);
    rows.push_back(placement_.headingLine2);
  };
  switch (band) {
    case AnalysisBand::JobTitle:
      rows.push_back(exportRow({jobTitleExportText(state), "", "", "", "", "", "",
                                "Contract:", exportAmount(state.job.OriginalContract.value()),
                                exportAmount(state.job.CurrentContract.value())}));
      headingLines();
      break;
    case AnalysisBand::ExtendedHeader:
      extendedHeadingRows(state, rows);
      headingLines();
      break;
    case AnalysisBand::Line: columns(lineRow(state), false); break;
    case AnalysisBand::ChangeOrder:
      // The amount goes in the eighth cell whatever the layout, unlike the line and total rows,
      // which follow the placement.
      rows.push_back(exportRow({"", changeOrderExportText(state.changeOrder), "", "", "", "", "",
                                exportAmount(state.changeOrder.detail.BudgetRevisionAmt.value())}));
      break;
    case AnalysisBand::SecondTotals:
      // The export takes the whole group description, where the printed band cuts it to 20
      // characters.
      columns(sumsRow(second_, UdRowKind::Subtotal, clip(state.lastGroupDescription2) + " Subtotal:"), true);
      break;
    case AnalysisBand::FirstTotals:
      columns(sumsRow(first_, UdRowKind::Subtotal, clip(state.lastGroupDescription) + " Subtotal:"), true);
      break;
    case AnalysisBand::GroupCodeTotals:
      columns(sumsRow(groupCode_, UdRowKind::Subtotal, state.groupTotalString, true), true);
      break;
    case AnalysisBand::CostTypeTotals: columns(typeRow(state), true); break;
    case AnalysisBand::JobTotals:
      columns(sumsRow(job_, UdRowKind::Subtotal, clip(state.lastJobDescription) + " Job Totals:"), true);
      break;
    case AnalysisBand::JobTotalsExtended:
      contractRows(jobBlock_, "Original Contract:", "Revised Contract:", rows);
      break;
    // One line or two is a matter of print only; both bands export the same row.
    case AnalysisBand::GrandTotals:
    case AnalysisBand::GrandTotalsFlat:
      columns(sumsRow(grand_, UdRowKind::Grand, "Grand Totals this Report"), true);
      break;
    case AnalysisBand::ExtendedFooter:
      columns(sumsRow(grand_, UdRowKind::ExtendedGrand, "Grand Totals this Report"), true);
      contractRows(grandBlock_, "Original Contract Totals:", "Revised Contract Totals:", rows);
      break;
    default: break;
  }
}

std::unique_ptr<AnalysisReportBody> userDefinedAnalysisBody() { return std::make_unique<UserDefinedAnalysisBody>(); }

// The body lives for this one run, so sums, serials and placement start fresh with each report.
void PrintUserDefinedAnalysis(AnalysisModule& module) {
  UserDefinedAnalysisBody body;
  runAnalysisReport(module, body);
}

}  // namespace vltjc
