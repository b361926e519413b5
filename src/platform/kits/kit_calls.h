// What the library asked of the kits, in order.
//
// The kits here stand in for outside software (the auto-entry kit, the fuzzy
// matcher, the speller's settings, the network kit's trace); each call the
// library makes on them is noted as one line ("FuzzyMatcher.SetOption 1 on"),
// so the host can log how the library started and ended, and a test can see
// calls whose objects no longer exist once the library is unloaded. The
// record is process-wide, as the kits' objects are, and safe to use from any
// thread.
#pragma once

#include <string>
#include <vector>

namespace vlt::kits {

void noteKitCall(std::string call);
std::vector<std::string> kitCalls();
void clearKitCalls();

}  // namespace vlt::kits
