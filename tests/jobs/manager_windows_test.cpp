// The managers list and its form (flags, queues, the password kept only as a
// hash, the user's right), the job manager form and the main-role hand-over.
#include "jobs/manager_windows.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "jobs/job_managers.h"
#include "jobs/jobs_module.h"
#include "jobs_fixture.h"
#include "platform/kits/password_hash.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace ui = vlt::ui;

// Four employees whose status and flags differ, so that the list, the queues and the form can each
// be seen to include or leave out the right ones. The captions PM and Super differ from the role
// texts "Project Manager" and "Superintendent", which lets a test tell a caption from a stored
// value.
class ManagerWindows : public JobsCompany {
 protected:
  ManagerWindows() {
    changeCompany([](SystemsRecord& s) {
      s.ProjectManagerTitle = "PM";
      s.SuperintendentTitle = "Super";
    });
    // employee() inserts without opening the table, so it is opened here first.
    EXPECT_EQ(PREmp.ensureOpen(), 0);
    employee(12, "Lee", "Pat", 1, 1, 1);
    employee(40, "Ota", "Kim", 2, 1, 0);  // status 2: not listed, but a manager
    employee(7, "Adams", "Ann", 1, 0, 0);
    employee(55, "Diaz", "Ray", 0, 0, 1);  // inactive: no queue
    // JobsCompany stores ADM without this right. Without the grant the settings form would open
    // for viewing and the tests that change something would fail.
    allowEmployeeChanges(true);
  }
  static void employee(std::uint16_t id, const char* last, const char* first, std::uint8_t status, std::uint8_t pm,
                       std::uint8_t super) {
    PREmp.clear();
    PRE.EMPLOYEEID = id;
    PRE.LastName = last;
    PRE.FirstName = first;
    PRE.FULLNAME = std::string(first) + " " + last;
    PRE.STATUS = status;
    PRE.PROJECTMANAGER = pm;
    PRE.SUPERINTENDENT = super;
    EXPECT_EQ(PREmp.insert(), 0);
  }
  // Fetches the user row before changing it, so the update keeps ADM's other options. The ASSERTs
  // leave the function before update() if the row was not found.
  static void allowEmployeeChanges(bool on) {
    EXPECT_EQ(USERFILE.ensureOpen(), 0);
    USERFILE.clear();
    USR.USERID = "ADM";
    ASSERT_EQ(USERFILE.fetch(USERFILEFile::KEYUSERID), 0);
    USR.AllowEmployeeEdit = on ? 1 : 0;
    ASSERT_EQ(USERFILE.update(), 0);
  }
  static PREmpRecord stored(std::uint16_t id) {
    PREmp.clear();
    PRE.EMPLOYEEID = id;
    EXPECT_EQ(PREmp.fetch(PREmpFile::KEYEMPLOYEEID), 0);
    return PRE;
  }
  // Puts the hash straight into the row, so a test can begin with a password in place without
  // going through the form first.
  static void storePassword(std::uint16_t id, const std::string& password) {
    PREmp.clear();
    PRE.EMPLOYEEID = id;
    ASSERT_EQ(PREmp.fetch(PREmpFile::KEYEMPLOYEEID), 0);
    PRE.ManagerPasswordHash = *vlt::kits::hashPassword(password);
    ASSERT_EQ(PREmp.update(), 0);
  }
  // The settings form on employee `id`, asked for `request`.
  void openSettings(std::uint16_t id, int request = ui::ChangeRecord) {
    // The form is still open when start() returns, so id and request are captured by value.
    // response_ is set after the form closes, and a test may read it only once finish() or wait()
    // has returned.
    must(driver_->start([this, id, request] {
      ASSERT_EQ(PREmp.ensureOpen(), 0);
      PREmp.clear();
      PRE.EMPLOYEEID = id;
      ASSERT_EQ(PREmp.fetch(PREmpFile::KEYEMPLOYEEID), 0);
      ui::GLOBALREQUEST() = request;
      UpdatePREmpManager();
      response_ = ui::GLOBALRESPONSE();
    }));
  }
  // Joins the title and the text of the message on top, so one comparison checks both.
  std::string message() { return driver_->top()->title + ": " + control("?Text").text; }

