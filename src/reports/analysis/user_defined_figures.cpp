/*
 * Derives a budget line's amounts and totals them by level and by cost type. A UdLine is filled in
 * two steps: calculated takes cost, variance and the other calculation results from the slots,
 * then budget works from those amounts, so it must run second. Completed lines then go to
 * UdSums::add and UdTypeRow::add, which share addAmounts.
 */
#include "reports/analysis/user_defined_figures.h"

#include "reports/analysis/export_cells.h"

namespace vltjc {

namespace {

void addAmounts(UdAmounts& to, const UdAmounts& from) {
  // An amount left out of this list would stay zero in each sum.
  for (auto field : {&UdAmounts::original, &UdAmounts::current, &UdAmounts::remaining, &UdAmounts::variance,
                     &UdAmounts::cost, &UdAmounts::projected, &UdAmounts::overrun, &UdAmounts::originalVsCurrent,
                     &UdAmounts::overUnder, &UdAmounts::committed, &UdAmounts::total})
    to.*field += (from.*field).value();
}

Money udAmount(const CalcResults& slots, int slot) { return vlt::Decimal::fromDouble(slots[slot], Money::places); }

}  // namespace

UdLine UdLine::calculated(const CalcResults& slots) {
  UdLine line;
  line.percent = vlt::Decimal::fromDouble(slots[line_slot::Percent], 3);
  line.reported = vlt::Decimal::fromDouble(slots[line_slot::StoredPercent], 0);
  line.hoursToDate = vlt::Decimal::fromDouble(slots[line_slot::Units], 1);
  UdAmounts& a = line.amounts;
  a.projected = udAmount(slots, line_slot::Projected);
  a.cost = udAmount(slots, line_slot::Cost);
  a.overrun = udAmount(slots, line_slot::OverUnder);
  a.variance = udAmount(slots, line_slot::OverUnderToDate);
  a.committed = udAmount(slots, line_slot::Committed);
  a.total = a.cost.value() + a.committed.value();
  return line;
}

void UdLine::budget(const vlt::tables::JCCostRecord& line) {
  UdAmounts& a = amounts;
  a.original = line.OriginalBudget.value();
  a.current = line.CurrentBudget.value();
  // With original 1000, current 1200, cost 500 and variance 50, this gives 700 remaining, 200
  // original versus current and 250 over/under.
  a.remaining = a.current.value() - a.cost.value();
  a.originalVsCurrent = a.current.value() - a.original.value();
  a.overUnder = a.variance.value() + a.originalVsCurrent.value();
  unitBudget = line.CurrentUnitBudget.value();
  labour = line.CostType == "L";
}

void UdSums::add(const UdLine& line) {
  addAmounts(amounts, line.amounts);
  if (!line.labour) return;
  estimatedHours += line.unitBudget.value();
  hoursToDate += line.hoursToDate;
}

// Taken from the summed amounts, not averaged over the lines' own percents.
vlt::Decimal UdSums::percent() const { return percentOf(amounts.cost, amounts.projected).round(0); }

void UdTypeRow::add(char costType, const UdLine& line) {
  addAmounts(amounts, line.amounts);
  if (costType != 'L') return;
  estimatedQuantity += line.unitBudget.value();
  quantityToDate += line.hoursToDate;
}

std::string UdTypeRow::hourlyRate() const {
  if (quantityToDate.value().isZero()) return {};
  const vlt::Decimal rate = (amounts.cost.value() / quantityToDate.value()).round(2);
  // A cost of 0.01 over 10 hours rounds to 0.00, so the rate is tested again after rounding.
  return rate.isZero() ? std::string() : exportNumber(rate, "n-19.2") + " per Hour";
}

}  // namespace vltjc
