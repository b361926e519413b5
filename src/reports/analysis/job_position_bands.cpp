// The Job Position report's page: portrait letter with half-inch margins,
// 7.5 inches of body in Arial Narrow 8 point. Positions are thousandths of
// an inch from the left margin; amounts are right-aligned in their columns,
// with pictures wide enough for any amount a field holds.
#include <functional>

#include "platform/report/report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/job_position_body.h"

namespace vltjc {

namespace position_page {

using namespace layout;
using namespace layout::page;

// Each column is a left edge and a width. The last one, 6750 + 750, ends at 7500, the right edge
// of the body.
constexpr Column kPosCode{0, 720};
constexpr Column kPosDescription{729, 825};
constexpr Column kPosEstimate{1563, 355};
constexpr Column kPosToDate{1927, 365};
constexpr Column kPosUnit{2302, 345};
constexpr Column kPosUnitEstimate{2656, 510};
constexpr Column kPosUnitActual{3177, 410};
constexpr Column kPosCurrent{3594, 565};
constexpr Column kPosEarned{4167, 670};
constexpr Column kPosCost{4844, 620};
constexpr Column kPosVariance{5469, 670};
constexpr Column kPosOverrun{6146, 600};
constexpr Column kPosRemaining{6750, 750};
// Lies over the estimate, to-date and unit columns and ends where the unit column does: 1667 + 980
// = 2302 + 345 = 2647. A band can therefore use this column or those three, not both.
constexpr Column kPosVendor{1667, 980};
// The subtotals' and totals' amount columns.
constexpr std::array<Column, 6> kSeriesColumns{Column{3542, 620}, Column{4167, 620}, Column{4792, 620},
                                               Column{5417, 670}, Column{6094, 670}, Column{6771, 729}};
// Each column starts 52 to the right of its series counterpart, for example 3594 against 3542. The
// last still ends at 7500, since its width is 677 instead of 729.
constexpr std::array<Column, 6> kGroupCodeColumns{Column{3594, 570}, Column{4219, 620}, Column{4844, 620},
                                                  Column{5469, 670}, Column{6146, 670}, Column{6823, 677}};
constexpr int kRuleX = 3021;
constexpr int kRuleWidth = 4427;

// Money uses the first picture, to-date units and hours the second, and estimated units and hours
// the third.
constexpr std::string_view kPosAmount = "n-18_.2";
constexpr std::string_view kPosUnits = "n-14_.1";
constexpr std::string_view kPosWholeUnits = "n-14_.0";

using Amounts = std::function<const PositionAmounts&()>;

// The six amounts of a row in `columns`.
void addAmounts(Band& band, int y, const std::array<Column, 6>& columns, const Amounts& of) {
  // Each callback keeps its own copy of `of` and calls it when the figure is read, so a band built
  // once shows the amounts of the moment. The control names are fixed, so a second call on the
  // same band would repeat them.
  band.add(amount("current", columns[0], y, [of] { return of().current.value(); }, kPosAmount));
  band.add(amount("earned", columns[1], y, [of] { return of().earned.value(); }, kPosAmount));
  band.add(amount("costToDate", columns[2], y, [of] { return of().costToDate.value(); }, kPosAmount));
  band.add(amount("variance", columns[3], y, [of] { return of().variance.value(); }, kPosAmount));
  band.add(amount("overrun", columns[4], y, [of] { return of().overrun.value(); }, kPosAmount));
  band.add(amount("remaining", columns[5], y, [of] { return of().remaining.value(); }, kPosAmount));
}

// Draws two rows of headings, at y and y + kRow, and a rule 10 below them. The page header and the
// extended heading band both receive this function, which keeps their columns the same; the prefix
// goes into the control names.
void addPositionHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  const HeadingRow over(band, y, prefix, font);
  over.ruled("quantity", 1500, 1198, "Quantity");
  over.ruled("complete", 2781 - 200, 760 + 400, "% Complete");
  // Starts at 3698 - 104 = 3594, the left edge of the Current column, and runs to 4761, so it
  // stands over Current and Earned.
  over.ruled("budget", 3698 - 104, 1167, "Budget");
  const HeadingRow top(band, y, prefix, font);
  top("actual", kPosCost, "Actual");
  top("current", kPosVariance, "Current");
  top("projected", kPosOverrun, "Projected");
  top("remaining", kPosRemaining, "Remaining");
  const int y2 = y + kRow;
  const HeadingRow under(band, y2, prefix, font);
  under("code", kPosCode, "Cost Code", Align::Left);
  under("description", kPosDescription, "Description", Align::Left);
  under("estimate", kPosEstimate, "Estimate", Align::Right);
  under("toDate", kPosToDate, "To-Date", Align::Right);
  under("unitEstimate", kPosUnitEstimate, "Estimate", Align::Right);
  under("unitActual", kPosUnitActual, "Actual", Align::Right);
  under("currentBudget", kPosCurrent, "Current", Align::Right);
  under("earned", kPosEarned, "Earned", Align::Right);
  under("costToDate", kPosCost, "Cost To-Date", Align::Right);
  under("variance", kPosVariance, "Variance", Align::Right);
  under("overrun", kPosOverrun, "Overrun", Align::Right);
  under("budgetLeft", kPosRemaining, "Budget", Align::Right);
  band.add(Control::line(prefix + "rule", {0, y2 + kRow + 10, kWidth, 0}));
}

// A subtotal row with its hours: caption, the word, the hours and amounts.
void addHoursRow(Band& band, int y, Text title, int titleX, const char* word, int wordX,
                 std::function<const PositionSums&()> of, const std::array<Column, 6>& columns) {
  // The title gets the space up to the word, less a gap of 10: 1094 - 0 - 10 = 1084 for the first
  // level and 1094 - 156 - 10 = 928 for the second. wordX must exceed titleX by more than 10.
  band.add(text("caption", {titleX, y, wordX - titleX - 10, kRow}, std::move(title)));
  // At 1094 the word ends at 1554, just short of the estimate column at 1563.
  band.add(caption("word", {wordX, y, 460, kRow}, word));
  band.add(amount("estimatedHours", kPosEstimate, y, [of] { return of().estimatedHours.value(); }, kPosWholeUnits));
  band.add(amount("hoursToDate", kPosToDate, y, [of] { return of().hoursToDate.value(); }, kPosUnits));
  band.add(caption("hours", {2510, y, 300, kRow}, "Hours"));
  // The spelled-out return type is needed. Without it the lambda would return a copy, and the
  // reference handed on would point to a temporary.
  addAmounts(band, y, columns, [of]() -> const PositionAmounts& { return of().amounts; });
}

}  // namespace position_page

