// The scheduling windows driven as a person would: the job picker and its
// show flags, the schedule window's working order and moves, and the
// activity form.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/data/tables/all.h"
#include "platform/data/transaction.h"
#include "platform/runtime/ini.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "scheduling/schedule_windows.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc::test {
namespace {

using namespace vlt::test;
using namespace vlt::tables;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace ui = vlt::ui;

class ScheduleWindows : public ::testing::Test {
 protected:
  ScheduleWindows() {
    vlt::suite::setINIPATH(company_.folder());
    aRow(USERFILE).with(&USERFILERecord::USERID, std::string("ADM")).insert();
    aJob("A100").with(&JCHeaderRecord::Active, std::uint8_t{1}).with(&JCHeaderRecord::JobName, std::string("Active job")).insert();
    aJob("B200").insert();  // inactive
    aJob("C300").with(&JCHeaderRecord::Active, std::uint8_t{1}).with(&JCHeaderRecord::Closed, std::uint8_t{1}).insert();
  }
  ~ScheduleWindows() override { vlt::suite::setINIPATH({}); }

  static std::uint32_t addActivity(const std::string& job, const std::string& number, std::uint32_t sort) {
    return aRow(JCAct)
        .with(&JCActRecord::JobID, job)
        .with(&JCActRecord::Number, number)
        .with(&JCActRecord::Description, number)
        .with(&JCActRecord::OriginalDuration, std::uint32_t{2})
        .with(&JCActRecord::CurrentDuration, std::uint32_t{2})
        .with(&JCActRecord::Sort, sort)
        .insert()
        .ActivityID;
  }
  static JCActRecord stored(std::uint32_t activity) {
    JCAct.clear();
    JCA.ActivityID = activity;
    EXPECT_EQ(JCAct.fetch(JCActFile::KEYACTIVITYID), 0);
    return JCA;
  }
  void openSchedule(ui::Driver& driver, const char* job, int request = ui::ChangeRecord) {
    must(driver.start([job, request] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = job;
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      vlt::suite::JobField() = job;
      ui::GLOBALREQUEST() = request;
      UpdateCriticalPath();
    }));
  }
  std::vector<std::string> activitiesShown(ui::Driver& driver) { return columnTexts(must(driver.control("?List")), 1); }
  void close(ui::Driver& driver) {
    must(driver.press("?Close"));
    must(driver.wait());
  }

  TempCompany company_{allTables()};
  vlt::testing::WarningRecorder warnings_;
  ui::Driver driver_{ui::SessionOptions{.userId = "ADM", .company = company_.folder()}};
};

TEST_F(ScheduleWindows, ThePickerKeepsItsShowFlagsAndOpensOnlyOpenJobs) {
  const std::filesystem::path ini = company_.folder() / "Veltrane.ini";
  struct Case {
    const char* stored;
    std::vector<std::string> shown;
    const char* written;
  };
  for (const Case& c : std::vector<Case>{{"101", {"A100", "C300"}, "101"}, {"1", {"A100"}, "100"}, {"000", {}, "000"}}) {
    ASSERT_TRUE(vlt::writeIni(ini, "Korrind Veltrane", "CPS Jobs", c.stored).ok());
    must(driver_.start([] { BrowseCPSJob(); }));
    EXPECT_EQ(driver_.top()->title, "Critical Path Scheduling Job Selection");
    EXPECT_EQ(columnTexts(must(driver_.control("?List")), 1), c.shown) << c.stored;
    close(driver_);
    EXPECT_EQ(vlt::readIni(ini, "Korrind Veltrane", "CPS Jobs", ""), c.written) << c.stored;
  }
  ASSERT_TRUE(vlt::writeIni(ini, "Korrind Veltrane", "CPS Jobs", "111").ok());
  must(driver_.start([] { BrowseCPSJob(); }));
  const ui::ControlSnapshot list = must(driver_.control("?List"));
  ASSERT_EQ(list.rows.size(), 3u);
  EXPECT_EQ(list.rows[1][0].colors.text, (ui::Rgb{0, 128, 0}));  // inactive: green
  EXPECT_EQ(list.rows[2][0].colors.text, (ui::Rgb{255, 0, 0}));  // closed: red
  must(driver_.pick("?List", 3));
  EXPECT_FALSE(must(driver_.control("?ViewCriticalPath")).enabled);  // a closed job's schedule does not open
  must(driver_.pick("?List", 1));
  EXPECT_TRUE(must(driver_.control("?ViewCriticalPath")).enabled);
  must(driver_.press("?ViewCriticalPath"));
  EXPECT_EQ(driver_.top()->title, "Critical Path Setup for Job A100 - Active job");
  EXPECT_TRUE(must(driver_.control("?Insert")).visible);  // opened to change
  close(driver_);
  close(driver_);
}