  int response_ = 0;
};

// Plain copy of a queue entry. The defaulted comparison covers name and ID together, which lets
// whole queues be compared as vectors.
struct QueueRow {
  std::string name;
  std::uint32_t id;
  friend bool operator==(const QueueRow&, const QueueRow&) = default;
};

TEST_F(ManagerWindows, TheListShowsActiveEmployeesAndClosingRebuildsBothQueuesInNameOrder) {
  std::vector<QueueRow> managers, supers;
  must(driver_->start([&] {
    ui::GLOBALREQUEST() = 0;
    BrowsePREmpManager();
    // Queue rows count from 1 up to and including records(). The copying runs after the list
    // window has returned, so it sees the queues as closing left them.
    for (std::size_t row = 1; row <= jobsModule().ProjectManagerQ.records(); ++row)
      managers.push_back({jobsModule().ProjectManagerQ.get(row)->QProjectManager.str(),
                          jobsModule().ProjectManagerQ.get(row)->PMQEmployeeID});
    for (std::size_t row = 1; row <= jobsModule().SuperintendentQ.records(); ++row)
      supers.push_back({jobsModule().SuperintendentQ.get(row)->QSuperintendent.str(),
                        jobsModule().SuperintendentQ.get(row)->SQEmployeeID});
  }));
  EXPECT_EQ(driver_->top()->title, "Project Managers and Superintendents");
  const ui::ControlSnapshot list = control("?Browse:1");
  // Kim Ota with status 2 and Ray Diaz with status 0 are left out; the other two stand in
  // last-name order, Adams before Lee.
  EXPECT_EQ(columnTexts(list, 1), (std::vector<std::string>{"Ann Adams", "Pat Lee"}));
  EXPECT_EQ(list.columns[2].header, "PM");
  EXPECT_EQ(list.columns[3].header, "Super");
  EXPECT_EQ(list.rows[0][2].icon, "~checkoff.ico");
  EXPECT_EQ(list.rows[1][2].icon, "~checkon.ico");
  EXPECT_EQ(list.rows[1][3].icon, "~checkon.ico");
  finish("?Close");
  // Status 2 counts in the queues; the inactive superintendent does not.
  EXPECT_EQ(managers, (std::vector<QueueRow>{{"", 0}, {"Pat Lee", 12}, {"Kim Ota", 40}}));
  // Each queue starts with a blank entry with ID 0. For that reason Pat Lee is row 2 and Kim Ota
  // row 3 wherever the form tests below select by position.
  EXPECT_EQ(supers, (std::vector<QueueRow>{{"", 0}, {"Pat Lee", 12}}));
}

// The name shows first name first but its header sorts by the upper-cased
// last, first and middle names; typing then finds a last name.
TEST_F(ManagerWindows, TheEmployeeNameHeaderSortsByLastFirstAndMiddleNameWhateverTheirCase) {
  // In plain byte order "brown" would come after "Young", so this name shows whether case is
  // ignored. Bo Lee shares a last name with Pat Lee, so there the first name decides.
  employee(61, "brown", "Zed", 1, 0, 0);
  employee(62, "Young", "Al", 1, 0, 0);
  employee(63, "Lee", "Bo", 1, 0, 0);
  must(driver_->start([] {
    ui::GLOBALREQUEST() = 0;
    BrowsePREmpManager();
  }));
  const std::vector<std::string> byLastName{"Ann Adams", "Zed brown", "Bo Lee", "Pat Lee", "Al Young"};
  must(driver_->clickHeader("?Browse:1", 1));
  EXPECT_EQ(columnTexts(control("?Browse:1"), 1), byLastName);
  // The names sort as Adams, brown, Lee, so "l" lands on row 3, the first of the two Lees,
  // although the column shows the first name in front.
  must(driver_->type("?Browse:1", "l"));
  EXPECT_EQ(control("?Browse:1").selection, 3) << "Bo Lee";
  must(driver_->clickHeader("?Browse:1", 1));
  EXPECT_EQ(columnTexts(control("?Browse:1"), 1),
            (std::vector<std::string>{"Al Young", "Pat Lee", "Bo Lee", "Zed brown", "Ann Adams"}));
  must(driver_->clickHeader("?Browse:1", 1));  // back to the key's order
  // Checks just the number of rows on the third click: Ann and Pat from the fixture plus the three
  // added here.
  EXPECT_EQ(columnTexts(control("?Browse:1"), 1).size(), 5u);
  finish("?Close");
}

