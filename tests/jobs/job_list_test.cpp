// The job list: status boxes kept in the settings file, the manager
// restriction, colours, tags, the closed-job buttons, rights, the stray row
// on Insert, the single delete; and the list sent whole.
#include "jobs/job_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "jobs/job_deletion.h"
#include "jobs/job_managers.h"
#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "jobs_fixture.h"
#include "platform/kits/desktop_opener.h"
#include "platform/runtime/ini.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/send_to.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace ui = vlt::ui;

// Runs the job list in a driver's session over four jobs that differ in status, managers and
// customer, and checks rows, buttons, colours and stored data. A test opens the list with a
// request, acts on it, then closes it and waits; only then is the response it left behind valid.
// Settings are read and written in the test company's own folder. Checks that need the session's
// record buffers or module queues go through inSession, since the test's thread does not share
// them.
class JobList : public JobsCompany {
 protected:
  // The settings path is pointed at the company folder before any list opens, and the destructor
  // empties it again so that later tests don't inherit it.
  JobList() {
    vlt::suite::setINIPATH(company_.folder());
    addListJob("A100", 1, 0, "*7*", "");
    addListJob("B200", 0, 0, "", "*7*");
    addListJob("C300", 1, 1, "", "");  // closed, though still marked active
    addListJob("D400", 1, 0, "*17*", "");
  }
  ~JobList() override { vlt::suite::setINIPATH({}); }

  // Managers are stored as employee numbers between asterisks, so a search for "*7*" finds 7 but
  // not the "*17*" of D400. Only A100 gets a customer.
  static void addListJob(const std::string& id, std::uint8_t active, std::uint8_t closed, const std::string& pm,
                         const std::string& supers) {
    addJob([&](JCHeaderRecord& j) {
      j.JobID = id;
      j.JobName = "Job " + id;
      j.Active = active;
      j.Closed = closed;
      j.PMList = pm;
      j.SuperList = supers;
      j.CustomerID = id == "A100" ? 118 : 0;
    });
  }
  std::filesystem::path ini() const { return company_.folder() / "Veltrane.ini"; }
  // BrowseJCHeader returns when its window closes, so response_ is set at the very end of the
  // session and must be read after wait. Request 0 opens the list for ordinary work.
  void open(int request = 0) {
    must(driver_->start([this, request] {
      ui::GLOBALREQUEST() = request;
      BrowseJCHeader();
      response_ = ui::GLOBALRESPONSE();
    }));
  }
  ui::ControlSnapshot list() { return must(driver_->control("?List")); }
  std::vector<std::string> jobsShown() { return columnTexts(list(), 2); }
  void closeList() {
    must(driver_->press("?Close"));
    must(driver_->wait());
  }
  int response_ = 0;
};

TEST_F(JobList, TheStatusBoxesComeFromTheSettingsFileAndGoBackToIt) {
  // The setting holds one digit per status box. The third is the closed box, so "001" shows C300
  // alone and clearing that box stores "000".
  ASSERT_TRUE(vlt::writeIni(ini(), "Korrind Veltrane", "Jobs", "001").ok());
  open();
  EXPECT_EQ(jobsShown(), std::vector<std::string>{"C300"});
  must(driver_->check("?ShowClosed", false));
  EXPECT_TRUE(jobsShown().empty());
  // With no row left there is nothing to send, so the button is disabled.
  EXPECT_FALSE(must(driver_->control("?SendTo")).enabled);
  closeList();
  EXPECT_EQ(vlt::readIni(ini(), "Korrind Veltrane", "Jobs", ""), "000");

  // Closing the list has just stored "000", so the setting is blanked again; a blank value turns
  // all the boxes on.
  ASSERT_TRUE(vlt::writeIni(ini(), "Korrind Veltrane", "Jobs", "").ok());
  open();
  EXPECT_EQ(jobsShown(), (std::vector<std::string>{"A100", "B200", "C300", "D400"}));
  must(driver_->check("?ShowClosed", false));
  // Closed outranks active: C300 carries both marks and goes away with the closed box, though the
  // active box is still on.
  EXPECT_EQ(jobsShown(), (std::vector<std::string>{"A100", "B200", "D400"}));  // active, but closed
  must(driver_->check("?ShowActive", false));
  EXPECT_EQ(jobsShown(), std::vector<std::string>{"B200"});
  closeList();
  EXPECT_EQ(response_, ui::RequestCompleted);
}

