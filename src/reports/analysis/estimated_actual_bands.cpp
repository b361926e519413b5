// The Estimated vs Actual report's page: portrait letter with half-inch
// margins, 7.5 inches of body in Arial Narrow 8 point. Positions are
// thousandths of an inch from the left margin; figures are right-aligned in
// their columns, with pictures wide enough for any amount a field holds.
#include <functional>

#include "platform/report/report.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/estimated_actual_body.h"
#include "reports/analysis/revised_estimates_figures.h"

namespace vltjc {

namespace estimated_page {

using namespace layout;
using namespace layout::page;

constexpr Column kEstCode{0, 680};
constexpr Column kEstDescription{690, 850};
constexpr Column kEstReported{1550, 300};
constexpr Column kEstCalc{1860, 230};
constexpr Column kEstQuantity{2100, 540};
constexpr Column kEstUnit{2660, 290};
constexpr Column kEstBudget{2960, 740};
constexpr Column kEstUnitEstimate{3710, 460};
constexpr Column kEstUnitsToDate{4180, 600};
constexpr Column kEstCost{4790, 730};
constexpr Column kEstUnitActual{5530, 460};
constexpr Column kEstToBudget{6000, 750};
constexpr Column kEstToProjected{6760, 740};

constexpr std::string_view kEstAmount = "n-18_.2";
constexpr std::string_view kEstUnits = "n-14_.1";
constexpr std::string_view kEstWhole = "n3";

void addEstimatedHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  const HeadingRow over(band, y, prefix, font);
  over.ruled("complete", 1550, 540, "% Complete");
  over.ruled("estimates", 2562, 1760, "Current Estimates");
  over.ruled("actuals", 4469, 1635, "Actual Costs");
  over.ruled("toComplete", 6333, 1156, "Cost to Complete");
  const int y2 = y + kRow;
  const HeadingRow under(band, y2, prefix, font);
  under("code", kEstCode, "Cost Code", Align::Left);
  under("description", kEstDescription, "Description", Align::Left);
  under("reported", kEstReported, "Fld Rpt");
  under("calc", kEstCalc, "Calc");
  under("quantity", kEstQuantity, "Quantity");
  under("budget", kEstBudget, "Budget");
  under("unitEstimate", kEstUnitEstimate, "Per Unit");
  under("unitsToDate", kEstUnitsToDate, "Units-To-Date");
  under("costToDate", kEstCost, "Cost To-Date");
  under("unitActual", kEstUnitActual, "Per Unit");
  under("toBudget", kEstToBudget, "to Budget");
  under("toProjected", kEstToProjected, "to Projected");
  band.add(Control::line(prefix + "rule", {0, y2 + kRow + 10, kWidth, 0}));
}

// A subtotal or total row from the Calc column onwards.
void addEstimatedSums(Band& band, int y, std::function<const EstimatedSums&()> of, Number calc) {
  band.add(amount("calc", kEstCalc, y, std::move(calc), kEstWhole));
  band.add(amount("estimatedHours", kEstQuantity, y, [of] { return of().estimatedHours.value(); }, kEstUnits));
  band.add(caption("hours", at(kEstUnit, y), "Hours"));
  band.add(amount("budget", kEstBudget, y, [of] { return of().budget.value(); }, kEstAmount));
  band.add(amount("hoursToDate", kEstUnitsToDate, y, [of] { return of().hoursToDate.value(); }, "n-14_.2"));
  band.add(amount("costToDate", kEstCost, y, [of] { return of().cost.value(); }, kEstAmount));
  band.add(amount("toBudget", kEstToBudget, y, [of] { return of().toBudget.value(); }, kEstAmount));
  band.add(amount("toProjected", kEstToProjected, y, [of] { return of().toProjected(); }, kEstAmount));
}

}  // namespace estimated_page

vlt::report::ReportSetup EstimatedActualBody::setup() const { return analysisPageSetup(); }

void EstimatedActualBody::addBands(Report& report, const AnalysisState& state) {
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addSubtotalBands(report, state);
  addTotalBands(report, state);
}

