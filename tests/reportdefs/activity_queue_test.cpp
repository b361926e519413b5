// The activity-since queue: which budget lines had ledger activity on or
// after the definition's date.
#include <gtest/gtest.h>

#include "platform/runtime/datetime.h"
#include "reportdefs/activity_queue.h"
#include "reportdefs/reportdefs_fixture.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using vlt::test::aBudgetLine;
using vlt::test::aLedgerLine;
using vlt::test::BudgetLineBuilder;
using vlt::tables::JCCostRecord;
using vlt::tables::JCLimitsRecord;

// Every test here uses March 1 as the cutoff. April 1 falls after it, and kJan5 from the fixture
// falls before it.
const std::int32_t kMar1 = vlt::date(3, 1, 2024);
const std::int32_t kApr1 = vlt::date(4, 1, 2024);

class ActivitySince : public ReportDefsTest {
 protected:
  // The record starts zeroed, so SELECTEDJOBS is 0 and no job range applies unless a test sets
  // one.
  static JCLimitsRecord since(std::int32_t date) {
    JCLimitsRecord d{};
    d.ACTIVITYDATE = date;
    return d;
  }
  ActivityQueue queue_;
};

TEST_F(ActivitySince, LinesWhoseCodesBeginAlikeKeepFlagsOfTheirOwn) {
  // Full-width codes: the two entry masks agree in their first 10 characters.
  const JCCostRecord labour = aBudgetLine("J1", "1000000001", "L").insert();
  // The two lines differ only in cost type, the part that falls after the shared 10 characters. A
  // lookup on the shortened mask would let material pick up labour's April activity.
  const JCCostRecord material = aBudgetLine("J1", "1000000001", "M").insert();
  aLedgerLine(aBudgetLine("J1", "1000000001", "L")).on(kApr1).insert();
  aLedgerLine(aBudgetLine("J1", "1000000001", "M")).on(kJan5).insert();
  fillActivityQueue(queue_, since(kMar1));
  EXPECT_EQ(queue_.records(), 2u);
  EXPECT_TRUE(queue_.keeps(labour));
  EXPECT_FALSE(queue_.keeps(material));
}

TEST_F(ActivitySince, ALineWithoutActivityStaysOffThoughTheNextLineHasLaterActivity) {
  const BudgetLineBuilder first = aBudgetLine("J1", "100", "L");
  const BudgetLineBuilder second = aBudgetLine("J1", "200", "L");
  const JCCostRecord quiet = first.insert();
  const JCCostRecord busy = second.insert();
  // The quiet line's only activity is in January. It still gets a row in the queue, with its flag
  // at 0, and the next line's entries must not set that flag.
  aLedgerLine(first).on(kJan5).insert();
  aLedgerLine(second).on(kApr1).insert();
  aLedgerLine(second).on(kMar1).insert();  // on the day counts
  fillActivityQueue(queue_, since(kMar1));
  ASSERT_NE(queue_.find(quiet.RecordID), nullptr);
  EXPECT_EQ(queue_.find(quiet.RecordID)->ActivityHasOccurredSince, 0);
  EXPECT_FALSE(queue_.keeps(quiet));
  EXPECT_TRUE(queue_.keeps(busy));
}

TEST_F(ActivitySince, CoversTheJobRangeOrEveryJob) {
  for (const char* job : {"J1", "J2", "J3", "J4"}) aBudgetLine(job, "100", "L").insert();
  // Joins the job IDs in row order, so one comparison checks both which jobs are present and their
  // sequence.
  const auto jobsOf = [](const ActivityQueue& queue) {
    std::string jobs;
    for (const ActivityRow& row : queue.rows()) jobs += row.JobID.str();
    return jobs;
  };
  JCLimitsRecord d = since(kMar1);
  d.SELECTEDJOBS = 1;
  d.JobFrom = "J2";
  d.JobTo = "J3";
  fillActivityQueue(queue_, d);
  EXPECT_EQ(jobsOf(queue_), "J2J3");

  ActivityQueue openEnd;
  // A blank JobTo leaves the range open at the top, so J2 runs on through J4.
  d.JobTo = "";
  fillActivityQueue(openEnd, d);
  EXPECT_EQ(jobsOf(openEnd), "J2J3J4");

  ActivityQueue listed;  // a job list is applied by the reports themselves
  // With SELECTEDJOBS at 2 the J2 to J3 range is ignored and all four jobs are queued.
  d.SELECTEDJOBS = 2;
  d.JobTo = "J3";
  fillActivityQueue(listed, d);
  EXPECT_EQ(jobsOf(listed), "J1J2J3J4");
}

}  // namespace
}  // namespace vltjc::testing