TEST_F(JobList, ClosedJobsShowRedInactiveGreenAndAJobWithoutCustomerABlankNumber) {
  open();
  const ui::ControlSnapshot shown = list();
  ASSERT_EQ(shown.rows.size(), 4u);
  // An active job has no colour of its own, so the optional text colour is empty.
  EXPECT_FALSE(shown.rows[0][1].colors.text);  // A100, active
  EXPECT_EQ(shown.rows[0][5].text, "118");
  EXPECT_EQ(shown.rows[0][6].text, "Acme Builders");
  EXPECT_EQ(shown.rows[1][1].colors.text, (ui::Rgb{0, 128, 0}));    // B200, inactive
  // Customer number 0 means no customer and shows as a blank instead of "0".
  EXPECT_EQ(shown.rows[1][5].text, "");
  EXPECT_EQ(shown.rows[2][1].colors.text, (ui::Rgb{255, 0, 0}));    // C300, closed
  EXPECT_EQ(shown.rows[2][1].colors.selectedText, (ui::Rgb{255, 200, 200}));
  closeList();
}

TEST_F(JobList, AManagerSeesTheJobsHeManagesAndMaySwitchThatOffOnlyWithTheOption) {
  // The employee is marked both project manager and superintendent, so one row serves both name
  // queues checked at the end.
  ASSERT_EQ(PREmp.ensureOpen(), 0);
  PREmp.clear();
  PRE.EMPLOYEEID = 7;
  PRE.FULLNAME = "Pat Moore";
  PRE.STATUS = 1;
  PRE.PROJECTMANAGER = 1;
  PRE.SUPERINTENDENT = 1;
  ASSERT_EQ(PREmp.insert(), 0);
  ASSERT_EQ(USERFILE.ensureOpen(), 0);
  for (const char option : {'0', '1'}) {
    USERFILE.clear();
    USR.USERID = "ADM";
    // The stored user is fetched before the update so that the fields not set here keep their
    // values.
    ASSERT_EQ(USERFILE.fetch(USERFILEFile::KEYUSERID), 0);
    USR.EmployeeID = 7;
    // This makes twelve characters, and the last one decides whether the box can be changed: "0"
    // leaves it visible but locked on, "1" lets the user clear it.
    USR.Options = std::string(11, '1') + option;
    ASSERT_EQ(USERFILE.update(), 0);
    // Signing on comes after the update in both passes, so that the list runs under the user's new
    // options.
    signOn("ADM");
    open();
    const ui::ControlSnapshot box = must(driver_->control("?LOC:FilterByManager"));
    EXPECT_TRUE(box.visible);
    EXPECT_EQ(box.text, "Show jobs managed by Pat Moore only");
    EXPECT_EQ(box.enabled, option == '1');
    // "*7*" in the project managers of A100 and the superintendents of B200; "*17*" is another employee.
    EXPECT_EQ(jobsShown(), (std::vector<std::string>{"A100", "B200"}));
    if (option == '1') {
      must(driver_->check("?LOC:FilterByManager", false));
      // With the restriction off, C300 and D400 appear as well.
      EXPECT_EQ(jobsShown().size(), 4u);
    }
    closeList();
  }
  std::size_t managers = 0;
  std::size_t supers = 0;
  inSession([&] {
    // The queues belong to the session's module data, so they are filled and counted there, and
    // only the counts come out.
    fillManagerQueues();
    managers = jobsModule().ProjectManagerQ.records();
    supers = jobsModule().SuperintendentQ.records();
  });
  EXPECT_EQ(managers, 2u);  // the blank row and Pat Moore
  EXPECT_EQ(supers, 2u);
}

TEST_F(JobList, SpaceTagsAndMovesDownTheTagColumnTagsInPlace) {
  open();
  must(driver_->pick("?List", 4));
  must(driver_->key("Space", "?List"));
  // Space normally moves on to the next row, but from row 4 there is none.
  EXPECT_EQ(list().selection, 4);  // the last row stays highlighted
  EXPECT_EQ(list().rows[3][0].icon, "~checkon.ico");
  must(driver_->click("?List", 2, 1));
  // A click in the tag column tags row 2 without moving the highlight there from row 4.
  EXPECT_EQ(list().selection, 4);
  EXPECT_EQ(list().rows[1][0].icon, "~checkon.ico");
  must(driver_->press("?UntagAll"));
  EXPECT_EQ(list().rows[1][0].icon, "~checkoff.ico");
  closeList();
}

