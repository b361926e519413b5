// The tables the engine reads, opened on the calling thread.
//
// Each call opens every table it may read, in a fixed order, through the
// thread's file managers, and never closes them: a report's second call
// finds them open. A table that cannot be opened is reported with the run
// time's error text and the opening goes on; the calculation then runs
// regardless, and a read on that table fails or finds nothing. The report
// is made once per table for a CalcRun (see calc_run.h), not once per call.
#pragma once

#include "platform/data/file.h"

namespace vltjc {

void openCalcTables();

// Opens one table the same way; true when this call opened it (it was not
// open and now is), so the caller may close it again when done.
bool openCalcTable(vlt::data::FileBase& file);

// Reads the company settings into the thread's Systems buffer: the first
// record in file order, or settings of zero when there is none.
void readCompanySettings();

}  // namespace vltjc
