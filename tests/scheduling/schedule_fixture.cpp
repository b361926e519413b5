/*
 * Sets up a temporary company with the five schedule and job tables and lets tests write
 * activities, prerequisites, delays and links straight into it. The code under test runs in a
 * driver session opened on the same company folder, so it finds those rows and the test can read
 * back what it stored. Rows are therefore added first, the work runs in the session, and the
 * checks follow once it has ended.
 */
#include "schedule_fixture.h"

#include "support/builders.h"
#include "support/driver.h"

namespace vltjc::test {

using namespace vlt::tables;

// The driver needs the company's folder, so company_ must stay declared before driver_.
ScheduleCompany::ScheduleCompany()
    : company_({&JCActTable::def(), &JCActLnkTable::def(), &JCActPreTable::def(), &JCActCOTable::def(),
                &JCHeaderTable::def()}),
      driver_(std::make_unique<vlt::ui::Driver>(
          vlt::ui::SessionOptions{.userId = "ADM", .company = company_.folder()})) {}

// Work that stops at a message has to be started and answered step by step instead, since nothing
// here answers it.
void ScheduleCompany::inSession(std::function<void()> work) {
  vlt::testing::must(driver_->start(std::move(work)));
  vlt::testing::must(driver_->wait());
}

std::uint32_t ScheduleCompany::addActivity(const std::string& job, const std::string& number,
                                           std::uint32_t duration, std::int32_t sort) {
  // Both durations start equal, so a later difference comes from the code under test.
  return vlt::test::aRow(JCAct)
      .with(&JCActRecord::JobID, job)
      .with(&JCActRecord::Number, number)
      .with(&JCActRecord::Description, number)
      .with(&JCActRecord::OriginalDuration, duration)
      .with(&JCActRecord::CurrentDuration, duration)
      .with(&JCActRecord::Sort, static_cast<std::uint32_t>(sort))
      .with(&JCActRecord::TempSort, sort)
      .insert()
      .ActivityID;
}

void ScheduleCompany::addPrerequisite(std::uint32_t activity, std::uint32_t prerequisite) {
  vlt::test::aRow(JCActPre)
      .with(&JCActPreRecord::ActivityID, activity)
      .with(&JCActPreRecord::PrerequisiteID, prerequisite)
      .insert();
}

void ScheduleCompany::addDelay(std::uint32_t activity, std::int32_t days, std::uint32_t codid) {
  vlt::test::aRow(JCActCO)
      .with(&JCActCORecord::ActivityID, activity)
      .with(&JCActCORecord::CODID, codid)
      .with(&JCActCORecord::Delay, days)
      .insert();
}

void ScheduleCompany::addLink(std::uint32_t activity, const std::string& job, const std::string& code) {
  vlt::test::aRow(JCActLnk)
      .with(&JCActLnkRecord::ActivityID, activity)
      .with(&JCActLnkRecord::JobID, job)
      .with(&JCActLnkRecord::CostCode, code)
      .insert();
}

// The record is returned by value because the next fetch overwrites the shared JCA buffer.
JCActRecord ScheduleCompany::storedActivity(std::uint32_t activity) {
  JCAct.clear();
  JCA.ActivityID = activity;
  EXPECT_EQ(JCAct.fetch(JCActFile::KEYACTIVITYID), 0) << activity;
  return JCA;
}

std::int64_t ScheduleCompany::rows(vlt::data::FileBase& file) {
  vlt::test::ensureOpen(file);
  return file.records();
}

}  // namespace vltjc::test