TEST_F(ManagerWindows, FlagsAndPasswordAreChangedThroughTheFormAndTheTypedTextIsNeverShown) {
  openSettings(7);
  EXPECT_EQ(driver_->top()->title, "Changing Job Manager Settings");
  EXPECT_EQ(control("?EmployeeString").text, "Employee 7       - Ann Adams");
  EXPECT_EQ(control("?PRE:PROJECTMANAGER").text, "PM");
  EXPECT_FALSE(control("?CurrentPassword").enabled);  // none stored yet
  must(driver_->check("?PRE:PROJECTMANAGER", true));
  must(driver_->type("?NewPassword", "s3cret"));
  const ui::ControlSnapshot typed = control("?NewPassword");
  EXPECT_TRUE(typed.masked);
  EXPECT_EQ(typed.text, "******");
  EXPECT_EQ(typed.value, "******");
  // Searches the dump of the whole snapshot, so the typed text would be noticed in any control it
  // holds, not just in the password field.
  EXPECT_EQ(driver_->snapshot().dump().find("s3cret"), std::string::npos);
  finish("?OK");
  EXPECT_EQ(response_, ui::RequestCompleted);
  PREmpRecord ann = stored(7);
  EXPECT_EQ(ann.PROJECTMANAGER, 1);
  // "$argon2id$" is the standard prefix of an Argon2id hash string, so the field holds a hash and
  // not the password itself.
  EXPECT_TRUE(ann.ManagerPasswordHash.str().starts_with("$argon2id$"));
  EXPECT_EQ(ann.ManagerPasswordHash.str().find("s3cret"), std::string::npos);
  EXPECT_TRUE(vlt::kits::passwordMatches(vlt::clip(ann.ManagerPasswordHash.str()), "s3cret"));

  // With a password: only the right current one opens "New Password".
  openSettings(7);
  EXPECT_FALSE(control("?NewPassword").enabled);
  // The count is taken before the wrong guess, so the check below proves one new beep whatever
  // sounded earlier.
  const int beeps = driver_->beeps();
  must(driver_->type("?CurrentPassword", "guess"));
  EXPECT_EQ(message(),
            "Invalid Password: In order to change the password, you must \nfirst correctly enter the current password.");
  must(driver_->answer("OK"));
  EXPECT_EQ(driver_->beeps(), beeps + 1);
  EXPECT_FALSE(control("?NewPassword").enabled);
  must(driver_->type("?CurrentPassword", "s3cret"));
  EXPECT_TRUE(control("?NewPassword").enabled);
  must(driver_->type("?NewPassword", "n3w"));
  finish("?OK");
  ann = stored(7);
  // Both checks are needed: the old password must stop matching and the new one must match, which
  // shows that the hash was replaced.
  EXPECT_FALSE(vlt::kits::passwordMatches(vlt::clip(ann.ManagerPasswordHash.str()), "s3cret"));
  EXPECT_TRUE(vlt::kits::passwordMatches(vlt::clip(ann.ManagerPasswordHash.str()), "n3w"));
}

