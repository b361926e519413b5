/*
 * Keeps the per-thread state of a report run, which the outermost CalcRun empties at its start and
 * end while nested ones only move the depth count.
 */
#include "calc/calc_run.h"

#include <set>

#include "calc/calc.h"

namespace vltjc {

namespace {

thread_local std::set<std::string> openFailures;
thread_local std::set<std::string> failureMessages;
thread_local RunMemory memory;
thread_local int runDepth = 0;

void forget() {
  openFailures.clear();
  failureMessages.clear();
  memory = RunMemory{};
}

}  // namespace

bool firstOpenFailure(const std::string& table) { return openFailures.insert(table).second; }

bool firstFailureMessage(const std::string& text) { return runDepth == 0 || failureMessages.insert(text).second; }

RunMemory* runMemory() { return runDepth == 0 ? nullptr : &memory; }

CalcRun::CalcRun() {
  // Open failures noted before the run would otherwise silence its first report of the same table.
  if (runDepth++ == 0) forget();
}

CalcRun::~CalcRun() {
  if (--runDepth == 0) forget();
}

}  // namespace vltjc