vlt::report::ReportSetup JobPositionBody::setup() const { return analysisPageSetup(); }

// The callbacks set up here hold `this` and a reference to `state`, and they read them when the
// figures are asked for. Both objects must outlive the report's printing and stay at the same
// address.
void JobPositionBody::addBands(Report& report, const AnalysisState& state) {
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addSeriesBands(report, state);
  addTotalBands(report, state);
}

void JobPositionBody::addHeader(Report& report, const AnalysisState& state) {
  using namespace position_page;
  setHeadedPageHeader(report, state, std::string(kJobPositionTitle), addPositionHeadings);
}

void JobPositionBody::addJobBands(Report& report, const AnalysisState& state) {
  using namespace position_page;
  addRuledJobTitle(report, state, kRuledJobTitle);
  addExtendedHeadingBand(report, state, addPositionHeadings);
}

void JobPositionBody::addLineBands(Report& report, const AnalysisState& state) {
  using namespace position_page;
  // Holds what the units and vendor bands have in common, so their figures stay in the same
  // columns. The failed band does not use it, because it shows only the current budget.
  auto addCommon = [&](Band& line) {
    line.add(text("code", at(kPosCode, 0), [&state] { return state.costCodeDisplay; }));
    line.add(text("description", at(kPosDescription, 0), [&state] { return vlt::cut(state.line.Description.str(), 30); }));
    line.add(amount("unitEstimate", kPosUnitEstimate, 0, [this] { return line_.unitEstimate.value(); }, kPosAmount));
    line.add(amount("unitActual", kPosUnitActual, 0, [this] { return line_.unitActual.value(); }, kPosAmount));
    line.add(amount("current", kPosCurrent, 0, [this] { return line_.current.value(); }, kPosAmount));
    line.add(amount("earned", kPosEarned, 0, [this] { return line_.earned.value(); }, kPosAmount));
    line.add(amount("costToDate", kPosCost, 0, [this] { return line_.costToDate.value(); }, kPosAmount));
    line.add(amount("variance", kPosVariance, 0, [this] { return line_.variance.value(); }, kPosAmount));
    line.add(amount("overrun", kPosOverrun, 0, [this] { return line_.overrun.value(); }, kPosAmount));
    line.add(amount("remaining", kPosRemaining, 0, [this] { return line_.remaining.value(); }, kPosAmount));
  };

  // This band and the next two are named with the same constants that lineBand returns, so the
  // names must stay in step with its choices.
  Band units(std::string(kPositionUnitsBand), kRow);
  addCommon(units);
  // Prints the unit budget from the record as it now stands, not storedUnits_, which feeds only
  // the hour sums.
  units.add(amount("estimate", kPosEstimate, 0, [&state] { return state.line.CurrentUnitBudget.value(); },
                   kPosWholeUnits));
  units.add(amount("toDate", kPosToDate, 0, [this] { return line_.unitsToDate.value(); }, kPosUnits));
  units.add(text("unit", at(kPosUnit, 0), [&state] { return state.line.UnitName.str(); }));
  report.addBand(std::move(units));

  Band vendor(std::string(kPositionVendorBand), kRow);
  addCommon(vendor);
  vendor.add(text("vendor", at(kPosVendor, 0), [&state] { return vlt::cut(state.vendorName, 35); }));
  report.addBand(std::move(vendor));

  Band failed(std::string(kPositionFailedBand), kRow);
  failed.add(text("code", at(kPosCode, 0), [&state] { return state.costCodeDisplay; }));
  failed.add(text("description", at(kPosDescription, 0), [&state] { return vlt::cut(state.line.Description.str(), 30); }));
  // The mark takes the place of the quantities, from 1563 to 2563, clear of the current budget at
  // 3594.
  failed.add(caption("mark", {kPosEstimate.x, 0, 1000, kRow}, "Not calculated"));
  // addLine sets this figure before it turns back on a failed line, so it is the line's own
  // budget.
  failed.add(amount("current", kPosCurrent, 0, [this] { return line_.current.value(); }, kPosAmount));
  report.addBand(std::move(failed));

  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  // The change order's cells are fitted between the line's columns: the label ends at 979, the id
  // runs from 989 to 1549, the description from 1563 to 2643 and the status from 2656 to 3156. The
  // amount sits under the current budget.
  change.add(caption("label", {kPosDescription.x, 0, 250, kRow}, "C/O:"));
  change.add(text("id", {kPosDescription.x + 260, 0, 560, kRow},
                  [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  change.add(text("description", {kPosEstimate.x, 0, 1080, kRow},
                  [&state] { return vlt::cut(state.changeOrder.order.Description.str(), 30); }));
  change.add(text("status", {kPosUnitEstimate.x, 0, 500, kRow}, [&state] { return state.changeOrder.order.Status.str(); }));
  change.add(amount("amount", kPosCurrent, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); },
                    kPosAmount));
  report.addBand(std::move(change));
}

void JobPositionBody::addSeriesBands(Report& report, const AnalysisState& state) {
  using namespace position_page;
  for (std::size_t type = 0; type < kPositionTypeBands.size(); ++type) {
    // bandsBefore asks for these bands by the same names and in the same order, and leaves out a
    // type without figures.
    Band row(std::string(kPositionTypeBands[type]), kRow);
    row.add(caption("caption", {2760, 0, 770, kRow}, std::string(positionTypeCaption(type))));
    // `type` is captured by value because the callback runs long after the loop variable is gone.
    addAmounts(row, 0, kSeriesColumns, [this, type]() -> const PositionAmounts& { return firstTypes_[type]; });
    report.addBand(std::move(row));
  }

  addGroupLine(report, kRuleX, kRuleWidth);

  // The band is 40 taller than a row: the rule lies at 20 and the text starts at 40, below it.
  Band first(std::string(bandName(AnalysisBand::FirstTotals)), kRow + 40);
  first.add(Control::line("rule", {kRuleX, 20, kRuleWidth, 0}));
  addHoursRow(first, 40, [&state] { return vlt::cut(state.lastGroupDescription, 30); }, 0, "SubTotals:", 1094,
              [this]() -> const PositionSums& { return first_; }, kSeriesColumns);
  report.addBand(std::move(first));

  Band second(std::string(bandName(AnalysisBand::SecondTotals)), kRow);
  // The caption is indented by 156, which leaves it less room than the first level's, so it is cut
  // to 17 characters instead of 30.
  addHoursRow(second, 0, [&state] { return vlt::cut(state.lastGroupDescription2, 17); }, 156, "SubTotals:", 1094,
              [this]() -> const PositionSums& { return second_; }, kSeriesColumns);
  report.addBand(std::move(second));

  Band group(std::string(bandName(AnalysisBand::GroupCodeTotals)), kRow);
  group.add(text("caption", {198, 0, 2000, kRow}, [&state] { return vlt::cut(state.groupTotalString, 20); }));
  // Amounts only, since addHours does not feed the group-code sums.
  addAmounts(group, 0, kGroupCodeColumns, [this]() -> const PositionAmounts& { return groupCode_.amounts; });
  report.addBand(std::move(group));
}

void JobPositionBody::addTotalBands(Report& report, const AnalysisState& state) {
  using namespace position_page;
  // Read from the report's own setup, so that setup must be in place before the bands are added.
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  // The height is the top of the totals row, 980, plus that one row.
  Band job(std::string(bandName(AnalysisBand::JobTotals)), 980 + kRow);
  job.add(Control::line("top", {0, 10, kWidth, 0}));
  for (std::size_t type = 0; type < kPositionTypeBands.size(); ++type) {
    // The six rows run from 20 to 20 + 5 * 156 = 800. The rule at 957 and the totals at 980
    // follow, so a change to this step moves the rows towards them.
    const int y = 20 + static_cast<int>(type) * 156;
    job.add(caption("type" + std::to_string(type), {2833, y, 700, kRow}, std::string(positionTypeCaption(type))));
    // The index makes the names differ, current0 to current5, because addAmounts below puts a
    // plain "current" and its fellows into the same band.
    const std::string suffix = std::to_string(type);
    const auto of = [this, type]() -> const PositionAmounts& { return jobTypes_[type]; };
    job.add(amount("current" + suffix, kSeriesColumns[0], y, [of] { return of().current.value(); }, kPosAmount));
    job.add(amount("earned" + suffix, kSeriesColumns[1], y, [of] { return of().earned.value(); }, kPosAmount));
    job.add(amount("costToDate" + suffix, kSeriesColumns[2], y, [of] { return of().costToDate.value(); }, kPosAmount));
    job.add(amount("variance" + suffix, kSeriesColumns[3], y, [of] { return of().variance.value(); }, kPosAmount));
    job.add(amount("overrun" + suffix, kSeriesColumns[4], y, [of] { return of().overrun.value(); }, kPosAmount));
    job.add(amount("remaining" + suffix, kSeriesColumns[5], y, [of] { return of().remaining.value(); }, kPosAmount));
  }
  // Stands level with the last type row, at 800, and ends at 2700, left of the type captions at
  // 2833. The export puts the job's name on the first type row instead.
  job.add(text("jobName", {0, 20 + 5 * 156, 2700, kRow}, [&state] { return state.lastJobDescription; }));
  job.add(Control::line("rule", {kRuleX, 957, kRuleWidth, 0}));
  const int totalsY = 980;
  job.add(caption("caption", {1115 - 600, totalsY, 800, kRow}, "Job Totals:").withFont(strong));
  // Wider than the estimate column, 560 against 355, to hold a job's larger sum. It ends at 1914,
  // close to that column's right edge at 1918.
  job.add(amount("estimatedHours", {1354, 560}, totalsY, [this] { return job_.estimatedHours.value(); }, kPosWholeUnits));
  job.add(amount("hoursToDate", kPosToDate, totalsY, [this] { return job_.hoursToDate.value(); }, kPosUnits));
  job.add(caption("hours", {2667, totalsY, 300, kRow}, "Hours"));
  addAmounts(job, totalsY, kSeriesColumns, [this]() -> const PositionAmounts& { return job_.amounts; });
  report.addBand(std::move(job));

  addJobContractBand(report, jobBlock_, "Original Contract:", kPosAmount);

  // Shared by the grand totals and the extended footer. Two rules at 10 and 40 form a double line
  // above the row at 60.
  auto addGrandRow = [&](Band& band) {
    band.add(Control::line("rule1", {0, 10, kWidth, 0}));
    band.add(Control::line("rule2", {0, 40, kWidth, 0}));
    const int y = 60;
    band.add(caption("caption", {21, y, 1300, kRow}, "Grand Totals for this Report").withFont(strong));
    band.add(amount("estimatedHours", {1354, 560}, y, [this] { return grand_.estimatedHours.value(); }, kPosWholeUnits));
    band.add(amount("hoursToDate", kPosToDate, y, [this] { return grand_.hoursToDate.value(); }, kPosUnits));
    band.add(caption("hours", {2688, y, 300, kRow}, "Hours"));
    addAmounts(band, y, kSeriesColumns, [this]() -> const PositionAmounts& { return grand_.amounts; });
  };
  Band grand(std::string(bandName(AnalysisBand::GrandTotals)), 60 + kRow);
  addGrandRow(grand);
  report.addBand(std::move(grand));

  // The grand row takes the first row after 60, the next stays blank, and the contract grid starts
  // at 60 + 2 * kRow, which leaves it eight rows.
  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 60 + 10 * kRow);
  addGrandRow(footer);
  addContractGrid(footer, 60 + 2 * kRow, grandBlock_, font, "Original Contract Totals:", "Revised Contract Totals:",
                  kPosAmount);
  report.addBand(std::move(footer));
}

}  // namespace vltjc
