// The figures of the user-defined analysis: a budget line's and the sums of
// every level.
//
// A line takes from its calculation its calculated percent (3 places), its
// field-reported percent (whole), its projected cost, cost to date, labour
// units to date (one place), projected overrun, current variance and
// committed cost; with its budgets as the run's dates leave them come its
// total cost (cost to date and committed), its remaining budget (current
// budget less cost to date), its original versus current budget (current
// less original) and its total over/under (variance and original versus
// current).
//
// Every level sums the eleven amounts and, over labour lines only, the
// estimated hours (the unit budget) and the hours to date; its percent is
// its cost to date over its projected cost x 100, whole, 0 without a
// projected cost. A group code's percent is its own. All sums keep 2
// places in 15 digits, so no level overflows where a narrower field would.
#pragma once

#include <string>

#include "calc/calc.h"
#include "platform/data/tables/jc_cost.h"
#include "reports/analysis/contract_block.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

struct UdAmounts {
  Money original, current, remaining, variance, cost, projected, overrun, originalVsCurrent, overUnder, committed,
      total;
};

struct UdLine {
  vlt::Decimal percent;      // CALCPERCENT, 3 places
  vlt::Decimal reported;     // FRPT, whole
  vlt::Decimal hoursToDate;  // QTYTODATE, one place
  Money unitBudget;
  bool labour = false;
  UdAmounts amounts;

  static UdLine calculated(const CalcResults& slots);
  // The budgets as the run's dates leave the line, and what follows from them.
  void budget(const vlt::tables::JCCostRecord& line);
  // Its cost to date has reached its projected cost.
  bool finished() const { return amounts.cost.value() >= amounts.projected.value(); }
};

struct UdSums {
  UdAmounts amounts;
  Money estimatedHours, hoursToDate;

  void add(const UdLine& line);
  vlt::Decimal percent() const;  // whole
  BlockSums blockSums() const { return {amounts.current.value(), amounts.cost.value(), amounts.projected.value()}; }
};

// A row of the summary by cost type.
struct UdTypeRow {
  UdAmounts amounts;
  Money estimatedQuantity, quantityToDate;  // labour rows only

  void add(char costType, const UdLine& line);
  // Labour: the cost to date per hour ("n-19.2", then " per Hour"); blank
  // without hours or with a rate of 0.
  std::string hourlyRate() const;
};

}  // namespace vltjc
