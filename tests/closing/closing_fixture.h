// A company for the closing tests: every table, a user "ADM" (Ann Baker)
// whose session drives the windows, a second user "BOB" (Bob Carter), the
// company ID "ACME" in both sessions' hand-offs, and jobs added by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/tables/all.h"
#include "platform/data/tables/in.h"
#include "platform/ui/driver.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc::test {

class ClosingCompany : public ::testing::Test {
 protected:
  ClosingCompany();
  ~ClosingCompany() override;

  // Inserts an open, active job on the bonding report; its record ID.
  std::uint32_t addJob(const std::string& id);
  static vlt::tables::JCHeaderRecord storedJob(const std::string& id);
  static bool jobExists(const std::string& id);
  static vlt::tables::NetUserRecord slotRow(const std::string& user);

  // Runs `work` in ADM's session with TAGQUE holding `tags` and CloseType
  // `mode`; waits for it when it opens no window.
  void inSession(const std::function<void()>& work);
  std::vector<std::int64_t> tagsAfter();  // ADM's TAGQUE, read in the session
  std::string text(std::string_view control) { return vlt::testing::must(driver_->control(control)).text; }
  // A control's text without the blanks a picture pads it with.
  std::string shown(std::string_view control);
  std::string title() { return driver_->top() ? driver_->top()->title : std::string(); }

  vlt::test::TempCompany company_{vlt::tables::allTables()};
  std::unique_ptr<vlt::ui::Driver> driver_;
  std::vector<std::uint32_t> tags_;
  std::string mode_ = "Close";
};

}  // namespace vltjc::test