// The right-click menu pastes into the password as typing would (in front
// of what was typed: the cursor stands at the start) and offers no copy of it.
TEST_F(ManagerWindows, APasswordPastedThroughTheEditMenuIsStoredOnlyAsItsHash) {
  driver_->session().clipboard() = "Cd3!";
  openSettings(7);
  must(driver_->type("?NewPassword", "ab"));
  must(driver_->focus("?NewPassword"));
  must(driver_->key("MouseRight", "?NewPassword"));
  ASSERT_EQ(driver_->top()->kind, "menu");
  // Copy or Cut would put the typed password on the clipboard in readable form, so both must be
  // disabled while Paste stays usable.
  EXPECT_FALSE(must(driver_->control("&Copy")).enabled);
  EXPECT_FALSE(must(driver_->control("Cu&t")).enabled);
  must(driver_->pickMenu("&Paste"));
  // Four pasted characters in front of the two typed ones make "Cd3!ab", shown as six stars.
  EXPECT_EQ(control("?NewPassword").text, "******");
  EXPECT_EQ(driver_->snapshot().dump().find("Cd3!ab"), std::string::npos);
  finish("?OK");
  EXPECT_EQ(response_, ui::RequestCompleted);
  const std::string hash = vlt::clip(stored(7).ManagerPasswordHash.str());
  EXPECT_TRUE(hash.starts_with("$argon2id$")) << hash;
  EXPECT_EQ(hash.find("Cd3!"), std::string::npos);
  EXPECT_TRUE(vlt::kits::passwordMatches(hash, "Cd3!ab"));
  // Pasting must leave the clipboard as it was, with neither the typed part nor the stars written
  // to it.
  EXPECT_EQ(driver_->session().clipboard(), "Cd3!");
}

TEST_F(ManagerWindows, TheRightCurrentPasswordAloneAsksToRemoveItAndNoKeepsItWhileTheFlagsAreSaved) {
  storePassword(12, "pw");
  // "No" has to come first: it keeps the password, so the second pass still has one to enter.
  // After "Yes" there would be none left to remove.
  for (const char* answer : {"No", "Yes"}) {
    SCOPED_TRACE(answer);
    openSettings(12);
    // The flag goes from 1 to 0 in the "No" pass and back to 1 in the "Yes" pass. Since it changes
    // both times, the check on the stored row shows that it is saved whichever answer is given.
    must(driver_->check("?PRE:SUPERINTENDENT", std::string(answer) == "Yes"));
    must(driver_->type("?CurrentPassword", "pw"));
    // Uses press() and not finish(), because the question opens before the form can end and
    // waiting here would come too early.
    must(driver_->press("?OK"));
    EXPECT_EQ(message(), "Confirm Password Removal: Are you sure you want to remove \nthe password all together?");
    must(driver_->answer(answer));
    must(driver_->wait());
    EXPECT_EQ(response_, ui::RequestCompleted);
    const PREmpRecord pat = stored(12);
    EXPECT_EQ(pat.SUPERINTENDENT, std::string(answer) == "Yes" ? 1 : 0);
    EXPECT_EQ(vlt::kits::passwordMatches(vlt::clip(pat.ManagerPasswordHash.str()), "pw"), std::string(answer) == "No");
  }
}

TEST_F(ManagerWindows, WithoutTheRightToChangeEmployeesTheListAndFormOnlyShow) {
  allowEmployeeChanges(false);
  must(driver_->start([] {
    ui::GLOBALREQUEST() = 0;
    BrowsePREmpManager();
  }));
  EXPECT_FALSE(control("?Change").enabled);
  finish("?Close");

  openSettings(12);
  // The form was asked for ChangeRecord, so the viewing title shows that it turned the request
  // down to viewing by itself.
  EXPECT_EQ(driver_->top()->title, "Viewing a Job");
  (void)driver_->check("?PRE:PROJECTMANAGER", false);  // read-only: the box stays ticked
  EXPECT_TRUE(control("?PRE:PROJECTMANAGER").checked);
  // Typing is expected to fail, so the result is checked directly instead of going through must().
  EXPECT_FALSE(driver_->type("?NewPassword", "x").ok());
  finish("?OK");
  EXPECT_EQ(stored(12).PROJECTMANAGER, 1);
  EXPECT_EQ(vlt::clip(stored(12).ManagerPasswordHash.str()), "");
}

