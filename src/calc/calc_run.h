// What the engine remembers for one report run on a thread (see CalcRun in
// calc.h): the tables whose failed open it has reported, the failure
// messages JCERROR has shown, and the reads that stay the same for the
// whole run.
//
// A report that meets a table it cannot open would otherwise hear of it on
// every line, and then once more for every line whose read fails for the
// same reason. Each is said once: a table's open failure once per run (once
// per thread outside a run), and a JCERROR text once per run (every time
// outside a run, where a single call stands alone).
//
// A report calls the engine once per line, under one definition and one
// company: the company settings, the definition and the unposted batches are
// then read at the run's first line and stand for every later line of the
// run, as the open failures do. Outside a run every call reads them afresh.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "calc/line_sources.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"

namespace vltjc {

// True the first time the table's failure is reported in this run.
bool firstOpenFailure(const std::string& table);
// True unless this run has already shown the same text.
bool firstFailureMessage(const std::string& text);

struct RunMemory {
  std::optional<vlt::tables::SystemsRecord> settings;     // the company settings as read
  std::optional<vlt::tables::JCLimitsRecord> definition;  // the last definition read
  // The unposted charges of a definition: its limit ID and batch options.
  using UnpostedKey = std::tuple<std::uint32_t, int, int>;
  std::map<UnpostedKey, UnpostedCharges> unposted;
};

// The thread's current run's memory; nullptr outside a run.
RunMemory* runMemory();

}  // namespace vltjc
