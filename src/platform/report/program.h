// The report engine runs the spooler's client and its checks through the run
// time's program runner, under the engine's own names.
#pragma once

#include "platform/runtime/program.h"

namespace vlt::report {

using vlt::ProgramRun;
using vlt::runProgram;

}  // namespace vlt::report
