// The tables the engine reads, opened on the calling thread, and the two
// records every calculation starts from: the company settings and the
// definition.
//
// Each call opens every table it may read, in a fixed order, through the
// thread's file managers, and never closes them: a report's second call
// finds them open. A table that cannot be opened is reported with the run
// time's error text and the opening goes on; the calculation then runs
// regardless, and a read on that table fails or finds nothing. The report
// is made once per table for a CalcRun (see calc_run.h), not once per call.
// A report that cannot do without the figures opens calcTables() itself
// first, as tables it requires, so it never runs on such a gap.
//
// Within a CalcRun the settings and the last definition are read once and
// copied into the thread's buffers again on each later call, so the buffers
// hold what the call read last either way.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/file.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

void openCalcTables();

// The calling thread's file managers of those tables, in that order.
std::vector<vlt::data::FileBase*> calcTables();

// Opens one table the same way; true when this call opened it (it was not
// open and now is), so the caller may close it again when done.
bool openCalcTable(vlt::data::FileBase& file);

// The company settings the calculation follows.
struct CompanySettings {
  int method = 0;                      // SYS.FieldReportMethod
  vlt::Decimal tolerance;              // SYS.CompletionTolerance, a whole percent
  bool fieldReportQuantities = false;  // labour and equipment units are the installed units
  bool commitFromBudget = false;       // a subcontract line commits its whole remaining budget
};

// Reads the company settings into the thread's Systems buffer: the first
// record in file order, or settings of zero when there is none.
CompanySettings readCompanySettings();

// Reads the definition into the thread's JCLimits buffer; the read's error
// code (0 when it was read).
int readDefinition(std::uint32_t limitId);

}  // namespace vltjc
