#include "calc/calc_run.h"

#include <set>

#include "calc/calc.h"

namespace vltjc {

namespace {

thread_local std::set<std::string> openFailures;
thread_local std::set<std::string> failureMessages;
thread_local int runDepth = 0;

void forget() {
  openFailures.clear();
  failureMessages.clear();
}

}  // namespace

bool firstOpenFailure(const std::string& table) { return openFailures.insert(table).second; }

bool firstFailureMessage(const std::string& text) { return runDepth == 0 || failureMessages.insert(text).second; }

CalcRun::CalcRun() {
  if (runDepth++ == 0) forget();
}

CalcRun::~CalcRun() {
  if (--runDepth == 0) forget();
}

}  // namespace vltjc
