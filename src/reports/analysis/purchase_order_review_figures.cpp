/*
 * Takes a line's calculation results and budgets and adds lines up into a level's sums.
 * calculated() has to come before budget(), which subtracts the committed total it works out, and
 * add() needs both done. The percents come from the sums, not from the lines' own percents: 50 of
 * 100 and 100 of 900 give 150 of 1000, so 15.
 */
#include "reports/analysis/purchase_order_review_figures.h"

namespace vltjc {

ReviewLine ReviewLine::calculated(const CalcResults& slots) {
  ReviewLine line;
  line.reported = vlt::Decimal::fromDouble(slots[line_slot::StoredPercent], 0);
  line.percent = vlt::Decimal::fromDouble(slots[line_slot::Percent], 3);
  line.withCommitted = vlt::Decimal::fromDouble(slots[line_slot::PercentWithCommitted], 2);
  ReviewAmounts& a = line.amounts;
  a.cost = vlt::Decimal::fromDouble(slots[line_slot::Cost], Money::places);
  a.committed = vlt::Decimal::fromDouble(slots[line_slot::Committed], Money::places);
  a.projected = vlt::Decimal::fromDouble(slots[line_slot::Projected], Money::places);
  a.overrun = vlt::Decimal::fromDouble(slots[line_slot::OverUnder], Money::places);
  // Added from the two rounded amounts, so the total agrees with the columns beside it.
  a.committedTotal = a.cost.value() + a.committed.value();
  return line;
}

void ReviewLine::budget(const vlt::tables::JCCostRecord& line) {
  amounts.original = line.OriginalBudget.value();
  amounts.current = line.CurrentBudget.value();
  // Goes negative once commitments pass the budget: 800.00 less 850.00 leaves -50.00.
  amounts.uncommitted = amounts.current.value() - amounts.committedTotal.value();
}

void ReviewSums::add(const ReviewLine& line) {
  const ReviewAmounts& l = line.amounts;
  ReviewAmounts& a = amounts;
  a.original += l.original.value();
  a.current += l.current.value();
  a.cost += l.cost.value();
  a.committed += l.committed.value();
  a.committedTotal += l.committedTotal.value();
  a.uncommitted += l.uncommitted.value();
  a.projected += l.projected.value();
  a.overrun += l.overrun.value();
}

vlt::Decimal ReviewSums::calc() const { return percentOf(amounts.cost, amounts.projected).round(0); }

vlt::Decimal ReviewSums::committed() const {
  return percentOf(amounts.committedTotal, amounts.projected).round(2);
}

}  // namespace vltjc
