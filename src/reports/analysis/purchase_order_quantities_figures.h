// The figures of the Purchase Order Review with quantities: the review's
// own (purchase_order_review_figures.h) and, beside them, units.
//
// A line's units estimate is its current unit budget as the run's dates
// leave it; its units actual and its cost per unit come from the stored
// units and cost to date (stored cost over stored units, 0 without units),
// whatever the dates. Every level sums the two unit counts as they stand,
// across cost types and unit names.
//
// The summary by cost type keeps, for labour rows only, the units estimate
// and the labour units the calculation reports (one place each), and their
// cost per unit. These sums are kept as wide as the amounts, so a job with
// more labour units than a narrow field holds still prints.
#pragma once

#include "calc/calc.h"
#include "platform/data/tables/jc_cost.h"
#include "reports/analysis/purchase_order_review_figures.h"

namespace vltjc {

struct QuantityLine {
  ReviewLine review;
  Money unitBudget;          // units estimate
  Money unitsToDate;         // stored units actual
  Money costPerUnit;         // stored cost over stored units
  vlt::Decimal labourUnits;  // the calculation's units to date, one place

  static QuantityLine calculated(const CalcResults& slots);
  // The budgets and units as the run's dates leave the line.
  void budget(const vlt::tables::JCCostRecord& line);
  bool finished() const { return review.finished(); }
};

struct QuantitySums {
  ReviewSums review;
  Money unitBudget, unitsToDate;

  void add(const QuantityLine& line);
  BlockSums blockSums() const { return review.blockSums(); }
};

// A row of the summary by cost type.
struct QuantityTypeRow {
  ReviewSums review;
  Money estimatedQuantity;  // labour rows only
  Money quantityToDate;     // labour rows only

  void add(char costType, const QuantityLine& line);
  Money costPerUnit() const;  // labour rows only; 0 without units
};

}  // namespace vltjc
