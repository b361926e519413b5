// The percent-complete step of a budget line's figures.
//
// The company chooses how a line's percent complete is judged
// (SYS.FieldReportMethod): 1 from units, cost and the field-reported
// percent (in a field-report form when the caller says field reports are
// current), 2 from the field-reported cost at completion, 3 from the
// field-reported additional cost to complete. The step first sets the
// method flag to 0; a method then sets the percent, the projected cost, the
// stored percent, the percent including committed cost and the flag. Any
// other method value leaves those at 0. Over/under and the rounding of the
// percent are the caller's, afterwards.
//
// Methods 1 to 3 are not written yet: until they are, every line is judged
// as a line whose company chose no method.
#pragma once

#include "calc/completion_line.h"
#include "calc/figures.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

struct CompletionSettings {
  int method = 0;                    // SYS.FieldReportMethod
  bool fieldReportsCurrent = false;  // the caller's "Field Reports are Current"
  vlt::Decimal tolerance;            // SYS.CompletionTolerance, a whole percent
  // The definition the kind and letter tests look at: the one just read, or
  // whatever the thread's JCLimits buffer holds when none was named.
  const vlt::tables::JCLimitsRecord* definition = nullptr;
};

void judgePercentComplete(const CompletionLine& line, const CompletionSettings& settings, LineFigures& figures);

}  // namespace vltjc
