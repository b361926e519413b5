// An activity's current duration from its change-order delays, and the
// removal of an activity with every row that hangs on it.
#include "scheduling/schedule_records.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/message.h"
#include "schedule_fixture.h"
#include "support/driver.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;

// The adjustment and delays are signed, while both durations are unsigned, so the sum has to be
// held within the unsigned range.
struct DurationCase {
  std::uint32_t original;
  std::int32_t adjustment;
  std::int64_t delays;
  std::uint32_t current;
};

// 10 + 3 - 13 gives exactly 0, and 10 - 5 - 20 = -15 is raised to 0 instead of wrapping to a huge
// duration. At the other end, the largest value plus 10 stays the largest value.
TEST(CurrentDuration, AddsTheAdjustmentAndDelaysAndNeverWraps) {
  for (const DurationCase& c : std::initializer_list<DurationCase>{
           {10, 0, 0, 10},
           {10, 2, 3, 15},
           {10, 0, -4, 6},
           {10, 3, -13, 0},
           {10, -5, -20, 0},
           {std::numeric_limits<std::uint32_t>::max(), 5, 5, std::numeric_limits<std::uint32_t>::max()}})
    EXPECT_EQ(currentDuration(c.original, c.adjustment, c.delays), c.current)
        << c.original << " " << c.adjustment << " " << c.delays;
}

class ScheduleRecords : public ScheduleCompany {};

// Several delays of one activity add up: 8 + 3 - 5 = 6. One of -9 on 4 days stops at 0, and J2
// keeps its 6 although its delay would make it 10, as only the named job is stored.
TEST_F(ScheduleRecords, StoredCurrentDurationsCountEveryDelayOfTheActivity) {
  const std::uint32_t plain = addActivity("J1", "10", 5, 1);
  const std::uint32_t shortened = addActivity("J1", "20", 8, 2);
  const std::uint32_t belowZero = addActivity("J1", "30", 4, 3);
  const std::uint32_t otherJob = addActivity("J2", "10", 6, 1);
  addDelay(shortened, 3, 1);
  addDelay(shortened, -5, 2);
  addDelay(belowZero, -9, 1);
  addDelay(otherJob, 4, 1);
  bool stored = false;
  inSession([&] { stored = storeCurrentDurations("J1"); });
  EXPECT_TRUE(stored);
  EXPECT_EQ(storedActivity(plain).CurrentDuration, 5u);
  EXPECT_EQ(storedActivity(shortened).CurrentDuration, 6u);
  EXPECT_EQ(storedActivity(belowZero).CurrentDuration, 0u);
  EXPECT_EQ(storedActivity(otherJob).CurrentDuration, 6u);  // another job's window
}

// b stands in the middle of the chain, so it appears in prerequisite rows on both sides: as the
// activity that needs a and as the one c needs. Both rows must go, or c would wait for an activity
// that no longer exists.
TEST_F(ScheduleRecords, RemovingAnActivityTakesItsRowsAndNoOthers) {
  const std::uint32_t a = addActivity("J1", "10", 5, 1);
  const std::uint32_t b = addActivity("J1", "20", 5, 2);
  const std::uint32_t c = addActivity("J1", "30", 5, 3);
  addPrerequisite(b, a);
  addPrerequisite(c, b);
  addPrerequisite(c, a);
  addDelay(b, 2);
  addDelay(c, 1);
  addLink(b, "J1", "100L");
  addLink(c, "J1", "200M");
  bool removed = false;
  inSession([&] { removed = removeActivity(b); });
  EXPECT_TRUE(removed);
  EXPECT_EQ(rows(JCAct), 2);
  JCAct.clear();
  JCA.ActivityID = b;
  EXPECT_NE(JCAct.fetch(JCActFile::KEYACTIVITYID), 0);
  // Only c's prerequisite on a, its delay and its link stay.
  EXPECT_EQ(rows(JCActPre), 1);
  // The count above proves that one row is left, so the first row read in file order is the one to
  // check.
  ASSERT_EQ(JCActPre.setFileOrder(), 0);
  ASSERT_EQ(JCActPre.next(), 0);
  EXPECT_EQ(JCAP.ActivityID, c);
  EXPECT_EQ(JCAP.PrerequisiteID, a);
  EXPECT_EQ(rows(JCActCO), 1);
  EXPECT_EQ(rows(JCActLnk), 1);
}

// The removal must be all or nothing. Links and prerequisites are deleted before the delays fail,
// so finding them again at the end shows that the earlier deletions were undone.
TEST_F(ScheduleRecords, AFailedRemovalKeepsEveryRowAndSaysWhichTable) {
  const std::uint32_t a = addActivity("J1", "10", 5, 1);
  const std::uint32_t b = addActivity("J1", "20", 5, 2);
  addPrerequisite(b, a);
  addDelay(b, 2);
  addLink(b, "J1", "100L");
  // Starts as true so that the final check passes only if removeActivity itself reported the
  // failure.
  bool removed = true;
  // inSession would wait for the work to end, but here it stops at a message that the test must
  // read and answer first.
  must(driver_->start([&] {
    // The delays cannot be written: the removal meets them after the links
    // and prerequisites have gone.
    ASSERT_EQ(JCActCO.open(vlt::data::kReadOnly), 0);
    removed = removeActivity(b);
    // Closed again so that the read-only opening does not outlast the removal.
    ASSERT_EQ(JCActCO.close(), 0);
  }));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_TRUE(must(driver_->control("?Text")).text.ends_with(" Deleting JCActCO"));
  must(driver_->answer("OK"));
  // The result and the row counts are settled only after the session's work has returned, so the
  // wait comes before the checks.
  must(driver_->wait());
  EXPECT_FALSE(removed);
  EXPECT_EQ(rows(JCAct), 2);
  EXPECT_EQ(rows(JCActPre), 1);
  EXPECT_EQ(rows(JCActCO), 1);
  EXPECT_EQ(rows(JCActLnk), 1);
}

}  // namespace
}  // namespace vltjc::test
