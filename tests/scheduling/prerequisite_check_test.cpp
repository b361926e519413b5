// The activity form's refusal of a prerequisite that would close a circle.
#include "scheduling/prerequisite_check.h"

#include <gtest/gtest.h>

#include "schedule_fixture.h"
#include "support/driver.h"

namespace vltjc::test {
namespace {

using vlt::testing::must;

class PrerequisiteCheck : public ScheduleCompany {
 protected:
  // A -> B -> C: C waits for B, B for A.
  PrerequisiteCheck() {
    addPrerequisite(b_, a_);
    addPrerequisite(c_, b_);
  }
  std::uint32_t a_ = addActivity("J1", "A", 1, 1);
  std::uint32_t b_ = addActivity("J1", "B", 1, 2);
  std::uint32_t c_ = addActivity("J1", "C", 1, 3);
};

TEST_F(PrerequisiteCheck, AnActivityThatAlreadyWaitsIsRefused) {
  std::optional<bool> cBeforeA, aBeforeC, bBeforeB, cBeforeB;
  inSession([&] {
    cBeforeA = prerequisiteClosesCircle(a_, c_);
    aBeforeC = prerequisiteClosesCircle(c_, a_);
    bBeforeB = prerequisiteClosesCircle(b_, b_);
    cBeforeB = prerequisiteClosesCircle(b_, c_);
  });
  EXPECT_EQ(cBeforeA, true);
  EXPECT_EQ(aBeforeC, false);
  EXPECT_EQ(bBeforeB, true);
  EXPECT_EQ(cBeforeB, true);
}

TEST_F(PrerequisiteCheck, TheRefusalIsShownAndAnAcceptedOneIsNot) {
  bool accepted = true;
  must(driver_->start([&] { accepted = acceptPrerequisite(a_, c_); }));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_EQ(driver_->top()->title, "Cannot Select Activity");
  EXPECT_EQ(must(driver_->control("?Text")).text, "The selected activity would create a recursive relationship.");
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_FALSE(accepted);
  inSession([&] { accepted = acceptPrerequisite(c_, a_); });
  EXPECT_TRUE(accepted);
}

TEST_F(PrerequisiteCheck, ACircleStoredElsewhereEndsTheWalk) {
  // D and E wait for each other after C: older rows the form would never
  // have written.
  const std::uint32_t d = addActivity("J1", "D", 1, 4);
  const std::uint32_t e = addActivity("J1", "E", 1, 5);
  const std::uint32_t f = addActivity("J1", "F", 1, 6);
  addPrerequisite(d, c_);
  addPrerequisite(e, d);
  addPrerequisite(d, e);
  std::optional<bool> fBeforeA, eBeforeA;
  inSession([&] {
    fBeforeA = prerequisiteClosesCircle(a_, f);
    eBeforeA = prerequisiteClosesCircle(a_, e);
  });
  EXPECT_EQ(fBeforeA, false);
  EXPECT_EQ(eBeforeA, true);
}

}  // namespace
}  // namespace vltjc::test
