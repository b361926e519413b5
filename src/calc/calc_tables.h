// The tables the engine reads, opened on the calling thread.
//
// Each call opens every table it may read, in a fixed order, through the
// thread's file managers, and never closes them: a report's second call
// finds them open. A table that cannot be opened is reported with the run
// time's error text and the opening goes on; the calculation then runs
// regardless, and a read on that table fails or finds nothing. The report
// is made once per table for a CalcRun (see calc_run.h), not once per call.
#pragma once

namespace vltjc {

void openCalcTables();

}  // namespace vltjc