// Adds the job manager form for job J1 to the employees above, with helpers that write and read
// JCManager rows directly.
class JobManagerForm : public ManagerWindows {
 protected:
  JobManagerForm() { EXPECT_EQ(JCManager.ensureOpen(), 0); }
  // The form for a new row of job J1 (request 1) or for row `row`.
  void openForm(int request, std::uint32_t row = 0) {
    must(driver_->start([this, request, row] {
      // Filled before the form opens, so its lists have employees to show. By name the blank entry
      // comes first, then Pat Lee, then Kim Ota.
      fillManagerQueues(ManagerOrder::ByName);
      ASSERT_EQ(JCManager.ensureOpen(), 0);
      JCManager.clear();
      JCM.JobID = "J1";
      // Row 0 means a new row: the buffer stays blank except for the job ID. Otherwise the fetch
      // by RecordID replaces the buffer with the stored row.
      if (row != 0) {
        JCM.RecordID = row;
        ASSERT_EQ(JCManager.fetch(JCManagerFile::KEYRECORDID), 0);
      }
      ui::GLOBALREQUEST() = request;
      UpdateJCManager();
      response_ = ui::GLOBALRESPONSE();
      // Copied inside the session after the form has returned, so the test can compare the values
      // once the session has ended.
      pendingManager_ = jobsModule().PendingMainManager;
      pendingSuper_ = jobsModule().PendingMainSuper;
    }));
  }
  static std::uint32_t addRow(std::uint32_t employee, const char* type, std::uint8_t mainManager) {
    JCManager.clear();
    JCM.JobID = "J1";
    JCM.EmployeeID = employee;
    JCM.Type = type;
    JCM.MainManager = mainManager;
    EXPECT_EQ(JCManager.insert(), 0);
    // The insert has filled in the RecordID by now; tests keep it to open the form on this row or
    // read it again.
    return JCM.RecordID;
  }
  static JCManagerRecord row(std::uint32_t id) {
    JCManager.clear();
    JCM.RecordID = id;
    EXPECT_EQ(JCManager.fetch(JCManagerFile::KEYRECORDID), 0);
    return JCM;
  }
  std::uint32_t pendingManager_ = 0, pendingSuper_ = 0;
};

TEST_F(JobManagerForm, ANewRowNeedsAnEmployeeAndStoresTheRoleTextUnderTheCompanysCaptions) {
  openForm(ui::InsertRecord);
  EXPECT_EQ(driver_->top()->title, "Record Will Be Added");
  EXPECT_EQ(control("?LOC:Type").choices, (std::vector<std::string>{"PM", "Super"}));
  EXPECT_EQ(control("?JCM:MainManager").text, "This is the main PM for this job");
  EXPECT_FALSE(control("?SuperintendentList").visible);
  must(driver_->press("?OK"));
  EXPECT_EQ(message(), "No Employee Selected: Please select an employee name from the drop-\ndown list box.");
  must(driver_->answer("OK"));
  EXPECT_EQ(driver_->top()->title, "Record Will Be Added");  // still open
  must(driver_->pick("?ProjectManagerList", 3));             // Kim Ota
  must(driver_->check("?JCM:MainManager", true));
  finish("?OK");
  EXPECT_EQ(response_, ui::RequestCompleted);
  // Exactly one row shows that the refused first OK stored nothing. It also means that the first
  // row in file order below is the new one, whose ID the test does not know.
  ASSERT_EQ(rows(JCManager), 1);
  JCManager.clear();
  ASSERT_EQ(JCManager.setFileOrder(), 0);
  ASSERT_EQ(JCManager.next(), 0);
  EXPECT_EQ(JCM.JobID.str(), "J1");
  EXPECT_EQ(JCM.EmployeeID, 40u);
  // The role is stored under its fixed text, although the user chose from a list that says PM.
  EXPECT_EQ(JCM.Type.str(), "Project Manager");
  // The ticked main box leaves the new row's ID pending for the hand-over; the superintendent side
  // stays 0.
  EXPECT_EQ(pendingManager_, JCM.RecordID);
  EXPECT_EQ(pendingSuper_, 0u);
}

