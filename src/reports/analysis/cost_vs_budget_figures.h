// The figures of the Cost vs Budget analysis: a budget line's and the sums
// of every subtotal level.
//
// A line takes from its calculation its percent complete, projected cost,
// cost to date, field-reported percent (whole) and the overrun already
// incurred; its cost share is its cost to date over its job's total cost to
// date x 100. With its current budget (as the run's dates leave it) come
// its remaining budget (current less cost to date) and its over percent
// (overrun to date over current budget x 100).
//
// Each level sums cost to date, remaining, projected, original and current
// budget and the overrun; its Calc % is cost to date over projected x 100,
// its Over % the overrun over current x 100, its Cost % its cost to date
// over a base: the job's total cost to date for the levels within a job,
// the sum of the printed jobs' totals for the run. Every percentage whose
// base is 0 is 0. Amounts keep 2 places. A line's and a level's percents are
// worked out exact; what a band prints is what the variables it names
// (PercentVariables) hold once they are stored there (declared_variable.h).
#pragma once

#include <string>

#include "calc/calc.h"
#include "platform/data/tables/jc_cost.h"
#include "reports/analysis/contract_block.h"
#include "reports/analysis/declared_variable.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

// The variables a band keeps its Over %, Calc % and Cost % in, and what
// they hold.
struct PercentVariables {
  DeclaredVariable over, calc, cost;
};
struct KeptPercents {
  vlt::Decimal over, calc, cost;
};

struct CostLine {
  double percentComplete = 0;  // the calculation's REAL
  Money projected;         // PROJECTEDCOST
  Money costToDate;        // COSTTODATE
  double reported = 0;         // the field-reported percent, the calculation's REAL
  Money overrunToDate;
  vlt::Decimal costShare;  // of the job's total cost to date
  Money original;
  Money current;
  Money remaining;    // REMAININGBUDGET
  vlt::Decimal over;  // overrun to date of the current budget

  // The calculated part (zeros when `slots` are).
  static CostLine calculated(const CalcResults& slots, const vlt::Decimal& jobTotalCost);
  // The line's budget, as the run's dates leave it.
  void budget(const vlt::tables::JCCostRecord& line);
  KeptPercents percents(const PercentVariables& variables) const;
};

struct CostSums {
  Money costToDate;
  Money remaining;
  Money projected;
  Money original;
  Money current;
  Money overrun;

  void add(const CostLine& line);
  // Cost % over `base`.
  KeptPercents percents(const PercentVariables& variables, const vlt::Decimal& base) const;
  // What the level gives a contract block.
  BlockSums blockSums() const { return {current.value(), costToDate.value(), projected.value()}; }
};

}  // namespace vltjc
