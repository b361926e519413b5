// The figures of the paid versus unpaid invoices analysis: what of a budget
// line's budget has been invoiced, what of that is paid, and what is left.
//
// A line takes from its calculation (the engine's payables path for this
// analysis) its percent complete, projected cost, invoiced cost to date and
// its seventh result, and from its buffer the unpaid part of the invoices
// (JCC.UnpaidAmount as the engine left it). With its current budget (as
// the run's dates leave it) come:
//   - Remaining: current budget less cost to date;
//   - Paid to Date: cost to date less unpaid;
//   - paid %: paid over current budget x 100, 0 without a budget;
//   - Balance to Pay: current budget less paid, never below 0.
// Example: budget 10,000.00, invoiced 6,000.00 of which 2,500.00 unpaid:
// remaining 4,000.00, paid 3,500.00 (35 %), balance 6,500.00; paid 12,000.00
// of a 10,000.00 budget leaves a balance of 0.00, never -2,000.00.
//
// Each level sums the line figures and the projected cost; its invoiced %
// is its cost over its projected cost x 100, its paid % its paid over its
// current budget x 100, each 0 when the divisor is 0. The run also sums the
// lines' stored cost to date, on which its actual gross profit stands.
#pragma once

#include "calc/calc.h"
#include "platform/data/tables/jc_cost.h"
#include "reports/analysis/contract_block.h"
#include "reports/analysis/profit_figures.h"

namespace vltjc {

struct PaidLine {
  vlt::Decimal calcPercent;  // percent complete, whole
  Money projected;
  Money costToDate;  // invoiced
  Money seventh;     // the engine's seventh result, which the OVER band tests
  Money original;
  Money current;
  Money unpaid;
  Money remaining;
  Money paid;
  Percentage paidPercent;
  Money balance;
  Money storedCost;  // JCC.CostToDate as stored

  // The calculated part (zeros when `slots` are).
  static PaidLine calculated(const CalcResults& slots);
  // The line's budget (as the run's dates leave it), its unpaid amount and
  // the figures they give.
  void budget(const vlt::tables::JCCostRecord& line);
  // Its cost to date has reached its projected cost.
  bool finished() const { return costToDate.value() >= projected.value(); }
};

struct PaidSums {
  Money original;
  Money current;
  Money costToDate;
  Money remaining;
  Money paid;
  Money unpaid;
  Money balance;
  Money projected;
  Money storedCost;

  void add(const PaidLine& line);
  vlt::Decimal invoicedPercent() const;  // whole
  vlt::Decimal paidPercent() const;      // 2 places
  BlockSums blockSums() const { return {current.value(), costToDate.value(), projected.value()}; }
};

}  // namespace vltjc