TEST_F(JobManagerForm, SwitchingARowToSuperintendentClearsItsMainManagerFlag) {
  const std::uint32_t id = addRow(12, "Project Manager", 1);
  openForm(ui::ChangeRecord, id);
  EXPECT_EQ(control("?ProjectManagerList").selection, 2);  // Pat Lee highlighted
  must(driver_->choose("?LOC:Type", "Super"));
  EXPECT_TRUE(control("?SuperintendentList").visible);
  // The box is hidden once the role changes, so the user cannot clear the flag by hand. The row
  // was stored with 1, and the form has to reset it on saving.
  EXPECT_FALSE(control("?JCM:MainManager").visible);
  must(driver_->pick("?SuperintendentList", 2));
  finish("?OK");
  const JCManagerRecord changed = row(id);
  EXPECT_EQ(changed.Type.str(), "Superintendent");
  EXPECT_EQ(changed.MainManager, 0);
  // No main manager is pending, so this change gives the hand-over nothing to move.
  EXPECT_EQ(pendingManager_, 0u);
}

TEST_F(JobManagerForm, AnEmployeeNoLongerFlaggedLeavesTheBlankRowHighlighted) {
  const std::uint32_t id = addRow(7, "Project Manager", 0);  // Ann Adams is no manager
  openForm(ui::ChangeRecord, id);
  // Employee 7 is not in the manager queue, so the selection falls on blank row 1, and OK is
  // refused as if nobody had been chosen.
  EXPECT_EQ(control("?ProjectManagerList").selection, 1);
  must(driver_->press("?OK"));
  EXPECT_EQ(driver_->top()->title, "No Employee Selected");
  must(driver_->answer("OK"));
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  // Cancelling must keep the stored employee, even though the form could not show her in its list.
  EXPECT_EQ(row(id).EmployeeID, 7u);
}

// The hand-over the job form's managers list makes after the form.
TEST_F(JobManagerForm, TheMainRoleMovesFromAToBInOneTransactionOrNotAtAll) {
  // The full name has 40 characters, more than the 30 that the last check of this test expects in
  // the job's field.
  employee(90, "Featherstonehaugh-Worthington", "Maximilian", 1, 1, 0);
  // Three rows carry the main flag at once, so the hand-over to B has to clear both A and C and
  // cannot stop at the first one it finds.
  const std::uint32_t a = addRow(12, "Project Manager", 1);
  const std::uint32_t b = addRow(90, "Project Manager", 1);
  const std::uint32_t c = addRow(40, "Project Manager", 1);
  JCHeaderRecord job{};
  job.ProjectManager = "Pat Lee";

  // Another station holds A's row: nothing changes and the message says why.
  JCManager.clear();
  JCM.RecordID = a;
  ASSERT_EQ(JCManager.fetch(JCManagerFile::KEYRECORDID), 0);
  // The hold is taken on the test's thread, so to the driver's session it belongs to someone else.
  // Holding A alone is enough to make the whole hand-over fail.
  ASSERT_EQ(JCManager.hold(), 0);
  must(driver_->start([&] {
    jobsModule().PendingMainManager = b;
    (void)handOverMainRole("J1", job);
  }));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_TRUE(control("?Text").text.ends_with(" Saving JCManager"));
  must(driver_->answer("OK"));
  must(driver_->wait());
  // Must come before the second attempt, which would otherwise meet the same hold.
  ASSERT_EQ(JCManager.release(), 0);
  EXPECT_EQ(row(a).MainManager, 1);
  // C was not held, yet it keeps its flag too: a partial hand-over would show here as 0.
  EXPECT_EQ(row(c).MainManager, 1);
  EXPECT_EQ(job.ProjectManager.str(), "Pat Lee");

  // The same call with A released. job is captured by reference, and inSession waits for the work
  // to return, so it can be read right afterwards.
  inSession([&] {
    jobsModule().PendingMainManager = b;
    EXPECT_TRUE(handOverMainRole("J1", job));
  });
  EXPECT_EQ(row(a).MainManager, 0);
  EXPECT_EQ(row(b).MainManager, 1);
  EXPECT_EQ(row(c).MainManager, 0);
  // Cut to 30 characters the name reads "Maximilian Featherstonehaugh-W".
  EXPECT_EQ(job.ProjectManager.str(), std::string("Maximilian Featherstonehaugh-Worthington").substr(0, 30));
}

}  // namespace
}  // namespace vltjc::test
