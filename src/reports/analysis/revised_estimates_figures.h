// The figures of the Revised Estimates analysis: a budget line's, the sums
// of every level, the job's rows by cost type and its burden line.
//
// A line takes from its calculation its percent complete (3 places), its
// projected cost, cost to date and units to date (1 place). Hours are a
// labour line's: its estimated hours are its stored unit budget, its hours
// to date its units to date; another type shows none. Its cost variance is
// cost to date less its current budget as the run's dates leave it.
//
// A level's percent complete is its cost over its budget x 100, whole, at
// most 100, and 100 when it has no budget but some cost. A cost-type row
// sums the stored budgets (before a date range backs change orders out)
// and the units of every type, so the rows need not add up to the job's
// totals; its percent is not capped.
//
// The burden line adds the definition's percent of the cost to date of the
// job's lines whose type is one of the burden types (L M S E G B, from the
// definition's mask) to the job's and the run's cost, in no subtotal and no
// type row. Every sum keeps 2 places in 15 digits.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "calc/calc.h"
#include "platform/data/tables/jc_cost.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

struct RevisedLine {
  vlt::Decimal percent;  // CALCPERCENT
  Money projected;
  Money costToDate;
  vlt::DecimalField<15, 1> unitsToDate;  // QTYTODATE as calculated
  Money result5, result6;                // summed for the grand export row

  static RevisedLine calculated(const CalcResults& slots);
};

// What one kept line adds to a level.
struct RevisedAmounts {
  vlt::Decimal budget;  // current, as the run's dates leave it
  vlt::Decimal cost;
  vlt::Decimal projected;
};

struct RevisedSums {
  Money estimatedHours, hoursToDate;
  Money budget, cost, projected;

  void add(const RevisedAmounts& line);
  void addHours(const vlt::Decimal& estimated, const vlt::Decimal& toDate);
  vlt::Decimal hoursVariance() const { return hoursToDate.value() - estimatedHours.value(); }
};

// A level's percent complete: cost over budget x 100, whole, capped at 100;
// 100 when the budget is 0 and the cost above 0.
vlt::Decimal levelPercent(const vlt::Decimal& cost, const vlt::Decimal& budget);

struct RevisedTypeRow {
  Money estimatedHours, actualHours, estimatedCost, actualCost;

  vlt::Decimal hoursVariance() const { return actualHours.value() - estimatedHours.value(); }
  vlt::Decimal costVariance() const { return actualCost.value() - estimatedCost.value(); }
  // Actual over estimated cost x 100, whole, not capped; 0 without estimate.
  vlt::Decimal percent() const;
};
// The job's rows, by cost-type letter.
using RevisedTypeRows = std::map<char, RevisedTypeRow>;

// The type's name in a type row: "LABOR" ... "BURDEN".
std::string_view revisedTypeName(char type);

// The burden types of a mask (L 1, M 2, S 4, E 8, G 16, B 32) in the order
// L M S E G B; bits above them are not types.
std::string burdenTypes(std::uint8_t mask);
// "Cost of Doing Business ( 10.0%) applied to Labor, Material and
// Subcontract cost types."; " all" for the six types; the sixth type under
// the company's name for it.
std::string burdenDescription(const vlt::Decimal& percent, std::string_view types, std::string_view burdenName);
// The percent of the burden types' cost, 2 places.
Money burdenOf(const vlt::Decimal& cost, const vlt::Decimal& percent);

}  // namespace vltjc