TEST_F(JobList, AClosedJobCannotBeChangedDeletedOrSelected) {
  open(ui::SelectRecord);
  EXPECT_TRUE(must(driver_->control("?Select")).visible);
  must(driver_->pick("?List", 3));  // C300, closed
  EXPECT_FALSE(must(driver_->control("?Select")).enabled);
  EXPECT_FALSE(must(driver_->control("?Change")).enabled);
  EXPECT_FALSE(must(driver_->control("?Delete")).enabled);
  must(driver_->pick("?List", 2));
  // Only closing a job blocks its selection: B200 is inactive and can still be picked.
  EXPECT_TRUE(must(driver_->control("?Select")).enabled);
  std::string picked;
  must(driver_->press("?Select"));
  // Selecting ends the list by itself, so the test waits without pressing Close.
  must(driver_->wait());
  EXPECT_EQ(response_, ui::RequestCompleted);
  // The chosen job is handed to the caller in the session's job record, which still holds it after
  // the window has gone.
  inSession([&] { picked = JCH.JobID.str(); });
  EXPECT_EQ(picked, "B200");

  open(ui::SelectRecord);
  closeList();
  // Closing a list opened for selection without a choice counts as cancelled, while the same
  // button in ordinary use reports completed.
  EXPECT_EQ(response_, ui::RequestCancelled);
}

// The wheel scrolls the highlighted closed job off the page: it stays in the
// buffers and its buttons stay as they were.
TEST_F(JobList, AClosedJobScrolledOffThePageKeepsItsButtonsDisabled) {
  // The extra jobs run from E500 to E524 and sort after the first four, giving 29 in all.
  for (int i = 0; i < 25; ++i) addListJob("E" + std::to_string(500 + i), 1, 0, "", "");
  open(ui::SelectRecord);
  must(driver_->pick("?List", 3));  // C300, closed
  must(driver_->scroll("?List", 9));
  // Nine rows scroll off the top: the four first jobs and E500 to E504.
  EXPECT_EQ(jobsShown().front(), "E505");
  // Selection 0 means that no row on the page is highlighted, though C300 is still the current
  // record.
  EXPECT_EQ(list().selection, 0);
  for (const char* button : {"?Select", "?Change", "?Delete"})
    EXPECT_FALSE(must(driver_->control(button)).enabled) << button;
  closeList();
  std::string held;
  inSession([&] { held = JCH.JobID.str(); });
  EXPECT_EQ(held, "C300");
}

TEST_F(JobList, AReadOnlyUserIsRefusedEveryChange) {
  signOn("RO1");
  open();
  for (const char* button : {"?Insert", "?Change", "?Delete", "?DeleteTagged", "?MarkInactive"}) {
    must(driver_->press(button));
    ASSERT_EQ(driver_->top()->kind, "message") << button;
    EXPECT_EQ(driver_->top()->title, "Access Denied");
    must(driver_->answer("OK"));
  }
  // One beep comes with each of the five refusals.
  EXPECT_EQ(driver_->beeps(), 5);
  closeList();
  // The stored row count shows that none of the five buttons got through to the table.
  EXPECT_EQ(rows(JCHeader), 4);
}

TEST_F(JobList, InsertRemovesAStrayRowWithoutAnID) {
  // The row has a name but no job id, as a broken-off insert would leave it.
  addJob([](JCHeaderRecord& j) { j.JobName = "left over"; });
  ASSERT_EQ(rows(JCHeader), 5);
  open();
  must(driver_->press("?Insert"));
  ASSERT_TRUE(driver_->top()->title.starts_with("Adding a Job"));
  // The stray row is gone as soon as the form opens, and the new job is not stored yet, so the
  // count is back to four.
  EXPECT_EQ(rows(JCHeader), 4);
  must(driver_->press("?Cancel"));
  closeList();
}

TEST_F(JobList, DeleteAsksOnceAndRemovesTheHighlightedJob) {
  open();
  must(driver_->pick("?List", 4));  // D400
  must(driver_->press("?Delete"));
  EXPECT_EQ(must(driver_->control("?Text")).text, "Are you sure you want to delete the highlighted job?");
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "Job Setup");  // no second question
  EXPECT_EQ(jobsShown(), (std::vector<std::string>{"A100", "B200", "C300"}));
  closeList();
  // A record id of 0 is what comes back for a job that is no longer stored.
  EXPECT_EQ(storedJob("D400").RecordID, 0u);
}

