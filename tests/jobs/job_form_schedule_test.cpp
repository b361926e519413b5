// "Edit Critical Path" on the job form, worked through the real windows:
// the job list opens the job form, the job form the schedule window. The
// schedule window stores only a changed construction start, and only with
// a stored job; the job form keeps its edits for its own OK or Cancel and
// its hold on the job all along.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frame/report_output.h"
#include "jobs/job_list.h"
#include "jobs_fixture.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/runtime/datetime.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"
#include "scheduling/schedule_report_definition.h"
#include "support/saved_definitions.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

class JobFormSchedule : public JobsCompany {
 protected:
  JobFormSchedule() {
    for (const auto& [id, name] : {std::pair{"100001", "Harbor Bridge"}, std::pair{"100002", "Mill Street"}})
      addJob([&](JCHeaderRecord& j) {
        j.JobID = id;
        j.JobName = name;
        j.Active = 1;
        j.BillingType = "B";
        j.BeginConstDate = vlt::date(3, 2, 2026);
      });
  }
  ~JobFormSchedule() override { vlt::suite::setINIPATH({}); }

  void openList() {
    must(driver_->start([] {
      reportOutput().GLO.PRINTPREVIEW = 1;
      ui::GLOBALREQUEST() = 0;
      BrowseJCHeader();
    }));
  }
  void closeList() { finish("?Close"); }

  // From the job form in front: the schedule window, where `start`
  // becomes the construction start and `inBetween` runs, then closed.
  void editCriticalPath(const std::string& start, const std::function<void()>& inBetween = {}) {
    must(driver_->pickTab("?Tab4"));
    must(driver_->press("?CPSBUTTON"));
    ASSERT_TRUE(title().starts_with("Critical Path Setup for Job ")) << title();
    must(driver_->type("?JCH:BeginConstDate", start));
    if (inBetween) inBetween();
    must(driver_->press("?Close"));
  }

  // Every stored job, field by field, in record order.
  static std::vector<std::vector<vlt::data::Value>> allJobs() {
    std::vector<std::vector<vlt::data::Value>> jobs;
    EXPECT_EQ(JCHeader.ensureOpen(), 0);
    EXPECT_EQ(JCHeader.setFileOrder(), 0);
    while (JCHeader.next() == 0) jobs.push_back(JCHeader.encode());
    return jobs;
  }

  // What another user session gets when it tries to hold the job: 0, or 43
  // while this session's form holds it.
  int holdElsewhere(const std::string& id) {
    vlt::ui::Driver other(vlt::ui::SessionOptions{.userId = "ADM", .company = company_.folder()});
    int code = -1;
    must(other.start([&code, id] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = id;
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      code = JCHeader.hold();
      if (code == 0) {
        EXPECT_EQ(JCHeader.release(), 0);
      }
    }));
    must(other.wait());
    return code;
  }

  static std::vector<std::string> auditRows() {
    std::vector<std::string> texts;
    EXPECT_EQ(USERLOG.ensureOpen(), 0);
    EXPECT_EQ(USERLOG.setFileOrder(), 0);
    while (USERLOG.next() == 0) texts.push_back(vlt::clip(USL.Description.str()));
    return texts;
  }

  // The first job of the list changed: a new name typed, then a new
  // construction start set in the schedule window, while another session
  // is refused the job before and after.
  void changeFirstJobThroughTheSchedule(const std::function<void()>& inSchedule = {}) {
    openList();
    must(driver_->pick("?List", 1));
    must(driver_->press("?Change"));
    ASSERT_TRUE(title().starts_with("Changing a Job")) << title();
    EXPECT_EQ(holdElsewhere("100001"), 43);
    must(driver_->type("?JCH:JobName", "Harbor Bridge East"));
    editCriticalPath("6/1/26", inSchedule);
    ASSERT_TRUE(title().starts_with("Changing a Job")) << title();
    EXPECT_EQ(holdElsewhere("100001"), 43);
    // The date is stored at once, the edit is not.
    EXPECT_EQ(storedJob("100001").BeginConstDate, vlt::date(6, 1, 2026));
    EXPECT_EQ(storedJob("100001").JobName.str(), "Harbor Bridge");
  }
};

TEST_F(JobFormSchedule, ANewJobLeftWithCancelChangesNoJobAndGivesItsIDBack) {
  const auto before = allJobs();
  openList();
  must(driver_->pick("?List", 1));  // the highlighted job is the one the form's buffer last read
  must(driver_->press("?Insert"));
  ASSERT_TRUE(title().starts_with("Adding a Job")) << title();
  must(driver_->type("?JCH:JobName", "Canal Lofts"));
  editCriticalPath("5/4/26");
  ASSERT_TRUE(title().starts_with("Adding a Job")) << title();
  EXPECT_EQ(allJobs(), before);
  must(driver_->press("?Cancel"));
  closeList();
  EXPECT_EQ(allJobs(), before);
  EXPECT_EQ(companyRecord().NextJobID.str(), "100100");
  EXPECT_TRUE(auditRows().empty());
}

