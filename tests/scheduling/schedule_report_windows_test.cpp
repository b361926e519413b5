// The schedule report's saved definitions worked through the window driver:
// the form's defaults, Load Defaults, the lock, the modify date, and the list
// without a duplicate button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/report_output.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"
#include "scheduling/schedule_queue.h"
#include "scheduling/schedule_report_definition.h"
#include "scheduling/schedule_report_windows.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"
#include "support/temp_company.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

const std::int32_t kMarch2 = vlt::date(3, 2, 2026);

class ScheduleReportForms : public ::testing::Test {
 protected:
  ScheduleReportForms() {
    for (const char* user : {"ABC", "OWN"}) vlt::test::aRow(USERFILE).with(&USERFILERecord::USERID, std::string(user)).insert();
    vlt::test::aJob("J1").named("Alpha").with(&JCHeaderRecord::BeginConstDate, kMarch2).insert();
    vlt::test::aRow(JCAct)
        .with(&JCActRecord::JobID, std::string("J1"))
        .with(&JCActRecord::Number, std::string("A"))
        .with(&JCActRecord::Description, std::string("Dig"))
        .with(&JCActRecord::OriginalDuration, std::uint32_t{3})
        .with(&JCActRecord::CurrentDuration, std::uint32_t{3})
        .insert();
  }

  // The form opened from the schedule of job J1, as the list opens it.
  void openForm(int request, std::uint32_t limitId = 0, const std::string& user = "ABC") {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    must(person_->start([request, limitId] {
      vlt::suite::JobField() = "J1";
      vlt::test::ensureOpen(JCHeader);
      JCH.JobID = "J1";
      if (JCHeader.fetch(JCHeader.KEYJOBID) == 0) FillCPQ();
      reportOutput().GLO.PRINTPREVIEW = 1;
      vlt::test::bufferDefinition(limitId);
      ui::GLOBALREQUEST() = request;
      UpdateCPSLimits();
    }));
  }
  static JCLimitsRecord saved(const std::function<void(JCLimitsRecord&)>& change) {
    return vlt::test::saveDefinition(newCriticalPathDefinition("ABC", vlt::date(1, 5, 2024)), "Site chart", change);
  }
  void finish() {
    must(person_->wait());
    EXPECT_TRUE(person_->finished());
  }

  vlt::test::TempCompany company_{allTables()};
  vlt::testing::WarningRecorder warnings_;
  std::unique_ptr<ui::Driver> person_;
};

// A bar chart on legal paper in portrait from a date of its own, locked.
void customised(JCLimitsRecord& d) {
  d.ANALYSISTYPE = schedule_chart_type::EarlyStart;
  d.PAGINATEJOBS = kLegalPaper;
  d.ORIENTATION = 'P';
  d.SELECTEDDATES = 1;
  d.DATEFROM = vlt::date(4, 1, 2026);
  d.LOCKED = 1;
}

TEST_F(ScheduleReportForms, TheInsertKeyInTheListOpensANewDefinitionWithTheDefaults) {
  person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = "ABC", .company = company_.folder()});
  must(person_->start([] {
    vlt::suite::GlobalReportLimit() = 0;
    ui::GLOBALREQUEST() = 0;
    BrowseCPSLimits();
  }));
  EXPECT_EQ(person_->top()->title, "Critical Path Scheduling Reports");
  EXPECT_FALSE(must(person_->control("?Duplicate")).visible) << "schedule definitions are not copied";
  must(person_->key("Insert"));
  ASSERT_EQ(person_->top()->title, "Adding Limits");
  must(person_->type("?JCL:ReportTitle", "Network"));
  must(person_->press("?OK"));
  EXPECT_EQ(person_->top()->title, "Critical Path Scheduling Reports");
  must(person_->press("Close"));
  finish();
  vlt::test::ensureOpen(JCLimits);
  JCLimits.clear();
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  ASSERT_EQ(JCLimits.next(), 0);
  EXPECT_EQ(JCL.REPORT.str(), "Critical Path");
  EXPECT_EQ(JCL.ANALYSISTYPE, schedule_chart_type::Network);
  EXPECT_EQ(JCL.PAGINATEJOBS, kLetterPaper);
  EXPECT_EQ(JCL.ORIENTATION, 'L');
  EXPECT_EQ(JCL.SELECTEDDATES, 0);
  EXPECT_EQ(JCL.USERID.str(), "ABC");
  EXPECT_EQ(static_cast<std::int32_t>(JCL.MODIFYDATE), vlt::today());
}