TEST_F(JobList, AClosedJobWithOpenBillingsShowsThemInsteadOfBeingDeleted) {
  ASSERT_EQ(ARInv.ensureOpen(), 0);
  ARInv.clear();
  ARI.JobID = "C300";
  ARI.InvoiceNo = "R-1";
  ARI.InvoiceType = "R";
  ARI.InvoiceAmount = vlt::Decimal(100);
  ASSERT_EQ(ARInv.insert(), 0);
  std::size_t shown = 0;
  // The override stands in for the billings window and notes how many rows it was given. It writes
  // to shown, so that variable is declared first and outlives it.
  const ProcedureOverride openBillings("BrowseOpenBillings",
                                       [&shown] { shown = jobsModule().OpenBillingsQ.records(); });
  open();
  must(driver_->pick("?List", 3));  // C300: Delete is disabled on a closed job, the test guards the action itself
  EXPECT_FALSE(must(driver_->control("?Delete")).enabled);
  closeList();
  inSession([] {
    JCHeader.clear();
    JCH.JobID = "C300";
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    // The check is called directly because the disabled button cannot reach it. It returns false
    // and on the way opens the billings window, which the override counts.
    EXPECT_FALSE(jobMayBeDeleted(JCH));
  });
  EXPECT_EQ(shown, 1u);
  EXPECT_EQ(storedJob("C300").JobID.str(), "C300");
}

TEST_F(JobList, ViewModeOffersNoChanges) {
  open(ui::ViewRecord);
  for (const char* button : {"?Insert", "?Change", "?Delete", "?Select"})
    EXPECT_FALSE(must(driver_->control(button)).visible) << button;
  closeList();
  // Closing in view mode reports completed, unlike a selection list closed without a choice.
  EXPECT_EQ(response_, ui::RequestCompleted);
}

TEST_F(JobList, TheListIsSentWholeWithItsHeaders) {
  for (int i = 0; i < 30; ++i) addListJob("E" + std::to_string(500 + i), 1, 0, "", "");
  std::vector<std::string> lines;
  must(driver_->start([&] {
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    ui::Window window("Job Setup");
    ui::BrowseList browse(window, JCHeader, 10);
    browse.column({"Job ID", 52, "@s10"}, &JCHeaderRecord::JobID).column({"Job Name", 117, "@s50"},
                                                                          &JCHeaderRecord::JobName);
    // The filter drops C300, so 3 of the first four jobs and the 30 added ones remain, 33 in all.
    browse.addSortOrder(JCHeaderFile::KEYJOBID).filter([] { return JCH.Closed == 0; });
    browse.open();
    // The lines are made from the whole filtered set and not just the rows on the page, so the
    // last one is E529.
    auto made = vlt::suite::sendToLines(browse, "Jobs");
    ASSERT_TRUE(made.ok());
    lines = made.value();
  }));
  must(driver_->wait());
  ASSERT_EQ(lines.size(), 2u + 33u);  // the header text, the column headers, every open job
  EXPECT_EQ(lines[0], "Jobs");
  EXPECT_EQ(lines[1], "Job ID\tJob Name");
  EXPECT_EQ(lines[2], "A100\tJob A100");
  EXPECT_EQ(lines.back(), "E529\tJob E529");
}

TEST_F(JobList, TheTrainingButtonPlaysAnInstalledVideoOrSaysNoneIs) {
  const vlt::kits::OpenerMode mode = vlt::kits::openerMode();
  // In record mode a file to be opened is only noted, so no player starts during the test. The
  // earlier mode is kept to be put back.
  vlt::kits::setOpenerMode(vlt::kits::OpenerMode::Record);
  vlt::kits::clearRecordedOpens();
  open();
  must(driver_->press("?Training"));
  EXPECT_EQ(must(driver_->control("?Text")).text, "The training video JCJobEnt is not installed.");
  must(driver_->answer("OK"));
  // The video is added while the list is open, so the second press finds it only because the file
  // is looked up again at that moment.
  std::filesystem::create_directories(company_.folder() / "Training");
  std::ofstream(company_.folder() / "Training" / "JCJobEnt.mp4") << "video";
  must(driver_->press("?Training"));
  EXPECT_EQ(driver_->top()->title, "Job Setup");
  closeList();
  const auto opened = vlt::kits::recordedOpens();
  // The mode is restored before ASSERT_EQ, which would leave the test at once if the count were
  // wrong.
  vlt::kits::setOpenerMode(mode);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].filename(), "JCJobEnt.mp4");
}

}  // namespace
}  // namespace vltjc::test
