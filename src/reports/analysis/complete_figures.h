// The figures of the complete analysis: a budget line's, the sums of every
// level (series, group code, job, run), a cost type's summary row, and the
// choice of the grand band.
//
// A line takes from its calculation its calculated percent (kept with 3
// places), projected cost, cost to date, units to date (1 place), reported
// percent (whole), projected overrun and variance to date; with its budget
// (as the run's dates leave it) come its remaining budget (current less
// cost to date) and its estimated units (the current unit budget).
//
// Each level sums the line's original, current and remaining budget,
// variance, cost to date, projected cost and projected overrun; labour
// lines (type "L") alone add their estimated units and units to date as
// hours. A level's percent is its cost to date over its projected cost x
// 100, kept at the family's places and printed whole; 0 for a level
// without projected cost.
//
// A cost type's row sums the same seven amounts and, for labour, the
// quantities; a labour row with hours to date shows its cost per hour
// ("25.00 per Hour"), unless that rate is 0.
//
// The grand figures need the wide grand band (portrait only) when one of
// them is above its limit: hours to date 99,999; original budget
// 99,999,999; every other amount 9,999,999. Negative values never count.
#pragma once

#include <string>

#include "calc/calc.h"
#include "platform/data/tables/jc_cost.h"
#include "reports/analysis/contract_block.h"
#include "reports/analysis/declared_variable.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

inline constexpr DeclaredVariable kCompleteCalcPercent{"CALCPERCENT", 3};
inline constexpr DeclaredVariable kCompleteReported{"FRPT", 0};
inline constexpr DeclaredVariable kCompleteUnitsToDate{"QTYTODATE", 1};
// Every level's percent is kept in the family's percentage (2 places).
inline constexpr DeclaredVariable kCompleteLevelPercent{"GROUPCALC", 2};

struct CompleteLine {
  vlt::Decimal calcPercent;  // CALCPERCENT
  Money projected;           // PROJECTEDCOST
  Money costToDate;          // COSTTODATE
  vlt::Decimal unitsToDate;  // QTYTODATE
  vlt::Decimal reported;     // FRPT
  Money overrun;             // PROJECTEDOVERRUN
  Money variance;            // CURRENTVARIANCE
  Money original;
  Money current;
  Money remaining;  // REMAININGBUDGET
  vlt::Decimal estimateUnits;
  bool labour = false;

  // The calculated part (zeros when `slots` are).
  static CompleteLine calculated(const CalcResults& slots);
  // The line's budget, as the run's dates leave it.
  void budget(const vlt::tables::JCCostRecord& line);
  // Its cost to date has reached its projected cost.
  bool finished() const { return costToDate.value() >= projected.value(); }
  // A subcontract line paid beyond its work: 100 % complete with a
  // positive variance.
  bool overPaid(const vlt::tables::JCCostRecord& line) const;
};

// What a line's row shows: a subcontract line paid beyond its work, the
// vendor (any subcontract line, any line with a vendor, and a line that
// could not be calculated, whose row says so), or the quantities.
enum class LineShows { OverPaid, Vendor, Units };
LineShows lineShows(const CompleteLine& figures, const vlt::tables::JCCostRecord& line, bool calculated);

struct CompleteSums {
  Money estimatedHours;
  Money hoursToDate;
  Money original;
  Money current;
  Money remaining;
  Money variance;
  Money costToDate;
  Money projected;
  Money overrun;

  void add(const CompleteLine& line);
  vlt::Decimal percent() const;
  BlockSums blockSums() const { return {current.value(), costToDate.value(), projected.value()}; }
};

// A cost type's summary row: the level's sums, hours being the quantities.
struct CostTypeRow {
  CompleteSums sums;
  void add(const CompleteLine& line) { sums.add(line); }
  // "25.00 per Hour" for a labour row with hours to date; else blank.
  std::string hourlyRate(char costType) const;
};

bool needsWideGrandBand(const CompleteSums& grand);

}  // namespace vltjc
