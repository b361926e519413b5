// Passwords kept only as a salted one-way hash.
//
// hashPassword gives Argon2id's encoded text: the algorithm, its version,
// memory and time parameters, a fresh random salt and the digest, all in
// one line of at most 127 characters, so a later change of the parameters
// still verifies what was stored before. passwordMatches hashes the typed
// text under the stored salt and parameters and compares the digests in
// constant time; a blank or malformed stored text matches nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/result.h"

namespace vlt::kits {

// An error when the hashing library cannot start or runs out of memory.
Result<std::string> hashPassword(std::string_view password);
bool passwordMatches(std::string_view stored, std::string_view typed);

}  // namespace vlt::kits
