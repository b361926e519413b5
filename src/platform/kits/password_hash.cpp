/*
 * Hashes passwords into self-describing text and checks typed ones against it, both through
 * libsodium, which is started on first need.
 */
#include "platform/kits/password_hash.h"

#include <sodium.h>

namespace vlt::kits {

namespace {

bool sodiumReady() {
  // sodium_init answers 1 when already started, so only a negative result is a failure; the
  // outcome is kept and not tried again.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

Result<std::string> hashPassword(std::string_view password) {
  if (!sodiumReady()) return fail("The password library could not start");
  char encoded[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(encoded, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return fail("Not enough memory to hash the password");
  return std::string(encoded);
}

bool passwordMatches(std::string_view stored, std::string_view typed) {
  // STRBYTES counts the terminator, so a text of that length cannot be a hash.
  if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES || !sodiumReady()) return false;
  const std::string text(stored);  // the library reads a terminated text
  return crypto_pwhash_str_verify(text.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace vlt::kits
