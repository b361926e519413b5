// Zip codes and phone numbers as the shared utilities normalise them.
#include <gtest/gtest.h>

#include "platform/suite/entry_edits.h"

namespace vlt::suite {
namespace {

// Nine zip digits become 5-4; ten phone digits become 3-3-4 and seven become 3-4, whatever
// punctuation was typed between them. Other entries come back as typed: an eleven-digit phone
// number, a ten-digit zip, a postal code with letters, or a number followed by "x12", whose extra
// digits would otherwise be mixed in.
TEST(EntryEdits, ZipAndPhoneAreRewrittenByTheirDigitsAndAnythingElseIsKept) {
  struct Case {
    std::string (*edit)(std::string_view);
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {EditZipCode, "123456789", "12345-6789"},
      {EditZipCode, "12345 6789", "12345-6789"},
      {EditZipCode, "80202", "80202"},
      {EditZipCode, "12345-6789", "12345-6789"},
      {EditZipCode, "K1A 0B1", "K1A 0B1"},
      {EditZipCode, "1234567890", "1234567890"},
      {EditZipCode, "", ""},
      {EditPhoneNum, "3035550142", "303-555-0142"},
      {EditPhoneNum, "(303) 555.0142", "303-555-0142"},
      {EditPhoneNum, "5550142", "555-0142"},
      {EditPhoneNum, "555 0142   ", "555-0142"},
      {EditPhoneNum, "13035550142", "13035550142"},
      {EditPhoneNum, "303-555-0142 x12", "303-555-0142 x12"},
      {EditPhoneNum, "55501", "55501"},
      {EditPhoneNum, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.edit(c.typed), c.expected) << c.typed;
}

}  // namespace
}  // namespace vlt::suite
