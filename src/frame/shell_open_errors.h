// What a failed document open says: the shell's failure codes and their
// texts, as users of the suite have always read them.
#pragma once

#include <string_view>

namespace vltjc {

// The text for a failure code (32 or below); "" for a code without one.
std::string_view shellOpenErrorText(int code);

}  // namespace vltjc
