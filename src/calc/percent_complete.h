// The percent-complete step of a budget line's figures.
//
// The company chooses how a line's percent complete is judged
// (SYS.FieldReportMethod): 1 from units, cost and the field-reported
// percent (in a field-report form when the caller says field reports are
// current), 2 from the field-reported cost at completion, 3 from the
// field-reported additional cost to complete. The step first sets the
// method flag to 0; a method then sets the percent, the projected cost, the
// stored percent, the percent including committed cost and the flag. Any
// other method value leaves those as they were (0 for fresh figures).
// Over/under and the rounding of the percent are the caller's, afterwards.
//
// The figures going in are the line's cost, units, committed cost and range
// flag as the caller worked them out; the line itself is read through its
// accessor. The percent is an exact decimal of 14 places throughout; a
// comparison with the reported percent (a REAL) is made on REAL values, and
// a REAL that becomes the percent or the projected cost is rounded to their
// places.
//
// The budget line and the batch calculation's queue row are judged by the
// same rules, with the differences CompletionPolicy names.
#pragma once

#include "calc/completion_line.h"
#include "calc/figures.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

struct CompletionPolicy {
  // The field-report form honours "Force Subcontracts"
  // (JCL.COMMITTEDCOSTSUMMARY); without it every subcontract line that
  // qualifies is judged by cost, and a line never reported on always takes
  // the plain form.
  bool forceSubcontractsOption = true;
  // The stored cost a "D" analysis projects from is the figures' cost rather
  // than the line's stored cost to date.
  bool stockedCostIsCost = false;
  // The over/under to date of a line whose over/under is 0 starts from the
  // figures' cost even without a range (see final_figures.h).
  bool toDateFromCost = false;
};

inline constexpr CompletionPolicy kBudgetLinePolicy{true, false, false};
inline constexpr CompletionPolicy kQueueRowPolicy{false, true, true};

struct CompletionSettings {
  int method = 0;                    // SYS.FieldReportMethod
  bool fieldReportsCurrent = false;  // the caller's "Field Reports are Current"
  vlt::Decimal tolerance;            // SYS.CompletionTolerance, a whole percent
  // The definition the kind and letter tests look at: the one just read, or
  // whatever the thread's JCLimits buffer holds when none was named.
  const vlt::tables::JCLimitsRecord* definition = nullptr;
  CompletionPolicy policy = kBudgetLinePolicy;
};

void judgePercentComplete(const CompletionLine& line, const CompletionSettings& settings, LineFigures& figures);

}  // namespace vltjc
