// FillCPQ on a job's stored activities: the schedule queue and span of the
// user session, delays from change orders, rows of other jobs, a circle of
// prerequisites, a job without activities and the activity form's dates.
#include "scheduling/schedule_queue.h"

#include <gtest/gtest.h>

#include "platform/data/tables/jc_job.h"
#include "scheduling/schedule_records.h"
#include "schedule_fixture.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;

// Runs FillCPQ against stored rows. The job is passed through the record buffer JCH and the result
// is read from scheduleSession(), so both must happen inside one session. fill() suits jobs that
// raise no message; the circle test drives the session itself because a message has to be
// answered.
class FillSchedule : public ScheduleCompany {
 protected:
  // FillCPQ for `job` in the session; the queue as it left it.
  ScheduleSession fill(const std::string& job) {
    ScheduleSession left;
    inSession([&] {
      JCH.JobID = job;
      EXPECT_EQ(FillCPQ(), 0);
      // Copied while the session is still open, so that the test can look at the queue afterwards.
      left = scheduleSession();
    });
    return left;
  }
};

TEST_F(FillSchedule, ChangeOrderDelaysLengthenAndShortenTheChain) {
  // Listed out of working order: the queue follows the working order.
  const std::uint32_t c = addActivity("J1", "30", 2, 3);
  const std::uint32_t a = addActivity("J1", "10", 3, 1);
  const std::uint32_t b = addActivity("J1", "20", 3, 2);
  addPrerequisite(b, a);
  addPrerequisite(c, b);
  addDelay(b, 2);
  // A delay may be negative: it shortens c from 2 days to 1, while b grows from 3 to 5.
  addDelay(c, -1);
  // Another job's activity, a prerequisite naming it and one naming nothing.
  const std::uint32_t elsewhere = addActivity("J2", "10", 50, 1);
  // If this link counted, a would wait for the 50 days of the other job's activity and could not
  // start at 0.
  addPrerequisite(a, elsewhere);
  addPrerequisite(b, 9999);
  // Comes before the schedule is filled, so that the durations stored for J1 are up to date with
  // the delays just added.
  inSession([] { EXPECT_TRUE(storeCurrentDurations("J1")); });

  const ScheduleSession schedule = fill("J1");
  EXPECT_TRUE(schedule.computed);
  ASSERT_EQ(schedule.CPQ.size(), 3u);
  const std::vector<std::uint32_t> ids{schedule.CPQ[0].QActivityID, schedule.CPQ[1].QActivityID,
                                       schedule.CPQ[2].QActivityID};
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{a, b, c}));
  EXPECT_EQ(schedule.CPQ[1].QDuration, 5u);
  EXPECT_EQ(schedule.CPQ[2].QDuration, 1u);
  // The starts add up along the chain: a takes 0 to 3, b 3 to 8 and c 8 to 9, which is also the
  // span.
  EXPECT_EQ(schedule.CPQ[0].QStart, 0);
  EXPECT_EQ(schedule.CPQ[1].QStart, 3);
  EXPECT_EQ(schedule.CPQ[2].QStart, 8);
  for (const CPQRow& row : schedule.CPQ) EXPECT_EQ(row.QLine, 'C') << row.QNumber;
  EXPECT_EQ(schedule.CPQ[2].QNumber, "30");
  EXPECT_EQ(schedule.CPQ[2].QSort, 3u);
  EXPECT_EQ(schedule.CPQ[2].QDisplay, "30 (2 - 3)");
  EXPECT_EQ(schedule.ScheduleSpan, 9);
}

TEST_F(FillSchedule, ACircleIsNamedAndLeavesNoSchedule) {
  const std::uint32_t a = addActivity("J1", "A", 1, 1);
  const std::uint32_t b = addActivity("J1", "B", 2, 2);
  const std::uint32_t c = addActivity("J1", "C", 3, 3);
  addPrerequisite(b, a);
  addPrerequisite(c, b);
  addPrerequisite(b, c);
  ScheduleSession left;
  // Started through the driver so that the test can go on, inspect the message and answer it while
  // the session is still under way.
  must(driver_->start([&] {
    JCH.JobID = "J1";
    (void)FillCPQ();
    left = scheduleSession();
  }));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_EQ(driver_->top()->title, "Circular Prerequisites");
  const std::string text = must(driver_->control("?Text")).text;
  EXPECT_TRUE(text.starts_with("The schedule cannot be computed: these activities wait for one another:")) << text;
  // Each activity reads as number and then description, and this fixture shows the same text for
  // both. A is not named, as it waits for nothing.
  EXPECT_TRUE(text.ends_with("B B, C C, back to B B")) << text;
  must(driver_->answer("OK"));
  // The session writes left, so it may be read only after this wait has returned.
  must(driver_->wait());
  EXPECT_FALSE(left.computed);
  EXPECT_EQ(left.ScheduleSpan, 0);
  ASSERT_EQ(left.CPQ.size(), 3u);
  for (const CPQRow& row : left.CPQ) {
    EXPECT_EQ(row.QStart, 0);
    EXPECT_EQ(row.QPOC, 0);
    EXPECT_EQ(row.QLine, ' ');
  }
}

