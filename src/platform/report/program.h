// Running an outside program (the print spooler's client, say) with an
// argument vector: no shell ever reads the arguments, so a printer name or a
// file name cannot turn into a command. The program is looked up on PATH,
// reads nothing (its input is /dev/null), and what it writes to its output
// and error streams is collected (the first 64 KiB).
//
// A program that cannot be started is an error naming it; one that ran gives
// its exit code (128 + the signal's number when a signal ended it) and its
// output, which the caller judges.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/result.h"

namespace vlt::report {

struct ProgramRun {
  int exitCode = 0;
  std::string output;  // standard output and standard error, as written
};

Result<ProgramRun> runProgram(const std::vector<std::string>& arguments);

}  // namespace vlt::report
