// The figures of the comparison analysis: a budget line's and the sums of
// every level (series, group code, cost type, job, run).
//
// A line is the complete analysis' line (complete_figures.h: calculated
// percent, projected cost, cost to date, reported percent, projected
// overrun, current variance; remaining = current budget less cost to date)
// with two more amounts: the growth of its budget, current (as the run's
// dates leave it) less original ("Orig Vs Current"), and the total
// over/under, the current variance plus that growth.
//
// Each level sums the nine amounts. Its percent is its cost to date over its
// projected cost x 100, kept whole (rounded half away from zero); 0 without
// projected cost. A group code's percent is its cost to date over its
// current budget x 100 instead (kept as a line's calculated percent), cut
// to 100; without budget it is 100 when the group has cost and 0 when its
// cost is 0 or below.
#pragma once

#include "reports/analysis/complete_figures.h"

namespace vltjc {

inline constexpr DeclaredVariable kComparisonLevelPercent{"GROUPCALC", 0};

struct ComparisonLine {
  CompleteLine figures;
  Money growth;           // OVC
  Money totalOverUnder;   // TOU

  static ComparisonLine calculated(const CalcResults& slots);
  // The line's budget, as the run's dates leave it.
  void budget(const vlt::tables::JCCostRecord& line);
  bool finished() const { return figures.finished(); }
};

struct ComparisonSums {
  CompleteSums amounts;  // original, current, remaining, variance, cost, projected, overrun
  Money growth;
  Money totalOverUnder;

  void add(const ComparisonLine& line);
  vlt::Decimal percent() const;
  vlt::Decimal groupCodePercent() const;
  BlockSums blockSums() const { return amounts.blockSums(); }
};

}  // namespace vltjc