TEST_F(ScheduleReportForms, LoadDefaultsKeepsTheTitleAndIdAndClearsEverythingElse) {
  const JCLimitsRecord d = saved(customised);
  openForm(ui::ChangeRecord, d.LimitID);
  EXPECT_EQ(person_->top()->title, "Changing Limits");
  must(person_->press("?LoadDefaults"));
  ASSERT_EQ(person_->top()->title, "Confirm Loading Default Limits");
  must(person_->answer("&Yes"));
  EXPECT_EQ(must(person_->control("?JCL:DATEFROM")).text, "");
  must(person_->press("?OK"));
  finish();
  const JCLimitsRecord after = vlt::test::storedDefinition(d.LimitID);
  EXPECT_EQ(after.ReportTitle.str(), "Site chart");
  EXPECT_EQ(after.ANALYSISTYPE, schedule_chart_type::Network);
  EXPECT_EQ(after.PAGINATEJOBS, kLetterPaper);
  EXPECT_EQ(after.ORIENTATION, 'L');
  EXPECT_EQ(after.SELECTEDDATES, 0);
  EXPECT_EQ(after.DATEFROM, 0);
  EXPECT_EQ(after.LOCKED, 0);
  EXPECT_EQ(after.USERID.str(), "ABC");
  EXPECT_EQ(static_cast<std::int32_t>(after.MODIFYDATE), vlt::today()) << "loading defaults dates it";
}

TEST_F(ScheduleReportForms, SavingAChangeKeepsTheModifyDate) {
  const JCLimitsRecord d = saved([](JCLimitsRecord&) {});
  openForm(ui::ChangeRecord, d.LimitID);
  must(person_->pickRadio("Portrait"));
  must(person_->pickRadio("Bar Chart by Late Start"));
  must(person_->press("?OK"));
  finish();
  const JCLimitsRecord after = vlt::test::storedDefinition(d.LimitID);
  EXPECT_EQ(after.ORIENTATION, 'P');
  EXPECT_EQ(after.ANALYSISTYPE, schedule_chart_type::LateStart);
  EXPECT_EQ(static_cast<std::int32_t>(after.MODIFYDATE), vlt::date(1, 5, 2024));
}

TEST_F(ScheduleReportForms, AnotherUsersLockedDefinitionIsGreyedButPrintsAndIsNeverWritten) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    customised(d);
    d.USERID = "OWN";
  });
  openForm(ui::ChangeRecord, d.LimitID);
  for (const char* control : {"?JCL:ReportTitle", "?JCL:ANALYSISTYPE", "?JCL:PAGINATEJOBS", "?JCL:ORIENTATION",
                              "?JCL:DATEFROM", "?CalendarDateFrom", "?LoadDefaults", "?JCL:USERID", "?JCL:LOCKED"})
    EXPECT_FALSE(must(person_->control(control)).enabled) << control;
  for (const char* control : {"?OK", "?Cancel", "?Help", "?SaveAndPrint"})
    EXPECT_TRUE(must(person_->control(control)).enabled) << control;
  must(person_->press("?SaveAndPrint"));
  ASSERT_TRUE(person_->top()->title.starts_with("Print Preview")) << person_->top()->title;
  must(person_->press("Close"));
  EXPECT_EQ(person_->top()->title, "Changing Limits") << "the form stays open";
  must(person_->press("?OK"));
  finish();
  const JCLimitsRecord after = vlt::test::storedDefinition(d.LimitID);
  EXPECT_EQ(after.USERID.str(), "OWN");
  EXPECT_EQ(after.ANALYSISTYPE, schedule_chart_type::EarlyStart);
  EXPECT_EQ(after.LOCKED, 1);
  EXPECT_EQ(static_cast<std::int32_t>(after.MODIFYDATE), vlt::date(1, 5, 2024));
}

}  // namespace
}  // namespace vltjc::testing
