// The figures of the Cost vs. Revenue analysis: what a budget line, and
// each level that totals lines, cost against what was billed for it.
//
// A line takes its cost to date and projected cost from its calculation,
// its revenue as billed (JCC.BillingRevenue) and its budgets as the run's
// dates leave them. Each level sums the original and current budgets, the
// cost, the revenue and the projected cost of its lines. From cost and
// revenue come:
//   - Cost %: cost over revenue x 100, 0 without revenue;
//   - Profit: revenue less cost;
//   - Profit %: profit over cost x 100, 0 without cost. Within a job (the
//     line, the series and group-code subtotals, the cost-type rows) a loss
//     shows 0.0; the job and the run show it negative.
// Example: cost 800.00 and revenue 1,000.00 give 80.0 %, 200.00 and 25.0 %;
// cost 1,000.00 and revenue 800.00 give 125.0 %, -200.00 and 0.0 % on a
// line, -20.0 % on a job. Percentages keep one place, as their variables
// do (declared_variable.h).
#pragma once

#include "calc/calc.h"
#include "platform/data/tables/jc_cost.h"
#include "reports/analysis/contract_block.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

struct RevenueLine {
  Money costToDate;
  Money projected;
  Money revenue;
  Money original;
  Money current;

  // The calculated part (zeros when `slots` are).
  static RevenueLine calculated(const CalcResults& slots);
  // The line's revenue and budget, as the run's dates leave it.
  void budget(const vlt::tables::JCCostRecord& line);
  // Its cost to date has reached its projected cost.
  bool finished() const { return costToDate.value() >= projected.value(); }
};

// Whether a loss shows as a negative Profit % (job and run) or as 0.0.
enum class LossPercent { Zero, Negative };

struct RevenuePercents {
  vlt::Decimal cost;  // Cost %
  Money profit;
  vlt::Decimal profitPercent;
};

RevenuePercents revenuePercents(const vlt::Decimal& cost, const vlt::Decimal& revenue, LossPercent loss);

struct RevenueSums {
  Money original;
  Money current;
  Money costToDate;
  Money revenue;
  Money projected;

  void add(const RevenueLine& line);
  RevenuePercents percents(LossPercent loss) const {
    return revenuePercents(costToDate.value(), revenue.value(), loss);
  }
  BlockSums blockSums() const { return {current.value(), costToDate.value(), projected.value()}; }
};

}  // namespace vltjc
