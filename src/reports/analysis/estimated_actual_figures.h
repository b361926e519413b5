// The figures of the Estimated vs Actual analysis: a budget line's, the
// sums of every level and the job's rows by cost type.
//
// A line takes from its calculation its percent complete (Calc, 3 places),
// projected cost, cost to date, units to date (1 place) and field-reported
// percent (whole). With its quantity and budget as the run's dates leave
// them come its estimated unit cost (budget over quantity), its actual unit
// cost (cost over units to date), what is left to budget (budget less
// cost) and to projected (projected less cost); a quotient whose divisor
// is 0 is 0.
//
// A level sums the hours of its labour lines (their stored quantities and
// their units to date), budget, cost, to budget and projected cost; its to
// projected is its projected cost less its cost. Its Calc is its cost over
// its projected cost x 100, whole, at most 100, and 0 when the projected
// cost is not above 0. A cost-type row sums its lines' quantities,
// budgets, unit costs (not a quotient of its totals), units, costs, to
// budget and to projected. Every sum keeps 2 places in 15 digits.
#pragma once

#include <map>

#include "calc/calc.h"
#include "platform/data/tables/jc_cost.h"
#include "reports/analysis/contract_block.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

struct EstimatedLine {
  vlt::Decimal percent;  // CALCPERCENT
  vlt::Decimal reported;  // FRPT, whole
  Money projected, costToDate;
  vlt::DecimalField<15, 1> unitsToDate;
  // As the run's dates leave the line.
  Money quantity, budget, unitEstimate, unitActual, toBudget, toProjected;

  static EstimatedLine calculated(const CalcResults& slots);
  void budgetOf(const vlt::tables::JCCostRecord& line);
};

struct EstimatedSums {
  Money estimatedHours, hoursToDate;
  Money budget, cost, toBudget, projected;

  void add(const EstimatedLine& line);
  void addHours(const vlt::Decimal& estimated, const vlt::Decimal& toDate);
  vlt::Decimal toProjected() const { return projected.value() - cost.value(); }
  // Calc; `fullWithoutBudget`: 100 when the level has no budget but cost.
  vlt::Decimal calc(bool fullWithoutBudget = false) const;
  BlockSums blockSums() const { return {budget.value(), cost.value(), projected.value()}; }
};

struct EstimatedTypeRow {
  Money quantity, budget, unitEstimate, unitsToDate, cost, unitActual, toBudget, toProjected;

  void add(const EstimatedLine& line);
};
using EstimatedTypeRows = std::map<char, EstimatedTypeRow>;

}  // namespace vltjc
