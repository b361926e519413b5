// BrowsePRWageRate, "Lookup Wage Rate Tables": the prevailing wage rates of
// every job (JCWage by job, then certified craft) with the job's name and the
// description of the fringe-benefit table the rate names (blank when it names
// none, or one since deleted). Exported for the payroll side: with
// GLOBALREQUEST 4 a double click or Enter chooses a row, which stands in the
// JCWage buffer on GLOBALRESPONSE 1; Close answers 2 then, and 1 otherwise.
#pragma once

namespace vltjc {

void BrowsePRWageRate();

}  // namespace vltjc
