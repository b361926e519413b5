// The demo company's schedules: every job's computes, with critical
// activities, from activities linked to its own budget lines, with parallel
// paths, merges, a redundant prerequisite and change-order delays, some of
// them negative.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "app/demo/demo_company.h"
#include "app/demo/job.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/ui/driver.h"
#include "scheduling/schedule_queue.h"
#include "scheduling/schedule_records.h"
#include "support/driver.h"
#include "support/temp_folder.h"

namespace vltjc::demo_schedule {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using vlt::testing::must;

// Generates a demo company and checks its schedules both as computed results and as stored rows.
// One driver run reads five tables whole and then computes the schedule of each job in turn,
// leaving everything in local collections. After the run has been waited for, the checks work on
// those copies: first the computed queues, then the links to budget lines, then the shape of the
// prerequisite graph, and last the delays and the durations they lead to. Maps from activity to
// job and from activity to prerequisites are built once and shared by the later checks.
constexpr int kScheduledJobs = 12;

// Every row of a table, read in record order by the session.
template <class Table>
std::vector<typename Table::Record> everyRow(vlt::data::File<Table>& file) {
  std::vector<typename Table::Record> rows;
  // These are EXPECT and not ASSERT because a fatal assertion returns without a value, which this
  // function's return type does not allow.
  EXPECT_EQ(file.ensureOpen(), 0) << file.name();
  EXPECT_EQ(file.setFileOrder(), 0) << file.name();
  while (file.next() == 0) rows.push_back(file.record);
  return rows;
}

// Whether `later` waits for `earlier` through the prerequisites in `before`.
bool waitsThrough(std::uint32_t later, std::uint32_t earlier,
                  const std::multimap<std::uint32_t, std::uint32_t>& before) {
  // Holds the prerequisites already queued, so shared paths are walked once and a cycle cannot
  // keep the loop going.
  std::set<std::uint32_t> met;
  std::vector<std::uint32_t> toVisit{later};
  while (!toVisit.empty()) {
    const std::uint32_t at = toVisit.back();
    toVisit.pop_back();
    // With 3 waiting for 2 and 2 for 1, asking whether 3 waits for 1 visits 3, queues 2, then
    // finds 1 and returns true.
    const auto [from, to] = before.equal_range(at);
    for (auto it = from; it != to; ++it) {
      if (it->second == earlier) return true;
      if (met.insert(it->second).second) toVisit.push_back(it->second);
    }
  }
  return false;
}

TEST(DemoSchedules, EveryJobsScheduleComputesFromItsOwnLinesWithCriticalActivities) {
  const vlt::test::TempFolder folder("vlt-schedule");
  const fs::path company = folder.path() / "company";
  const auto made = demo::createDemoCompany(company, demo::Options{kScheduledJobs, 3});
  if (!made) throw std::runtime_error(made.error().message);
  vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = "ADM", .company = company});
  std::vector<JCActRecord> activities;
  std::vector<JCActPreRecord> prerequisites;
  std::vector<JCActCORecord> delays;
  std::vector<JCActLnkRecord> links;
  std::vector<JCCostRecord> lines;
  std::map<std::string, ScheduleSession> schedules;
  must(driver.start([&] {
    activities = everyRow(JCAct);
    prerequisites = everyRow(JCActPre);
    delays = everyRow(JCActCO);
    links = everyRow(JCActLnk);
    lines = everyRow(JCCost);
    for (int index = 0; index < kScheduledJobs; ++index) {
      // The job is chosen through the shared header record, and its result is stored under its id
      // before the next pass computes another. FillCPQ's return value is dropped; the computed
      // flag is checked below instead.
      JCH.JobID = demo::jobId(index);
      (void)FillCPQ();
      schedules[demo::jobId(index)] = scheduleSession();
    }
  }));
  must(driver.wait());

  for (const auto& [job, schedule] : schedules) {
    EXPECT_TRUE(schedule.computed) << job;
    EXPECT_GE(schedule.CPQ.size(), 8u) << job;
    EXPECT_LE(schedule.CPQ.size(), 15u) << job;
    EXPECT_GT(schedule.ScheduleSpan, 0) << job;
    EXPECT_TRUE(std::any_of(schedule.CPQ.begin(), schedule.CPQ.end(), [](const CPQRow& r) { return r.QLine == 'C'; }))
        << job;
  }

  // Links name budget lines of the activity's own job; every activity has one.
  std::map<std::uint32_t, std::string> jobOf;
  for (const JCActRecord& activity : activities) jobOf[activity.ActivityID] = activity.JobID.str();
  std::set<std::pair<std::string, std::string>> masks;
  for (const JCCostRecord& line : lines) masks.emplace(line.JobID.str(), line.EntryMask.str());
  std::set<std::uint32_t> linked;
  for (const JCActLnkRecord& link : links) {
    // An activity id with no activity row yields an empty job here, which mismatches any link that
    // names a job.
    EXPECT_EQ(link.JobID.str(), jobOf[link.ActivityID]);
    EXPECT_TRUE(masks.contains({link.JobID.str(), link.CostCode.str()})) << link.CostCode.str();
    linked.insert(link.ActivityID);
  }
  EXPECT_EQ(linked.size(), activities.size());

  // Each job has parallel paths, a merge and a redundant prerequisite.
  std::multimap<std::uint32_t, std::uint32_t> before;
  for (const JCActPreRecord& row : prerequisites) {
    EXPECT_EQ(jobOf[row.ActivityID], jobOf[row.PrerequisiteID]);
    before.emplace(row.ActivityID, row.PrerequisiteID);
  }
  std::map<std::string, int> splits, merges, redundant;
  std::map<std::uint32_t, int> followers;
  // An activity that two or more rows name as prerequisite starts parallel paths; below, one with
  // two or more prerequisites is a merge.
  for (const JCActPreRecord& row : prerequisites) ++followers[row.PrerequisiteID];
  for (const auto& [activity, count] : followers)
    if (count > 1) ++splits[jobOf[activity]];
  for (const JCActRecord& activity : activities) {
    const auto [from, to] = before.equal_range(activity.ActivityID);
    if (std::distance(from, to) > 1) ++merges[activity.JobID.str()];
    // A direct prerequisite is redundant when another one already waits for it. If 4 lists 3 and
    // 1, and 3 waits for 1, the row from 4 to 1 adds nothing.
    for (auto direct = from; direct != to; ++direct)
      for (auto other = from; other != to; ++other)
        if (other != direct && waitsThrough(other->second, direct->second, before)) ++redundant[activity.JobID.str()];
  }
  for (const auto& [job, schedule] : schedules) {
    EXPECT_GT(splits[job], 0) << job;
    EXPECT_GT(merges[job], 0) << job;
    EXPECT_GT(redundant[job], 0) << job;
  }

  // Delays on activities linked to the change-order line's budget line,
  // some negative; current durations follow the rule.
  std::map<std::uint32_t, std::int64_t> delayOf;
  int negative = 0;
  for (const JCActCORecord& delay : delays) {
    // Delays on one activity add up with their signs: 5 and -2 give 3.
    delayOf[delay.ActivityID] += delay.Delay;
    if (delay.Delay < 0) ++negative;
  }
  EXPECT_GT(delays.size(), 0u);
  EXPECT_GT(negative, 0);
  // An activity without a delay row gets 0 from the map, so its duration is checked by the same
  // rule.
  for (const JCActRecord& activity : activities)
    EXPECT_EQ(activity.CurrentDuration,
              currentDuration(activity.OriginalDuration, activity.DurationAdjustment, delayOf[activity.ActivityID]))
        << activity.ActivityID;
}

}  // namespace
}  // namespace vltjc::demo_schedule
