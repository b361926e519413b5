// What the engine remembers for one report run on a thread (see CalcRun in
// calc.h): the tables whose failed open it has reported, and the failure
// messages JCERROR has shown.
//
// A report that meets a table it cannot open would otherwise hear of it on
// every line, and then once more for every line whose read fails for the
// same reason. Each is said once: a table's open failure once per run (once
// per thread outside a run), and a JCERROR text once per run (every time
// outside a run, where a single call stands alone).
#pragma once

#include <string>

namespace vltjc {

// True the first time the table's failure is reported in this run.
bool firstOpenFailure(const std::string& table);
// True unless this run has already shown the same text.
bool firstFailureMessage(const std::string& text);

}  // namespace vltjc
