/*
 * Turns the raw results of a line's calculation into typed figures, joins the line's budget to
 * them, and sums such lines into levels and cost type rows. A line is filled by calculated() first
 * and budget() second; lineShows() and add() rely on both having run. The sums then give the
 * percents, the hourly rate and the choice of the grand band.
 */
#include "reports/analysis/complete_figures.h"

#include "platform/runtime/text.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

namespace {

// The slots hold doubles; fixing the places here lets later tests, such as the one for exactly 100
// in overPaid(), compare decimals.
vlt::Decimal completeSlot(const CalcResults& slots, int index, int places) {
  return vlt::Decimal::fromDouble(slots[index], places);
}

bool above(const Money& value, std::int64_t limit) { return value.value() > vlt::Decimal(limit); }

}  // namespace

CompleteLine CompleteLine::calculated(const CalcResults& slots) {
  CompleteLine line;
  line.calcPercent = completeSlot(slots, line_slot::Percent, kCompleteCalcPercent.places);
  line.projected = completeSlot(slots, line_slot::Projected, Money::places);
  line.costToDate = completeSlot(slots, line_slot::Cost, Money::places);
  line.unitsToDate = completeSlot(slots, line_slot::Units, kCompleteUnitsToDate.places);
  line.reported = completeSlot(slots, line_slot::StoredPercent, kCompleteReported.places);
  line.overrun = completeSlot(slots, line_slot::OverUnder, Money::places);
  line.variance = completeSlot(slots, line_slot::OverUnderToDate, Money::places);
  return line;
}

// Needs costToDate from calculated(): 1,000 current less 1,200 spent leaves -200.
void CompleteLine::budget(const vlt::tables::JCCostRecord& record) {
  original = record.OriginalBudget;
  current = record.CurrentBudget;
  remaining = current - costToDate;
  estimateUnits = record.CurrentUnitBudget.value();
  labour = record.CostType == "L";
}

bool CompleteLine::overPaid(const vlt::tables::JCCostRecord& record) const {
  return record.CostType == "S" && variance.value() > vlt::Decimal() && calcPercent == vlt::Decimal(100);
}

// The overpaid test must come first, as such a line is of type "S" and would otherwise end as
// Vendor.
LineShows lineShows(const CompleteLine& figures, const vlt::tables::JCCostRecord& line, bool calculated) {
  if (figures.overPaid(line)) return LineShows::OverPaid;
  if (line.CostType == "S" || line.VendorNo != 0 || !calculated) return LineShows::Vendor;
  return LineShows::Units;
}

void CompleteSums::add(const CompleteLine& line) {
  if (line.labour) {
    estimatedHours += line.estimateUnits;
    hoursToDate += line.unitsToDate;
  }
  original += line.original;
  current += line.current;
  remaining += line.remaining;
  variance += line.variance;
  costToDate += line.costToDate;
  projected += line.projected;
  overrun += line.overrun;
}

// Taken from the sums, not averaged over lines: costs of 50 and 300 against 100 and 300 projected
// give 87.5.
vlt::Decimal CompleteSums::percent() const { return keep(kCompleteLevelPercent, percentOf(costToDate, projected)); }

// The hours are tested before the division; a cost of 500 over 20 hours gives 25.00.
std::string CostTypeRow::hourlyRate(char costType) const {
  if (costType != 'L' || sums.hoursToDate.value() == vlt::Decimal()) return {};
  const Money rate = sums.costToDate.value() / sums.hoursToDate.value();
  if (rate.value() == vlt::Decimal()) return {};
  return exportNumber(rate.value(), "n-15.2") + " per Hour";
}

bool needsWideGrandBand(const CompleteSums& g) {
  constexpr std::int64_t kSevenNines = 9'999'999;
  return g.hoursToDate.value() > vlt::Decimal(99'999) || above(g.original, 99'999'999) ||
         above(g.current, kSevenNines) || above(g.remaining, kSevenNines) || above(g.variance, kSevenNines) ||
         above(g.costToDate, kSevenNines) || above(g.projected, kSevenNines) || above(g.overrun, kSevenNines);
}

}  // namespace vltjc
