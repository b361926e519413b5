// The life-cycle entries of the suite's other libraries.
//
// Each library is started once with the main program's error manager and INI
// manager (INIT) and ended once before the program ends (KILL). The
// libraries themselves lie outside this system; here each keeps what its
// INIT handed it, exactly as given (a null stays null), for its own windows
// and tables, and every call is noted in order so the caller's sequence can
// be checked. State and record are process-wide, as the libraries are.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace vlt::suite {

class ErrorManager;
class IniManager;

enum class SuiteLibrary { VLTMISC, VLTDATA, VLTAP, VLTM2, VLTAR, VLTGL, VLTIN, VLTPR, VLTPO, VLTEQ };

inline constexpr std::array<SuiteLibrary, 10> kSuiteLibraries = {
    SuiteLibrary::VLTMISC, SuiteLibrary::VLTDATA, SuiteLibrary::VLTAP, SuiteLibrary::VLTM2, SuiteLibrary::VLTAR,
    SuiteLibrary::VLTGL,   SuiteLibrary::VLTIN,   SuiteLibrary::VLTPR, SuiteLibrary::VLTPO, SuiteLibrary::VLTEQ};

std::string_view libraryName(SuiteLibrary library);

void INIT(SuiteLibrary library, ErrorManager* errors, IniManager* ini);
void KILL(SuiteLibrary library);

// What a library holds between its INIT and its KILL.
struct SuiteLibraryState {
  bool initialised = false;
  ErrorManager* errors = nullptr;
  IniManager* ini = nullptr;
};
SuiteLibraryState libraryState(SuiteLibrary library);

struct SuiteCall {
  enum class Entry { Init, Kill };
  SuiteLibrary library;
  Entry entry;
  ErrorManager* errors = nullptr;  // INIT's arguments
  IniManager* ini = nullptr;
};
std::vector<SuiteCall> suiteCalls();
// Forgets the calls and ends every library (a fresh start for the next run).
void resetSuiteLibraries();

}  // namespace vlt::suite
