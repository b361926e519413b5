// The figures that follow from the percent complete: the projected and the
// to-date over/under budget, and the percent rounded to a whole percent.
//
// Run after the percent-complete step, on a budget line or a row of the
// batch calculation alike:
// - "Use Budget for Projected Cost" makes the budget the projected cost;
// - over/under = projected - budget; a negative percent (and percent with
//   committed cost) counts as 0;
// - over/under to date: the cost when the percent is 0; the whole over/under
//   of a line reported beyond complete (101) within a range; else the
//   over/under in proportion to the percent; when the over/under is exactly
//   0, the cost (stored, without a range) less the projection earned;
// - a line without a budget that no method judged reports its stored percent;
// - the percent is rounded half away from zero, and the percent with
//   committed cost takes it when the line has no committed cost; a
//   subcontract line whose company commits its whole budget is 100 % with
//   committed cost.
#pragma once

#include "calc/completion_line.h"
#include "calc/figures.h"
#include "calc/percent_complete.h"

namespace vltjc {

struct FinalOptions {
  bool budgetForProjected = false;  // the definition's "Use Budget for Projected Cost"
  bool commitsFromBudget = false;   // a subcontract line whose company commits its whole budget
  CompletionPolicy policy = kBudgetLinePolicy;
};

void finishFigures(const CompletionLine& line, const FinalOptions& options, LineFigures& figures);

}  // namespace vltjc
