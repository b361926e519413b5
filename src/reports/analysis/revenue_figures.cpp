/*
 * Fills one line's figures from its calculation and its cost record, adds lines into a level's
 * sums, and derives the percentages and profit from a cost and a revenue.
 */
#include "reports/analysis/revenue_figures.h"

#include "reports/analysis/declared_variable.h"

namespace vltjc {

namespace {

// Both percentages are kept with one place.
constexpr DeclaredVariable kRevenuePercent{"PERCENT", 1};

vlt::Decimal revenueSlot(const CalcResults& slots, int index) {
  return vlt::Decimal::fromDouble(slots[index], Money::places);
}

}  // namespace

// Fills two of the five fields; budget() assigns the other three, so a line is complete for
// RevenueSums::add once both have run.
RevenueLine RevenueLine::calculated(const CalcResults& slots) {
  RevenueLine line;
  line.costToDate = revenueSlot(slots, line_slot::Cost);
  line.projected = revenueSlot(slots, line_slot::Projected);
  return line;
}

void RevenueLine::budget(const vlt::tables::JCCostRecord& record) {
  revenue = record.BillingRevenue;
  original = record.OriginalBudget;
  current = record.CurrentBudget;
}

RevenuePercents revenuePercents(const vlt::Decimal& cost, const vlt::Decimal& revenue, LossPercent loss) {
  RevenuePercents p;
  p.cost = keep(kRevenuePercent, percentOf(cost, revenue));
  p.profit = revenue - cost;
  // A profit of exactly 0.00 also takes this branch, with the same result as the division would
  // give.
  const bool shownAsZero = loss == LossPercent::Zero && p.profit.value().sign() <= 0;
  p.profitPercent = shownAsZero ? vlt::Decimal() : keep(kRevenuePercent, percentOf(p.profit, cost));
  return p;
}

void RevenueSums::add(const RevenueLine& line) {
  original += line.original;
  current += line.current;
  costToDate += line.costToDate;
  revenue += line.revenue;
  projected += line.projected;
}

}  // namespace vltjc
