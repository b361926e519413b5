// Passwords as salted Argon2id hashes.
#include "platform/kits/password_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace vlt::kits {
namespace {

// The salts differ, yet both hashes match the same password, because the salt is kept inside the
// stored text. Case, a missing last letter and a trailing blank all count as differences.
TEST(PasswordHash, EachHashHasItsOwnSaltAndOnlyTheSameTextMatches) {
  const Result<std::string> first = hashPassword("Tr0ub4dor");
  const Result<std::string> second = hashPassword("Tr0ub4dor");
  ASSERT_TRUE(first.ok());
  ASSERT_TRUE(second.ok());
  EXPECT_TRUE(first->starts_with("$argon2id$v=19$"));
  EXPECT_LE(first->size(), 127u);  // fits the employee's 128-character field
  EXPECT_NE(*first, *second);      // a fresh salt each time
  EXPECT_EQ(first->find("Tr0ub4dor"), std::string::npos);
  EXPECT_TRUE(passwordMatches(*first, "Tr0ub4dor"));
  EXPECT_TRUE(passwordMatches(*second, "Tr0ub4dor"));
  for (const char* other : {"tr0ub4dor", "Tr0ub4do", "Tr0ub4dor ", ""}) EXPECT_FALSE(passwordMatches(*first, other)) << other;
}

TEST(PasswordHash, ABlankOrDamagedStoredTextMatchesNothing) {
  const std::string stored = *hashPassword("abc");
  std::string damaged = stored;
  // Swaps in a letter that is sure to differ from the last one, whatever the hash ends in.
  damaged.back() = damaged.back() == 'A' ? 'B' : 'A';
  // The 20-character piece still has the full "$argon2id$v=19$" prefix, so a good beginning alone
  // must not match.
  for (const std::string& bad : {std::string(), std::string("abc"), damaged, stored.substr(0, 20)})
    EXPECT_FALSE(passwordMatches(bad, "abc")) << bad;
}

}  // namespace
}  // namespace vlt::kits
