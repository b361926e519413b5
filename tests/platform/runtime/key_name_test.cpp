#include "platform/runtime/key_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vlt {
namespace {

TEST(KeyNames, HaveOneSpellingWhateverTheCaseAndOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"ctrl+h", "Ctrl+H"},
      {"shift+ctrl+f7", "Ctrl+Shift+F7"},
      {"SHIFT+alt+CTRL+pgdn", "Ctrl+Alt+Shift+PgDn"},
      {"Ctrl+Ctrl+x", "Ctrl+X"},
      {"Ctrl++", "Ctrl++"},  // the plus key
      {"+", "+"},
      {"Ctrl+'", "Ctrl+'"},
      {"escape", "Esc"},
      {"ctrl+mouseleft", "Ctrl+MouseLeft"},
      {"mouseleft2", "MouseLeft2"},
      {"pad1", "Pad1"},          // the keypad's 1, another key than the main row's
      {"padpoint", "PadPoint"},
      {"é", "é"},  // a character, not a byte: only ASCII letters change case
  };
  for (const auto& [written, spelled] : cases) {
    const Result<std::string> name = keyName(written);
    ASSERT_TRUE(name) << written << ": " << name.error().message;
    EXPECT_EQ(*name, spelled) << written;
  }
}

TEST(KeyNames, RefuseWhatNamesNoKey) {
  for (const char* text : {"", "Hyper+Q", "F77", "Ctrl+", "Ctrl+Shift+", "Esc ", "Escape ", "ab", "\xC3", "Ctrl+\xFF"})
    EXPECT_FALSE(keyName(text)) << text;
  EXPECT_EQ(keyName("F77").error().message, "no key is named \"F77\"");
}

}  // namespace
}  // namespace vlt
