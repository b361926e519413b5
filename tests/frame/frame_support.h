// Helpers for the frame's tests: a private folder per test, a clean slate of
// stand-in records, the library unloaded again whatever a test did, and the
// message box or halt a user session shows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/driver.h"
#include "support/temp_folder.h"

namespace vltjc::test {

using vlt::test::TempFolder;

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  TempFolder folder_{"vlt-frame"};
};

// The message box that waits for an answer, as a person sees it.
struct Box {
  std::string title;
  std::string text;
  std::string icon;
  std::vector<std::string> buttons;  // captions without access marks, in order
  std::string defaultButton;
};
// Fails the test (by throwing) when the top window is no message box.
Box shownBox(vlt::ui::Driver& driver);

// The message the session's procedure halted with; "" when it did not halt.
std::string haltMessage(vlt::ui::Driver& driver);

}  // namespace vltjc::test
