// The figures of the complete job cost analysis in whole units (report
// format "P"): a budget line's, the sums of every level, a cost type's
// summary row and the choice of the grand band.
//
// A line's figures are its stored ones, each rounded to a whole unit, halves
// away from zero: cost to date 120.50 and current budget 99.49 give 121 and
// 99. The projected group is the current budget (the projected expense),
// what remains of it after the cost to date, and the overrun beyond it (the
// remainder when below 0, else 0); the estimate group the same over the
// original budget. The percent complete is the cost to date over the
// projected expense x 100, kept with 3 places, 0 without a projected
// expense.
//
// A subcontract line whose cost to date exceeds its projected expense is
// over paid: its row shows "OVER PAID" in place of the projected overrun.
//
// Each level sums the seven amounts; its percent is its cost to date over
// its projected expense, kept whole (the grand one with 2 places).
//
// The grand figures take the two-row grand band when one of the cost to
// date, projected expense, projected overrun, estimate budget, estimate
// remaining or estimate overrun is above 9,999,999.
#pragma once

#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/decimal.h"
#include "reports/analysis/contract_block.h"
#include "reports/analysis/declared_variable.h"

namespace vltjc {

using WholeUnits = vlt::DecimalField<15, 0>;

inline constexpr DeclaredVariable kCustomLinePercent{"CALCPERCENT", 3};
inline constexpr DeclaredVariable kCustomLevelPercent{"GROUPCALC", 0};
inline constexpr DeclaredVariable kCustomGrandPercent{"GRANDCALC", 2};

struct CustomCostFigures {
  WholeUnits costToDate;          // COSTTODATE
  WholeUnits projected;           // PROJECTEDCOST
  WholeUnits projectedRemaining;  // PROJECTEDREMAINING
  WholeUnits projectedOverrun;    // PROJECTEDOVERRUN
  WholeUnits estimate;            // CURRENTBUDGET (the original budget)
  WholeUnits estimateRemaining;   // REMAININGBUDGET
  WholeUnits estimateOverrun;     // CURRENTVARIANCE

  void add(const CustomCostFigures& line);
  // Cost to date over projected expense x 100, exact (0 without one).
  vlt::Decimal percent() const;
  BlockSums blockSums() const { return {estimate.value(), costToDate.value(), projected.value()}; }
};

struct CustomCostLine : CustomCostFigures {
  vlt::Decimal percentComplete;  // CALCPERCENT
  bool overPaid = false;

  static CustomCostLine of(const vlt::tables::JCCostRecord& line);
};

bool needsTwoRowGrandBand(const CustomCostFigures& grand);

}  // namespace vltjc