TEST_F(ScheduleWindows, NeverOrderedActivitiesAreNumberedAndTheOrderIsStoredOnClose) {
  const std::uint32_t a = addActivity("A100", "A", 0);
  const std::uint32_t b = addActivity("A100", "B", 0);
  const std::uint32_t c = addActivity("A100", "C", 0);
  openSchedule(driver_, "A100");
  EXPECT_EQ(activitiesShown(driver_), (std::vector<std::string>{"A", "B", "C"}));
  close(driver_);
  EXPECT_EQ(stored(a).Sort, 1u);
  EXPECT_EQ(stored(b).Sort, 2u);
  EXPECT_EQ(stored(c).Sort, 3u);
}

TEST_F(ScheduleWindows, TwoSessionsOnTwoJobsKeepBothOrders) {
  const std::uint32_t a1 = addActivity("A100", "A1", 2);
  const std::uint32_t a2 = addActivity("A100", "A2", 1);
  const std::uint32_t b1 = addActivity("B200", "B1", 1);
  const std::uint32_t b2 = addActivity("B200", "B2", 2);
  ui::Driver second{ui::SessionOptions{.userId = "ADM", .company = company_.folder()}};
  openSchedule(driver_, "A100");
  openSchedule(second, "B200");
  EXPECT_EQ(activitiesShown(driver_), (std::vector<std::string>{"A2", "A1"}));
  close(driver_);
  close(second);
  EXPECT_EQ(stored(a1).Sort, 2u);
  EXPECT_EQ(stored(a2).Sort, 1u);
  EXPECT_EQ(stored(b1).Sort, 1u);
  EXPECT_EQ(stored(b2).Sort, 2u);
}

TEST_F(ScheduleWindows, MovesShiftTheActivitiesInBetween) {
  struct Case {
    int row;
    const char* button;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases{
      {4, "?MoveTop", {"4", "1", "2", "3", "5", "6"}},
      {4, "?MoveBottom", {"1", "2", "3", "5", "6", "4"}},
      {4, "?MoveUp", {"1", "2", "4", "3", "5", "6"}},
      {4, "?MoveDown", {"1", "2", "3", "5", "4", "6"}},
      {1, "?MoveUp", {"1", "2", "3", "4", "5", "6"}},
      {6, "?MoveDown", {"1", "2", "3", "4", "5", "6"}},
  };
  for (const Case& c : cases) {
    JCAct.ensureOpen();
    while (JCAct.setFileOrder() == 0 && JCAct.next() == 0) ASSERT_EQ(JCAct.remove(), 0);
    std::vector<std::uint32_t> ids;
    for (std::uint32_t n = 1; n <= 6; ++n) ids.push_back(addActivity("A100", std::to_string(n), n));
    openSchedule(driver_, "A100");
    must(driver_.pick("?List", c.row));
    must(driver_.press(c.button));
    EXPECT_EQ(activitiesShown(driver_), c.order) << c.button << " on " << c.row;
    close(driver_);
    for (std::size_t k = 0; k < c.order.size(); ++k)
      EXPECT_EQ(stored(ids[std::stoul(c.order[k]) - 1]).Sort, k + 1) << c.button;
  }
}

TEST_F(ScheduleWindows, AMoveWhileTheActivitiesAreHeldElsewhereChangesNothing) {
  for (std::uint32_t n = 1; n <= 3; ++n) addActivity("A100", std::to_string(n), n);
  openSchedule(driver_, "A100");
  must(driver_.pick("?List", 3));
  vlt::data::Transaction held(std::chrono::seconds(1), {&JCAct});
  ASSERT_EQ(held.begin(), 0);
  must(driver_.press("?MoveTop"));
  EXPECT_EQ(driver_.top()->title, "Transaction Framing Error");
  ASSERT_EQ(held.commit(), 0);
  must(driver_.answer("OK"));
  EXPECT_EQ(activitiesShown(driver_), (std::vector<std::string>{"1", "2", "3"}));
  close(driver_);
}

TEST_F(ScheduleWindows, ViewModeOffersNoInsertChangeOrDelete) {
  addActivity("A100", "A", 1);
  openSchedule(driver_, "A100", ui::ViewRecord);
  for (const char* button : {"?Insert", "?Change", "?Delete"})
    EXPECT_FALSE(must(driver_.control(button)).visible) << button;
  close(driver_);
}

}  // namespace
}  // namespace vltjc::test
