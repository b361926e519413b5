// The figures of the Job Position report: a budget line's earned-value
// figures and the sums of every level.
//
// From the line's calculation come its projected cost, cost to date, units
// to date (one place), projected overrun (projected cost less current
// budget) and current variance (cost to date less the earned budget); its
// earned budget is the cost to date less the variance. With its current
// budget and units as the run's dates leave them come its remaining budget
// (current budget less cost to date), its budgeted unit cost (current budget
// over current units) and its actual unit cost (cost to date over units to
// date); a quotient whose divisor is 0 is 0 and keeps 2 places, rounded half
// away from zero. A line whose calculation failed carries zeros.
//
// A level sums the six amounts of its lines (current budget, earned, cost to
// date, variance, overrun, remaining), the projected cost and the hours of
// its labour lines (estimated: the line's stored unit budget; to date: its
// units to date). A cost-type set sums the same six amounts of one type; its
// remaining is always its current budget less its cost to date. Every sum
// keeps 2 places in 15 digits.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "calc/calc.h"
#include "platform/data/tables/jc_cost.h"
#include "reports/analysis/contract_block.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

using Units = vlt::DecimalField<15, 1>;

struct PositionLine {
  Money projected;
  Money costToDate;
  Units unitsToDate;
  Money overrun;   // PROJECTEDOVERRUN
  Money variance;  // CURRENTVARIANCE
  Money earned;    // COSTEARNED
  Money current;   // the current budget as the run's dates leave it
  Money remaining;
  Money unitEstimate;  // UNITEST
  Money unitActual;    // UNITACT

  // The calculated part (zeros when `slots` are).
  static PositionLine calculated(const CalcResults& slots);
  // The line's budget and units, as the run's dates leave them.
  void budget(const vlt::tables::JCCostRecord& line);
};

// The six amounts of a row.
struct PositionAmounts {
  Money current, earned, costToDate, variance, overrun, remaining;

  void add(const PositionLine& line);
  bool zero() const;
};

struct PositionSums {
  PositionAmounts amounts;
  Money projected;
  Money estimatedHours;
  Money hoursToDate;

  void add(const PositionLine& line);
  void addHours(const vlt::Decimal& estimated, const vlt::Decimal& toDate);
  BlockSums blockSums() const { return {amounts.current.value(), amounts.costToDate.value(), projected.value()}; }
};

// The report's cost types in print order, with their captions.
inline constexpr std::string_view kPositionCostTypes = "LMSEGB";
std::string_view positionTypeCaption(std::size_t index);
// The index of a cost type in kPositionCostTypes; none for another type.
std::optional<std::size_t> positionTypeIndex(std::string_view costType);

using PositionTypeSets = std::array<PositionAmounts, 6>;
// Adds the line to its type's set; its remaining is set from the set's own
// current budget and cost to date.
void addToTypeSet(PositionTypeSets& sets, std::size_t index, const PositionLine& line);

}  // namespace vltjc
