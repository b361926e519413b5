// Running an outside program (the print spooler's client, the desktop's
// opener) with an argument vector: no shell ever reads the arguments, so a
// printer or file name cannot turn into a command. The program is looked up
// on PATH and reads nothing (its input is /dev/null). What it writes to its
// output and error streams is collected (the first 64 KiB), or sent to
// /dev/null for a program that may start others that outlive the call.
//
// A program that cannot be started is an error naming it; startError, when
// given, receives the system's reason (ENOENT: not on PATH) for callers that
// answer by cause. One that ran gives its exit code (128 + the signal's number
// when a signal ended it) and its output, which the caller judges. With a
// wait limit, a program still running when it runs out is left to run (and
// reaped when it ends); the run says it has not finished and holds what the
// program wrote until then.
//
// The run ends when the program does, even when something it started keeps
// its output stream open; output written after that is not collected.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/result.h"

namespace vlt {

struct ProgramOptions {
  std::optional<std::chrono::milliseconds> wait = std::nullopt;  // unset: as long as it takes
  bool collectOutput = true;
};

struct ProgramRun {
  bool finished = true;  // false: still running when the wait ran out
  int exitCode = 0;
  int signal = 0;        // the signal that ended it, 0 when it exited
  std::string output;    // standard output and standard error, as written
};

Result<ProgramRun> runProgram(const std::vector<std::string>& arguments, const ProgramOptions& options = {},
                              int* startError = nullptr);

}  // namespace vlt
