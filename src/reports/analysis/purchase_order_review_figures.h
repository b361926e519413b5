// The figures of the Purchase Order Review: a budget line's and the sums of
// every level.
//
// A line takes from its calculation its percent complete three ways
// (field-reported, whole; calculated; with committed cost), its cost to
// date, committed cost, projected cost and projected overrun. With its
// budgets as the run's dates leave them come its committed total (cost to
// date and committed cost) and its uncommitted budget (current budget less
// the committed total).
//
// Every level sums the eight amounts (estimate, current budget, cost to
// date, committed, committed total, uncommitted, projected cost, overrun);
// its Calc % is its cost to date and its Comm % its committed total over
// its projected cost x 100, 0 when the projected cost is 0. Every sum keeps
// 2 places in 15 digits.
#pragma once

#include "calc/calc.h"
#include "platform/data/tables/jc_cost.h"
#include "reports/analysis/contract_block.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

struct ReviewAmounts {
  Money original, current, cost, committed, committedTotal, uncommitted, projected, overrun;
};

struct ReviewLine {
  vlt::Decimal reported;  // FRPT, whole
  vlt::Decimal percent;   // CALCPERCENT, 3 places
  vlt::Decimal withCommitted;  // CMT, 2 places
  ReviewAmounts amounts;

  static ReviewLine calculated(const CalcResults& slots);
  // The budgets as the run's dates leave them, and what follows from them.
  void budget(const vlt::tables::JCCostRecord& line);
  // Its cost to date has reached its projected cost.
  bool finished() const { return amounts.cost.value() >= amounts.projected.value(); }
};

struct ReviewSums {
  ReviewAmounts amounts;

  void add(const ReviewLine& line);
  vlt::Decimal calc() const;       // whole
  vlt::Decimal committed() const;  // 2 places
  BlockSums blockSums() const { return {amounts.current.value(), amounts.cost.value(), amounts.projected.value()}; }
};

}  // namespace vltjc
