// The scheduling windows driven as a person would: the job picker and its
// show flags, the schedule window's working order and moves, and the
// activity form.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/data/tables/all.h"
#include "platform/data/transaction.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/ini.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/icon_resources.h"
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

// Each move button shows a picture the program carries, and its tip.
TEST_F(ScheduleWindows, TheMoveButtonsShowTheirPicturesAndTips) {
  addActivity("A100", "1", 1);
  openSchedule(driver_, "A100");
  struct Case {
    const char* button;
    const char* icon;
    const char* tip;
  };
  for (const Case& c : {Case{"?MoveUp", "VSMOVEUP.ICO", "Move record up one"},
                        Case{"?MoveTop", "VSMOVEBG.ICO", "Move record to the top"},
                        Case{"?MoveDown", "VSMOVEDN.ICO", "Move record down one"},
                        Case{"?MoveBottom", "VSMOVEND.ICO", "Move record to the bottom"}}) {
    const vlt::ui::ControlSnapshot button = must(driver_.control(c.button));
    EXPECT_EQ(button.icon, c.icon) << c.button;
    EXPECT_EQ(button.tip, c.tip) << c.button;
    const std::optional<std::string_view> png = vlt::ui::iconResource(button.icon);
    ASSERT_TRUE(png.has_value()) << c.button;
    EXPECT_TRUE(png->starts_with("\x89PNG")) << c.button;
  }
  close(driver_);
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
    ASSERT_EQ(JCAct.ensureOpen(), 0);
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

TEST_F(ScheduleWindows, AnOrderThatCannotBeStoredOnCloseIsToldAndNothingIsWritten) {
  const std::uint32_t a = addActivity("A100", "A", 0);
  const std::uint32_t b = addActivity("A100", "B", 0);
  openSchedule(driver_, "A100");
  vlt::data::Transaction held(std::chrono::seconds(1), {&JCAct});
  ASSERT_EQ(held.begin(), 0);
  must(driver_.press("?Close"));
  EXPECT_EQ(driver_.top()->title, "Transaction Framing Error");
  ASSERT_EQ(held.commit(), 0);
  must(driver_.answer("OK"));
  must(driver_.wait());
  EXPECT_EQ(stored(a).Sort, 0u);
  EXPECT_EQ(stored(b).Sort, 0u);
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

namespace vltjc::test {
namespace {

class ActivityFormWindows : public ScheduleWindows {
 protected:
  ActivityFormWindows() {
    aBudgetLine("A100", "100", "L").with(&JCCostRecord::Description, std::string("Site clearing")).insert();
  }
  static std::int64_t linksOf(std::uint32_t activity) {
    EXPECT_EQ(JCActLnk.ensureOpen(), 0);
    std::int64_t count = 0;
    JCActLnk.clear();
    EXPECT_EQ(JCActLnk.setFileOrder(), 0);
    while (JCActLnk.next() == 0)
      if (activity == 0 || JCAL.ActivityID == activity) ++count;
    return count;
  }
  void pickBudgetLine(const char* button) {
    must(driver_.press(button));
    must(driver_.pick("?BROWSE:1", 1));
    must(driver_.press("?SELECT:2"));
  }
  std::string text(std::string_view control) { return must(driver_.control(control)).text; }
  static std::int64_t rowsOf(vlt::data::FileBase& file) {
    EXPECT_EQ(file.ensureOpen(), 0);
    return file.records();
  }
};

TEST_F(ActivityFormWindows, TheLookupButtonNamesAndLinksTheActivityAndCancelTakesTheLinkBack) {
  openSchedule(driver_, "A100");
  must(driver_.press("?Insert"));
  EXPECT_EQ(driver_.top()->title, "Adding an Activity");
  pickBudgetLine("?LookupCode");
  EXPECT_EQ(text("?JCA:Number"), "100L");
  EXPECT_EQ(text("?JCA:Description"), "Site clearing");
  EXPECT_EQ(linksOf(0), 1);  // written at once
  warnings_.answer(23, ui::button::Yes);
  must(driver_.press("?Cancel"));
  EXPECT_EQ(driver_.top()->title, "Critical Path Setup for Job A100 - Active job");
  EXPECT_EQ(linksOf(0), 0);
  EXPECT_EQ(rowsOf(JCAct), 0);
  close(driver_);
}

TEST_F(ActivityFormWindows, TheListsInsertAddsASecondLinkAndOkStoresBoth) {
  openSchedule(driver_, "A100");
  must(driver_.press("?Insert"));
  pickBudgetLine("?LookupCode");
  pickBudgetLine("?InsertCode");
  EXPECT_EQ(columnTexts(must(driver_.control("?CostCodeList")), 1), (std::vector<std::string>{"100L", "100L"}));
  must(driver_.type("?JCA:OriginalDuration", "4"));
  EXPECT_EQ(text("?JCA:CurrentDuration"), "4");  // the original is copied
  must(driver_.press("?OK"));
  EXPECT_EQ(activitiesShown(driver_), (std::vector<std::string>{"100L"}));
  close(driver_);
  ASSERT_EQ(rowsOf(JCAct), 1);
  JCAct.clear();
  ASSERT_EQ(JCAct.setFileOrder(), 0);
  ASSERT_EQ(JCAct.next(), 0);
  EXPECT_EQ(JCA.Sort, 1u);
  EXPECT_EQ(linksOf(JCA.ActivityID), 2);
}

TEST_F(ActivityFormWindows, OkTellsWhatIsMissingInOrder) {
  openSchedule(driver_, "A100");
  must(driver_.press("?Insert"));
  const std::vector<std::pair<const char*, const char*>> steps{
      {"?JCA:Number", "A1"}, {"?JCA:Description", "Dig"}, {"?JCA:OriginalDuration", "5"}, {"?JCA:CurrentDuration", ""}};
  const std::vector<std::string> messages{"Please Supply an Activity ID number.", "Please Supply a Description.",
                                          "Please Supply an Activity Duration.", "Please Supply an Activity Duration."};
  for (std::size_t k = 0; k < messages.size(); ++k) {
    if (k == 3) must(driver_.type("?JCA:CurrentDuration", "0"));
    must(driver_.press("?OK"));
    EXPECT_EQ(driver_.top()->title, "Cannot Save") << k;
    const nlohmann::json shown = driver_.snapshot();
    EXPECT_NE(shown.dump().find(messages[k]), std::string::npos) << messages[k];
    must(driver_.answer("OK"));
    if (k < 3) must(driver_.type(steps[k].first, steps[k].second));
  }
  must(driver_.type("?JCA:CurrentDuration", "5"));
  must(driver_.press("?OK"));
  EXPECT_EQ(activitiesShown(driver_), (std::vector<std::string>{"A1"}));
  close(driver_);
}

TEST_F(ActivityFormWindows, APrerequisiteThatWouldCloseACircleIsRefused) {
  const std::uint32_t a = addActivity("A100", "A", 1);
  const std::uint32_t b = addActivity("A100", "B", 2);
  const std::uint32_t c = addActivity("A100", "C", 3);
  addActivity("B200", "Other job", 1);
  aRow(JCActPre).with(&JCActPreRecord::ActivityID, b).with(&JCActPreRecord::PrerequisiteID, a).insert();
  aRow(JCActPre).with(&JCActPreRecord::ActivityID, c).with(&JCActPreRecord::PrerequisiteID, b).insert();
  openSchedule(driver_, "A100");
  must(driver_.pick("?List", 1));
  must(driver_.press("?Change"));
  EXPECT_EQ(driver_.top()->title, "Changing an Activity");
  must(driver_.press("?InsertPrerequisite"));
  // Neither the form's own activity nor another job's.
  EXPECT_EQ(columnTexts(must(driver_.control("?List")), 1), (std::vector<std::string>{"B", "C"}));
  must(driver_.pick("?List", 2));
  must(driver_.press("?Select"));
  EXPECT_EQ(driver_.top()->title, "Cannot Select Activity");
  must(driver_.answer("OK"));
  EXPECT_TRUE(columnTexts(must(driver_.control("?PrerequisiteList")), 1).empty());
  must(driver_.press("?Cancel"));
  must(driver_.pick("?List", 3));
  must(driver_.press("?Change"));
  EXPECT_EQ(columnTexts(must(driver_.control("?PrerequisiteList")), 1), (std::vector<std::string>{"B"}));
  must(driver_.press("?InsertPrerequisite"));
  must(driver_.pick("?List", 1));  // A
  must(driver_.press("?Select"));
  EXPECT_EQ(columnTexts(must(driver_.control("?PrerequisiteList")), 1), (std::vector<std::string>{"B", "A"}));
  warnings_.answer(23, ui::button::Yes);
  must(driver_.press("?Cancel"));
  EXPECT_EQ(driver_.top()->title, "Critical Path Setup for Job A100 - Active job");
  close(driver_);
}

TEST_F(ActivityFormWindows, TypedDurationsKeepTheChangeOrderDelaysApart) {
  const std::uint32_t a = addActivity("A100", "A", 1);
  aRow(JCActCO).with(&JCActCORecord::ActivityID, a).with(&JCActCORecord::Delay, std::int32_t{3}).insert();
  openSchedule(driver_, "A100");
  EXPECT_EQ(stored(a).CurrentDuration, 5u);  // 2 and the delay
  must(driver_.pick("?List", 1));
  must(driver_.press("?Change"));
  must(driver_.type("?JCA:OriginalDuration", "5"));
  must(driver_.type("?JCA:CurrentDuration", "5"));
  must(driver_.press("?OK"));
  close(driver_);
  EXPECT_EQ(stored(a).DurationAdjustment, -3);
  openSchedule(driver_, "A100");
  close(driver_);
  EXPECT_EQ(stored(a).CurrentDuration, 5u);
}

}  // namespace
}  // namespace vltjc::test

namespace vltjc::test {
namespace {

class ScheduleChartWindow : public ScheduleWindows {
 protected:
  ScheduleChartWindow() {
    EXPECT_EQ(JCHeader.ensureOpen(), 0);
    JCHeader.clear();
    JCH.JobID = "A100";
    EXPECT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    JCH.BeginConstDate = vlt::date(3, 2, 2026);
    EXPECT_EQ(JCHeader.update(), 0);
  }
  // The icons of a list row's first `days` day cells.
  std::vector<std::string> cells(int row, int days) {
    const ui::ControlSnapshot list = must(driver_.control("?List"));
    std::vector<std::string> icons;
    for (int day = 0; day < days; ++day) icons.push_back(list.rows.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(2 + day)).icon);
    return icons;
  }
  static JCHeaderRecord storedJob() {
    JCHeader.clear();
    JCH.JobID = "A100";
    EXPECT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    return JCH;
  }

  vlt::ScopedClock clock_{vlt::date(3, 1, 2026), 1};  // the day before the construction start
};

TEST_F(ScheduleChartWindow, TheFirstActivityStartsInTheFirstColumnAndItsFollowerAfterIt) {
  const std::uint32_t a = addActivity("A100", "A", 1);
  const std::uint32_t b = addActivity("A100", "B", 2);
  aRow(JCActPre).with(&JCActPreRecord::ActivityID, b).with(&JCActPreRecord::PrerequisiteID, a).insert();
  openSchedule(driver_, "A100");
  EXPECT_EQ(cells(1, 4), (std::vector<std::string>{"~cpsltr.ico", "~cpsred.ico", "~cpsrtr.ico", "~cpsblank.ico"}));
  EXPECT_EQ(cells(2, 5), (std::vector<std::string>{"~cpsblank.ico", "~cpsblank.ico", "~cpsltr.ico", "~cpsred.ico",
                                                   "~cpsrtr.ico"}));
  EXPECT_EQ(must(driver_.control("?List")).columns.at(3).header, "2");  // over day column 2
  // From project day 2 the chart starts one column later in the schedule.
  must(driver_.type("?StartDay", "2"));
  EXPECT_EQ(must(driver_.control("?DisplayDate")).text, "3/03/26");
  EXPECT_EQ(cells(2, 3), (std::vector<std::string>{"~cpsblank.ico", "~cpsltr.ico", "~cpsred.ico"}));
  EXPECT_EQ(must(driver_.control("?List")).columns.at(3).header, "3");
  // From a day before the construction start today shows where nothing else does.
  must(driver_.type("?DisplayDate", "2/28/26"));
  EXPECT_EQ(must(driver_.control("?StartDay")).text, "-1");
  EXPECT_EQ(cells(1, 4), (std::vector<std::string>{"~cpsblank.ico", "~cpstoday.ico", "~cpsltr.ico", "~cpsred.ico"}));
  // A new construction start keeps the display date and counts the day anew.
  must(driver_.type("?JCH:BeginConstDate", "2/27/26"));
  EXPECT_EQ(must(driver_.control("?StartDay")).text, "2");
  EXPECT_EQ(must(driver_.control("?DisplayDate")).text, "2/28/26");
  close(driver_);
  EXPECT_EQ(storedJob().BeginConstDate, vlt::date(2, 27, 2026));  // stored with the job on close
}

TEST_F(ScheduleChartWindow, ADateChosenFromACalendarKeepsTheDatesTiedAndLaysOutTheBands) {
  addActivity("A100", "A", 1);
  openSchedule(driver_, "A100");
  EXPECT_EQ(must(driver_.control("?Year1")).text, "2026");
  EXPECT_EQ(must(driver_.control("?Month1")).text, "March");
  EXPECT_EQ(must(driver_.control("?Week1")).text, "2-8");
  must(driver_.key("F2", "?DisplayDate"));
  ASSERT_EQ(driver_.top()->title, "Select a Date");
  must(driver_.type("?Date", "12/20/2026"));
  must(driver_.press("&OK"));
  EXPECT_EQ(must(driver_.control("?DisplayDate")).text, "12/20/26");
  EXPECT_EQ(must(driver_.control("?StartDay")).text, std::to_string(vlt::date(12, 20, 2026) - vlt::date(3, 2, 2026) + 1));
  EXPECT_EQ(must(driver_.control("?Month1")).text, "December");
  EXPECT_EQ(must(driver_.control("?Year2")).text, "2027");
  EXPECT_TRUE(must(driver_.control("?Year2")).visible);
  must(driver_.press("?CalendarStart"));
  ASSERT_EQ(driver_.top()->title, "Select a Date");
  must(driver_.type("?Date", "12/1/2026"));
  must(driver_.press("&OK"));
  EXPECT_EQ(must(driver_.control("?StartDay")).text, "20");
  EXPECT_EQ(must(driver_.control("?DisplayDate")).text, "12/20/26");
  close(driver_);
}

TEST_F(ScheduleChartWindow, PrintReportsStoresTheConstructionStartFirst) {
  openSchedule(driver_, "A100");
  must(driver_.type("?JCH:BeginConstDate", "4/1/26"));
  must(driver_.press("?PrintReports"));
  EXPECT_EQ(storedJob().BeginConstDate, vlt::date(4, 1, 2026));
  ASSERT_EQ(driver_.top()->title, "Critical Path Scheduling Reports");
  must(driver_.press("Close"));
  EXPECT_EQ(driver_.top()->title, "Critical Path Setup for Job A100 - Active job");
  close(driver_);
}

TEST_F(ScheduleChartWindow, ChangingAnActivityShowsItsEarlyAndLateStart) {
  const std::uint32_t a = addActivity("A100", "A", 1);
  const std::uint32_t b = addActivity("A100", "B", 2);
  addActivity("A100", "C", 3);  // two days, free to start until day 2
  aRow(JCActPre).with(&JCActPreRecord::ActivityID, b).with(&JCActPreRecord::PrerequisiteID, a).insert();
  openSchedule(driver_, "A100");
  must(driver_.pick("?List", 3));
  must(driver_.press("?Change"));
  EXPECT_TRUE(must(driver_.control("?DateGroup")).visible);
  EXPECT_EQ(must(driver_.control("?EarlyStart")).text, "March 2, 2026");
  EXPECT_EQ(must(driver_.control("?LateStart")).text, "March 4, 2026");
  must(driver_.press("?Cancel"));
  must(driver_.press("?Insert"));
  EXPECT_FALSE(must(driver_.control("?DateGroup")).visible);
  warnings_.answer(23, ui::button::Yes);
  must(driver_.press("?Cancel"));
  close(driver_);
}

TEST_F(ScheduleChartWindow, AStoredCircleIsNamedAndLeavesTheChartEmpty) {
  const std::uint32_t a = addActivity("A100", "Dig", 1);
  const std::uint32_t b = addActivity("A100", "Pour", 2);
  aRow(JCActPre).with(&JCActPreRecord::ActivityID, b).with(&JCActPreRecord::PrerequisiteID, a).insert();
  aRow(JCActPre).with(&JCActPreRecord::ActivityID, a).with(&JCActPreRecord::PrerequisiteID, b).insert();
  openSchedule(driver_, "A100");
  EXPECT_EQ(driver_.top()->title, "Circular Prerequisites");
  const std::string shown = driver_.snapshot().dump();
  EXPECT_NE(shown.find("Dig"), std::string::npos);
  EXPECT_NE(shown.find("Pour"), std::string::npos);
  must(driver_.answer("OK"));
  EXPECT_EQ(driver_.top()->title, "Critical Path Setup for Job A100 - Active job");
  for (int row = 1; row <= 2; ++row)
    EXPECT_EQ(cells(row, 10), std::vector<std::string>(10, "~cpsblank.ico")) << row;
  close(driver_);
}

TEST_F(ScheduleChartWindow, DeletingAnActivityTakesItsLinksAndPrerequisitesWithIt) {
  const std::uint32_t a = addActivity("A100", "A", 1);
  const std::uint32_t b = addActivity("A100", "B", 2);
  aRow(JCActPre).with(&JCActPreRecord::ActivityID, b).with(&JCActPreRecord::PrerequisiteID, a).insert();
  aRow(JCActLnk).with(&JCActLnkRecord::ActivityID, a).with(&JCActLnkRecord::JobID, std::string("A100")).insert();
  openSchedule(driver_, "A100");
  must(driver_.pick("?List", 1));
  warnings_.answer(32, ui::button::OK);
  must(driver_.press("?Delete"));
  EXPECT_EQ(activitiesShown(driver_), (std::vector<std::string>{"B"}));
  close(driver_);
  EXPECT_EQ(JCActPre.records(), 0);
  EXPECT_EQ(JCActLnk.records(), 0);
}

}  // namespace
}  // namespace vltjc::test