TEST_F(JobFormSchedule, ANewJobsStartDateFromTheScheduleIsStoredWithItsOK) {
  const auto before = allJobs();
  openList();
  must(driver_->pick("?List", 1));
  must(driver_->press("?Insert"));
  must(driver_->type("?JCH:JobName", "Canal Lofts"));
  editCriticalPath("5/4/26");
  must(driver_->press("?OK"));
  ASSERT_EQ(title(), "Job Setup");
  closeList();
  const JCHeaderRecord added = storedJob("100100");
  EXPECT_EQ(added.JobName.str(), "Canal Lofts");
  EXPECT_EQ(added.BeginConstDate, vlt::date(5, 4, 2026));
  const auto after = allJobs();
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(std::vector(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before.size())), before);
  EXPECT_EQ(auditRows(), std::vector<std::string>{"Added job (100100) Canal Lofts"});
}

// The schedule writes its activities under the job's ID at once: a new job
// whose ID is not usable yet opens none. The wizard's steps reach the Job
// Site tab without the ID check a tab change makes.
TEST_F(JobFormSchedule, ANewJobWithoutAUsableIDOpensNoSchedule) {
  changeCompany([](SystemsRecord& c) { c.NextJobID = ""; });
  std::ofstream(company_.folder() / "VTSetup.ini") << "[Korrind Veltrane]\nJobEntryWizard=1\n";
  vlt::suite::setINIPATH(company_.folder());
  openList();
  must(driver_->press("?Insert"));
  ASSERT_TRUE(title().starts_with("Adding a Job")) << title();
  for (int step = 1; step < 4; ++step) must(driver_->press("?NEXT"));
  ASSERT_EQ(control("?TABTITLE").value, "Job Site");
  must(driver_->press("?CPSBUTTON"));
  EXPECT_EQ(title(), "Invalid Job ID Number");
  must(driver_->answer("OK"));
  EXPECT_TRUE(title().starts_with("Adding a Job")) << title();
  EXPECT_TRUE(control("?JCH:JobID").focused);
  must(driver_->press("?Cancel"));
  closeList();
}

TEST_F(JobFormSchedule, AChangedJobLeftWithCancelKeepsOnlyTheScheduleStartDate) {
  const JCHeaderRecord second = storedJob("100002");
  changeFirstJobThroughTheSchedule();
  must(driver_->press("?Cancel"));
  closeList();
  const JCHeaderRecord kept = storedJob("100001");
  EXPECT_EQ(kept.JobName.str(), "Harbor Bridge");
  EXPECT_EQ(kept.BeginConstDate, vlt::date(6, 1, 2026));
  EXPECT_EQ(holdElsewhere("100001"), 0);  // the form let go of it
  EXPECT_EQ(storedJob("100002").JobName.str(), second.JobName.str());
  EXPECT_TRUE(auditRows().empty());
}

TEST_F(JobFormSchedule, AChangedJobsOKStoresTheEditWithItsAuditRows) {
  changeFirstJobThroughTheSchedule();
  must(driver_->press("?OK"));
  ASSERT_EQ(title(), "Job Setup");  // not refused as changed by another station
  closeList();
  const JCHeaderRecord saved = storedJob("100001");
  EXPECT_EQ(saved.JobName.str(), "Harbor Bridge East");
  EXPECT_EQ(saved.BeginConstDate, vlt::date(6, 1, 2026));
  const std::vector<std::string> rows = auditRows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Job 100001: Changed Job Name from Harbor Bridge to Harbor Bridge East"),
            rows.end());
}

// The chart printed from the schedule window reads the job for itself; the
// job form's edits wait for its OK all the same.
TEST_F(JobFormSchedule, APrintedChartLeavesTheJobFormsEditsToItsOK) {
  JCAct.clear();
  JCA.JobID = "100001";
  JCA.Number = "A";
  JCA.Description = "Dig";
  JCA.OriginalDuration = 3;
  JCA.CurrentDuration = 3;
  ASSERT_EQ(JCAct.ensureOpen(), 0);
  ASSERT_EQ(JCAct.insert(), 0);
  vlt::test::saveDefinition(newCriticalPathDefinition("ADM", vlt::date(1, 5, 2026)), "Site chart");
  changeFirstJobThroughTheSchedule([this] {
    must(driver_->press("?PrintReports"));
    ASSERT_EQ(title(), "Critical Path Scheduling Reports");
    EXPECT_EQ(storedJob("100001").BeginConstDate, vlt::date(6, 1, 2026));  // stored before the reports run
    must(driver_->press("?Print"));
    ASSERT_TRUE(title().starts_with("Print Preview")) << title();
    must(driver_->press("Close"));
    must(driver_->press("Close"));
    ASSERT_TRUE(title().starts_with("Critical Path Setup for Job ")) << title();
  });
  EXPECT_EQ(title(), "Changing a Job  (100001 - Harbor Bridge)");
  must(driver_->press("?OK"));
  ASSERT_EQ(title(), "Job Setup");
  closeList();
  const JCHeaderRecord saved = storedJob("100001");
  EXPECT_EQ(saved.JobName.str(), "Harbor Bridge East");
  EXPECT_EQ(saved.BeginConstDate, vlt::date(6, 1, 2026));
}

}  // namespace
}  // namespace vltjc::test
