/*
 * Keeps one state per library and one ordered list of calls in a single process-wide record. INIT
 * and KILL change a library's state and append the call under the same lock, so the two stay in
 * step. The query functions return copies, which later calls do not change.
 */
#include "platform/suite/libraries.h"

#include <mutex>

namespace vlt::suite {

namespace {

std::mutex lock;

struct Suite {
  std::array<SuiteLibraryState, kSuiteLibraries.size()> states{};
  std::vector<SuiteCall> calls;
};

Suite& suite() {
  static Suite instance;
  return instance;
}

// The enumerator's value is the index, so SuiteLibrary must count from 0 without gaps: VLTAP is 2
// and takes the third state. The caller holds the lock.
SuiteLibraryState& stateOf(SuiteLibrary library) { return suite().states.at(static_cast<std::size_t>(library)); }

}  // namespace

std::string_view libraryName(SuiteLibrary library) {
  switch (library) {
    case SuiteLibrary::VLTMISC: return "VLTMISC";
    case SuiteLibrary::VLTDATA: return "VLTDATA";
    case SuiteLibrary::VLTAP: return "VLTAP";
    case SuiteLibrary::VLTM2: return "VLTM2";
    case SuiteLibrary::VLTAR: return "VLTAR";
    case SuiteLibrary::VLTGL: return "VLTGL";
    case SuiteLibrary::VLTIN: return "VLTIN";
    case SuiteLibrary::VLTPR: return "VLTPR";
    case SuiteLibrary::VLTPO: return "VLTPO";
    case SuiteLibrary::VLTEQ: return "VLTEQ";
  }
  return "";
}

void INIT(SuiteLibrary library, ErrorManager* errors, IniManager* ini) {
  std::lock_guard guard(lock);
  // A second INIT replaces the pointers of the first, yet both calls stay in the list.
  stateOf(library) = SuiteLibraryState{true, errors, ini};
  suite().calls.push_back({library, SuiteCall::Entry::Init, errors, ini});
}

void KILL(SuiteLibrary library) {
  std::lock_guard guard(lock);
  stateOf(library) = SuiteLibraryState{};
  suite().calls.push_back({library, SuiteCall::Entry::Kill});
}

SuiteLibraryState libraryState(SuiteLibrary library) {
  std::lock_guard guard(lock);
  return stateOf(library);
}

std::vector<SuiteCall> suiteCalls() {
  std::lock_guard guard(lock);
  return suite().calls;
}

void resetSuiteLibraries() {
  std::lock_guard guard(lock);
  suite() = Suite{};
}

}  // namespace vlt::suite