void EstimatedActualBody::addHeader(Report& report, const AnalysisState& state) {
  using namespace estimated_page;
  setHeadedPageHeader(report, state, std::string(kEstimatedTitle), addEstimatedHeadings);
}

void EstimatedActualBody::addJobBands(Report& report, const AnalysisState& state) {
  using namespace estimated_page;
  addRuledJobTitle(report, state, kRuledJobTitle);
  addExtendedHeadingBand(report, state, addEstimatedHeadings);
}

void EstimatedActualBody::addLineBands(Report& report, const AnalysisState& state) {
  using namespace estimated_page;
  auto addCode = [&state](Band& band) {
    band.add(text("code", at(kEstCode, 0), [&state] { return state.costCodeDisplay; }));
    band.add(text("description", at(kEstDescription, 0), [&state] { return vlt::cut(state.line.Description.str(), 30); }));
  };
  const EstimatedLine& l = line_;
  Band units(std::string(kEstimatedUnitsBand), kRow);
  addCode(units);
  units.add(amount("reported", kEstReported, 0, [&l] { return l.reported; }, kEstWhole));
  units.add(amount("calc", kEstCalc, 0, [&l] { return l.percent; }, kEstWhole));
  units.add(amount("quantity", kEstQuantity, 0, [&l] { return l.quantity.value(); }, kEstUnits));
  units.add(text("unit", at(kEstUnit, 0), [&state] { return vlt::cut(state.line.UnitName.str(), 8); }));
  units.add(amount("budget", kEstBudget, 0, [&l] { return l.budget.value(); }, kEstAmount));
  units.add(amount("unitEstimate", kEstUnitEstimate, 0, [&l] { return l.unitEstimate.value(); }, kEstAmount));
  units.add(amount("unitsToDate", kEstUnitsToDate, 0, [&l] { return l.unitsToDate.value(); }, "n-14_.2"));
  units.add(amount("costToDate", kEstCost, 0, [&l] { return l.costToDate.value(); }, kEstAmount));
  units.add(amount("unitActual", kEstUnitActual, 0, [&l] { return l.unitActual.value(); }, kEstAmount));
  units.add(amount("toBudget", kEstToBudget, 0, [&l] { return l.toBudget.value(); }, kEstAmount));
  units.add(amount("toProjected", kEstToProjected, 0, [&l] { return l.toProjected.value(); }, kEstAmount));
  report.addBand(std::move(units));

  Band failed(std::string(kEstimatedFailedBand), kRow);
  addCode(failed);
  failed.add(caption("mark", {kEstReported.x, 0, 1000, kRow}, "Not calculated"));
  failed.add(amount("budget", kEstBudget, 0, [&l] { return l.budget.value(); }, kEstAmount));
  report.addBand(std::move(failed));

  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(caption("label", {kEstDescription.x, 0, 250, kRow}, "C/O:"));
  change.add(text("id", {kEstDescription.x + 260, 0, 560, kRow},
                  [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  change.add(text("description", {kEstReported.x, 0, 1300, kRow},
                  [&state] { return vlt::cut(state.changeOrder.order.Description.str(), 30); }));
  change.add(text("status", {kEstUnit.x - 100, 0, 400, kRow}, [&state] { return state.changeOrder.order.Status.str(); }));
  change.add(amount("amount", kEstBudget, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); },
                    kEstAmount));
  report.addBand(std::move(change));
}

void EstimatedActualBody::addSubtotalBands(Report& report, const AnalysisState& state) {
  using namespace estimated_page;
  addGroupLine(report, kEstCalc.x, kWidth - kEstCalc.x);

  Band second(std::string(bandName(AnalysisBand::SecondTotals)), kRow);
  second.add(text("caption", {208, 0, 1042, kRow}, [&state] { return vlt::cut(state.lastGroupDescription2, 20); }));
  second.add(caption("word", {1375, 0, 500, kRow}, "Subtotal:"));
  addEstimatedSums(second, 0, [this]() -> const EstimatedSums& { return second_; }, [this] { return second_.calc(); });
  report.addBand(std::move(second));

  Band first(std::string(bandName(AnalysisBand::FirstTotals)), kRow);
  first.add(text("caption", {0, 0, 1350, kRow}, [&state] { return vlt::cut(state.lastGroupDescription, 30); }));
  first.add(caption("word", {1375, 0, 500, kRow}, "Subtotal:"));
  addEstimatedSums(first, 0, [this]() -> const EstimatedSums& { return first_; },
                   [this, &state] { return firstCalc(state); });
  report.addBand(std::move(first));

  Band group(std::string(bandName(AnalysisBand::GroupCodeTotals)), kRow);
  group.add(text("caption", {427, 0, 1500, kRow}, [&state] { return vlt::cut(state.groupTotalString, 30); }));
  addEstimatedSums(group, 0, [this]() -> const EstimatedSums& { return groupCode_; },
                   [this] { return groupCode_.calc(); });
  report.addBand(std::move(group));

  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  type.add(text("caption", {1042, 0, 900, kRow}, [&state] { return std::string(revisedTypeName(state.costType)); }));
  const auto row = [this, &state]() -> const EstimatedTypeRow& { return types_[state.costType]; };
  type.add(amount("quantity", kEstQuantity, 0, [row] { return row().quantity.value(); }, kEstUnits));
  type.add(amount("budget", kEstBudget, 0, [row] { return row().budget.value(); }, kEstAmount));
  type.add(amount("unitEstimate", kEstUnitEstimate, 0, [row] { return row().unitEstimate.value(); }, kEstAmount));
  type.add(amount("unitsToDate", kEstUnitsToDate, 0, [row] { return row().unitsToDate.value(); }, "n-14_.2"));
  type.add(amount("costToDate", kEstCost, 0, [row] { return row().cost.value(); }, kEstAmount));
  type.add(amount("unitActual", kEstUnitActual, 0, [row] { return row().unitActual.value(); }, kEstAmount));
  type.add(amount("toBudget", kEstToBudget, 0, [row] { return row().toBudget.value(); }, kEstAmount));
  type.add(amount("toProjected", kEstToProjected, 0, [row] { return row().toProjected.value(); }, kEstAmount));
  report.addBand(std::move(type));
}

void EstimatedActualBody::addTotalBands(Report& report, const AnalysisState& state) {
  using namespace estimated_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  Band job(std::string(bandName(AnalysisBand::JobTotals)), 50 + kRow);
  job.add(Control::line("rule1", {1771, 10, 5729, 0}));
  job.add(Control::line("rule2", {1771, 35, 5729, 0}));
  job.add(text("caption", {0, 50, 1250, kRow}, [&state] { return vlt::cut(state.lastJobDescription, 30); }).withFont(strong));
  job.add(caption("word", {1281, 50, 600, kRow}, "Job Totals:").withFont(strong));
  addEstimatedSums(job, 50, [this]() -> const EstimatedSums& { return job_; }, [this] { return job_.calc(); });
  report.addBand(std::move(job));

  addJobContractBand(report, jobBlock_, "Original Contract:", kEstAmount);

  auto addGrandRow = [&](Band& band) {
    band.add(Control::line("rule1", {0, 10, kWidth, 0}));
    band.add(Control::line("rule2", {0, 40, kWidth, 0}));
    band.add(caption("caption", {0, 60, 1900, kRow}, "Grand Totals for this Report").withFont(strong));
    addEstimatedSums(band, 60, [this]() -> const EstimatedSums& { return grand_; }, [this] { return grand_.calc(true); });
  };
  Band grand(std::string(bandName(AnalysisBand::GrandTotals)), 60 + kRow);
  addGrandRow(grand);
  report.addBand(std::move(grand));

  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 60 + 10 * kRow);
  addGrandRow(footer);
  addContractGrid(footer, 60 + 2 * kRow, grandBlock_, font, "Original Contract Totals:", "Revised Contract Totals:",
                  kEstAmount);
  report.addBand(std::move(footer));
}

}  // namespace vltjc