TEST_F(FillSchedule, AJobWithoutActivitiesHasAnEmptyScheduleReplacingTheLastOne) {
  addActivity("J1", "10", 4, 1);
  ScheduleSession left;
  inSession([&] {
    JCH.JobID = "J1";
    (void)FillCPQ();
    // Proves that there is a row to replace before J9 is filled in the same session. A failed
    // ASSERT leaves only the lambda, not the whole test.
    ASSERT_EQ(scheduleSession().CPQ.size(), 1u);
    JCH.JobID = "J9";
    (void)FillCPQ();
    left = scheduleSession();
  });
  EXPECT_TRUE(left.computed);
  EXPECT_TRUE(left.CPQ.empty());
  EXPECT_EQ(left.ScheduleSpan, 0);
}

// With day 1000 as the start, S could begin as late as 1000 + 6 - 2 = 1004, because P has to wait
// for the 6 days of L anyway. P begins at 1006 and ends with the schedule, so its two dates are
// equal.
TEST_F(FillSchedule, TheFormsDatesAreTheEarlyStartAndTheLatestStartThatDelaysNoFollower) {
  const std::uint32_t shortOne = addActivity("J1", "S", 2, 1);
  const std::uint32_t longOne = addActivity("J1", "L", 6, 2);
  const std::uint32_t after = addActivity("J1", "P", 3, 3);
  addPrerequisite(after, shortOne);
  addPrerequisite(after, longOne);
  std::optional<ActivityStartDates> shortDates, afterDates, missing;
  inSession([&] {
    JCH.JobID = "J1";
    (void)FillCPQ();
    shortDates = activityStartDates(shortOne, 1000);
    afterDates = activityStartDates(after, 1000);
    missing = activityStartDates(9999, 1000);
  });
  // Reading an optional that holds no value is undefined, so the test stops here if either is
  // empty.
  ASSERT_TRUE(shortDates && afterDates);
  EXPECT_EQ(shortDates->early, 1000);
  EXPECT_EQ(shortDates->late, 1004);
  EXPECT_EQ(afterDates->early, 1006);
  EXPECT_EQ(afterDates->late, 1006);
  EXPECT_FALSE(missing);
}

// A company whose prerequisite table is missing: the schedule is not
// computed, and the user is told which table failed.
TEST(FillScheduleWithoutPrerequisites, SaysWhichTableCouldNotBeReadAndComputesNothing) {
  // Only the activity and job tables are created. The company is declared before the driver that
  // uses its folder and is therefore destroyed after it.
  vlt::test::TempCompany company({&JCActTable::def(), &JCHeaderTable::def()});
  // J1 has an activity, so the empty queue expected below cannot come from a job with nothing to
  // schedule.
  vlt::test::aRow(JCAct).with(&JCActRecord::JobID, std::string("J1")).with(&JCActRecord::CurrentDuration, 3u).insert();
  vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = "ADM", .company = company.folder()});
  ScheduleSession left;
  must(driver.start([&] {
    JCH.JobID = "J1";
    (void)FillCPQ();
    left = scheduleSession();
  }));
  ASSERT_EQ(driver.top()->kind, "message");
  EXPECT_TRUE(must(driver.control("?Text")).text.ends_with(" Reading JCACTPREALIAS"));
  must(driver.answer("OK"));
  must(driver.wait());
  // This flag tells a failed read from a job without activities: both leave an empty queue, but
  // the latter counts as computed.
  EXPECT_FALSE(left.computed);
  EXPECT_TRUE(left.CPQ.empty());
}

}  // namespace
}  // namespace vltjc::test
