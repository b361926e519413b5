/*
 * Fills a line's unit figures from the calculation and the stored cost record, then adds them into
 * the subtotal and cost-type sums.
 */
#include "reports/analysis/purchase_order_quantities_figures.h"

namespace vltjc {

namespace {

// Without units the result is 0 instead of a division by zero; 1,200 over 40 gives 30.
vlt::Decimal qtyPerUnit(const vlt::Decimal& cost, const vlt::Decimal& units) {
  return units.isZero() ? vlt::Decimal() : cost / units;
}

}  // namespace

QuantityLine QuantityLine::calculated(const CalcResults& slots) {
  QuantityLine line;
  line.review = ReviewLine::calculated(slots);
  line.labourUnits = vlt::Decimal::fromDouble(slots[line_slot::Units], 1);
  return line;
}

void QuantityLine::budget(const vlt::tables::JCCostRecord& line) {
  review.budget(line);
  unitBudget = line.CurrentUnitBudget.value();
  unitsToDate = line.UnitsToDate.value();
  costPerUnit = qtyPerUnit(line.CostToDate.value(), line.UnitsToDate.value());
}

void QuantitySums::add(const QuantityLine& line) {
  review.add(line.review);
  unitBudget += line.unitBudget.value();
  unitsToDate += line.unitsToDate.value();
}

void QuantityTypeRow::add(char costType, const QuantityLine& line) {
  review.add(line.review);
  // The amounts above count for each cost type, the quantities for labour only.
  if (costType != 'L') return;
  estimatedQuantity += line.unitBudget.value();
  quantityToDate += line.labourUnits;
}

// Divides the summed cost by the summed quantity, so larger lines weigh more.
Money QuantityTypeRow::costPerUnit() const { return qtyPerUnit(review.amounts.cost.value(), quantityToDate.value()); }

}  // namespace vltjc
